#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"

namespace eng {

class AnimationStateData;
class Skeleton;
struct SkeletonEvent;

enum class AnimationEventType { Start, End, Complete, Event };

// One animation played on a track: its own clock, its loop flag and speed,
// and what it blends from while it mixes in.
class TrackEntry {
public:
    int getTrackIndex() const { return m_track; }
    const SkeletonAnimation& getAnimation() const { return *m_animation; }
    const std::string& getAnimationName() const { return m_animation->getName(); }
    float getDuration() const { return m_animation->getDuration(); }

    bool getLoop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    // Seconds on the entry's clock since it started (a looping entry's clock
    // keeps running past the duration).
    float getTime() const { return m_time; }
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale; }
    // When a queued entry starts, on the clock of the entry before it.
    float getDelay() const { return m_delay; }
    float getMixDuration() const { return m_mixDuration; }
    float getMixTime() const { return m_mixTime; }
    // The entry queued after this one, or null.
    const TrackEntry* getNext() const { return m_next.get(); }

private:
    friend class AnimationState;
    TrackEntry(int track, const SkeletonAnimation& animation, bool loop)
        : m_track(track), m_animation(&animation), m_loop(loop) {}

    int m_track;
    const SkeletonAnimation* m_animation;
    bool m_loop;
    float m_time = 0;
    float m_timeScale = 1;
    float m_delay = 0;
    // Where events were last looked for and the pose last applied (-1: not yet).
    float m_eventTime = -1;
    float m_appliedTime = -1;
    // Where each timeline of the animation found its key last.
    std::vector<uint32_t> m_keyCursors;
    // Passes completed (1 once a single animation has reached its end).
    int m_loopCount = 0;
    float m_mixTime = 0;
    float m_mixDuration = 0;
    std::shared_ptr<TrackEntry> m_previous;
    std::shared_ptr<TrackEntry> m_next;
};

// Plays animations on numbered tracks, applied in track order each frame,
// and reports what happens to a listener: a start when an entry becomes
// current, an end when it leaves its track, a complete at the end of each
// pass of a loop and at the end of a single animation (which then leaves its
// track after its last pose was shown), and each keyed event the clock
// passes, once, even when one step jumps over it.
//
// Reports are delivered after the state is consistent, in order; a listener
// may set, queue or clear animations (their reports follow those pending).
class AnimationState {
public:
    using Listener = std::function<void(const TrackEntry& entry, AnimationEventType type, const SkeletonEvent* event,
                                        int loopCount)>;

    // The data must outlive the state.
    explicit AnimationState(const AnimationStateData& data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void setListener(Listener listener) { m_listener = std::move(listener); }
    const AnimationStateData& getData() const { return *m_data; }

    // Advances every track's clock by `delta` seconds (times the time scale).
    void update(float delta);
    // Poses the skeleton from every track; world transforms are left to the caller.
    void apply(Skeleton& skeleton);

    // Plays the animation on the track at once, replacing what plays there
    // (and dropping what was queued), blending from it for the pair's mix
    // duration. Null, with a log line, for an unknown name: the track goes on
    // as it was.
    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> setAnimation(int track, const SkeletonAnimation& animation, bool loop);
    // Queues the animation after the track's last entry, to start `delay`
    // seconds into that entry; 0 or less: when it ends, less the pair's mix
    // duration. On an empty track it starts at once.
    std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& name, bool loop, float delay);
    std::shared_ptr<TrackEntry> addAnimation(int track, const SkeletonAnimation& animation, bool loop, float delay);
    // Ends the track's entry and drops what was queued there; the skeleton
    // keeps its pose.
    void clearTrack(int track);
    void clearTracks();

    // The entry playing on the track, or null.
    TrackEntry* getCurrent(int track) const;
    // Tracks ever used (some may be empty).
    int getTrackCount() const { return static_cast<int>(m_tracks.size()); }

    // Multiplies the speed of every track.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

private:
    struct Report {
        std::shared_ptr<TrackEntry> entry;
        AnimationEventType type;
        const SkeletonEvent* event;
        int loopCount;
    };

    const SkeletonAnimation* findAnimation(const std::string& name, const char* operation) const;
    bool prepareTrack(int track, const char* operation);
    void setCurrent(int track, const std::shared_ptr<TrackEntry>& entry);
    void endTrack(int track);
    void advance(int track, float delta);
    // Reports the events and completions between the entry's last look and its clock.
    void reportCrossed(const std::shared_ptr<TrackEntry>& entry);
    void report(const std::shared_ptr<TrackEntry>& entry, AnimationEventType type, const SkeletonEvent* event = nullptr,
                int loopCount = 0);
    void deliverReports();

    const AnimationStateData* m_data;
    std::vector<std::shared_ptr<TrackEntry>> m_tracks;
    std::deque<Report> m_reports;
    bool m_delivering = false;
    Listener m_listener;
    float m_timeScale = 1;
};

}  // namespace eng
