#pragma once

#include <vector>

namespace eng {

// Receives the platform's back and menu keys.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate();
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

enum class KeypadKey { Back, Menu };

// Every registered delegate gets each key, in order of registration.
// Delegates added or removed while a key is dispatched take effect after it.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeypadDelegate* delegate) const;
    // True when a delegate was there to take the key.
    bool dispatchKeypad(KeypadKey key);

private:
    struct Entry {
        KeypadDelegate* delegate;
        bool removed;
    };
    std::vector<Entry> m_entries;
    std::vector<KeypadDelegate*> m_toAdd;
    bool m_dispatching = false;
};

}  // namespace eng
