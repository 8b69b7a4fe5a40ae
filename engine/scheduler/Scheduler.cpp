/*
 * Keeps per-frame updates and timers in two vectors and walks both once per tick. During the walk
 * the vectors are neither shortened nor reordered: callbacks mark entries dead or append unarmed
 * ones, and sweep() erases and sorts afterwards, or at once when no tick is running. The pause
 * flag lives in m_states, one per target, and so covers its update and its timers together.
 * Entries hold their targets weakly and compare them by address.
 */
#include "engine/scheduler/Scheduler.h"

#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"

#include <algorithm>
#include <unordered_set>

namespace eng {
struct Scheduler::TargetState {
    WeakRef<Ref> target;
    bool paused = false;
};

struct Scheduler::Timer {
    WeakRef<Ref> target;
    // The target's address, used for comparison and lookup and never dereferenced; it stays set
    // after the target is destroyed.
    const Ref* key = nullptr;
    SelSchedule selector = nullptr;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;
    unsigned timesFired = 0;
    double elapsed = 0;
    // While set, the wait is measured against delay instead of interval; the first call clears it.
    bool delayPending = false;
    bool armed = false;  // false until the tick after registration
    bool dead = false;
};

struct Scheduler::UpdateEntry {
    WeakRef<Ref> target;
    const Ref* key = nullptr;
    int priority = 0;
    // Breaks ties between equal priorities, since std::sort does not keep equal elements in order.
    unsigned long order = 0;
    bool armed = false;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// `paused` matters only when the state is created. A target that already has one keeps its
// setting, so adding a timer with false to a paused target does not resume it.
Scheduler::TargetState& Scheduler::stateFor(Ref* target, bool paused) {
    auto it = m_states.find(target);
    if (it != m_states.end() && !it->second->target.get()) {
        m_states.erase(it);  // a previous object at the same address
        it = m_states.end();
    }
    if (it == m_states.end()) {
        auto state = std::make_unique<TargetState>();
        state->target.reset(target);
        state->paused = paused;
        it = m_states.emplace(target, std::move(state)).first;
    }
    return *it->second;
}

const Scheduler::TargetState* Scheduler::findState(const Ref* target) const {
    auto it = m_states.find(target);
    // A state left by a destroyed target counts as none, so a new object at the same address does
    // not inherit its pause.
    if (it == m_states.end() || !it->second->target.get()) return nullptr;
    return it->second.get();
}

bool Scheduler::isPaused(const Ref* target) const {
    const TargetState* state = findState(target);
    return state && state->paused;
}

void Scheduler::scheduleSelector(SelSchedule selector, Ref* target, float interval, unsigned repeat, float delay,
                                 bool paused) {
    if (!selector || !target) return;
    stateFor(target, paused);
    auto found = std::find_if(m_timers.begin(), m_timers.end(), [&](const auto& t) {
        // The live weak reference rules out an entry left by an earlier object at the same
        // address.
        return !t->dead && t->key == target && t->selector == selector && t->target.get();
    });
    Timer* timer = nullptr;
    if (found != m_timers.end()) {
        timer = found->get();
    } else {
        m_timers.push_back(std::make_unique<Timer>());
        timer = m_timers.back().get();
        timer->target.reset(target);
        timer->key = target;
        timer->selector = selector;
    }
    // Negative values become 0, and so does NaN, because std::max returns its first argument
    // unless that is less than the second.
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->delayPending = timer->delay > 0;
    timer->timesFired = 0;
    timer->elapsed = 0;
    // Like a new timer, it counts from the next tick on.
    timer->armed = !m_ticking;
}

void Scheduler::scheduleSelector(SelSchedule selector, Ref* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kRepeatForever, 0, paused);
}

void Scheduler::unscheduleSelector(SelSchedule selector, Ref* target) {
    for (auto& timer : m_timers) {
        if (!timer->dead && timer->key == target && timer->selector == selector) {
            timer->dead = true;
            m_needsSweep = true;
        }
    }
    if (!m_ticking) sweep();
}

bool Scheduler::isScheduled(SelSchedule selector, const Ref* target) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const auto& t) {
        return !t->dead && t->key == target && t->selector == selector && t->target.get();
    });
}

void Scheduler::scheduleUpdateForTarget(Ref* target, int priority, bool paused) {
    if (!target) return;
    stateFor(target, paused);
    for (auto& entry : m_updates) {
        if (!entry->dead && entry->key == target && entry->target.get()) {
            if (entry->priority != priority) {
                entry->priority = priority;
                // A fresh order number puts the entry behind those already registered at its new
                // priority. Scheduling again with the same priority changes nothing.
                entry->order = m_nextOrder++;
                m_needsSort = true;
                if (!m_ticking) sweep();
            }
            return;
        }
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target.reset(target);
    entry->key = target;
    entry->priority = priority;
    entry->order = m_nextOrder++;
    entry->armed = !m_ticking;
    m_updates.push_back(std::move(entry));
    m_needsSort = true;
    if (!m_ticking) sweep();
}

void Scheduler::unscheduleUpdateForTarget(const Ref* target) {
    for (auto& entry : m_updates) {
        if (entry->key == target && !entry->dead) {
            entry->dead = true;
            m_needsSweep = true;
        }
    }
    if (!m_ticking) sweep();
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    return std::any_of(m_updates.begin(), m_updates.end(),
                       [&](const auto& e) { return !e->dead && e->key == target && e->target.get(); });
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (auto& timer : m_timers) {
        if (timer->key == target) timer->dead = true;
    }
    for (auto& entry : m_updates) {
        if (entry->key == target) entry->dead = true;
    }
    m_needsSweep = true;
    // The pause goes with the state, so scheduling this target again starts from the `paused`
    // value passed then.
    m_states.erase(target);
    if (!m_ticking) sweep();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : m_timers) timer->dead = true;
    for (auto& entry : m_updates) {
        // Spares system updates only; timers are all marked dead above, whoever their target is.
        if (entry->priority != kPrioritySystem) entry->dead = true;
    }
    m_needsSweep = true;
    if (!m_ticking) sweep();
}

void Scheduler::pauseTarget(Ref* target) {
    // Only targets with entries have a state; scheduling passes the pause.
    if (auto it = m_states.find(target); it != m_states.end()) it->second->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (auto it = m_states.find(target); it != m_states.end()) it->second->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const { return isPaused(target); }

void Scheduler::update(float rawDt) {
    const float dt = rawDt * m_timeScale;
    m_ticking = true;
    // Arms what the callbacks of the previous tick added. Entries added between ticks were armed
    // on creation.
    for (auto& entry : m_updates) entry->armed = true;
    for (auto& timer : m_timers) timer->armed = true;
    runUpdates(dt);
    runTimers(dt);
    m_ticking = false;
    sweep();
}

void Scheduler::runUpdates(float dt) {
    // Index loop: callbacks may append entries (they start next tick).
    const size_t count = m_updates.size();
    for (size_t i = 0; i < count; ++i) {
        // The entry lives on the heap, so this pointer stays valid when a callback appends and the
        // vector reallocates.
        UpdateEntry* entry = m_updates[i].get();
        if (entry->dead || !entry->armed) continue;
        Ref* target = entry->target.get();
        if (!target) {
            entry->dead = true;
            m_needsSweep = true;
            continue;
        }
        if (isPaused(entry->key)) continue;
        RefPtr<Ref> hold(target);  // alive for the whole call
        target->update(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Timers added by the updates that just ran fall within this count; their armed flag holds
    // them back until the next tick.
    const size_t count = m_timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* timer = m_timers[i].get();
        if (timer->dead || !timer->armed) continue;
        Ref* target = timer->target.get();
        if (!target) {
            timer->dead = true;
            m_needsSweep = true;
            continue;
        }
        if (isPaused(timer->key)) continue;
        timer->elapsed += dt;
        const double due = timer->delayPending ? timer->delay : timer->interval;
        // The tolerance lets a timer fire when rounding leaves the sum of the ticks a hair short
        // of the due time.
        if (timer->elapsed + kTimeEpsilon < due) continue;
        const float handed = static_cast<float>(timer->elapsed);
        // Starts from zero without carrying the excess. With an interval of 0.5 and ticks of 0.2,
        // the timer fires on the third tick, hands over 0.6 and waits a full 0.5 again; one long
        // tick fires it once. Reset before the call, since the callback may restart this timer.
        timer->elapsed = 0;
        timer->delayPending = false;
        // `repeat` counts the calls after the first: with 2, timesFired is 0, 1 and 2 before the
        // three calls, and the third is the last.
        const bool last = timer->repeat != kRepeatForever && timer->timesFired >= timer->repeat;
        ++timer->timesFired;
        if (last) {
            // Marked before the call, so a callback that schedules the same pair again gets a new
            // timer instead of reviving one about to be swept.
            timer->dead = true;
            m_needsSweep = true;
        }
        // The reference is weak until here, and the callback may release the target's last owner.
        RefPtr<Ref> hold(target);  // alive for the whole call
        (target->*(timer->selector))(handed);
    }
}

void Scheduler::sweep() {
    if (m_needsSweep) {
        m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return t->dead; }),
                       m_timers.end());
        m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const auto& e) { return e->dead; }),
                        m_updates.end());
        m_needsSweep = false;
        // Must follow the erasures, as it keeps states by the entries that are left.
        forgetUnusedStates();
    }
    // Removal keeps the order; only additions and priority changes need a sort.
    if (!m_needsSort) return;
    m_needsSort = false;
    std::sort(m_updates.begin(), m_updates.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
}

void Scheduler::forgetUnusedStates() {
    std::unordered_set<const Ref*> used;
    for (const auto& timer : m_timers) used.insert(timer->key);
    for (const auto& entry : m_updates) used.insert(entry->key);
    for (auto it = m_states.begin(); it != m_states.end();) {
        // A state goes when no entry uses its address or when its target has been destroyed.
        it = used.count(it->first) && it->second->target.get() ? std::next(it) : m_states.erase(it);
    }
}

}  // namespace eng
