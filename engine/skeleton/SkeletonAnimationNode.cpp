/*
 * Joins skeleton data, a skeleton and an animation state into a node that plays and draws them.
 * The factories read or borrow the data, build the node and schedule its updates. Each update
 * advances the state, lets it pose the skeleton and then refreshes the world transforms, which
 * draw and the bounding box rely on. Reports from the state pass through one listener to a virtual
 * method for derived classes.
 */
#include "engine/skeleton/SkeletonAnimationNode.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonReader.h"

namespace eng {
namespace {

std::unique_ptr<SkeletonData> readData(const std::string& jsonFile, const SkeletonAtlas& atlas, float scale) {
    SkeletonJsonReader reader(atlas, scale);
    return reader.readSkeletonDataFile(jsonFile);
}

}  // namespace

SkeletonAnimationNode* SkeletonAnimationNode::createWithData(const SkeletonData* data) {
    if (!data) {
        logPrint(LogPriority::Error, "skeleton", "createWithData: no skeleton data");
        return nullptr;
    }
    // Both owning pointers stay null, so the data is left to the caller when the node goes.
    return finishCreate(new SkeletonAnimationNode(nullptr, nullptr, data));
}

SkeletonAnimationNode* SkeletonAnimationNode::createWithFile(const std::string& jsonFile, const std::string& atlasFile,
                                                             float scale) {
    std::unique_ptr<SkeletonAtlas> atlas = SkeletonAtlas::createFromFile(atlasFile);
    if (!atlas) return nullptr;
    std::unique_ptr<SkeletonData> data = readData(jsonFile, *atlas, scale);
    if (!data) return nullptr;
    // Taken before the call below: arguments are evaluated in no fixed order, so data.get() beside
    // std::move(data) could already yield null.
    const SkeletonData* shown = data.get();
    return finishCreate(new SkeletonAnimationNode(std::move(atlas), std::move(data), shown));
}

SkeletonAnimationNode* SkeletonAnimationNode::createWithFile(const std::string& jsonFile, const SkeletonAtlas* atlas,
                                                             float scale) {
    if (!atlas) {
        logPrint(LogPriority::Error, "skeleton", "createWithFile(\"%s\"): no atlas", jsonFile.c_str());
        return nullptr;
    }
    std::unique_ptr<SkeletonData> data = readData(jsonFile, *atlas, scale);
    if (!data) return nullptr;
    const SkeletonData* shown = data.get();
    return finishCreate(new SkeletonAnimationNode(nullptr, std::move(data), shown));
}

// Runs after the constructor, so the scheduled update finds the skeleton and the state in place.
SkeletonAnimationNode* SkeletonAnimationNode::finishCreate(SkeletonAnimationNode* node) {
    node->scheduleUpdate();
    return autoreleased(node);
}

// `data` must not be null, as it is dereferenced here. The state is built on *m_stateData, so the
// state data has to be declared, and thus built, before it.
SkeletonAnimationNode::SkeletonAnimationNode(std::unique_ptr<SkeletonAtlas> ownedAtlas,
                                             std::unique_ptr<SkeletonData> ownedData, const SkeletonData* data)
    : m_ownedAtlas(std::move(ownedAtlas)),
      m_ownedData(std::move(ownedData)),
      m_data(data),
      m_stateData(std::make_unique<AnimationStateData>(*data)),
      m_skeleton(std::make_unique<Skeleton>(*data)),
      m_state(std::make_unique<AnimationState>(*m_stateData)) {
    // The listener holds a plain `this`: the node owns the state, so a counted reference here
    // would keep the node alive for good.
    m_state->setListener(
        [this](const TrackEntry& entry, AnimationEventType type, const SkeletonEvent* event, int loops) {
            onAnimationStateEvent(entry.getTrackIndex(), type, entry, event, loops);
        });
}

// Defined here because the header only forward-declares the atlas and the data, and unique_ptr
// needs the full types to delete them.
SkeletonAnimationNode::~SkeletonAnimationNode() = default;

void SkeletonAnimationNode::update(float dt) {
    // A listener may drop the last reference to the node during the next calls, while the lines
    // after them still use its members.
    const RefPtr<SkeletonAnimationNode> keepAlive(this);
    m_state->update(dt);
    m_state->apply(*m_skeleton);
    // Comes last, because applying the state changes the local poses that the world transforms are
    // worked out from.
    m_skeleton->updateWorldTransform();
}

// Does nothing by default; derived classes override it to hear the reports.
void SkeletonAnimationNode::onAnimationStateEvent(int, AnimationEventType, const TrackEntry&, const SkeletonEvent*,
                                                  int) {}

std::shared_ptr<TrackEntry> SkeletonAnimationNode::setAnimation(int track, const std::string& name, bool loop) {
    const RefPtr<SkeletonAnimationNode> keepAlive(this);
    // The result is built before keepAlive is released, so the caller gets the entry even if the
    // node goes at this point.
    return m_state->setAnimation(track, name, loop);
}

std::shared_ptr<TrackEntry> SkeletonAnimationNode::addAnimation(int track, const std::string& name, bool loop,
                                                                float delay) {
    const RefPtr<SkeletonAnimationNode> keepAlive(this);
    return m_state->addAnimation(track, name, loop, delay);
}

void SkeletonAnimationNode::clearTrack(int track) {
    const RefPtr<SkeletonAnimationNode> keepAlive(this);
    m_state->clearTrack(track);
}

void SkeletonAnimationNode::clearTracks() {
    const RefPtr<SkeletonAnimationNode> keepAlive(this);
    m_state->clearTracks();
}

bool SkeletonAnimationNode::setMix(const std::string& from, const std::string& to, float duration) {
    return m_stateData->setMix(from, to, duration);
}

void SkeletonAnimationNode::setToSetupPose() {
    m_skeleton->setToSetupPose();
    // The reset restores local poses only; without this the bones would keep their old world
    // transforms until the next update.
    m_skeleton->updateWorldTransform();
}

void SkeletonAnimationNode::setBonesToSetupPose() {
    m_skeleton->setBonesToSetupPose();
    m_skeleton->updateWorldTransform();
}

// Needs no transform update: it changes colours, attachments and draw order, not bones.
void SkeletonAnimationNode::setSlotsToSetupPose() { m_skeleton->setSlotsToSetupPose(); }

bool SkeletonAnimationNode::setSkin(const std::string& name) { return m_skeleton->setSkin(name); }

Rect SkeletonAnimationNode::getSkeletonBoundingBox() const {
    // Measured from the last computed world transforms, so a bone moved by hand counts only after
    // updateWorldTransform.
    return nodeToParentTransform().applyToRect(m_skeleton->getBounds());
}

void SkeletonAnimationNode::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const Color4F tint =
        Color4F::fromBytes({m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity});
    // Rebuilt at each draw, so changes to pose, slots or tint since the last one show up. The list
    // is a member, so the quads outlast this call and stay until the next build.
    m_quads.build(*m_skeleton, tint, m_blendFunc);
    const std::vector<V3F_C4B_T2F_Quad>& quads = m_quads.getQuads();
    // A run is a stretch of quads, starting at run.first, with one texture and one blend mode. The
    // runs are drawn in list order, since later ones cover earlier ones.
    for (const SkeletonQuadList::Run& run : m_quads.getRuns()) {
        renderer->drawQuads(&quads[run.first], run.count, run.texture, nullptr, run.blend, nodeToWorld);
    }
}

}  // namespace eng
