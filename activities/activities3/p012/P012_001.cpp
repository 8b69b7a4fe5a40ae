// The tea activity's boiling stage (see P012_001.h). Stands on the scene
// base (layout, tools, stage end), the keyed sound controller, the shell's
// ripple layer and the scene manager, which builds this stage for the
// room's teapot and for a guest's wish "P012".
#include "activities/activities3/p012/P012_001.h"

#include <vector>

#include "activities/activities3/p012/P012_002.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/common/Common.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/effects/RippleLayer.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/actions/HXActionRemove.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "P012_001";
constexpr const char* kLayout = "game/json/p012.json";
constexpr const char* kFinger = "game/03_minigame/01_common/finger.png";
constexpr const char* kBoiling = "particles/boiling.plist";
constexpr int kMoveInCall = 1;
constexpr int kShadowCall = 2;
const eng::Point kFingerOffset(80, -90);
constexpr float kFingerPulseScale = 1.1f;
constexpr float kFingerPulseSeconds = 0.15f;
constexpr float kFingerFadeSeconds = 0.3f;
constexpr float kSwitchTurnSeconds = 0.2f;
constexpr float kSwitchAngle = 75;
constexpr float kHandFadeSeconds = 0.15f;

// The room's teapot and a guest's wish for tea lead here.
const bool kRegistered = SceneManager::registerScene(SceneId::kTea, P012_001::scene);

const char* toolName(int tag) { return tag == P012_001::kTeaBoxTag ? "teaBox" : "kettle"; }

}  // namespace

// How a tool pours: its sound, its skeleton and what fades into the pot.
struct P012_001::Pour {
    const char* sound;
    const char* json;
    const char* atlas;
    const char* animation;
    // Layout sprites that fade in together over 1.5 s, starting fillDelay seconds after the sound:
    // the tea is full at 1.7 + 1.5 = 3.2 s, the water at 0.3 + 1.5 = 1.8 s.
    std::vector<const char*> fillings;
    float fillDelay;
};

eng::Scene* P012_001::scene() { return sceneWithLayer<P012_001>(); }

// Builds the layout, checks that each part the stage plays with is there and only then hooks up
// the touches. A false return means the stage cannot be played; no tool handler has been set by
// then.
bool P012_001::init() {
    if (!PBase::init()) return false;
    HXUtils::randomize();
    initSceneWithJson(kLayout);
    if (!jsonLayer) return false;
    // Each look-up logs a name missing or of another kind.
    bool complete = true;
    // The look-up stands left of && so that it still runs after an earlier miss; turned round, the
    // first missing name would hide the others from the log.
    for (const char* name : {"teaBox", "kettle", "clock"}) complete = layoutLayer(name) && complete;
    for (const char* name : {"pot01", "onOff", "pointer", "add_water", "add_water_red", "add_tea1", "add_tea2"})
        complete = layoutSprite(name) && complete;
    complete = layoutSkeleton("fire") && complete;
    complete = layoutNode("add") && complete;
    if (!complete) return false;
    initEvent();
    return true;
}

bool P012_001::hasCurtain() const {
    for (eng::Node* child : getChildren()) {
        if (dynamic_cast<LoadingPage*>(child)) return true;
    }
    return false;
}

void P012_001::initEvent() {
    setToolEvent(tool(kTeaBoxTag), kTeaBoxTag);
    setToolEvent(tool(kKettleTag), kKettleTag);
    if (HXSprite* onOff = layoutSprite("onOff")) {
        setUpTool(onOff, {.click = HX_TOUCH_HANDLER(P012_001::onClickOnFire), .movable = false});
        onOff->noClickMoveEffect();
    }
    // Inert until the curtain has slid away; a stage without one (built on
    // its own) answers at once.
    if (hasCurtain()) jsonLayer->setEnabled(false, true);
}

void P012_001::setToolEvent(eng::Node* node, int tag) {
    if (!setUpTool(node, {.touchAble = HX_TOUCH_HANDLER(P012_001::onToolTouchAble),
                          .willMoveTo = HX_MOVE_CHECK(P012_001::onToolWillMoveTo),
                          .touchEnded = HX_MOVE_HANDLER(P012_001::onToolTouchEnded)})) {
        return;
    }
    // Both tools share the same handlers, which tell them apart by this tag; the user tag set next
    // says whether the tool has still to be used.
    node->setTag(tag);
    HXBase::convertToHXBase(node)->setUserTag(kUsableTag);
}

HXLayer* P012_001::tool(int tag) const { return layoutLayer(toolName(tag)); }

void P012_001::onHideLoadingPage() {
    PBase::onHideLoadingPage();
    if (jsonLayer) jsonLayer->setEnabled(true, true);
}

void P012_001::onEnter() {
    PBase::onEnter();
    HXUtils::hideAds();
}

void P012_001::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    callAfter(kMoveInDelay, ENG_CALLFUNC(P012_001::onPlayToolMoveInAni), kMoveInCall);
    HXUtils::hideAds();
}

void P012_001::gotoNextGameScene() { showNextStage(P012_002::scene(), kNextStageFade); }

// ---- slide-in and tips

void P012_001::onPlayToolMoveInAni() {
    Common::sound.play("Common:0011");
    for (int tag : {kTeaBoxTag, kKettleTag}) {
        if (HXLayer* layer = tool(tag)) layer->moveAble = false;
    }
    for (const char* animation : {"potmovein", "teamovein", "kettlemovein"}) jsonLayer->playAnimation(animation, false);
    callAfter(kShadowDelay, ENG_CALLFUNC(P012_001::onShowToolShadow), kShadowCall);
}

void P012_001::onShowToolShadow() {
    for (int tag : {kTeaBoxTag, kKettleTag}) {
        HXLayer* layer = tool(tag);
        if (!layer) continue;
        setToolShadowVisible(layer, true, 0);
        // The place the tool has now becomes its home: onToolTouchEnded flies it back here. Saved
        // before the slide-in, home would be its starting place.
        layer->saveCurrentPosition();
        layer->moveAble = true;
    }
    beginToolTipsScheduce();
}

void P012_001::beginToolTipsScheduce() { schedule(ENG_SCHEDULE(P012_001::onPlayToolTipsTimer), kTipSeconds); }

void P012_001::onPlayToolTipsTimer(float) {
    // The timer is started again even after the last pour, so once both tools are used this test
    // is what keeps it idle.
    if (isToolPlaying || usedToolCount >= kToolCount) return;
    // Only a tool still to be used and lying at home pulses: a used one is
    // hidden, and a pulse must not stop one flying home.
    std::vector<HXLayer*> candidates;
    for (int tag : {kTeaBoxTag, kKettleTag}) {
        HXLayer* layer = tool(tag);
        if (layer && layer->getUserTag() == kUsableTag && layer->moveAble) candidates.push_back(layer);
    }
    if (candidates.empty()) return;
    HXLayer* picked = candidates.size() == 1 ? candidates.front() : tool(HXUtils::randomInt(2) ? kKettleTag : kTeaBoxTag);
    // Three swings, each weaker than the last, back to scale 1: six steps of 0.25 s take 1.5 s, so
    // a pulse is over before the next tick at 3 s.
    pulseTool(picked, {1.15f, 1, 1.1f, 1, 1.05f, 1}, kTipStepSeconds);
}

// ---- the tools

void P012_001::onToolTouchAble(eng::Node* node, eng::Touch*) {
    HXBase* held = HXBase::convertToHXBase(node);
    // Sliding in, flying home or taken to the pot, a tool does not answer:
    // stopping its actions would strand it.
    if (isToolPlaying || !held || !held->moveAble) return;
    Common::sound.play(node->getTag() == kKettleTag ? "Common:0042" : "Common:0002");
    node->stopAllActions();
    // A tip pulse may just have been cut off part way, say at scale 1.1, so the saved scale is put
    // back before the drag.
    node->setScaleX(held->getSavedScaleX());
    node->setScaleY(held->getSavedScaleY());
    unschedule(ENG_SCHEDULE(P012_001::onPlayToolTipsTimer));
    node->getParent()->reorderChild(node, kHeldZOrder);
    setToolShadowVisible(node, false, 0);
}

// Takes the position as the corner of the tool's rectangle: at (100, 50) with a size of 200 x 80
// the centre is (200, 90). A node placed by its middle would come out half its size off.
eng::Point P012_001::centreOf(const eng::Node* tool) {
    const eng::Size size = tool->getContentSize();
    return tool->getPosition() + eng::Point(size.width / 2, size.height / 2);
}

// The tool and the pot may hang under different parents, so the tool's centre goes through world
// space into the pot's own space, where the pot's rectangle starts at (0, 0). The finger's place
// does not count.
bool P012_001::isOverThePot(const eng::Node* tool) const {
    const HXSprite* pot = layoutSprite("pot01");
    if (!pot || !tool->getParent()) return false;
    const eng::Point inPot = pot->convertToNodeSpace(tool->getParent()->convertToWorldSpace(centreOf(tool)));
    const eng::Size size = pot->getContentSize();
    return eng::Rect(0, 0, size.width, size.height).containsPoint(inPot);
}

// Asked before a drag moves a tool; true lets the move go on. The test reads where the tool stands
// now, not where the event would put it. Once sendToPot has set isToolPlaying, the first line
// refuses further moves until the pour ends.
bool P012_001::onToolWillMoveTo(eng::Node* node, HXMoveEvent*) {
    if (isToolPlaying) return false;
    setToolShadowVisible(node, false, 0);
    if (!isOverThePot(node)) return true;
    sendToPot(node);
    return false;
}

void P012_001::sendToPot(eng::Node* node) {
    const HXSprite* pot = layoutSprite("pot01");
    HXBase* sent = HXBase::convertToHXBase(node);
    if (!pot || !pot->getParent() || !sent) return;
    // Measured from the pot's position, in its parent's space. For the tea box half the pot's
    // width is added to the distance: with a pot 200 wide it stops at -300 - 100 = -400 across and
    // 60 up.
    const eng::Point offset = node->getTag() == kTeaBoxTag
                                  ? eng::Point(-300 - pot->getContentSize().width / 2, 60)
                                  : eng::Point(90, 100);
    const eng::Point place =
        node->getParent()->convertToNodeSpace(pot->getParent()->convertToWorldSpace(pot->getPosition() + offset));
    // Set before the flight starts: the flag holds back the other tool, and the cleared moveAble
    // makes onToolTouchEnded ignore the finger's release, which would otherwise send this tool
    // home.
    isToolPlaying = true;
    sent->moveAble = false;
    sent->setUserTag(kUsedTag);
    node->stopAllActions();
    node->runAction(eng::Sequence::create({eng::MoveTo::create(kToPotSeconds, place),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P012_001::onToolMovePlayPosEnded))}));
}

void P012_001::onToolMovePlayPosEnded(eng::Node* node) {
    if (node->getTag() == kTeaBoxTag) playTeaSkeletonAni(node);
    else playWaterSkeletonAni(node);
}

void P012_001::playTeaSkeletonAni(eng::Node* node) {
    static const Pour tea{"P012:0001", "game/skeleton/P012/tea.json", "game/skeleton/P012/tea.atlas", "aniTeabox",
                          {"add_tea1", "add_tea2"}, 1.7f};
    pour(node, tea);
}

void P012_001::playWaterSkeletonAni(eng::Node* node) {
    // The kettle pours with the drink activity's milk skeleton.
    static const Pour water{"P012:0012", "game/skeleton/P002/milk.json", "game/skeleton/P002/milk.atlas", "aniWater",
                            {"add_water"}, 0.3f};
    pour(node, water);
}

// The sound and the fade of the fillings start whether or not the skeleton can be made, so the pot
// fills either way. With a skeleton the step goes on in onPlaySkeletonEnded; without one it goes
// straight to moveSkeletonOutScene.
void P012_001::pour(eng::Node* node, const Pour& how) {
    Common::sound.play(how.sound);
    for (const char* name : how.fillings) {
        if (HXSprite* filling = layoutSprite(name)) filling->runActionFadeIn(1.5f, how.fillDelay, true, 0, false);
    }
    if (playToolSkeletonAni(node, how.json, how.atlas, how.animation, centreOf(node),
                            HX_SKELETON_COMPLETED(P012_001::onPlaySkeletonEnded))) {
        return;
    }
    // Without its skeleton the tool itself leaves, so the step goes on.
    eng::logPrint(eng::LogPriority::Error, kTag, "no pouring skeleton %s: the tool leaves as it is", how.json);
    isToolPlaying = false;
    moveSkeletonOutScene(node);
}

void P012_001::onPlaySkeletonEnded(HXSkeletonAnimation* skeleton, int track) {
    if (track != 0 || !skeleton) return;
    const std::string name = skeleton->getAnimationName(0);
    if (name != "aniTeabox" && name != "aniWater") return;
    isToolPlaying = false;
    moveSkeletonOutScene(skeleton);
}

// Turns upright in 0.3 s, then slides 800 to the right in 0.7 s, so onToolMoveOutEnded counts the
// tool 1 s after the pour. The removal stands last because the node's remaining actions would go
// with it.
void P012_001::moveSkeletonOutScene(eng::Node* node) {
    node->stopAllActions();
    node->runAction(eng::Sequence::create({
        eng::RotateTo::create(kTurnBackSeconds, 0),
        eng::EaseBackIn::create(eng::MoveTo::create(kLeaveSeconds, node->getPosition() + eng::Point(kLeaveDistance, 0))),
        eng::CallFunc::create(this, ENG_CALLFUNC(P012_001::onToolMoveOutEnded)),
        eng::Hide::create(),
        HXActionRemove::create(),
    }));
    beginToolTipsScheduce();
}

void P012_001::onToolMoveOutEnded() {
    isToolPlaying = false;
    // Goes on only at the count that reaches kToolCount exactly, so the clock and the finger
    // appear once, after the second tool has left.
    if (++usedToolCount != kToolCount) return;
    if (HXLayer* clock = layoutLayer("clock")) clock->runActionFadeIn(kClockFadeSeconds, 0, true, 0, false);
    HXSprite* onOff = layoutSprite("onOff");
    if (!onOff || !onOff->clickAble || !onOff->getParent()) return;
    HXSprite* finger = HXSprite::create(kFinger);
    if (!finger) return;
    finger->setPosition(onOff->getPosition() + kFingerOffset);
    onOff->getParent()->addChild(finger, kFingerZOrder);
    finger->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kFingerPulseSeconds, kFingerPulseScale), eng::ScaleTo::create(kFingerPulseSeconds, 1)})));
    switchFinger = finger;
}

void P012_001::onToolTouchEnded(eng::Node* node, HXMoveEvent*) {
    HXBase* released = HXBase::convertToHXBase(node);
    // A tool sent to the pot was taken from the finger already.
    if (!released || !released->moveAble) return;
    released->moveAble = false;
    Common::sound.play(node->getTag() == kKettleTag ? "Common:0043" : "Common:0003");
    beginToolTipsScheduce();
    setToolShadowVisible(node, true, kHomeSeconds);
    node->runAction(eng::Sequence::create({eng::MoveTo::create(kHomeSeconds, released->getSavedPosition()),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P012_001::onToolMovedBackEnded))}));
}

void P012_001::onToolMovedBackEnded(eng::Node* node) {
    HXBase* back = HXBase::convertToHXBase(node);
    if (!back) return;
    back->moveAble = true;
    back->restoreSavedZOrder();
}

// ---- the fire

void P012_001::onClickOnFire(eng::Node*, eng::Touch*) {
    HXSprite* onOff = layoutSprite("onOff");
    // A click counts once and only after both tools have left; clearing clickAble below shuts out
    // a second one, which would start the fire's timeline again.
    if (usedToolCount < kToolCount || !onOff || !onOff->clickAble) return;
    Common::sound.play("Common:0033");
    onOff->clickAble = false;
    onOff->stopAllActions();
    // The delays are differences between moments counted from the click: the turn ends at 0.2 s
    // and lights the fire, 1.5 s more gives the ripple at 1.7 s, 3 s more the bubbles at 4.7 s.
    // This holds only while kSwitchTurnSeconds equals kFireAt.
    onOff->runAction(eng::Sequence::create({
        eng::RotateTo::create(kSwitchTurnSeconds, kSwitchAngle),
        eng::CallFunc::create(this, ENG_CALLFUNC(P012_001::onPlayFireAni)),
        eng::DelayTime::create(kRippleAt - kFireAt),
        eng::CallFunc::create(this, ENG_CALLFUNC(P012_001::onPlayWaterRippleAni)),
        eng::DelayTime::create(kBoilingAt - kRippleAt),
        eng::CallFunc::create(this, ENG_CALLFUNC(P012_001::onPlayBoilingParticle)),
        eng::DelayTime::create(2),
    }));
    Common::sound.play("P012:0003");
    if (HXSprite* hand = layoutSprite("pointer")) {
        hand->stopAllActions();
        // This sequence, not the switch's, ends the stage: 0.15 + 5 + 5 = 10.15 s, the value of
        // kStepEndAt. A change to the fade or the turn time moves the end of the stage with it.
        hand->runAction(eng::Sequence::create({
            eng::FadeIn::create(kHandFadeSeconds),
            eng::Show::create(),
            eng::RotateTo::create(kHandTurnSeconds, 180),
            eng::RotateBy::create(kHandTurnSeconds, 180),
            eng::CallFunc::create(this, ENG_CALLFUNC(P012_001::onTimeSpriteEnded)),
        }));
    }
    if (HXSprite* finger = switchFinger.get()) {
        finger->stopAllActions();
        finger->runAction(eng::Sequence::create({eng::FadeOut::create(kFingerFadeSeconds), eng::Hide::create()}));
    }
}

void P012_001::onPlayFireAni() {
    if (HXSkeletonAnimation* fire = layoutSkeleton("fire")) fire->playAnimation("aniFire04", true, 0);
    Common::sound.play("Common:0034");
    Common::sound.play("P012:0004");
}

void P012_001::onPlayWaterRippleAni() {
    HXSprite* water = layoutSprite("add_water");
    HXSprite* red = layoutSprite("add_water_red");
    redWater = red;
    if (!water || !red || !water->getParent()) return;
    const eng::Size size = water->getContentSize();
    if (RippleLayer* ripple = RippleLayer::create(static_cast<int>(size.width), static_cast<int>(size.height))) {
        // The water's position is its middle, the ripple layer's its corner. Water of 200 x 100 at
        // (300, 200) puts the layer at (200, 150); the sprites at the layer's middle (100, 50)
        // then lie at (300, 200) again.
        ripple->setPosition(water->getPosition() - eng::Point(size.width / 2, size.height / 2));
        water->getParent()->addChild(ripple, water->getZOrder());
        const eng::Point middle(size.width / 2, size.height / 2);
        for (HXSprite* sprite : {water, red}) {
            // Removing the sprite drops its parent's hold on it; this reference keeps it alive
            // until the ripple layer takes it over.
            const eng::RefPtr<HXSprite> keep(sprite);
            sprite->removeFromParentAndCleanup(false);
            sprite->setPosition(middle);
            ripple->addChild(sprite);
        }
        ripple->play();
        m_ripple = ripple;
    } else {
        eng::logPrint(eng::LogPriority::Warn, kTag, "no ripple layer of %g x %g: the water stays still", size.width,
                      size.height);
    }
    // Reddens with or without the ripple. Started at 1.7 s, the 10 s fade is stopped by
    // onTimeSpriteEnded at 10.15 s, that is 8.45 s in, so the water leaves the stage not yet fully
    // red.
    red->runActionFadeIn(kReddenSeconds, 0, true, 0, false);
}

void P012_001::onPlayBoilingParticle() {
    eng::Node* place = layoutNode("add");
    eng::ParticleSystem* bubbles = place && place->getParent() ? eng::ParticleSystem::create(kBoiling) : nullptr;
    if (!bubbles) return;
    const eng::Size size = place->getContentSize();
    bubbles->setPosition(place->getPosition() + eng::Point(size.width / 2, size.height / 2));
    place->getParent()->addChild(bubbles, kBoilingZOrder, kBoilingTag);
}

// Called by the clock hand at the end of its turn. Sounds and the reddening are stopped first, so
// they do not run on through the delay before the next stage.
void P012_001::onTimeSpriteEnded() {
    Common::sound.stopAll();
    if (HXSprite* red = redWater.get()) red->stopAllActions();
    gotoNext(kNextStageDelay);
}
