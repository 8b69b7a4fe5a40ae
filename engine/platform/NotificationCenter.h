#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

namespace eng {

// Named notifications between loosely coupled parts of the game. A post is
// delivered at once, inside the call, to every observer of the name in the
// order they were added. Observers may add or remove observers (themselves
// included) from inside a delivery: a post walks the observers as they were
// when it began and skips any removed since; observers added during it hear
// the next post. Targets are held weakly: a destroyed target is never called.
// Main thread only.
class NotificationCenter {
public:
    static NotificationCenter& shared();
    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // `selector` is called on `target` with the posted object (or null).
    // With a `sender`, only posts whose object is that sender are delivered
    // (none once the sender is gone). The same registration twice is kept
    // once.
    void addObserver(Ref* target, SelCallFuncO selector, const std::string& name, Ref* sender = nullptr);
    // Every registration of `target` for `name`.
    void removeObserver(Ref* target, const std::string& name);
    // Every registration of `target`; the number removed.
    int removeAllObservers(Ref* target);
    bool hasObserver(Ref* target, const std::string& name) const;

    // The object is kept alive until every observer has seen it.
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer;
    template <class Match>
    int removeWhere(Match match);

    std::vector<std::shared_ptr<Observer>> m_observers;
};

// The payload of a notification (or of a call-back) as a T; null, with a
// fault line naming `what`, when it is missing or of another type: a wrong
// payload is a fault of the wiring, never a silent return.
template <class T>
T* payloadAs(Ref* payload, const char* tag, const char* what) {
    T* typed = dynamic_cast<T*>(payload);
    if (!typed) logFault(tag, "%s came with %s", what, payload ? "a payload of another type" : "no payload");
    return typed;
}

}  // namespace eng
