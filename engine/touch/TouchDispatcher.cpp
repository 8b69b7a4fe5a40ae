/*
 * Routes each report of touches first to targeted handlers, one touch at a time, then hands what
 * was not swallowed to the standard handlers as a set. Two lists sorted by priority hold the
 * handlers, claimed records which touches a targeted handler holds, and m_swallowed records the
 * touches withheld from standard ones. While m_dispatchDepth is above zero the lists are neither
 * resized nor sorted: changes queue in m_pending or set a removed flag, so the loops can go on by
 * index. When the outermost dispatch ends, applyPending erases the flagged handlers and replays
 * the queue in order.
 */
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"

namespace eng {

// Runs after the derived parts are gone, so forgetDelegate may compare the address but must not
// call the delegate. As the base is virtual, a class that is both targeted and standard has one
// such address, which matches its handlers in both lists.
TouchDelegateBase::~TouchDelegateBase() {
    if (Director* director = Director::sharedIfAlive()) director->getTouchDispatcher()->forgetDelegate(this);
}

// One registration in one list: either targeted or standard is set, not both, and forgetDelegate
// clears them. Handlers live behind unique_ptr, so sorting a list moves pointers and not the
// handlers.
struct TouchDispatcher::Handler {
    TouchDelegateBase* delegate = nullptr;  // null once the delegate is gone
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    int priority = 0;
    bool swallows = false;
    unsigned long order = 0;
    bool removed = false;
    std::vector<Touch*> claimed;
};

// The role pointers depend on the kind. Add sets the one to register, Remove sets those of the
// lists to leave, and Priority sets one for a re-add or none for a plain change from setPriority.
struct TouchDispatcher::PendingChange {
    enum class Kind { Add, Remove, Priority } kind;
    TouchDelegateBase* delegate = nullptr;
    TargetedTouchDelegate* targeted = nullptr;
    StandardTouchDelegate* standard = nullptr;
    int priority = 0;
    bool swallows = false;
};

namespace {
// Keeps a delegate that is also an engine object alive through its callback.
RefPtr<Ref> holdDelegate(TouchDelegateBase* delegate) { return RefPtr<Ref>(dynamic_cast<Ref*>(delegate)); }
}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

TouchDispatcher::Handler* TouchDispatcher::findHandler(const TouchDelegateBase* delegate, bool targeted) const {
    const auto& list = targeted ? m_targeted : m_standard;
    for (const auto& h : list) {
        // A handler flagged as removed counts as absent, but one with only a Remove queued in
        // m_pending is still found until applyPending runs.
        if (h->delegate == delegate && !h->removed) return h.get();
    }
    return nullptr;
}

void TouchDispatcher::sortHandlers() {
    auto byPriority = [](const auto& a, const auto& b) {
        // Lower numbers come first and order settles ties: priorities 5, -1, 5 with orders 0, 1, 2
        // sort to orders 1, 0, 2.
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    };
    std::stable_sort(m_targeted.begin(), m_targeted.end(), byPriority);
    std::stable_sort(m_standard.begin(), m_standard.end(), byPriority);
}

void TouchDispatcher::insertHandler(std::unique_ptr<Handler> handler) {
    handler->order = m_nextOrder++;
    (handler->targeted ? m_targeted : m_standard).push_back(std::move(handler));
    sortHandlers();
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (delegate) addHandler(delegate, delegate, nullptr, priority, swallowsTouches);
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (delegate) addHandler(delegate, nullptr, delegate, priority, false);
}

void TouchDispatcher::addHandler(TouchDelegateBase* base, TargetedTouchDelegate* targeted,
                                 StandardTouchDelegate* standard, int priority, bool swallows) {
    const bool isTargeted = targeted != nullptr;
    if (m_dispatchDepth > 0) {
        // A removal earlier in this dispatch and this add cancel out for the
        // same list: the handler keeps the touches it holds.
        auto removal = std::find_if(m_pending.begin(), m_pending.end(), [&](const PendingChange& c) {
            return c.kind == PendingChange::Kind::Remove && c.delegate == base &&
                   (isTargeted ? c.targeted != nullptr : c.standard != nullptr);
        });
        if (removal != m_pending.end()) {
            // Only this list's half of the removal is withdrawn. A delegate in both lists that is
            // removed and then re-added as targeted still leaves the standard list, because
            // removal->standard stays set.
            if (isTargeted) {
                removal->targeted = nullptr;
            } else {
                removal->standard = nullptr;
            }
            if (!removal->targeted && !removal->standard) m_pending.erase(removal);
            m_pending.push_back({PendingChange::Kind::Priority, base, targeted, standard, priority, swallows});
            return;
        }
        m_pending.push_back({PendingChange::Kind::Add, base, targeted, standard, priority, swallows});
        return;
    }
    // Registering again in the same list updates the handler in place, so its claimed touches and
    // its order survive and it gets no second set of callbacks.
    if (Handler* existing = findHandler(base, isTargeted)) {
        existing->priority = priority;
        existing->swallows = swallows;
        sortHandlers();
        return;
    }
    auto handler = std::make_unique<Handler>();
    handler->delegate = base;
    handler->targeted = targeted;
    handler->standard = standard;
    handler->priority = priority;
    handler->swallows = swallows;
    insertHandler(std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegateBase* delegate) {
    if (!delegate) return;
    if (m_dispatchDepth > 0) {
        // An add earlier in this dispatch and this removal cancel out.
        m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                       [&](const PendingChange& c) {
                                           return c.kind == PendingChange::Kind::Add && c.delegate == delegate;
                                       }),
                        m_pending.end());
        // The removal is queued, not flagged: the handler still receives the rest of this
        // dispatch, and a re-add can cancel the change.
        Handler* targeted = findHandler(delegate, true);
        Handler* standard = findHandler(delegate, false);
        if (targeted || standard) {
            m_pending.push_back({PendingChange::Kind::Remove, delegate, targeted ? targeted->targeted : nullptr,
                                 standard ? standard->standard : nullptr, 0, false});
        }
        return;
    }
    removeFromList(m_targeted, delegate);
    removeFromList(m_standard, delegate);
}

// Works in two steps: the chosen handlers move to a local vector and the emptied slots are
// compacted, and only then do the reports go out. Calling ccTouchLost while still walking the list
// would break the loop if the delegate registered or removed something.
template <class Gone>
void TouchDispatcher::eraseHandlers(std::vector<std::unique_ptr<Handler>>& list, Gone gone) {
    std::vector<std::unique_ptr<Handler>> erased;
    for (auto& h : list) {
        if (gone(*h)) erased.push_back(std::move(h));
    }
    std::erase(list, nullptr);
    // The lists are whole again: a delegate may change them from its report.
    for (const auto& h : erased) {
        if (!h->delegate || !h->targeted) continue;
        RefPtr<Ref> hold = holdDelegate(h->delegate);
        for (Touch* touch : h->claimed) h->targeted->ccTouchLost(touch);
    }
}

void TouchDispatcher::removeFromList(std::vector<std::unique_ptr<Handler>>& list, const TouchDelegateBase* delegate) {
    eraseHandlers(list, [&](const Handler& h) { return h.delegate == delegate; });
}

void TouchDispatcher::removeAllDelegates() {
    // Changes queued before this call are void. Those queued later in the same dispatch still
    // apply, so a delegate added after it is registered afresh, without its old claims.
    m_pending.clear();
    if (m_dispatchDepth > 0) {
        for (auto* list : {&m_targeted, &m_standard}) {
            // Unlike removeDelegate, this silences the handlers for the rest of the running
            // dispatch.
            for (auto& h : *list) h->removed = true;
        }
        return;
    }
    for (auto* list : {&m_targeted, &m_standard}) eraseHandlers(*list, [](const Handler&) { return true; });
}

void TouchDispatcher::setPriority(int priority, TouchDelegateBase* delegate) {
    if (m_dispatchDepth > 0) {
        m_pending.push_back({PendingChange::Kind::Priority, delegate, nullptr, nullptr, priority, false});
        return;
    }
    for (auto* list : {&m_targeted, &m_standard}) {
        for (auto& h : *list) {
            if (h->delegate == delegate) h->priority = priority;
        }
    }
    sortHandlers();
}

bool TouchDispatcher::hasTargetedDelegate(const TouchDelegateBase* delegate) const {
    return findHandler(delegate, true) != nullptr;
}

bool TouchDispatcher::hasStandardDelegate(const TouchDelegateBase* delegate) const {
    return findHandler(delegate, false) != nullptr;
}

// A delegate in both lists may have two priorities, and the targeted one is reported. A change
// made during a dispatch shows only after it, and 0 can also be a registered priority.
int TouchDispatcher::getPriority(const TouchDelegateBase* delegate) const {
    if (Handler* h = findHandler(delegate, true)) return h->priority;
    if (Handler* h = findHandler(delegate, false)) return h->priority;
    return 0;
}

size_t TouchDispatcher::claimedTouchCount(const TouchDelegateBase* delegate) const {
    const Handler* h = findHandler(delegate, true);
    return h ? h->claimed.size() : 0;
}

void TouchDispatcher::forgetDelegate(const TouchDelegateBase* delegate) {
    for (auto* list : {&m_targeted, &m_standard}) {
        for (auto& h : *list) {
            if (h->delegate == delegate) {
                // The cleared pointers serve two ends: a dispatch loop coming back from a callback
                // sees that its delegate is gone, and eraseHandlers sends no ccTouchLost to a
                // half-destroyed object.
                h->delegate = nullptr;
                h->targeted = nullptr;
                h->standard = nullptr;
                h->removed = true;
            }
        }
        if (m_dispatchDepth == 0) eraseHandlers(*list, [](const Handler& h) { return h.removed; });
    }
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [&](const PendingChange& c) { return c.delegate == delegate; }),
                    m_pending.end());
}

void TouchDispatcher::touchesBegan(const TouchSet& touches) { dispatch(touches, TouchPhase::Began); }
void TouchDispatcher::touchesMoved(const TouchSet& touches) { dispatch(touches, TouchPhase::Moved); }
void TouchDispatcher::touchesEnded(const TouchSet& touches) { dispatch(touches, TouchPhase::Ended); }
void TouchDispatcher::touchesCancelled(const TouchSet& touches) { dispatch(touches, TouchPhase::Cancelled); }

void TouchDispatcher::dispatch(const TouchSet& touches, TouchPhase phase) {
    if (touches.empty()) return;
    const bool finishing = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (!m_dispatchEvents) {
        // No callbacks, but a finger that is gone leaves every claim: its
        // Touch is freed, and a later one may take its address.
        if (finishing) forgetTouches(touches);
        return;
    }
    // A new touch holds no claim, whatever a lost one at its address held.
    if (phase == TouchPhase::Began) forgetTouches(touches);
    Event event(phase);
    // A count, not a flag, because a callback may start another dispatch: the depth goes 1, 2, 1,
    // and the queue waits until it is 0.
    ++m_dispatchDepth;
    // Targeted handling takes swallowed touches out of this copy: from {A, B} with A swallowed,
    // standard delegates get {B}, and nothing is sent to them once the copy is empty.
    TouchSet remaining = touches;
    dispatchTargeted(remaining, touches, phase, event);
    if (!remaining.empty()) dispatchStandard(remaining, phase, event);
    // Comes before applyPending, so a handler erased there does not report a finished touch as
    // lost.
    if (finishing) forgetTouches(touches);
    if (--m_dispatchDepth == 0) applyPending();
}

void TouchDispatcher::forgetTouches(const TouchSet& touches) {
    auto finished = [&](Touch* t) { return std::find(touches.begin(), touches.end(), t) != touches.end(); };
    for (auto& h : m_targeted) std::erase_if(h->claimed, finished);
    std::erase_if(m_swallowed, finished);
}

// Swallowing decides who gets a touch at its beginning only: the rest of it
// goes to every delegate that claimed it, whatever their priorities became.
void TouchDispatcher::dispatchTargeted(TouchSet& remaining, const TouchSet& touches, TouchPhase phase, Event& event) {
    for (Touch* touch : touches) {
        // The mark is set at the beginning and kept until the touch finishes, so standard
        // delegates miss its moves and end too, even if the swallowing delegate has since been
        // removed.
        const bool swallowed = std::find(m_swallowed.begin(), m_swallowed.end(), touch) != m_swallowed.end();
        if (swallowed) std::erase(remaining, touch);
        // Handlers registered during this dispatch wait for the next one.
        const size_t count = m_targeted.size();
        for (size_t i = 0; i < count && i < m_targeted.size(); ++i) {
            Handler* h = m_targeted[i].get();
            if (h->removed || !h->targeted) continue;
            RefPtr<Ref> hold = holdDelegate(h->delegate);
            if (phase == TouchPhase::Began) {
                // Held while it is offered: a delegate that moves to another
                // parent from its began callback keeps the touch it takes.
                h->claimed.push_back(touch);
                // The second test covers a delegate destroyed inside its own callback:
                // forgetDelegate has nulled the pointer, so even an answer of true leaves no
                // claim.
                if (!h->targeted->ccTouchBegan(touch, &event) || !h->targeted) {
                    std::erase(h->claimed, touch);
                    continue;
                }
                // With handlers at -1 (not swallowing), 0 (swallowing) and 1, all willing, the
                // first two claim the touch and the third is not offered it; later moves reach
                // both claimants.
                if (h->swallows) {
                    m_swallowed.push_back(touch);
                    std::erase(remaining, touch);
                    break;
                }
                continue;
            }
            auto it = std::find(h->claimed.begin(), h->claimed.end(), touch);
            if (it == h->claimed.end()) continue;
            // Dropped before the callback, because a dispatch nested in it may alter claimed and
            // invalidate the iterator, and so that claimedTouchCount no longer counts a touch that
            // is ending.
            if (phase != TouchPhase::Moved) h->claimed.erase(it);
            switch (phase) {
                case TouchPhase::Moved: h->targeted->ccTouchMoved(touch, &event); break;
                case TouchPhase::Ended: h->targeted->ccTouchEnded(touch, &event); break;
                case TouchPhase::Cancelled: h->targeted->ccTouchCancelled(touch, &event); break;
                case TouchPhase::Began: break;
            }
        }
    }
}

// No claims are kept here: a delegate registered midway through a touch gets its later moves and
// end without having seen it begin.
void TouchDispatcher::dispatchStandard(const TouchSet& remaining, TouchPhase phase, Event& event) {
    const size_t count = m_standard.size();
    for (size_t i = 0; i < count && i < m_standard.size(); ++i) {
        Handler* h = m_standard[i].get();
        if (h->removed || !h->standard) continue;
        RefPtr<Ref> hold = holdDelegate(h->delegate);
        switch (phase) {
            case TouchPhase::Began: h->standard->ccTouchesBegan(remaining, &event); break;
            case TouchPhase::Moved: h->standard->ccTouchesMoved(remaining, &event); break;
            case TouchPhase::Ended: h->standard->ccTouchesEnded(remaining, &event); break;
            case TouchPhase::Cancelled: h->standard->ccTouchesCancelled(remaining, &event); break;
        }
    }
}

void TouchDispatcher::applyPending() {
    for (auto* list : {&m_targeted, &m_standard}) eraseHandlers(*list, [](const Handler& h) { return h.removed; });
    std::vector<PendingChange> pending;
    // The depth is 0 by now, so the calls below act at once instead of queueing again. Swapping
    // the queue out keeps the loop's vector unchanged if a ccTouchLost callback starts a dispatch
    // that queues changes of its own.
    pending.swap(m_pending);
    for (const PendingChange& change : pending) {
        switch (change.kind) {
            case PendingChange::Kind::Add:
                if (change.targeted) {
                    addTargetedDelegate(change.targeted, change.priority, change.swallows);
                } else {
                    addStandardDelegate(change.standard, change.priority);
                }
                break;
            case PendingChange::Kind::Remove:
                // Only the lists that no re-add kept.
                if (change.targeted) removeFromList(m_targeted, change.delegate);
                if (change.standard) removeFromList(m_standard, change.delegate);
                break;
            case PendingChange::Kind::Priority:
                // A re-add names its list and may change swallowing; a plain
                // priority change reaches every registration.
                if (change.targeted) {
                    addTargetedDelegate(change.targeted, change.priority, change.swallows);
                } else if (change.standard) {
                    addStandardDelegate(change.standard, change.priority);
                } else {
                    setPriority(change.priority, change.delegate);
                }
                break;
        }
    }
}

}  // namespace eng
