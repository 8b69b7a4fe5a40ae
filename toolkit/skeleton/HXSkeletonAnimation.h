#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/skeleton/SkeletonAnimationNode.h"
#include "engine/touch/TouchDelegate.h"
#include "toolkit/skeleton/HXSkeletonData.h"
#include "toolkit/skeleton/HXSlotTextureAtlas.h"
#include "toolkit/touch/HXBase.h"

namespace eng {
class SkeletonAtlas;
class Texture2D;
}  // namespace eng

class HXSkeletonAnimation;

// Completion: (node, track), at the end of a one-shot animation and of every
// pass of a looping one.
using HXSkeletonCompleted = void (eng::Ref::*)(HXSkeletonAnimation* node, int track);
// A keyed event: (node, event name, float value, int value, string value, track).
using HXSkeletonEventTrigger = void (eng::Ref::*)(HXSkeletonAnimation* node, const std::string& name,
                                                   float floatValue, int intValue, const std::string& stringValue,
                                                   int track);
#define HX_SKELETON_COMPLETED(member) static_cast<HXSkeletonCompleted>(&member)
#define HX_SKELETON_EVENT(member) static_cast<HXSkeletonEventTrigger>(&member)

// Holds the node's shared skeleton data. A base placed before the runtime
// node, so that the data outlives the skeleton and animation state built on it.
class HXSkeletonDataHolder {
protected:
    explicit HXSkeletonDataHolder(HXSkeletonData* data) : m_sharedData(data) {}
    eng::RefPtr<HXSkeletonData> m_sharedData;
};

// The toolkit's skeleton-animation node: the runtime's animation node with
// the touch mix-in. It plays animations per track by name, reports
// completions and keyed events to one target each, hangs any image on a
// slot, answers slot and bone positions, and takes touches inside a custom
// rectangle or the skeleton's current bounds (one finger only).
class HXSkeletonAnimation : private HXSkeletonDataHolder,
                            public eng::SkeletonAnimationNode,
                            public HXBase,
                            public eng::TargetedTouchDelegate {
public:
    // Each gives an autoreleased node, or null (with a log line).
    // Over shared data, which the node retains.
    static HXSkeletonAnimation* createWithData(HXSkeletonData* data);
    // Over runtime data the caller keeps alive for the node's life.
    static HXSkeletonAnimation* createWithData(const eng::SkeletonData* data);
    // Reads its own atlas and skeleton (remembering both names); null when
    // either cannot be read.
    static HXSkeletonAnimation* createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                               float scale = 1);
    // Reads its own skeleton over an atlas the caller keeps alive.
    static HXSkeletonAnimation* createWithFile(const std::string& jsonFile, const eng::SkeletonAtlas* atlas,
                                               float scale = 1);
    ~HXSkeletonAnimation() override;

    // ---- animations per track
    void playAnimation(const std::string& name, bool loop, int track = 0);
    // Queued after the track's last entry; `delay` counts on that entry's
    // clock, 0 or less meaning when it ends (less the pair's mix).
    void addAnimation(const std::string& name, bool loop, int track, float delay);
    void stopAnimation(int track);
    void clearAllAnimation();
    // The data's animation of that name, or null.
    const eng::SkeletonAnimation* getAnimation(const std::string& name) const;
    void setAnimationMix(const std::string& from, const std::string& to, float duration, int unused = 0);
    // Every ordered pair of different names of the list.
    void setAnimationMix(const char* const names[], int count, float duration, int unused = 0);
    bool isSkeletonAniCompleted(int track) const;
    bool isAnimationLoop(int track) const;
    // "" once a one-shot animation has completed or when nothing plays.
    std::string getPlayingAnimationName(int track) const;
    // The animation last started on the track ("" when none); it stays after
    // the track is stopped.
    std::string getAnimationName(int track) const;
    void setOnSkeletonCompleted(eng::Ref* target, HXSkeletonCompleted callback);
    void setOnSkeletonEventsTrigger(eng::Ref* target, HXSkeletonEventTrigger callback);
    void doEventNotify(const std::string& name, float floatValue, int intValue, const std::string& stringValue,
                       int track);

    // ---- slots and bones; an unknown name answers a default and logs
    // Shows the whole image on the slot, placed, sized and turned like the
    // slot's setup-pose attachment.
    void setSlotTexture(const std::string& slotName, const std::string& imageFile, const std::string& format);
    void setSlotTexture(const std::string& slotName, eng::Texture2D* texture);
    // Leaves the slot without attachment.
    void clearSlotTexture(const std::string& slotName);
    // The node's position plus the "root" bone's and the slot's bone's world
    // positions (scale, rotation and flip of the node not applied); the
    // node's position for an unknown slot.
    eng::Point getSlotWorldPosition(const std::string& slotName);
    eng::Point getSlotWorldPosition(const eng::Slot* slot);
    eng::Point getBoneWorldPosition(const std::string& boneName);
    eng::Point getBoneWorldPosition(const eng::Bone* bone);
    // Where the slot's bone origin lies in its region attachment; (0.5, 0.5)
    // when the slot shows no region.
    eng::Point getSlotAnchorPoint(const std::string& slotName);
    eng::Point getSlotAnchorPoint(const eng::Slot* slot);
    void getSlotInfo(const std::string& slotName, eng::Point& anchor, eng::Point& position, eng::Size& size,
                     float& rotation);
    void getSlotInfo(const eng::Slot* slot, eng::Point& anchor, eng::Point& position, eng::Size& size,
                     float& rotation);

    // ---- touch and tags
    // The touch area: that size, with its anchor-point fraction on the origin.
    void setTouchAbleSize(const eng::Size& size);
    void addTouchDelegate() override;
    bool containsTouchLocation(eng::Touch* touch) override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override { return touchBegan(touch, event); }
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override { touchMoved(touch, event); }
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override { touchEnded(touch, event); }
    void ccTouchCancelled(eng::Touch* touch, eng::Event* event) override { touchCancelled(touch, event); }
    void ccTouchLost(eng::Touch* touch) override { touchLost(touch); }
    // The node's own tag; the mix-in's user tag is a separate value.
    void setUserTag(float tag) { m_nodeUserTag = tag; }
    float getUserTag() const { return m_nodeUserTag; }
    const std::string& getSkeletonDataFile() const { return m_skeletonDataFile; }
    const std::string& getAtlasFile() const { return m_atlasFile; }
    bool isOwnsSkeletonData() const { return m_ownsSkeletonData; }

    // ---- the mix-in's operations
    eng::Node* nodeInstance() override { return this; }
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    void loadSpriteTextureAddSuffix(const char*, const char*, bool) override {}
    void loadSpriteTextureRemoveSuffix(const char*, bool) override {}
    void setOpacity2(uint8_t) override {}
    // The skeleton's bounding box size.
    eng::Size getContentScaleSize() override;
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectNotTransform() override;
    void setColor2(const eng::Color3B& color) override;
    eng::Color3B getColor2() override { return m_color2; }
    void runActionFadeIn(float duration, float delay, bool show, int depth, bool stopActions) override;
    void runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopActions) override;
    void runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopActions) override;
    // A node over the same data; returned as its mix-in.
    HXBase* clone(bool copyEvents, bool unused) override;
    // A new node sharing this node's skeleton data, with its file names.
    HXSkeletonAnimation* cloneWithSkeletonData(bool copyProperties, bool copyEvents);

    void onEnter() override;
    void onExit() override;

protected:
    HXSkeletonAnimation(HXSkeletonData* shared, const eng::SkeletonData* data, bool ownsData);
    int hxInstanceType() const override { return kInstanceSkeleton; }
    void onAnimationStateEvent(int track, eng::AnimationEventType type, const eng::TrackEntry& entry,
                               const eng::SkeletonEvent* event, int loopCount) override;

private:
    static HXSkeletonAnimation* finish(HXSkeletonAnimation* node);
    // The node's own slot-texture attachment shown on the slot goes.
    void disposeSlotAttachment(eng::Slot& slot);
    void copyLookTo(HXSkeletonAnimation* copy, bool copyEvents);
    eng::Slot* findSlotLogged(const std::string& name, const char* operation);

    eng::Color3B m_color2 = eng::Color3B::white();
    std::string m_skeletonDataFile;
    std::string m_atlasFile;
    bool m_ownsSkeletonData;
    bool m_touchDelegateAdded = false;
    // The slot-texture attachments this node made, each with its atlas.
    std::vector<HXSlotTexture> m_slotTextures;
    eng::WeakRef<eng::Ref> m_completedTarget;
    HXSkeletonCompleted m_completedCallback = nullptr;
    eng::WeakRef<eng::Ref> m_eventsTarget;
    HXSkeletonEventTrigger m_eventsCallback = nullptr;
    float m_nodeUserTag = -1.0f;
    std::map<int, std::string> m_startedAnimationNames;
};
