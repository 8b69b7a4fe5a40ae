#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"

namespace eng {
class FiniteTimeAction;
}
class HXSkeletonAnimation;
class TZSkeletonAnimationHelper;

// After each entry: (queue node, the entry's name).
using TZSkEntryDone = void (eng::Ref::*)(TZSkeletonAnimationHelper* node, const std::string& name);
// When the queue has run out: (queue node).
using TZSkAllDone = void (eng::Ref::*)(TZSkeletonAnimationHelper* node);
#define TZ_SK_ENTRY_DONE(member) static_cast<TZSkEntryDone>(&member)
#define TZ_SK_ALL_DONE(member) static_cast<TZSkAllDone>(&member)

// One entry of the queue.
struct SkAnimaInfo {
    static constexpr int kAnimation = 100;
    static constexpr int kAction = 101;

    int kind = kAnimation;
    // The animation, or the name given to an action.
    std::string name;
    std::optional<std::string> soundKey;
    // The effect the sound key started (0 before it played).
    unsigned soundId = 0;
    // An animation with a duration: it loops until the duration has passed.
    bool looping = false;
    float durationMs = 0;
    eng::RefPtr<eng::FiniteTimeAction> action;
};

// Brings a layout picture (its target: an egg, a perfume bottle, a flour
// bag) to life for a moment: the node owns a skeleton and stands in for the
// target, at its place, z-order and scale, while it plays a queue of
// skeleton animations and actions, each with an optional sound key. While
// it plays the target is hidden; when the queue has run out the target shows
// again where the queue node ended. A callback object hears of each entry
// and of the end. The node lives beside its target, in the target's parent.
// Stands on the toolkit's skeleton node and the shell's sound controller;
// the durations of looping entries count on HXUtils::millisecond.
class TZSkeletonAnimationHelper : public eng::Node {
public:
    // Null when the skeleton cannot be read or the target has no parent.
    static TZSkeletonAnimationHelper* createWithFileAndTarget(const char* jsonFile, const char* atlasFile,
                                                              eng::Node* target);
    ~TZSkeletonAnimationHelper() override;

    bool initWithFileAndTarget(const char* jsonFile, const char* atlasFile, eng::Node* target);

    // Appends an animation; with a duration (seconds) above 0 it loops and
    // ends at the first pass that completes after the duration.
    void addAnimationToQueue(const char* name, float duration, const char* soundKey);
    // Appends an action run on the queue node (named "FiniteTimeAction"
    // without a name). Null actions are refused.
    void addActionToQueue(eng::FiniteTimeAction* action, const char* name, const char* soundKey);
    // Empties the queue; it starts nothing.
    void startQueue();
    // With a name: the queue becomes that one animation, started at once.
    // With null: starts the head entry. False when there is nothing to start.
    bool playAnimation(const char* name, float duration, const char* soundKey);
    // Stops at once and shows the target where the queue node stands; no
    // callback runs.
    void stopAnimation();
    // Either member function may be null; the object is held weakly.
    void setOnAnimationComplete(eng::Ref* target, TZSkEntryDone entryDone, TZSkAllDone allDone);
    // Stands in for another node from now on, beside it in its parent; a
    // node without a parent is refused.
    void resetTarget(eng::Node* node);
    void destroySkeletonAnimationHelper();

    bool isPlaying() const { return m_playing; }
    // Follow the target's scale and position every frame.
    void setSYN(bool follow) { m_syn = follow; }
    eng::Node* getTarget() const { return m_target.get(); }
    size_t getQueueSize() const { return m_queue.size(); }

    void update(float dt) override;
    virtual HXSkeletonAnimation* getSkAnimation() { return m_skeleton; }
    // The skeleton's completion of an animation, or of one pass of a loop.
    virtual void onanimSkeletonAnimationCompleted(HXSkeletonAnimation* node, int track);

private:
    TZSkeletonAnimationHelper() = default;
    // The end of an action entry.
    void sk_actionComplete();
    // The head entry is done (a looping one only once its time is up): it
    // goes, the next one starts, or the queue ends.
    void finishHead();
    void showTargetInPlace();
    void stopHeadSound();

    HXSkeletonAnimation* m_skeleton = nullptr;  // a child
    bool m_playing = false;
    bool m_syn = false;
    eng::RefPtr<eng::Node> m_target;
    std::deque<std::unique_ptr<SkAnimaInfo>> m_queue;
    int64_t m_startTime = 0;
    // Counts the starts and stops, so that a callback that starts or stops
    // the queue is noticed.
    unsigned m_run = 0;
    eng::WeakRef<eng::Ref> m_callbackTarget;
    TZSkEntryDone m_entryDone = nullptr;
    TZSkAllDone m_allDone = nullptr;
};
