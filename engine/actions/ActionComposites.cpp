/*
 * Composites here turn their own progress into progress for their children. Sequence, Spawn and
 * Repeat multiply the share they are given by their length to get seconds, then hand each running
 * child its local share; RepeatForever has no duration and drives its inner action through step()
 * instead. Any call into a child may stop or restart the composite, so update() takes the current
 * run first and compares it again before touching its own state. Flags record which children are
 * started, so that stop() reaches only those.
 */
#include "engine/actions/ActionComposites.h"

#include <algorithm>

#include "engine/actions/ActionTiming.h"
#include "engine/base/Log.h"
#include "engine/containers/Array.h"

namespace eng {
namespace {

using Children = std::vector<RefPtr<FiniteTimeAction>>;

Children collect(const char* kind, const std::vector<FiniteTimeAction*>& actions) {
    // Holding references here keeps autoreleased children alive for as long as the composite owns
    // the list. Order is kept, so a, null, b becomes a, b.
    Children children;
    children.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action) {
            children.emplace_back(action);
        } else {
            logPrint(LogPriority::Warn, "engine", "%s: a null action is left out", kind);
        }
    }
    if (children.empty()) logPrint(LogPriority::Warn, "engine", "%s: no actions", kind);
    return children;
}

std::vector<FiniteTimeAction*> actionsIn(const char* kind, const Array* array) {
    std::vector<FiniteTimeAction*> actions;
    // A null array counts as an empty one; collect() then logs that there are no actions.
    if (!array) return actions;
    for (Ref* object : *array) {
        if (auto* action = dynamic_cast<FiniteTimeAction*>(object)) {
            actions.push_back(action);
        } else {
            logPrint(LogPriority::Warn, "engine", "%s: an array entry that is no timed action is left out", kind);
        }
    }
    return actions;
}

// Copies or reverses every child; null when one of them cannot be.
template <class Transform>
std::vector<FiniteTimeAction*> transformAll(const Children& children, Transform transform) {
    std::vector<FiniteTimeAction*> result;
    for (const auto& child : children) {
        FiniteTimeAction* made = transform(child.get());
        // One failure discards the whole result, because a composite lacking a child would have
        // different timing. The caller tells this empty result from a childless composite by
        // looking at its own list.
        if (!made) return {};
        result.push_back(made);
    }
    return result;
}

}  // namespace

// ---- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(collect("Sequence", actions)));
}

Sequence* Sequence::create(const Array* actions) { return create(actionsIn("Sequence", actions)); }

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

Sequence::Sequence(Children actions) : m_actions(std::move(actions)) {
    // Each start is the sum of the lengths before it: durations 1, 2 and 0.5 give starts 0, 1 and
    // 3 and a total of 3.5. The sum stays in double so that many short actions do not gather float
    // rounding.
    for (const auto& action : m_actions) {
        m_starts.push_back(m_length);
        m_lengths.push_back(action->getDuration());
        m_length += m_lengths.back();
    }
    initWithDuration(static_cast<float>(m_length));
}

void Sequence::replan(size_t index) {
    // An action may draw a new duration when it starts (a random delay):
    // the actions after it move and the sequence lasts longer or shorter.
    const double delta = m_actions[index]->getDuration() - m_lengths[index];
    // The difference is taken against the length last planned, not the first one, so a restart
    // that draws again corrects the plan instead of adding to it. With lengths 1, 2, 3, a first
    // action that now lasts 1.5 moves the later starts from 1 and 3 to 1.5 and 3.5, and the total
    // from 6 to 6.5.
    if (delta == 0) return;
    m_lengths[index] += delta;
    for (size_t j = index + 1; j < m_starts.size(); ++j) m_starts[j] += delta;
    m_length += delta;
    setDuration(static_cast<float>(m_length));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child starts here. Each is started by update() when its turn comes, so it sees the node
    // as the one before it left it.
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::update(float t) {
    if (!m_target) return;
    // The time passed is worked out before any replan below, while the share still refers to the
    // old length. It stays valid in seconds even if a child then changes the total.
    const double at = static_cast<double>(t) * m_length;
    const unsigned run = currentRun();
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current].get();
        const double start = m_starts[m_current];
        const bool last = m_current + 1 == m_actions.size();
        // An eased time below 0 has not yet come to an action of no duration.
        if (m_lengths[m_current] <= 0 && at + kTimeEpsilon < start) return;
        if (!m_currentStarted) {
            // The flag goes up before the start, so a stop() made during it still reaches this
            // child.
            m_currentStarted = true;
            action->startWithTarget(m_target);
            replan(m_current);
        }
        // This is read after the replan, since the start may have changed it.
        const double length = m_lengths[m_current];
        if (length > 0) {
            // It runs until the next one's time comes; the last one follows
            // the sequence to its end (and an eased time past it and back) and
            // stops with it. Only the first follows an eased time below 0; the
            // others start where the one before them ended.
            const bool passed = at + kTimeEpsilon >= start + length;
            if (last || !passed) {
                // With actions of 1 and 2 seconds, a share of 0.5 is 1.5 seconds: the first is
                // finished off, and the second gets (1.5 - 1) / 2 = 0.25. At the very end the last
                // action is given exactly 1, not a quotient that rounding could leave just short.
                double local = last && t == 1 ? 1 : (at - start) / length;
                if (m_current > 0) local = std::max(0.0, local);
                action->update(static_cast<float>(local));
                return;
            }
        }
        // Actions of no duration and those whose time has passed come here. Each gets its final
        // state even if a long frame jumped over all of it.
        action->update(1);
        if (!isStillRun(run)) return;
        // Lowering the flag first keeps a stop() made from within the child's own stop() from
        // stopping it twice.
        m_currentStarted = false;
        action->stop();
        if (!isStillRun(run)) return;
        // Only the same run may move on: a restart has set the index back to 0, and raising it
        // would skip the first action.
        ++m_current;
    }
}

void Sequence::stop() {
    // Earlier actions were already stopped by update() and later ones have not started, so at most
    // one child needs stopping.
    if (m_currentStarted && m_current < m_actions.size()) {
        m_currentStarted = false;
        m_actions[m_current]->stop();
    }
    ActionInterval::stop();
}

Sequence* Sequence::copy() const {
    auto copies = transformAll(m_actions, [](FiniteTimeAction* a) { return a->copy(); });
    if (copies.empty() && !m_actions.empty()) return nullptr;
    return create(copies);
}

Sequence* Sequence::reverse() const {
    auto reversed = transformAll(m_actions, [](FiniteTimeAction* a) { return a->reverse(); });
    if (reversed.empty() && !m_actions.empty()) return nullptr;
    // The last action must be undone first: a, b, c becomes c, b, a, each reversed.
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}

// ---- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(collect("Spawn", actions)));
}

Spawn* Spawn::create(const Array* actions) { return create(actionsIn("Spawn", actions)); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

// The flags are sized from the member, which is initialized before them; the parameter has been
// moved from by then.
Spawn::Spawn(Children actions) : m_actions(std::move(actions)), m_running(m_actions.size(), false) {
    for (const auto& action : m_actions) m_length = std::max(m_length, static_cast<double>(action->getDuration()));
    initWithDuration(static_cast<float>(m_length));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // Flags go up one by one, so a stop() during a child's start leaves the children not yet
        // started alone.
        m_running[i] = true;
        m_actions[i]->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    if (!m_target) return;
    const double at = static_cast<double>(t) * m_length;
    const unsigned run = currentRun();
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_running[i]) continue;
        FiniteTimeAction* action = m_actions[i].get();
        const double length = action->getDuration();
        // With actions of 1 and 4 seconds, a share of 0.125 is 0.5 seconds: the long one gets
        // 0.125 and the short one 0.5 / 1 = 0.5. From 1 second on, the short one is finished and
        // skipped.
        if (length > 0 && length + kTimeEpsilon >= m_length) {
            // The longest actions follow the spawn's time, eased past the end and back.
            action->update(t);
        } else if (at + kTimeEpsilon >= length) {
            // The shorter ones end at their own time.
            m_running[i] = false;
            action->update(1);
            if (!isStillRun(run)) return;
            action->stop();
        } else if (length > 0) {
            // The length is above 0 here, so the division holds. An action of no duration under an
            // eased time below 0 matches no branch and waits.
            action->update(static_cast<float>(at / length));
        }
        if (!isStillRun(run)) return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_running[i]) continue;
        m_running[i] = false;
        m_actions[i]->stop();
    }
    ActionInterval::stop();
}

Spawn* Spawn::copy() const {
    auto copies = transformAll(m_actions, [](FiniteTimeAction* a) { return a->copy(); });
    if (copies.empty() && !m_actions.empty()) return nullptr;
    return create(copies);
}

Spawn* Spawn::reverse() const {
    const double length = m_length;
    auto reversed = transformAll(m_actions, [length](FiniteTimeAction* a) -> FiniteTimeAction* {
        FiniteTimeAction* back = a->reverse();
        // The wait mirrors the timing. In a spawn of 4 seconds, an action that ran from 0 to 1
        // must run backwards from 3 to 4, so it is preceded by a delay of 3. A null reverse is
        // passed on, which makes the whole reverse null.
        const double wait = length - a->getDuration();
        if (!back || wait <= kTimeEpsilon) return back;
        return Sequence::createWithTwoActions(DelayTime::create(static_cast<float>(wait)), back);
    });
    if (reversed.empty() && !m_actions.empty()) return nullptr;
    return create(reversed);
}

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    if (!inner) {
        logPrint(LogPriority::Error, "engine", "Repeat: no action to repeat");
        return nullptr;
    }
    return autoreleased(new Repeat(inner, times));
}

Repeat::Repeat(FiniteTimeAction* inner, unsigned times) : m_inner(inner), m_times(times) {
    initWithDuration(inner->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done = 0;
    m_runStart = 0;
    // With zero times the inner action is never started, and update() returns at once.
    m_innerRunning = m_times > 0;
    if (m_innerRunning) m_inner->startWithTarget(target);
    // Planning follows the start, which may have drawn the duration.
    replan();
}

void Repeat::replan() {
    // The inner action may draw a new duration at each start (a random
    // delay): the runs still to come are planned at that length.
    m_length = m_inner->getDuration();
    // Finished runs keep the time they really took; only the rest are estimated. If the first of
    // three runs took 2 seconds and the second draws 3, the total is 2 + 3 * 2 = 8.
    setDuration(static_cast<float>(m_runStart + m_length * (m_times - m_done)));
}

void Repeat::update(float t) {
    if (!m_target || !m_innerRunning) return;
    const double at = static_cast<double>(t) * getDuration();
    // The inner duration can also change in the middle of a run, as when a nested sequence starts
    // a child that draws a new length.
    if (m_inner->getDuration() != m_length) replan();
    const unsigned run = currentRun();
    // Each run but the last ends when the next one's time comes.
    while (m_done + 1 < m_times && at + kTimeEpsilon >= m_runStart + m_length) {
        m_inner->update(1);
        if (!isStillRun(run)) return;
        // Between this stop and the next start the inner action counts as not running, so a stop()
        // made meanwhile does not stop it again.
        m_innerRunning = false;
        m_inner->stop();
        if (!isStillRun(run)) return;
        ++m_done;
        m_runStart += m_length;
        m_innerRunning = true;
        m_inner->startWithTarget(m_target);
        replan();
    }
    // The last run follows an eased time past the end and back; only the
    // first follows one below 0.
    const bool lastRunEnds = m_done + 1 == m_times && t == 1 && at + kTimeEpsilon >= m_runStart + m_length;
    // A run of no duration cannot be divided by, so it goes straight to its end. For the last run,
    // a share of 1 alone is not enough: a restart in the loop above may have drawn a longer run,
    // which then still has time to go.
    if (m_length <= 0 || lastRunEnds) {
        m_inner->update(1);
        return;
    }
    // For three runs of 2 seconds, a share of 0.75 is 4.5 seconds: two runs are closed, the third
    // began at 4, and its share is 0.5 / 2 = 0.25.
    double local = (at - m_runStart) / m_length;
    if (m_done > 0) local = std::max(0.0, local);
    m_inner->update(static_cast<float>(local));
}

void Repeat::stop() {
    if (m_innerRunning) {
        m_innerRunning = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

Repeat* Repeat::copy() const {
    // The copy needs an inner action of its own, since the run's progress is kept inside it.
    FiniteTimeAction* inner = m_inner->copy();
    return inner ? create(inner, m_times) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* inner = m_inner->reverse();
    return inner ? create(inner, m_times) : nullptr;
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    if (!inner) {
        logPrint(LogPriority::Error, "engine", "RepeatForever: no action to repeat");
        return nullptr;
    }
    return autoreleased(new RepeatForever(inner));
}

RepeatForever::RepeatForever(ActionInterval* inner) : m_inner(inner) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    const unsigned run = currentRun();
    m_inner->step(dt);
    while (isStillRun(run) && m_inner->isDone()) {
        // The overrun is read before the restart begins a new count. An action done within the
        // tolerance may be slightly short of its duration, hence the floor at 0.
        const double over = std::max(0.0, static_cast<double>(m_inner->getElapsed()) - m_inner->getDuration());
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // A run of (next to) no duration waits for the next frame; any other
        // starts in this one with the time left over, so a long frame may
        // finish several.
        if (m_inner->getDuration() <= ActionInterval::kTimeEpsilon) break;
        // With an inner action of 0.5 seconds, a frame of 1.2 finishes two runs and leaves the
        // third at 0.2.
        m_inner->step(static_cast<float>(over));
    }
}

RepeatForever* RepeatForever::copy() const {
    ActionInterval* inner = m_inner->copy();
    return inner ? create(inner) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* inner = m_inner->reverse();
    return inner ? create(inner) : nullptr;
}

}  // namespace eng
