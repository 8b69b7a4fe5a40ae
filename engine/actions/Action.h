#pragma once

#include "engine/base/Clock.h"
#include "engine/base/Ref.h"

namespace eng {

class Node;

// Something a node does over time. The action manager calls step() once per
// frame after startWithTarget(); stop() ends it early or after it is done.
// Starting an action again restarts it from its beginning.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A new action of the same kind and settings, autoreleased. A kind that
    // defines no copy logs it and gives null.
    virtual Action* copy() const;
    // The action that undoes this one, autoreleased; null (and a log line)
    // where none is defined.
    virtual Action* reverse() const;

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by `dt` seconds.
    virtual void step(float dt);
    // Applies the state at `time`, from 0 (start) to 1 (end); an easing may
    // hand values a little outside that range.
    void update(float time) override;

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    // A composite hands control to a child whose effect may stop the
    // composite, or stop and start it again. It takes the run before the call
    // and goes on afterwards only while this is still that run.
    unsigned currentRun() const { return m_run; }
    bool isStillRun(unsigned run) const { return m_target && m_run == run; }

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;

private:
    unsigned m_run = 0;
};

// An action with a known duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    // Zero, negative or not-a-number durations last no time at all.
    void setDuration(float duration);

    FiniteTimeAction* copy() const override;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

private:
    float m_duration = 0;
};

// Happens at once: its whole effect lands in the first step, in update().
// Subclasses put their effect in update().
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInstant* copy() const override;
    // An instant happens at one moment, so running time backwards passes
    // through it again: by default the reverse is a copy.
    ActionInstant* reverse() const override;

protected:
    ActionInstant() = default;

private:
    bool m_done = false;
};

// Runs for a duration: each step hands update() the share of the duration
// that has passed. The first step already counts its frame's time.
// Subclasses set the duration with initWithDuration(), override update() and,
// as needed, startWithTarget() and stop() (calling these first), copy() and
// reverse().
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* copy() const override;
    ActionInterval* reverse() const override;

    float getElapsed() const { return static_cast<float>(m_elapsed); }

    // The clock's tolerance: an action this close to its end is done.
    static constexpr double kTimeEpsilon = eng::kTimeEpsilon;

protected:
    ActionInterval() = default;

private:
    double m_elapsed = 0;
};

}  // namespace eng
