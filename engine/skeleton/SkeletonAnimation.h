#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonTimeline.h"

namespace eng {

class Skeleton;

// A named set of timelines and event keys.
class SkeletonAnimation {
public:
    // `events` must be sorted by time.
    SkeletonAnimation(std::string name, std::vector<std::unique_ptr<SkeletonTimeline>> timelines,
                      std::vector<SkeletonEvent> events, float duration);
    SkeletonAnimation(const SkeletonAnimation&) = delete;
    SkeletonAnimation& operator=(const SkeletonAnimation&) = delete;

    const std::string& getName() const { return m_name; }
    float getDuration() const { return m_duration; }
    const std::vector<SkeletonEvent>& getEvents() const { return m_events; }

    // The stretch of animation time between two readings of a player's
    // clock; a looping animation's clock folds back at its duration, a
    // single one stops there. `lastTime` below 0: nothing was played yet.
    KeyWindow window(float lastTime, float time, bool loop) const;
    // Poses the skeleton at `time` of the player's clock. `cursors` hold
    // the player's place in each timeline from one call to the next (sized
    // here); without them every timeline searches afresh.
    void apply(Skeleton& skeleton, float lastTime, float time, bool loop, float alpha,
               std::vector<uint32_t>* cursors = nullptr) const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<SkeletonTimeline>> m_timelines;
    std::vector<SkeletonEvent> m_events;
    float m_duration;
};

}  // namespace eng
