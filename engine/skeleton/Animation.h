#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/Timeline.h"

namespace eng {

class Skeleton;

// A named set of timelines and event keys.
class Animation {
public:
    // `events` must be sorted by time.
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, std::vector<Event> events,
              float duration);
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    const std::string& getName() const { return m_name; }
    float getDuration() const { return m_duration; }
    const std::vector<Event>& getEvents() const { return m_events; }

    // The stretch of animation time between two readings of a player's
    // clock; a looping animation's clock folds back at its duration, a
    // single one stops there. `lastTime` below 0: nothing was played yet.
    KeyWindow window(float lastTime, float time, bool loop) const;
    // Poses the skeleton at `time` of the player's clock.
    void apply(Skeleton& skeleton, float lastTime, float time, bool loop, float alpha) const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<Timeline>> m_timelines;
    std::vector<Event> m_events;
    float m_duration;
};

}  // namespace eng
