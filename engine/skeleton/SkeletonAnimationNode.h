#pragma once

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/node/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonQuadList.h"

namespace eng {

class SkeletonAtlas;
class SkeletonData;

// A node that shows a skeleton and plays its animations: every frame while
// it runs it advances its animation state, poses the skeleton and works out
// the bones' transforms (a cleanup stops that, as it stops every scheduled
// call). It draws the region attachments in draw order, tinted by the node's
// displayed colour and opacity, with its blend function.
class SkeletonAnimationNode : public Node {
public:
    // Over data the caller keeps alive for the node's life.
    static SkeletonAnimationNode* createWithData(const SkeletonData* data);
    // Reads and owns the atlas and the skeleton data; null (with a log line)
    // when either cannot be read.
    static SkeletonAnimationNode* createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale = 1);
    // Reads and owns the skeleton data over an atlas the caller keeps alive.
    static SkeletonAnimationNode* createWithFile(const std::string& jsonFile, const SkeletonAtlas* atlas,
                                                 float scale = 1);
    ~SkeletonAnimationNode() override;

    Skeleton& getSkeleton() { return *m_skeleton; }
    const Skeleton& getSkeleton() const { return *m_skeleton; }
    AnimationState& getState() { return *m_state; }
    AnimationStateData& getStateData() { return *m_stateData; }
    const SkeletonData& getSkeletonData() const { return *m_data; }
    // The atlas the node read from its file, or null.
    const SkeletonAtlas* getOwnedAtlas() const { return m_ownedAtlas.get(); }

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

    // ---- animations (see AnimationState); the node stays alive through any
    // report these deliver, even when a listener removes it from its parent.
    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track = 0);
    void clearTracks();
    TrackEntry* getCurrent(int track = 0) const { return m_state->getCurrent(track); }
    bool setMix(const std::string& from, const std::string& to, float duration);
    // Multiplies the speed of all the node's animations; 1 by default.
    void setTimeScale(float scale) { m_state->setTimeScale(scale); }
    float getTimeScale() const { return m_state->getTimeScale(); }

    // ---- pose (world transforms are brought up to date at once)
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    bool setSkin(const std::string& name);
    Bone* findBone(const std::string& name) { return m_skeleton->findBone(name); }
    Slot* findSlot(const std::string& name) { return m_skeleton->findSlot(name); }
    const Attachment* getAttachment(const std::string& slotName, const std::string& name) const {
        return m_skeleton->getAttachment(slotName, name);
    }
    bool setAttachment(const std::string& slotName, const std::string& name) {
        return m_skeleton->setAttachment(slotName, name);
    }
    // The box around every attachment shown, in the parent's space.
    Rect getSkeletonBoundingBox() const;

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

protected:
    // `ownedAtlas` and `ownedData` may be null; `data` is the one shown.
    SkeletonAnimationNode(std::unique_ptr<SkeletonAtlas> ownedAtlas, std::unique_ptr<SkeletonData> ownedData,
                          const SkeletonData* data);
    // Every report of the animation state, after the state is consistent.
    virtual void onAnimationStateEvent(int track, AnimationEventType type, const TrackEntry& entry,
                                       const SkeletonEvent* event, int loopCount);

private:
    static SkeletonAnimationNode* finishCreate(SkeletonAnimationNode* node);

    // Declared so that what uses the data goes before it.
    std::unique_ptr<SkeletonAtlas> m_ownedAtlas;
    std::unique_ptr<SkeletonData> m_ownedData;
    const SkeletonData* m_data;
    std::unique_ptr<AnimationStateData> m_stateData;
    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<AnimationState> m_state;
    BlendFunc m_blendFunc = BlendFunc::premultiplied();
    SkeletonQuadList m_quads;
};

}  // namespace eng
