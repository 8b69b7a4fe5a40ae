#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Waits. Subclasses may set a new duration in startWithTarget() before
// calling this one; the wait then takes that long.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void update(float) override {}
    DelayTime* copy() const override;
    DelayTime* reverse() const override { return copy(); }

protected:
    explicit DelayTime(float duration);
    DelayTime() = default;
};

// Runs an interval action faster (speed above 1) or slower; it ends when the
// inner action ends.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* inner, float speed);

    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    ActionInterval* getInnerAction() const { return m_inner.get(); }

    bool isDone() const override { return m_inner->isDone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    Speed* copy() const override;
    Speed* reverse() const override;

private:
    Speed(ActionInterval* inner, float speed);

    RefPtr<ActionInterval> m_inner;
    float m_speed;
};

}  // namespace eng
