/*
 * Sends the back and menu keys to registered delegates, keeping the list steady while callbacks
 * run. During dispatchKeypad a removal only flags its entry and a new delegate waits in m_toAdd,
 * so m_entries keeps its size and its indices stay valid. After the loop the flagged entries are
 * erased first and the waiting delegates are registered next. A delegate also unregisters itself
 * from its destructor, as long as there is a director to ask.
 */
#include "engine/touch/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"

namespace eng {

KeypadDelegate::~KeypadDelegate() {
    if (Director* director = Director::sharedIfAlive()) director->getKeypadDispatcher()->removeDelegate(this);
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    if (m_dispatching) {
        // Re-adding one removed in this dispatch just keeps it.
        for (auto& e : m_entries) {
            if (e.delegate == delegate) {
                e.removed = false;
                return;
            }
        }
        if (std::find(m_toAdd.begin(), m_toAdd.end(), delegate) == m_toAdd.end()) m_toAdd.push_back(delegate);
        return;
    }
    if (!hasDelegate(delegate)) m_entries.push_back({delegate, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    // A delegate still waiting from this dispatch is dropped here, so adding and then removing it
    // in one callback leaves it out.
    m_toAdd.erase(std::remove(m_toAdd.begin(), m_toAdd.end(), delegate), m_toAdd.end());
    for (auto& e : m_entries) {
        if (e.delegate == delegate) e.removed = true;
    }
    if (!m_dispatching) {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.removed; }),
                        m_entries.end());
    }
}

void KeypadDispatcher::removeAllDelegates() {
    for (auto& e : m_entries) e.removed = true;
    m_toAdd.clear();
    if (!m_dispatching) m_entries.clear();
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
}

bool KeypadDispatcher::dispatchKeypad(KeypadKey key) {
    // A key sent from inside a callback is refused, not nested: it reaches no delegate and the
    // result is false.
    if (m_dispatching) return false;
    m_dispatching = true;
    bool taken = false;
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed) continue;
        KeypadDelegate* delegate = m_entries[i].delegate;
        RefPtr<Ref> hold(dynamic_cast<Ref*>(delegate));
        taken = true;
        if (key == KeypadKey::Back) {
            delegate->keyBackClicked();
        } else {
            delegate->keyMenuClicked();
        }
    }
    m_dispatching = false;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.removed; }),
                    m_entries.end());
    // m_dispatching is already false, so addDelegate registers at once and leaves m_toAdd alone
    // while it is walked.
    for (KeypadDelegate* delegate : m_toAdd) addDelegate(delegate);
    m_toAdd.clear();
    return taken;
}

}  // namespace eng
