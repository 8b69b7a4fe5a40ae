#pragma once

#include <memory>
#include <vector>

#include "engine/touch/Touch.h"
#include "engine/touch/TouchDelegate.h"

namespace eng {

// Hands touches to delegates. Targeted delegates come first, by priority
// (lower first; equal priorities in order of registration): a touch that a
// swallowing delegate claims at its beginning goes no further. Its moves and
// its end then reach every delegate that claimed it. Standard delegates get
// the touches that no swallowing delegate took, all at once, in the same
// order of priority.
//
// Delegates may be added, removed or re-prioritised from inside a callback:
// those changes wait until the dispatch ends, and a removal followed by a
// re-add of the same delegate in one dispatch cancels out, so a node that
// changes parents inside its own callback keeps the touches it holds. A
// targeted delegate removed for good while it holds touches hears that it
// lost each of them; one being destroyed hears nothing.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // Removes every registration of the delegate.
    void removeDelegate(TouchDelegateBase* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegateBase* delegate);

    bool hasTargetedDelegate(const TouchDelegateBase* delegate) const;
    bool hasStandardDelegate(const TouchDelegateBase* delegate) const;
    // The registered priority; 0 when the delegate is not registered.
    int getPriority(const TouchDelegateBase* delegate) const;
    // The fingers the delegate claimed and still holds; inside its began
    // callback, the finger being offered counts too.
    size_t claimedTouchCount(const TouchDelegateBase* delegate) const;

    // While off, no delegate hears of touches; a finger lifted meanwhile
    // still leaves the claims on it.
    void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }
    bool isDispatchEvents() const { return m_dispatchEvents; }

    void touchesBegan(const TouchSet& touches);
    void touchesMoved(const TouchSet& touches);
    void touchesEnded(const TouchSet& touches);
    void touchesCancelled(const TouchSet& touches);

    // A delegate is being destroyed: it gets nothing more, at once.
    void forgetDelegate(const TouchDelegateBase* delegate);

private:
    struct Handler;
    struct PendingChange;

    void dispatch(const TouchSet& touches, TouchPhase phase);
    void dispatchTargeted(TouchSet& remaining, const TouchSet& touches, TouchPhase phase, Event& event);
    void dispatchStandard(const TouchSet& remaining, TouchPhase phase, Event& event);
    // Finished touches leave every claim.
    void forgetTouches(const TouchSet& touches);
    void applyPending();
    void addHandler(TouchDelegateBase* base, TargetedTouchDelegate* targeted, StandardTouchDelegate* standard,
                    int priority, bool swallows);
    void insertHandler(std::unique_ptr<Handler> handler);
    void removeFromList(std::vector<std::unique_ptr<Handler>>& list, const TouchDelegateBase* delegate);
    // Takes the handlers `gone` picks out of the list, then tells the
    // targeted ones among them which touches they lost.
    template <class Gone>
    void eraseHandlers(std::vector<std::unique_ptr<Handler>>& list, Gone gone);
    Handler* findHandler(const TouchDelegateBase* delegate, bool targeted) const;
    void sortHandlers();

    std::vector<std::unique_ptr<Handler>> m_targeted;
    std::vector<std::unique_ptr<Handler>> m_standard;
    std::vector<PendingChange> m_pending;
    // Touches a swallowing delegate took: standard delegates never see them.
    std::vector<Touch*> m_swallowed;
    unsigned long m_nextOrder = 0;
    int m_dispatchDepth = 0;
    bool m_dispatchEvents = true;
};

}  // namespace eng
