#pragma once

#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

namespace eng {

// Calls per-frame updates and timed member functions. Per-frame updates run
// first, by priority (lower first, equal priorities in order of registration);
// timers then run in order of registration. Targets are not retained: an entry
// whose target has been destroyed is dropped. Entries may be added or removed
// from inside any callback; new ones start on the next tick.
class Scheduler : public Ref {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler();
    ~Scheduler() override;

    // One tick: `dt` seconds have passed (scaled by the time scale).
    void update(float dt) override;
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // Calls `selector` on `target` every `interval` seconds (0: every tick),
    // `repeat` more times after the first (kRepeatForever: without end), the
    // first time after `delay`. A timer is handed the time that really passed
    // since it last fired. Scheduling a pair that is scheduled already starts
    // it over with the new timing, as if it were new, in its old place: a wait
    // that is armed again counts from then, and one pair never fires twice.
    void scheduleSelector(SelSchedule selector, Ref* target, float interval, unsigned repeat, float delay,
                          bool paused);
    void scheduleSelector(SelSchedule selector, Ref* target, float interval, bool paused);
    void unscheduleSelector(SelSchedule selector, Ref* target);
    bool isScheduled(SelSchedule selector, const Ref* target) const;

    // Calls target->update(dt) every tick.
    void scheduleUpdateForTarget(Ref* target, int priority, bool paused);
    void unscheduleUpdateForTarget(const Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    void unscheduleAllForTarget(const Ref* target);
    // Everything but the system-priority updates (the action manager).
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

private:
    struct TargetState;
    struct Timer;
    struct UpdateEntry;

    TargetState& stateFor(Ref* target, bool paused);
    const TargetState* findState(const Ref* target) const;
    bool isPaused(const Ref* target) const;
    void runUpdates(float dt);
    void runTimers(float dt);
    void sweep();
    void forgetUnusedStates();

    std::vector<std::unique_ptr<UpdateEntry>> m_updates;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::unordered_map<const Ref*, std::unique_ptr<TargetState>> m_states;
    float m_timeScale = 1.0f;
    bool m_ticking = false;
    bool m_needsSweep = false;
    bool m_needsSort = false;
    unsigned long m_nextOrder = 0;
};

}  // namespace eng
