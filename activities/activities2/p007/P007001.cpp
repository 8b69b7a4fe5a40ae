// The macaron piping stage: building, touches, the status machine and the
// closing of a shape (see P007001.h; the hints are in P007001Tips.cpp).
// Stands on the scene base and its layout layer, the toolkit's skeleton
// node and the keyed sound controller.
#include "activities/activities2/p007/P007001.h"

#include <cmath>

#include "activities/activities2/p007/MacaFinishSprite.h"
#include "activities/activities2/p007/P007002.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Layer.h"
#include "engine/node/NodeWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Runs the piping stage as a status machine that update steps once a frame. Touching the bag
// starts the search for a shape under the tip; the steps then copy that shape's path points and go
// round from nearest point to neighbour to blob until the path is covered, while letting go
// returns the machine to idle. Closing a shape clears the path state and sends off a top shell,
// whose action callbacks lay the finished macaron and count it, the third ending the stage.
// currentPoint, nextPoint and creamPoints hold indices into pathPoints, so all four must be
// cleared together.
constexpr const char* kTag = "P007001";
constexpr const char* kLayout = "game/json/p007_001.json";
constexpr const char* kShapeLayout = "game/json/shape.json";
constexpr const char* kSkeletonJson = "game/skeleton/P007/nozzle.json";
constexpr const char* kSkeletonAtlas = "game/skeleton/P007/nozzle.atlas";
constexpr const char* kParticles = "particles/minigame_complete.plist";

// "macaron" + two digits, with an optional suffix.
std::string shellName(int number, const char* suffix = "") {
    return HXUtils::stringAddInt("macaron", number, 2) + suffix;
}

}  // namespace

eng::Scene* P007001::scene() { return sceneWithLayer<P007001>(); }

P007001::~P007001() = default;

std::string P007001::shapeName(int number) { return HXUtils::stringAddInt("lineput", number, 3); }

eng::Node* P007001::pathLayerOf(const eng::Node* shape) {
    if (!shape) return nullptr;
    for (eng::Node* child : shape->getChildren()) {
        if (dynamic_cast<eng::Layer*>(child)) return child;
    }
    return nullptr;
}

// A shape that no longer exists gives a null entry instead of being dropped, so index n - 1 still
// stands for placeholder n.
std::vector<HXLayer*> P007001::getShapes() const {
    std::vector<HXLayer*> all;
    for (const auto& shape : shapes) all.push_back(shape.get());
    return all;
}

bool P007001::init() {
    if (!PBase::init()) return false;
    if (!loadLayout(kLayout, kLayoutZOrder)) return false;
    bool complete = layoutHas({"nozzle", "hand", "pens", "tool_panel", "toolPos"});
    for (int n = 1; n <= kShapeCount; ++n) {
        // Looked up before && so that one missing sprite does not skip the lookups after it.
        complete = layoutSprite(shellName(n)) && complete;
        complete = layoutSprite(shellName(n, "_u")) && complete;
    }
    if (!complete) return false;

    // The shape order: 1, 2, 3 shuffled.
    m_shapeOrder = {1, 2, 3};
    // Each place from the second on is swapped with a random one up to itself. Picks of 0 and then
    // 1 turn {1, 2, 3} into {2, 1, 3} and then {2, 3, 1}, so placeholder 1 gets shape 2.
    for (int i = 1; i < kShapeCount; ++i) std::swap(m_shapeOrder[i], m_shapeOrder[HXUtils::randomInt(i + 1)]);
    for (int n = 1; n <= kShapeCount; ++n) {
        if (!onReplaceCreawShape(shapeName(n), shapeName(m_shapeOrder[n - 1]))) return false;
    }
    onInitNozzleAndHand();
    initNozzleSkeleton();
    pens = layoutSprite("pens");
    return true;
}

// Moves one shape out of the shape layout into the place of its placeholder. The shape layout is
// loaded on the first call and reused by the later ones; since a shape leaves it for good, each
// name can be taken once.
bool P007001::onReplaceCreawShape(const std::string& placeholderName, const std::string& name) {
    if (!shapeLayout) {
        HXLayerJson* layout = HXLayerJson::create(kShapeLayout);
        if (!layout) {
            eng::logPrint(eng::LogPriority::Error, kTag, "no shapes in %s", kShapeLayout);
            return false;
        }
        // Hidden because it serves as a store: a shape shows once it has been moved under the
        // placeholder's parent.
        layout->setVisible(false);
        addChild(layout);
        shapeLayout = layout;
    }
    HXSprite* placeholder = layoutSprite(placeholderName);
    HXLayer* shape = shapeLayout->getSubLayerByKey(name);
    if (!shape || !pathLayerOf(shape) || pathLayerOf(shape)->getChildrenCount() == 0) {
        eng::logPrint(eng::LogPriority::Error, kTag, "%s has no shape \"%s\" with a path", kShapeLayout, name.c_str());
        return false;
    }
    if (!placeholder || !placeholder->getParent()) return false;
    // Holds the shape across the change of parent; without it, removal could drop the last
    // reference and destroy the shape before addChild.
    const eng::RefPtr<HXLayer> keep(shape);
    shape->removeFromParentAndCleanup(false);
    shape->setScaleX(placeholder->getScaleX());
    shape->setScaleY(placeholder->getScaleY());
    const eng::Size size = shape->getContentScaleSize();
    // The placeholder's position is taken as its centre and the shape's as its lower left corner.
    // A shape measuring 200 by 100 after scaling, for a placeholder at (300, 200), goes to (200,
    // 150).
    shape->setPosition(placeholder->getPosition() - eng::Point(size.width / 2, size.height / 2));
    // The list does not hold this shape yet, so the tag equals the placeholder number, 1 to 3.
    // onMoveMacaDone uses it to find the bottom shell with that number.
    shape->setTag(static_cast<int>(shapes.size()) + 1);
    placeholder->getParent()->addChild(shape, placeholder->getZOrder());
    placeholder->removeFromParentAndCleanup(true);
    shapes.emplace_back(shape);
    return true;
}

void P007001::onInitNozzleAndHand() {
    HXSprite* bag = layoutSprite("nozzle");
    setUpTool(bag, {.touchAble = HX_TOUCH_HANDLER(P007001::onNozzleTouchAble),
                    .willMoveTo = HX_MOVE_CHECK(P007001::onNozzleTouchMove),
                    .touchEnded = HX_MOVE_HANDLER(P007001::onNozzleTouchEnded)});
    // A drag moves the bag by each step, wherever the finger took it.
    bag->setRelativeMove(true);
    nozzle = bag;
    HXSprite* arm = layoutSprite("hand");
    arm->saveCurrentPosition();
    hand = arm;
}

void P007001::initNozzleSkeleton() {
    HXSprite* bag = nozzle.get();
    HXSkeletonAnimation* skeleton = HXSkeletonAnimation::createWithFile(kSkeletonJson, kSkeletonAtlas, 1.0f);
    if (!bag || !skeleton) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no piping skeleton %s", kSkeletonJson);
        return;
    }
    // Beside the bag's anchor point, in the bag's own space.
    const eng::Size size = bag->getContentSize();
    const eng::Point anchor(size.width * bag->getAnchorPoint().x, size.height * bag->getAnchorPoint().y);
    // With a bag 200 wide and an anchor at x 0.5, the skeleton stands at 100 + 100 + 20 = 220,
    // just past the bag's right edge.
    skeleton->setPosition(anchor + eng::Point(size.width * 0.5f + 20, 0));
    skeleton->setRotation(kSkeletonRotation);
    skeleton->setVisible(false);
    bag->addChild(skeleton, bag->getZOrder(), kSkeletonTag);
    m_skeleton = skeleton;
}

void P007001::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    onPlayCommon0027();
    eng::Node* panel = layoutNode("tool_panel");
    const eng::Node* place = layoutNode("toolPos");
    if (!panel || !place) return;
    panel->runAction(eng::Sequence::create({eng::DelayTime::create(kPanelDelay),
                                            eng::MoveTo::create(kPanelSlideSeconds, place->getPosition()),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(P007001::onNozzleMoveInCallBack))}));
}

// The machine gets its first frame here, so neither piping nor hints run while the panel is still
// sliding in.
void P007001::onNozzleMoveInCallBack() { scheduleUpdate(); }

void P007001::onExit() {
    PBase::onExit();
    unscheduleUpdate();
}

void P007001::update(float) { onDrawCreaw(); }

// One step runs per frame, so a blob takes three frames: finding the point, finding its neighbour
// and laying the blob.
void P007001::onDrawCreaw() {
    switch (drawCreawStatus) {
        case kFindShape: onCheckCrashShape(); break;
        case kCollectPath: onPushBackObjPoint(); break;
        case kFindCurrentPoint: getCurrPoint(); break;
        case kFindNextPoint: getNextPoint(); break;
        case kAddBlob: addCreaw(); break;
        case kCloseShape:
            onRestoreValue();
            onMoveMacaLid();
            break;
        case kIdle: updateTips(); break;
    }
}

// ---- touches

void P007001::onNozzleTouchAble(eng::Node*, eng::Touch*) {
    HXSprite* bag = nozzle.get();
    onHideTips();
    if (bag && bag->getRotation() != 0) bag->runAction(eng::RotateTo::create(kTurnSeconds, kHeldRotation));
    // onCheckCrashShape decides from currentShape whether to resume or to search, so a new touch
    // needs no other memory of where piping stopped.
    drawCreawStatus = kFindShape;
    onPlayCommon0002();
}

bool P007001::onNozzleTouchMove(eng::Node*, HXMoveEvent*) { return true; }

void P007001::onNozzleTouchEnded(eng::Node*, HXMoveEvent*) {
    // A shape whose last blob came in this frame closes all the same.
    if (drawCreawStatus == kCloseShape) {
        onRestoreValue();
        onMoveMacaLid();
    }
    if (HXSprite* bag = nozzle.get()) {
        // Locked while the bag travels back; onRestoreNozzleDone unlocks it if a shape is still
        // unfinished.
        bag->touchAble = false;
        bag->moveAble = false;
    }
    lastTipTime = HXUtils::millisecond();
    onRestoreNozzle();
    // Set last because onRestoreValue above leaves kFindShape, which would keep the machine
    // searching after the bag was let go.
    drawCreawStatus = kIdle;
}

// ---- the status machine

void P007001::onCheckCrashShape() {
    // currentShape stays set after its shape closes, so the user tag decides: below kPiped piping
    // resumes, otherwise a new shape is searched for.
    HXLayer* shape = currentShape.get();
    if (shape && shape->getUserTag() < kPiped) {
        // Piping goes on where it stopped, wherever the tip is; a shape
        // let go of before its path was gathered gathers it now.
        drawCreawStatus = pathPoints.empty() ? kCollectPath : kFindCurrentPoint;
        return;
    }
    const HXSprite* tip = pens.get();
    if (!tip) return;
    const eng::Point at = eng::worldPositionOf(tip);
    for (const auto& weak : shapes) {
        HXLayer* candidate = weak.get();
        // Where rectangles overlap, the first open shape in placeholder order wins.
        if (!candidate || candidate->getUserTag() >= kPiped || !candidate->getContentRectInWorld().containsPoint(at))
            continue;
        currentShape = candidate;
        onMoveOutHand();
        drawCreawStatus = kCollectPath;
        onInitMacaLidAndBottom();
        return;
    }
}

bool P007001::isHandOut() const {
    const HXSprite* arm = hand.get();
    return arm && arm->getUserTag() == kHandOutTag;
}

void P007001::onMoveOutHand() {
    HXSprite* arm = hand.get();
    // The tag makes this happen once. It also tells onRestoreNozzle that piping has begun, which
    // changes where a released bag comes to rest.
    if (!arm || isHandOut()) return;
    onPlayCommon0028();
    arm->setUserTag(kHandOutTag);
    arm->runAction(eng::MoveBy::create(kReturnSeconds, {0, -kHandDrop}));
}

// Runs once for each shape started, so tops go by order of starting, not by place: if the shape at
// placeholder 3 is begun first, it takes "macaron01".
void P007001::onInitMacaLidAndBottom() {
    ++lidCount;
    currentLid = lidCount <= kShapeCount ? layoutSprite(shellName(lidCount)) : nullptr;
}

// Copies the markers in child order, which is the order getTipsNextPoint walks. The points are
// appended, so the list must be empty on entry, and they stay in the path layer's space.
void P007001::onPushBackObjPoint() {
    if (const eng::Node* path = pathLayerOf(currentShape.get())) {
        for (const eng::Node* marker : path->getChildren()) pathPoints.push_back(marker->getPosition());
    }
    drawCreawStatus = kFindCurrentPoint;
}

// True while the point has no blob yet.
bool P007001::isAddCreaw(size_t point) const {
    return std::find(creamPoints.begin(), creamPoints.end(), point) == creamPoints.end();
}

void P007001::getCurrPoint() {
    const eng::Node* path = pathLayerOf(currentShape.get());
    const HXSprite* tipMarker = pens.get();
    if (pathPoints.empty() || !path || !tipMarker) {
        drawCreawStatus = kFindShape;
        return;
    }
    // The tip is brought into the path layer's space, where the stored points are, so the
    // distances below are measured in that space too.
    const eng::Point tip = path->convertToNodeSpace(eng::worldPositionOf(tipMarker));
    std::optional<size_t> candidate;
    // Starting from the limit makes it exclusive: a point exactly 80 away is not taken. Distances
    // of 95, 60 and 40 choose the third point, and on a tie the lower index stays.
    float nearest = kPipeDistance;
    for (size_t i = 0; i < pathPoints.size(); ++i) {
        const float distance = pathPoints[i].distance(tip);
        if (distance < nearest) {
            nearest = distance;
            candidate = i;
        }
    }
    // No point near, or the nearest has its blob: the tip must move on.
    if (!candidate || !isAddCreaw(*candidate)) return;
    // nextPoint is first filled after the first point of a shape was found, so an empty one marks
    // that point. The direction is thus chosen once per shape, and letting go midway does not
    // change it.
    const bool firstPoint = !nextPoint;
    currentPoint = candidate;
    if (firstPoint) onCheckPathDirection(tip);
    drawCreawStatus = kFindNextPoint;
}

// A first point to the left of the tip reverses the walk: a point at x 100 with the tip at 120
// gives true, with the tip at 90 false.
void P007001::onCheckPathDirection(const eng::Point& tip) {
    reverseDirection = pathPoints[*currentPoint].x < tip.x;
}

void P007001::getNextPoint() {
    if (!currentPoint) {
        drawCreawStatus = kFindShape;
        return;
    }
    // This neighbour does not steer the piping: getCurrPoint goes by distance and tests nextPoint
    // merely for being set.
    nextPoint = getTipsNextPoint(*currentPoint);
    drawCreawStatus = kAddBlob;
}

size_t P007001::getTipsNextPoint(size_t index) const {
    const size_t count = pathPoints.size();
    if (count == 0) return 0;
    // Adding count before subtracting keeps the unsigned index from wrapping below zero. With 12
    // points, index 0 goes back to 11 in reverse, and 11 goes on to 0 forwards.
    return reverseDirection ? (index + count - 1) % count : (index + 1) % count;
}

void P007001::addCreaw() {
    HXLayer* shape = currentShape.get();
    const eng::Node* path = pathLayerOf(shape);
    if (!shape || !path || !currentPoint) {
        drawCreawStatus = kFindShape;
        return;
    }
    if (HXSprite* blob = HXSprite::create(kBlobImage)) {
        // The blob is a child of the shape, not of the path, so its point passes through world
        // space; the path's children remain markers alone.
        blob->setPosition(shape->convertToNodeSpace(path->convertToWorldSpace(pathPoints[*currentPoint])));
        shape->addChild(blob, kBlobZOrder);
    }
    const int64_t now = HXUtils::millisecond();
    // Blobs may follow each other within a few frames, so the sound is held to one a second:
    // played at 5000 ms, it is silent until 6000 ms.
    if (!lastPipeSoundTime || now - *lastPipeSoundTime >= kPipeSoundMilliseconds) {
        Common::sound.play("P007:0003");
        lastPipeSoundTime = now;
    }
    // Recorded before the finish check so that the last blob counts, and even when its picture
    // failed to load, so that the shape can still be closed.
    creamPoints.push_back(*currentPoint);
    drawCreawStatus = onCheckOneFinished() ? kCloseShape : kFindCurrentPoint;
    onPlayNozzleSkeleton();
}

// Comparing sizes is enough because isAddCreaw keeps a point from being recorded twice. An empty
// path does not count as finished.
bool P007001::onCheckOneFinished() const { return !pathPoints.empty() && creamPoints.size() >= pathPoints.size(); }

void P007001::onPlayNozzleSkeleton() {
    HXSkeletonAnimation* skeleton = m_skeleton.get();
    HXSprite* bag = nozzle.get();
    if (skeleton) {
        skeleton->setVisible(true);
        skeleton->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P007001::onNozzleSkeletonComplate));
        // Called for each blob, so the start is skipped while either animation is playing;
        // otherwise every new blob would begin it again.
        if (skeleton->getPlayingAnimationName(1) != "aniEnd" && skeleton->getPlayingAnimationName(0) != "aniStart")
            skeleton->playAnimation("aniStart", false, 0);
    }
    if (bag && bag->getSpriteFileName() != kNoImage) {
        // Only the animated bag shows; the touch area stays the bag's.
        const eng::Size size = bag->getContentScaleSize();
        bag->loadSpriteTexture(kNoImage, false);
        bag->setContentSize(size);
    }
}

void P007001::onNozzleSkeletonComplate(HXSkeletonAnimation* node, int track) {
    // The opening animation on track 0 hands over to "aniEnd" on track 1, which is why the check
    // before starting looks at both tracks.
    if (node && track == 0 && node->getAnimationName(0) == "aniStart") node->playAnimation("aniEnd", false, 1);
}

void P007001::onStopNozzleSkeleton() {
    if (HXSkeletonAnimation* skeleton = m_skeleton.get()) {
        skeleton->setVisible(false);
        if (skeleton->getPlayingAnimationName(1) == "aniEnd") skeleton->stopAnimation(1);
    }
    if (HXSprite* bag = nozzle.get(); bag && bag->getSpriteFileName() != kNozzleImage) {
        bag->loadSpriteTexture(kNozzleImage, false);
    }
}

// Marks the shape as piped and empties the path state for the next one. currentShape is left
// alone, because onMoveMacaLid runs right after this and needs it.
void P007001::onRestoreValue() {
    if (HXLayer* shape = currentShape.get()) shape->setUserTag(kPiped);
    pathPoints.clear();
    creamPoints.clear();
    currentPoint.reset();
    nextPoint.reset();
    reverseDirection = false;
    drawCreawStatus = kFindShape;
}

void P007001::onMoveMacaLid() {
    // The shape just closed takes the top shell drawn for it.
    HXLayer* shape = currentShape.get();
    HXSprite* lid = currentLid.get();
    if (!shape || !lid || !lid->getParent() || !shape->getParent()) return;
    const eng::Size size = shape->getContentSize();
    // The shape's corner is carried through world space into the top's parent, then shifted to
    // half the width and two thirds of the height: a shape of 300 by 240 adds (150, 160).
    const eng::Point target =
        lid->getParent()->convertToNodeSpace(shape->getParent()->convertToWorldSpace(shape->getPosition())) +
        eng::Point(size.width * 0.5f, size.height / 1.5f);
    // The picture is changed before the rise is worked out, since the rise is a third of the
    // content height: 40 for a height of 120.
    lid->loadSpriteTexture(kLidImage, false);
    const eng::Point raised = lid->getPosition() + eng::Point(0, lid->getContentSize().height / 3);
    lid->runAction(eng::Sequence::create({
        eng::Spawn::create({eng::MoveTo::create(kLidRiseSeconds, raised), eng::ScaleTo::create(kLidRiseSeconds, 1),
                            eng::RotateTo::create(kLidRiseSeconds, 0)}),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P007001::onChangeMacaZorder)),
        eng::MoveTo::create(kLidFlightSeconds, target),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P007001::onMoveMacaDone)),
    }));
    // The pair is kept because the player may start another shape during the 0.7 s flight, and
    // currentShape would then name the wrong one.
    m_flights.push_back({lid, shape});
    currentLid = nullptr;
}

void P007001::onChangeMacaZorder(eng::Node* node) {
    // Done between the rise and the flight, so the top passes over siblings up to four orders
    // above its own.
    if (node && node->getParent()) node->getParent()->reorderChild(node, node->getZOrder() + 5);
}

void P007001::onMoveMacaDone(eng::Node* lid) {
    const auto flight = std::find_if(m_flights.begin(), m_flights.end(),
                                     [lid](const LidFlight& entry) { return entry.lid.get() == lid; });
    if (flight == m_flights.end()) return;
    HXLayer* shape = flight->shape.get();
    // The shape was read out first, since erasing makes the iterator invalid.
    m_flights.erase(flight);
    if (!shape) return;
    shape->setUserTag(kFinished);
    // The finished macaron is laid after 0.5 s and these pictures hide after 0.55 s, so the short
    // overlap leaves no moment with an empty place.
    shape->runAction(eng::Sequence::create({eng::DelayTime::create(kHideAfterLanding), eng::Hide::create()}));
    lid->runAction(eng::Sequence::create({eng::DelayTime::create(kHideAfterLanding), eng::Hide::create()}));
    // Found by the shape's placeholder number, which can differ from the number of the top that
    // landed.
    HXSprite* bottom = layoutSprite(shellName(shape->getTag(), "_u"));
    if (!bottom) return;
    bottom->runAction(eng::Sequence::create({
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P007001::onPlayParticle)),
        eng::DelayTime::create(kFinishDelay),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P007001::onReplaceFinishMaca)),
        eng::Hide::create(),
    }));
}

void P007001::onPlayParticle(eng::Node* shell) {
    // Two macarons can finish close together; the earlier effect is removed so that one at a time
    // holds the tag.
    if (dynamic_cast<eng::ParticleSystem*>(getChildByTag(kParticleTag))) removeChildByTag(kParticleTag, true);
    eng::ParticleSystem* particles = eng::ParticleSystem::create(kParticles);
    if (!particles || !shell) return;
    particles->setAutoRemoveOnFinish(true);
    particles->setPosition(convertToNodeSpace(eng::worldPositionOf(shell)));
    addChild(particles, kParticleZOrder, kParticleTag);
}

void P007001::onReplaceFinishMaca(eng::Node* shell) {
    Common::sound.play("P007:0004");
    if (!shell || !shell->getParent()) return;
    if (MacaFinishSprite* finished = MacaFinishSprite::create()) {
        finished->setPosition(shell->getPosition());
        shell->getParent()->addChild(finished, shell->getZOrder());
    } else {
        eng::logPrint(eng::LogPriority::Error, kTag, "no finished macaron picture");
    }
    // Counted even without a picture, so a failed load cannot keep the stage from ending.
    ++m_finishedCount;
    onCheckAllFinish();
}

void P007001::onCheckAllFinish() {
    // Every shape finished and its macaron laid: two tops landing close
    // together end the stage once, after the last macaron shows.
    if (m_finishedCount < kShapeCount) return;
    for (const auto& shape : shapes) {
        if (!shape || shape->getUserTag() != kFinished) return;
    }
    onRestoreNozzle();
    if (HXSprite* bag = nozzle.get()) bag->moveAble = false;
    // Must come before the runAction below, whose effect it would otherwise cancel.
    stopAllActions();
    unscheduleUpdate();
    runAction(eng::CallFunc::create(this, ENG_CALLFUNC(PBase::onPlayMagicParticle)));
}

// ---- the bag's return

void P007001::onRestoreNozzle() {
    HXSprite* bag = nozzle.get();
    if (!bag || !bag->getParent()) return;
    eng::FiniteTimeAction* back = nullptr;
    // The hand has not left, so no shape was started: the bag returns to its saved place and
    // angle. Later returns leave the angle alone.
    if (!isHandOut()) {
        HXUtils::setNodeAnchorPoint(bag, {0.5f, 0.5f});
        back = eng::Spawn::create({eng::RotateTo::create(kReturnSeconds, bag->getSavedRotate()),
                                   eng::MoveTo::create(kReturnSeconds, bag->getSavedPosition())});
    } else {
        onStopNozzleSkeleton();
        const eng::Node* path = pathLayerOf(currentShape.get());
        const HXSprite* tip = pens.get();
        // After a shape has closed there is no current point, so the bag goes back to its saved
        // place.
        if (!currentPoint || !path || !tip) {
            HXUtils::setNodeAnchorPoint(bag, {0.5f, 0.5f});
            back = eng::MoveTo::create(kReturnSeconds, bag->getSavedPosition());
        } else {
            // The bag waits beside the point where piping stopped.
            const eng::Point bagAt = eng::worldPositionOf(bag);
            const eng::Point tipAt = eng::worldPositionOf(tip);
            // With the bag at (400, 500) and the tip at (340, 420) the offset is (60, 80); for a
            // point at (200, 300) the bag goes to (260, 380), which puts the tip on the point.
            // This relies on the tip lying below and to the left of the bag's position.
            const eng::Point offset(std::fabs(bagAt.x - tipAt.x), std::fabs(bagAt.y - tipAt.y));
            const eng::Point point = path->convertToWorldSpace(pathPoints[*currentPoint]);
            back = eng::MoveTo::create(kReturnSeconds, bag->getParent()->convertToNodeSpace(point + offset));
        }
    }
    // Ends a turn or an earlier return still in progress, which would otherwise work against this
    // move.
    bag->stopAllActions();
    bag->runAction(
        eng::Sequence::create({back, eng::CallFunc::create(this, ENG_CALLFUNC(P007001::onRestoreNozzleDone))}));
}

void P007001::onRestoreNozzleDone() {
    onPlayCommon0003();
    drawCreawStatus = kIdle;
    HXSprite* bag = nozzle.get();
    if (!bag) return;
    for (const auto& shape : shapes) {
        // A piped shape whose top is still in flight counts as unfinished too. Once all are
        // finished the bag stays locked.
        if (shape && shape->getUserTag() != kFinished) {
            bag->touchAble = true;
            bag->moveAble = true;
            return;
        }
    }
}

void P007001::gotoNextGameScene() { onReplaceScene(); }

void P007001::onReplaceScene() { showNextStage(P007002::scene(), kNextStageFade); }
