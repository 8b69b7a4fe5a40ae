#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Array;

// Composites take their timing from their children's durations when they are
// built, and start each child again on every run. A child's effect may stop
// the composite (or remove its node): nothing after it then runs.

// Runs actions one after the other. An action of no duration runs in the
// frame in which the one before it ends. A null entry (or, in an engine
// array, one that is no timed action) is skipped with a log line; an empty
// list makes a sequence that does nothing.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(const Array* actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return m_actions; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* copy() const override;
    // The reversed actions in reverse order; none when one of them has none.
    Sequence* reverse() const override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    void replan(size_t index);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<double> m_starts;   // when each action starts, in seconds
    std::vector<double> m_lengths;  // each action's duration as last started
    double m_length = 0;           // the sum, unrounded
    size_t m_current = 0;          // the first action not yet finished
    bool m_currentStarted = false;
};

// Runs actions at the same time; it lasts as long as the longest. Null
// entries and an empty list as for Sequence.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(const Array* actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return m_actions; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* copy() const override;
    // Each action reversed, the shorter ones ending together with the spawn.
    Spawn* reverse() const override;

private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_running;
    double m_length = 0;  // the longest, unrounded
};

// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* inner, unsigned times);

    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }
    unsigned getTimes() const { return m_times; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* copy() const override;
    Repeat* reverse() const override;

private:
    Repeat(FiniteTimeAction* inner, unsigned times);
    void replan();

    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times;
    unsigned m_done = 0;     // runs finished
    double m_runStart = 0;   // when the current run started, in seconds
    double m_length = 0;     // the current run's duration
    bool m_innerRunning = false;
};

// Runs an interval action again and again until it is stopped. The next run
// starts in the frame the last one ends, with the time left over; an action
// of no duration runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* inner);

    ActionInterval* getInnerAction() const { return m_inner.get(); }

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* copy() const override;
    RepeatForever* reverse() const override;

private:
    explicit RepeatForever(ActionInterval* inner);

    RefPtr<ActionInterval> m_inner;
};

}  // namespace eng
