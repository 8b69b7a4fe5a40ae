#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Something a node does over time. The action manager calls step() once per
// frame after startWithTarget(); stop() ends it early or after it is done.
// Starting an action again restarts it from its beginning.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A new action of the same kind and settings, autoreleased.
    virtual Action* copy() const = 0;
    // The action that undoes this one, autoreleased; null where none is defined.
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by `dt` seconds.
    virtual void step(float dt);
    // Applies the state at `time`, from 0 (start) to 1 (end).
    void update(float time) override;

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

// An action with a known duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;
    float m_duration = 0;
};

// Happens at once: its whole effect lands in the first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInstant() = default;

private:
    bool m_done = false;
};

// Runs for a duration: each step hands update() the share of the duration
// that has passed. The first step already counts its frame's time.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    float getElapsed() const { return static_cast<float>(m_elapsed); }

    // Sums of frame deltas carry rounding; an action this close to its end is done.
    static constexpr double kTimeEpsilon = 1e-6;

protected:
    ActionInterval() = default;

private:
    double m_elapsed = 0;
};

}  // namespace eng
