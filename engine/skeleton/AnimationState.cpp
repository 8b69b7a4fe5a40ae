/*
 * Plays animations on numbered tracks and blends from one to the next. Each track holds its
 * current entry, which owns the queue behind it through m_next and the entry it is fading from
 * through m_previous. update() moves the clocks, switches entries and collects reports; apply()
 * then poses the skeleton from those clocks without moving them, so it belongs after update().
 * Reports wait in m_reports until the tracks have been changed, and only then reach the listener.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng {
namespace {
const char* const kTag = "skeleton";
}

AnimationState::AnimationState(const AnimationStateData& data) : m_data(&data) {}

const SkeletonAnimation* AnimationState::findAnimation(const std::string& name, const char* operation) const {
    const SkeletonAnimation* animation = m_data->getSkeletonData().findAnimation(name);
    if (!animation) logPrint(LogPriority::Warn, kTag, "%s: no animation \"%s\"", operation, name.c_str());
    return animation;
}

bool AnimationState::prepareTrack(int track, const char* operation) {
    if (track < 0) {
        logPrint(LogPriority::Warn, kTag, "%s: no track %d", operation, track);
        return false;
    }
    // Tracks in between are created empty: asking for track 3 when there is one track gives four
    // slots, and the walks over the tracks skip the null ones.
    if (track >= getTrackCount()) m_tracks.resize(track + 1);
    return true;
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimation* animation = findAnimation(name, "setAnimation");
    return animation ? setAnimation(track, *animation, loop) : nullptr;
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, const SkeletonAnimation& animation, bool loop) {
    if (!prepareTrack(track, "setAnimation")) return nullptr;
    std::shared_ptr<TrackEntry> entry(new TrackEntry(track, animation, loop));
    setCurrent(track, entry);
    // Delivered once the entry is in its slot, so a listener calling getCurrent() finds the new
    // state.
    deliverReports();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonAnimation* animation = findAnimation(name, "addAnimation");
    return animation ? addAnimation(track, *animation, loop, delay) : nullptr;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int track, const SkeletonAnimation& animation, bool loop,
                                                         float delay) {
    if (!prepareTrack(track, "addAnimation")) return nullptr;
    std::shared_ptr<TrackEntry> entry(new TrackEntry(track, animation, loop));
    TrackEntry* last = m_tracks[track].get();
    if (!last) {
        // With nothing to wait for, the entry starts now and `delay` is not used.
        setCurrent(track, entry);
        deliverReports();
        return entry;
    }
    while (last->m_next) last = last->m_next.get();
    // The delay is measured on the clock of the entry before it. Without a positive one, the
    // switch comes early enough for the blend to end with that entry: a duration of 2 and a mix of
    // 0.5 give 1.5. A mix longer than the animation gives 0.
    if (delay <= 0) delay = std::max(0.0f, last->getDuration() - m_data->getMix(last->m_animation, &animation));
    entry->m_delay = delay;
    last->m_next = entry;
    return entry;
}

void AnimationState::clearTrack(int track) {
    endTrack(track);
    deliverReports();
}

void AnimationState::clearTracks() {
    for (int track = 0; track < getTrackCount(); ++track) endTrack(track);
    deliverReports();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    return track >= 0 && track < getTrackCount() ? m_tracks[track].get() : nullptr;
}

void AnimationState::setCurrent(int track, const std::shared_ptr<TrackEntry>& entry) {
    const std::shared_ptr<TrackEntry> old = m_tracks[track];
    if (old) {
        // Drops what was queued behind the old entry. When advance() moves along the queue, the
        // new entry is held by its caller and keeps the rest of the queue in its own m_next.
        old->m_next.reset();
        report(old, AnimationEventType::End);
        const float mix = m_data->getMix(old->m_animation, entry->m_animation);
        // Without a mix the switch is a hard cut and the old entry is not kept for blending.
        if (mix > 0) {
            // Only one level of blending: what the old entry mixed from goes.
            old->m_previous.reset();
            entry->m_previous = old;
            entry->m_mixDuration = mix;
            entry->m_mixTime = 0;
        }
    }
    m_tracks[track] = entry;
    report(entry, AnimationEventType::Start);
}

void AnimationState::endTrack(int track) {
    if (track < 0 || track >= getTrackCount() || !m_tracks[track]) return;
    // Moving out leaves the slot null, which marks the track as empty; the report below keeps the
    // entry alive until it is delivered.
    const std::shared_ptr<TrackEntry> entry = std::move(m_tracks[track]);
    entry->m_next.reset();
    entry->m_previous.reset();
    report(entry, AnimationEventType::End);
}

void AnimationState::update(float delta) {
    delta *= m_timeScale;
    for (int track = 0; track < getTrackCount(); ++track) {
        if (m_tracks[track]) advance(track, delta);
    }
    // Listeners run after all tracks have advanced, so their calls cannot change the tracks in the
    // middle of the loop.
    deliverReports();
}

void AnimationState::advance(int track, float delta) {
    // A copy of the pointer, as endTrack() and setCurrent() replace the slot it came from.
    std::shared_ptr<TrackEntry> entry = m_tracks[track];
    // A single animation that completed in an earlier step has had its last
    // pose applied; with nothing queued it leaves the track now.
    if (!entry->m_loop && entry->m_loopCount > 0 && !entry->m_next) {
        endTrack(track);
        return;
    }
    entry->m_time += delta * entry->m_timeScale;
    if (entry->m_previous) {
        // The entry being faded out keeps moving at its own time scale, but its events are no
        // longer reported. The mix time ignores the time scales of both entries.
        entry->m_previous->m_time += delta * entry->m_previous->m_timeScale;
        entry->m_mixTime += delta;
        if (entry->m_mixTime >= entry->m_mixDuration) entry->m_previous.reset();
    }
    reportCrossed(entry);
    // Queued entries start once this entry's clock reaches their delay, with
    // the time left over already on their own clock.
    while (entry->m_next && entry->m_time >= entry->m_next->m_delay) {
        // Copied because setCurrent() resets the m_next it is read from.
        const std::shared_ptr<TrackEntry> next = entry->m_next;
        const float leftover = entry->m_time - next->m_delay;
        setCurrent(track, next);
        // With a clock at 1.6 and a delay of 1.5, the next entry begins at 0.1. The loop then
        // tests that entry's own queue, so one long step can pass through several short
        // animations.
        next->m_time = leftover;
        reportCrossed(next);
        entry = next;
    }
}

void AnimationState::reportCrossed(const std::shared_ptr<TrackEntry>& entry) {
    const SkeletonAnimation& animation = *entry->m_animation;
    // Event progress is kept apart from m_appliedTime, so the reports do not depend on how often
    // apply() is called.
    const float from = entry->m_eventTime;
    const float to = entry->m_time;
    entry->m_eventTime = to;
    const KeyWindow window = animation.window(from, to, entry->m_loop);

    bool complete;
    const float duration = animation.getDuration();
    if (!entry->m_loop) {
        // The loop count doubles as a flag for a single animation: it completes once, and
        // advance() reads the count to take the entry off its track.
        complete = entry->m_loopCount == 0 && to >= duration;
        if (complete) entry->m_loopCount = 1;
    } else if (duration > 0) {
        // A loop of a tiny duration makes a huge count: it stops at the largest int.
        const double whole = std::floor(static_cast<double>(to) / duration);
        // The limit is tested before the cast, since converting a double beyond the range of int
        // is undefined.
        const int passes = whole < std::numeric_limits<int>::max() ? static_cast<int>(whole)
                                                                   : std::numeric_limits<int>::max();
        // A step over several passes gives one completion with the total: with a duration of 0.5
        // and a clock going from 0.6 to 1.7, the count goes from 1 to 3 and is reported once.
        complete = passes > entry->m_loopCount;
        entry->m_loopCount = passes;
    } else {
        complete = true;  // an empty loop ends a pass every step
        ++entry->m_loopCount;
    }

    // In time order: keys before the loop started over, the completion, then
    // the keys of the new pass. After a whole pass or more each key comes
    // once, where it was first crossed.
    const std::vector<SkeletonEvent>& events = animation.getEvents();
    // In a loop of 1 second going from 0.8 to 0.2, a key at 0.9 is reported here, then the
    // completion, then a key at 0.1 below.
    if (window.wrapped) {
        for (const SkeletonEvent& event : events) {
            if (event.time > window.from) report(entry, AnimationEventType::Event, &event);
        }
    } else {
        for (const SkeletonEvent& event : events) {
            if (window.crossed(event.time)) report(entry, AnimationEventType::Event, &event);
        }
    }
    if (complete) report(entry, AnimationEventType::Complete, nullptr, entry->m_loopCount);
    if (window.wrapped) {
        // After a whole pass, stopping at `from` complements the first loop: with from at 0.3, a
        // key at 0.5 comes before the completion and one at 0.2 after it, neither twice.
        const float until = window.wholePass ? window.from : window.to;
        for (const SkeletonEvent& event : events) {
            if (event.time <= until) report(entry, AnimationEventType::Event, &event);
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) {
    // Tracks are applied in rising order, so a higher track poses over the result of the lower
    // ones.
    for (const std::shared_ptr<TrackEntry>& entry : m_tracks) {
        if (!entry) continue;
        float alpha = 1;
        if (TrackEntry* previous = entry->m_previous.get()) {
            // The old animation is applied in full first, then the new one over it by its share of
            // the mix: 0.1 into a mix of 0.4 gives an alpha of 0.25.
            previous->m_animation->apply(skeleton, previous->m_appliedTime, previous->m_time, previous->m_loop, 1,
                                         &previous->m_keyCursors);
            previous->m_appliedTime = previous->m_time;
            alpha = std::min(1.0f, entry->m_mixTime / entry->m_mixDuration);
        }
        entry->m_animation->apply(skeleton, entry->m_appliedTime, entry->m_time, entry->m_loop, alpha,
                                  &entry->m_keyCursors);
        entry->m_appliedTime = entry->m_time;
    }
}

void AnimationState::report(const std::shared_ptr<TrackEntry>& entry, AnimationEventType type,
                            const SkeletonEvent* event, int loopCount) {
    // The queue shares ownership of the entry, which may have left its track by delivery. The
    // event is a plain pointer into the animation's own list, so the animation must outlive the
    // report.
    m_reports.push_back({entry, type, event, loopCount});
}

void AnimationState::deliverReports() {
    // A listener's own calls land here too: their reports join the queue and
    // this loop delivers them after the one it is in.
    if (m_delivering) return;
    m_delivering = true;
    while (!m_reports.empty()) {
        // Taken off the queue before the call, as the listener may add reports to it.
        const Report next = std::move(m_reports.front());
        m_reports.pop_front();
        // A copy, so a listener may replace itself.
        const Listener listener = m_listener;
        // Without a listener the reports are discarded, so one set later does not receive old
        // ones.
        if (listener) listener(*next.entry, next.type, next.event, next.loopCount);
    }
    m_delivering = false;
}

}  // namespace eng
