/*
 * Folds two readings of a player's clock into one window of animation time and hands that same
 * window to every timeline, so they agree on where the loop wrapped. No playing state is kept here
 * between calls; it lives in the caller's times and cursors.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

namespace eng {

SkeletonAnimation::SkeletonAnimation(std::string name, std::vector<std::unique_ptr<SkeletonTimeline>> timelines,
                                     std::vector<SkeletonEvent> events, float duration)
    : m_name(std::move(name)), m_timelines(std::move(timelines)), m_events(std::move(events)), m_duration(duration) {}

KeyWindow SkeletonAnimation::window(float lastTime, float time, bool loop) const {
    KeyWindow window;
    window.first = lastTime < 0;
    if (loop && m_duration > 0) {
        window.to = std::fmod(time, m_duration);
        if (window.first && time < m_duration) return window;
        // A first reading already past the end counts as played from 0, with a wrap.
        window.first = false;
        window.from = std::fmod(std::max(lastTime, 0.0f), m_duration);
        // With a duration of 2, going from 1.5 to 2.5 gives from 1.5, to 0.5 and a wrap, but no
        // whole pass, as only 1 has gone by.
        window.wrapped = lastTime < 0 || std::floor(time / m_duration) > std::floor(lastTime / m_duration);
        window.wholePass = time - std::max(lastTime, 0.0f) >= m_duration;
    } else {
        window.to = std::min(time, m_duration);
        if (!window.first) window.from = std::min(lastTime, m_duration);
    }
    return window;
}

void SkeletonAnimation::apply(Skeleton& skeleton, float lastTime, float time, bool loop, float alpha,
                              std::vector<uint32_t>* cursors) const {
    const KeyWindow keys = window(lastTime, time, loop);
    if (!cursors) {
        for (const auto& timeline : m_timelines) {
            uint32_t fresh = 0;
            timeline->apply(skeleton, keys, alpha, fresh);
        }
        return;
    }
    // Cursor i belongs to timeline i; entries added here start at 0.
    cursors->resize(m_timelines.size());
    for (size_t i = 0; i < m_timelines.size(); ++i) m_timelines[i]->apply(skeleton, keys, alpha, (*cursors)[i]);
}

}  // namespace eng
