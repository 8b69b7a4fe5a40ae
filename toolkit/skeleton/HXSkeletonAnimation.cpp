// The skeleton node: creation over shared or own data, animations per track
// with their callbacks, touch, fades and clones. Slots and bones are in
// HXSkeletonAnimationSlots.cpp.
#include "toolkit/skeleton/HXSkeletonAnimation.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/touch/TouchDispatcher.h"

// ---- creation

HXSkeletonAnimation::HXSkeletonAnimation(HXSkeletonData* shared, const eng::SkeletonData* data, bool ownsData)
    : HXSkeletonDataHolder(shared), SkeletonAnimationNode(nullptr, nullptr, data), m_ownsSkeletonData(ownsData) {}

HXSkeletonAnimation::~HXSkeletonAnimation() = default;

// The last step of every creator: it schedules the per-frame update and hands the node to the
// autorelease pool, so a caller must add it to a parent or retain it.
HXSkeletonAnimation* HXSkeletonAnimation::finish(HXSkeletonAnimation* node) {
    node->scheduleUpdate();
    return eng::autoreleased(node);
}

// The node holds on to the shared data, so the caller may drop its own reference afterwards.
HXSkeletonAnimation* HXSkeletonAnimation::createWithData(HXSkeletonData* data) {
    if (!data || !data->getSkeletonData()) {
        eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: %s", "createWithData", "no skeleton data");
        return nullptr;
    }
    return finish(new HXSkeletonAnimation(data, data->getSkeletonData(), false));
}

// Nothing retains raw data: the caller must keep it alive for as long as this node and any clone
// made over it.
HXSkeletonAnimation* HXSkeletonAnimation::createWithData(const eng::SkeletonData* data) {
    if (!data) {
        eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: %s", "createWithData", "no skeleton data");
        return nullptr;
    }
    return finish(new HXSkeletonAnimation(nullptr, data, false));
}

HXSkeletonAnimation* HXSkeletonAnimation::createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                         float scale) {
    // The node's own data is shared like cached data, so that clones made
    // over it keep it alive after this node is gone.
    auto data = eng::RefPtr<HXSkeletonData>::adopt(HXSkeletonData::readFiles(jsonFile, atlasFile, scale));
    if (!data) return nullptr;
    HXSkeletonAnimation* node = finish(new HXSkeletonAnimation(data.get(), data->getSkeletonData(), true));
    // Kept so that clone can read the files again if there is no shared data to build on.
    node->m_skeletonDataFile = jsonFile;
    node->m_atlasFile = atlasFile;
    return node;
}

// The atlas is not handed over to the shared data, so keeping it alive remains the caller's duty.
// No file names are recorded either, as the atlas did not come from a file known here.
HXSkeletonAnimation* HXSkeletonAnimation::createWithFile(const std::string& jsonFile,
                                                         const eng::SkeletonAtlas* atlas, float scale) {
    if (!atlas) {
        eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: no atlas for %s", "createWithFile", jsonFile.c_str());
        return nullptr;
    }
    std::unique_ptr<eng::SkeletonData> read = eng::SkeletonJsonReader(*atlas, scale).readSkeletonDataFile(jsonFile);
    if (!read) return nullptr;
    auto data = eng::RefPtr<HXSkeletonData>::adopt(new HXSkeletonData(std::move(read), nullptr));
    return finish(new HXSkeletonAnimation(data.get(), data->getSkeletonData(), true));
}

// ---- animations

void HXSkeletonAnimation::playAnimation(const std::string& name, bool loop, int track) {
    setAnimation(track, name, loop);
}

void HXSkeletonAnimation::addAnimation(const std::string& name, bool loop, int track, float delay) {
    // The base must be named: this class's own addAnimation, with its different parameter order,
    // hides the inherited one.
    SkeletonAnimationNode::addAnimation(track, name, loop, delay);
}

void HXSkeletonAnimation::stopAnimation(int track) { clearTrack(track); }

void HXSkeletonAnimation::clearAllAnimation() { clearTracks(); }

const eng::SkeletonAnimation* HXSkeletonAnimation::getAnimation(const std::string& name) const {
    return getSkeletonData().findAnimation(name);
}

void HXSkeletonAnimation::setAnimationMix(const std::string& from, const std::string& to, float duration, int) {
    setMix(from, to, duration);
}

// Sets a mix for each ordered pair of different entries, since a blend from A to B says nothing
// about B to A: three names give six mixes. Null names are skipped.
void HXSkeletonAnimation::setAnimationMix(const char* const names[], int count, float duration, int) {
    if (!names || count < 1) return;
    for (int from = 0; from < count; ++from) {
        for (int to = 0; to < count; ++to) {
            if (from != to && names[from] && names[to]) setMix(names[from], names[to], duration);
        }
    }
}

// An empty track counts as completed. The loop flag is not looked at, so callers that care about
// looping must check it as well, as getPlayingAnimationName does.
bool HXSkeletonAnimation::isSkeletonAniCompleted(int track) const {
    const eng::TrackEntry* entry = getCurrent(track);
    return !entry || entry->getTime() >= entry->getDuration();
}

bool HXSkeletonAnimation::isAnimationLoop(int track) const {
    const eng::TrackEntry* entry = getCurrent(track);
    return entry && entry->getLoop();
}

// Empty when the track has nothing on it or its animation has run out without looping; a looping
// one keeps its name past its duration.
std::string HXSkeletonAnimation::getPlayingAnimationName(int track) const {
    const eng::TrackEntry* entry = getCurrent(track);
    if (!entry || (isSkeletonAniCompleted(track) && !entry->getLoop())) return {};
    return entry->getAnimationName();
}

// Unlike getPlayingAnimationName, this answers with the animation last started on the track, even
// once it has finished.
std::string HXSkeletonAnimation::getAnimationName(int track) const {
    const auto found = m_startedAnimationNames.find(track);
    return found == m_startedAnimationNames.end() ? std::string() : found->second;
}

// Both a target and a callback are needed for a call, so passing null for either switches the
// notice off. The events target is kept separately and is not affected.
void HXSkeletonAnimation::setOnSkeletonCompleted(eng::Ref* target, HXSkeletonCompleted callback) {
    m_completedTarget.reset(target);
    m_completedCallback = callback;
}

void HXSkeletonAnimation::setOnSkeletonEventsTrigger(eng::Ref* target, HXSkeletonEventTrigger callback) {
    m_eventsTarget.reset(target);
    m_eventsCallback = callback;
}

void HXSkeletonAnimation::doEventNotify(const std::string& name, float floatValue, int intValue,
                                        const std::string& stringValue, int track) {
    if (eng::Ref* target = m_eventsTarget.get(); target && m_eventsCallback)
        (target->*m_eventsCallback)(this, name, floatValue, intValue, stringValue, track);
}

// The base class handles each event first, so its own work is done before a callback runs and
// possibly changes the animation.
void HXSkeletonAnimation::onAnimationStateEvent(int track, eng::AnimationEventType type, const eng::TrackEntry& entry,
                                                const eng::SkeletonEvent* event, int loopCount) {
    SkeletonAnimationNode::onAnimationStateEvent(track, type, entry, event, loopCount);
    switch (type) {
        case eng::AnimationEventType::Start:
            m_startedAnimationNames[track] = entry.getAnimationName();
            break;
        case eng::AnimationEventType::Complete:
            if (eng::Ref* target = m_completedTarget.get(); target && m_completedCallback)
                (target->*m_completedCallback)(this, track);
            break;
        case eng::AnimationEventType::Event:
            if (event) doEventNotify(event->getName(), event->floatValue, event->intValue, event->stringValue, track);
            break;
        // The started name is left in place, which is why getAnimationName still answers after the
        // end.
        case eng::AnimationEventType::End:
            break;
    }
}

// ---- touch

void HXSkeletonAnimation::setTouchAbleSize(const eng::Size& size) {
    // Lays the rectangle around the node's origin in proportion to the anchor: a size of 100 by
    // 200 with anchor (0.5, 0) spans x -50 to 50 and y 0 to 200. The anchor is read once, so call
    // this again after changing it.
    const eng::Point anchor = getAnchorPoint();
    setCustomizeTouchRect({-size.width * anchor.x, -size.height * anchor.y, size.width, size.height}, true);
}

// The flags, priority and swallowing are read at this moment. A node with no touch flag set on
// entering the scene is not registered by onEnter, and setting a flag later needs another call.
void HXSkeletonAnimation::addTouchDelegate() {
    if (!touchAble && !moveAble && !clickAble) return;
    eng::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority, swallowsTouches);
    m_touchDelegateAdded = true;
}

// A custom rectangle takes precedence. Otherwise the skeleton's current bounds are tested; they
// are in the parent's space, so the touch is converted to that space, and a node without a parent
// is never hit.
bool HXSkeletonAnimation::containsTouchLocation(eng::Touch* touch) {
    if (m_hasCustomizeTouchRect) return HXBase::containsTouchLocation(touch);
    const eng::Node* parent = getParent();
    return parent && getSkeletonBoundingBox().containsPoint(parent->convertTouchToNodeSpace(touch));
}

void HXSkeletonAnimation::onEnter() {
    doOnEnter();
    if (m_autoRegisterTouchDelegate) addTouchDelegate();
    SkeletonAnimationNode::onEnter();
}

void HXSkeletonAnimation::onExit() {
    doOnExit();
    // Goes by what was registered, not by the touch flags, which may have changed since onEnter.
    // Without automatic registration, removing the delegate is left to whoever added it.
    if (m_autoRegisterTouchDelegate && m_touchDelegateAdded) {
        eng::Director::shared()->getTouchDispatcher()->removeDelegate(this);
        m_touchDelegateAdded = false;
    }
    SkeletonAnimationNode::onExit();
}

// ---- measuring and look

eng::Size HXSkeletonAnimation::getContentScaleSize() { return getSkeletonBoundingBox().size; }

// The bounds already include the node's own transform, so only the parent's is applied; without a
// parent they are returned as they are.
eng::Rect HXSkeletonAnimation::getContentRectInWorld() {
    const eng::Rect box = getSkeletonBoundingBox();
    const eng::Node* parent = getParent();
    return parent ? parent->nodeToWorldTransform().applyToRect(box) : box;
}

// Going to world space and back through the node's inverse takes the node's own position, scale
// and rotation out again. With rotation the result can be larger than the skeleton, since each
// step yields an upright rectangle.
eng::Rect HXSkeletonAnimation::getContentRectNotTransform() {
    return worldToNodeTransform().applyToRect(getContentRectInWorld());
}

void HXSkeletonAnimation::setColor2(const eng::Color3B& color) {
    // Remembered separately because copyLookTo gives clones this colour rather than reading the
    // node's current one.
    m_color2 = color;
    setColor(color);
}

// ---- fades (the cleanup also stops the skeleton's own per-frame update)

void HXSkeletonAnimation::runActionFadeIn(float duration, float delay, bool show, int, bool stopActions) {
    // Has to come before runAction; afterwards it would remove the new fade as well.
    if (stopActions) cleanup();
    std::vector<eng::FiniteTimeAction*> steps{eng::DelayTime::create(delay)};
    // Placed after the delay, so a hidden node stays hidden until the fade begins. Without it a
    // hidden node fades in unseen.
    if (show) steps.push_back(eng::Show::create());
    steps.push_back(eng::FadeIn::create(duration));
    runAction(eng::Sequence::create(steps));
}

void HXSkeletonAnimation::runActionFadeOut(float duration, float delay, bool hide, int, bool stopActions) {
    if (stopActions) cleanup();
    std::vector<eng::FiniteTimeAction*> steps{eng::DelayTime::create(delay), eng::FadeOut::create(duration)};
    // Last in the sequence, as hiding any earlier would cut the fade off from view.
    if (hide) steps.push_back(eng::Hide::create());
    runAction(eng::Sequence::create(steps));
}

// Leaves visibility alone: fading to 0 does not hide the node, and a hidden one is not shown.
void HXSkeletonAnimation::runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopActions) {
    if (stopActions) cleanup();
    runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(duration, opacity)}));
}

// ---- clones

void HXSkeletonAnimation::copyLookTo(HXSkeletonAnimation* copy, bool copyEvents) {
    copyProperties(this, copy, copyEvents);
    // Opacity and colour are set after the general copy, so these values are the ones that stand.
    copy->setOpacity(getOpacity());
    copy->setColor2(m_color2);
}

// Tries the sources in order: shared data, which the copy keeps alive; then the recorded files,
// read anew; last the raw data, whose owner must outlive the copy too.
HXBase* HXSkeletonAnimation::clone(bool copyEvents, bool) {
    HXSkeletonAnimation* copy = nullptr;
    if (m_sharedData) {
        copy = createWithData(m_sharedData.get());
    } else if (!m_skeletonDataFile.empty()) {
        copy = createWithFile(m_skeletonDataFile, m_atlasFile, 1);
    } else {
        copy = createWithData(&getSkeletonData());
    }
    if (!copy) return nullptr;
    copyLookTo(copy, copyEvents);
    return copy;
}

// Never reads files, unlike clone. The flag copyEvents matters only together with copyProperties,
// and that parameter hides the function of the same name, so the copying goes through copyLookTo.
HXSkeletonAnimation* HXSkeletonAnimation::cloneWithSkeletonData(bool copyProperties, bool copyEvents) {
    // Over the shared data when there is one (retained, so the copy never
    // outlives it), else over the raw data its owner keeps alive.
    HXSkeletonAnimation* copy = m_sharedData ? createWithData(m_sharedData.get()) : createWithData(&getSkeletonData());
    if (!copy) return nullptr;
    // The names travel along even without the look, so the copy still knows which files its
    // skeleton came from.
    copy->m_skeletonDataFile = m_skeletonDataFile;
    copy->m_atlasFile = m_atlasFile;
    if (copyProperties) copyLookTo(copy, copyEvents);
    return copy;
}
