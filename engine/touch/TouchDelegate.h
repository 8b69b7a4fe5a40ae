#pragma once

#include <vector>

namespace eng {

class Event;
class Touch;

using TouchSet = std::vector<Touch*>;

// Common base: a delegate that is destroyed leaves the dispatcher by itself.
class TouchDelegateBase {
public:
    virtual ~TouchDelegateBase();

protected:
    TouchDelegateBase() = default;
};

// Gets touches one at a time. Moved, ended and cancelled come only for
// touches whose began it answered true.
class TargetedTouchDelegate : public virtual TouchDelegateBase {
public:
    virtual bool ccTouchBegan(Touch* touch, Event* event) = 0;
    virtual void ccTouchMoved(Touch*, Event*) {}
    virtual void ccTouchEnded(Touch*, Event*) {}
    virtual void ccTouchCancelled(Touch*, Event*) {}
    // The delegate was taken out of the dispatcher while it held the touch:
    // nothing more of that touch will reach it (no end either).
    virtual void ccTouchLost(Touch*) {}
};

// Gets all the touches of one report at once: those no swallowing targeted
// delegate took.
class StandardTouchDelegate : public virtual TouchDelegateBase {
public:
    virtual void ccTouchesBegan(const TouchSet&, Event*) {}
    virtual void ccTouchesMoved(const TouchSet&, Event*) {}
    virtual void ccTouchesEnded(const TouchSet&, Event*) {}
    virtual void ccTouchesCancelled(const TouchSet&, Event*) {}
};

}  // namespace eng
