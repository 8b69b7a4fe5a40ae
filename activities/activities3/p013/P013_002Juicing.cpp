// The juicing and the pour (see P013_002.h): the button closes the lid and
// runs the juicer for 5 s; the bottles leave, the jug slides in, and the
// juicer's body dragged over the jug pours while the juice rises inside the
// jug's outline. The body goes back and the activity completes with no
// result node.
#include "activities/activities3/p013/P013_002.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kTag = "P013_002";
constexpr const char* kJuicerJson = "game/skeleton/P013/juicer.json";
constexpr const char* kJuicerAtlas = "game/skeleton/P013/juicer.atlas";
constexpr const char* kJuicerRuns = "aniJuicer";
constexpr const char* kJuicerPours = "aniJuicerpour";
constexpr const char* kJuicerSound = "P013:0012";
constexpr const char* kPourSound = "P013:0014";
constexpr int kJuicerZOrder = 100;
// Where the running juicer stands, from the juicer's marker.
const eng::Point kJuicerOffset(0, -95);
const eng::Point kJuicerAside(100, 0);
constexpr float kJuicerAsideSeconds = 0.25f;
constexpr float kLeaveSeconds = 0.5f;
constexpr float kJugShare = 0.6f;
constexpr int kJugZOrder = 18;
// Where the body tips over the jug, from the jug's frame.
const eng::Point kPourAt(300, 375);
// Where the pouring stands, from the body.
const eng::Point kPourOffset(0, -400);
constexpr float kPourVoiceDelay = 0.2f;
// From the body back home until it takes touches again.
constexpr float kBodyReenableDelay = 0.55f;
// The call that enables the body once the jug has slid in.
constexpr int kBodyTimerTag = 1303;

}  // namespace

// ---- the button and the juicing

void P013_002::onJuicerButtonClick(eng::Node* node, eng::Touch*) {
    HXBase* button = HXBase::convertToHXBase(node);
    // The button wakes only at the fifth fruit; a stray click before is nothing.
    if (!button || m_fruitCount < kFruitsToJuice) return;
    hideTips();
    closeJuicerLid();
    layoutSprite("milkBottle")->setEnabled(false, true);
    layoutSprite("honeyBottle")->setEnabled(false, true);
    button->setEnabled(false, true);
    node->stopAllActions();
    node->setScaleX(button->getSavedScaleX());
    node->setScaleY(button->getSavedScaleY());
    Common::sound.play("P013:0013");
    node->runAction(eng::Sequence::create({
        eng::DelayTime::create(kJuicingDelay),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_002::onPlayJuicerAnim)),
        eng::DelayTime::create(kJuicingSeconds),
        eng::CallFunc::create(this, ENG_CALLFUNC(P013_002::onJuicerAnimFinish)),
    }));
}

void P013_002::onPlayJuicerAnim(eng::Node*) {
    HXLayer* juicer = layoutLayer("juicer");
    HXSkeletonAnimation* running = HXSkeletonAnimation::createWithFile(kJuicerJson, kJuicerAtlas, 1);
    if (running) {
        juicer->getParent()->addChild(running, kJuicerZOrder);
        running->setPosition(running->getParent()->convertToNodeSpace(
            eng::worldPositionOf(layoutSprite("juicer02")) + kJuicerOffset));
        running->setVisible(true);
        running->playAnimation(kJuicerRuns, true, 0);
        m_juicer = running;
        juicer->setVisible(false);
    } else {
        eng::logPrint(eng::LogPriority::Error, kTag, "no running juicer: %s", kJuicerJson);
    }
    Common::sound.play(kJuicerSound, 0, 0, true);
}

void P013_002::onJuicerAnimFinish() {
    Common::sound.stop(kJuicerSound);
    if (HXSkeletonAnimation* running = m_juicer.get()) {
        running->setVisible(false);
        running->removeFromParentAndCleanup(true);
    }
    m_juicer.reset(nullptr);
    HXLayer* juicer = layoutLayer("juicer");
    juicer->setVisible(true);
    juicer->runAction(eng::MoveBy::create(kJuicerAsideSeconds, kJuicerAside));
    Common::sound.play("Common:0029");
    const float width = eng::winSize().width;
    for (const char* name : {"milkBottle", "shadow", "honeyBottle"}) {
        layoutNode(name)->runAction(eng::MoveBy::create(kLeaveSeconds, {width, 0}));
    }
    HXLayer* jug = layoutLayer("juicepot");
    jug->getParent()->reorderChild(jug, kJugZOrder);
    jug->runAction(eng::MoveBy::create(kLeaveSeconds, {width * kJugShare, 0}));
    callAfter(kBodyEnableDelay, ENG_CALLFUNC(P013_002::enableJuicerBody), kBodyTimerTag);
}

void P013_002::enableJuicerBody() { enableTool(layoutSprite("juicer01")); }

// ---- the pour

void P013_002::onJuicerBodyTouchAble(eng::Node* node, eng::Touch*) {
    HXBase* body = HXBase::convertToHXBase(node);
    if (!body) return;
    openJuicerLid();
    body->saveCurrentPosition();
    // No new touch reaches it; this drag goes on.
    body->setEnabled(false, true);
    layoutSprite("juicer04")->saveCurrentPosition();
}

bool P013_002::onJuicerBodyTouchMoved(eng::Node* node, HXMoveEvent* event) {
    HXBase* body = HXBase::convertToHXBase(node);
    if (!body || !body->moveAble) return false;
    HXSprite* part = layoutSprite("juicer04");
    updateToolPosition(node, event);
    part->setPosition(node->getPosition() + m_bodyOffset);
    if (!meets(node, jugPourArea())) return false;
    // Over the jug: the drag ends and the body tips over it.
    body->moveAble = false;
    const eng::Point tip = node->getParent()->convertToNodeSpace(eng::worldPositionOf(layoutSprite("juicepot02")) + kPourAt);
    node->runAction(eng::Sequence::create({eng::MoveTo::create(kToJugSeconds, tip),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P013_002::onPlayPourJuiceAnim))}));
    part->runAction(eng::MoveTo::create(kToJugSeconds, tip + m_bodyOffset));
    return false;
}

void P013_002::onJuicerBodyTouchEnded(eng::Node* node, HXMoveEvent*) {
    HXBase* body = HXBase::convertToHXBase(node);
    // A body over the jug is pouring already.
    if (!body || !body->moveAble) return;
    node->runAction(eng::Sequence::create({
        eng::MoveTo::create(kReturnSeconds, body->getSavedPosition()),
        eng::CallFunc::create(this, ENG_CALLFUNC(P013_002::closeJuicerLid)),
        eng::DelayTime::create(kBodyReenableDelay),
        eng::CallFunc::create(this, ENG_CALLFUNC(P013_002::enableJuicerBody)),
    }));
    HXSprite* part = layoutSprite("juicer04");
    part->runAction(eng::MoveTo::create(kReturnSeconds, part->getSavedPosition()));
    Common::sound.play("Common:0003");
}

void P013_002::onPlayPourJuiceAnim(eng::Node* body) {
    HXLayer* jug = layoutLayer("juicepot");
    HXSprite* juice = layoutSprite("juicepot03");
    // The juice stands in the clipper, which took its place in the jug.
    eng::Node* juiceInJug = m_jugClipper ? static_cast<eng::Node*>(m_jugClipper.get()) : juice;
    float pourSeconds = 0;
    HXSkeletonAnimation* pour = HXSkeletonAnimation::createWithFile(kJuicerJson, kJuicerAtlas, 1);
    if (pour) {
        jug->addChild(pour, juiceInJug->getZOrder() - 1);
        pour->setPosition(jug->convertToNodeSpace(eng::worldPositionOf(body) + kPourOffset));
        pour->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P013_002::onCompletePourJuiceAnim));
        pour->setVisible(true);
        pour->playAnimation(kJuicerPours, false, 0);
        if (const eng::SkeletonAnimation* pours = pour->getAnimation(kJuicerPours)) pourSeconds = pours->getDuration();
        m_pour = pour;
        body->setVisible(false);
        layoutSprite("juicer04")->setVisible(false);
    } else {
        eng::logPrint(eng::LogPriority::Error, kTag, "no pouring juicer: %s", kJuicerJson);
    }
    // A pour shorter than the rise's lead fills the jug at once, in silence.
    const float rise = juiceRiseSeconds(pourSeconds);
    juice->runAction(eng::MoveBy::create(rise, {0, juice->getContentSize().height}));
    if (rise > 0) Common::sound.play(kPourSound, rise, 0, true);
    Common::sound.play("P013:0016", 0, kPourVoiceDelay, false);
    if (!pour) onCompletePourJuiceAnim(nullptr, 0);
}

void P013_002::onCompletePourJuiceAnim(HXSkeletonAnimation* skeleton, int) {
    // Once per pour: a later pass of a pour gone already is nothing.
    if (skeleton != m_pour.get()) return;
    Common::sound.stop(kPourSound);
    if (skeleton) {
        // Removed in its own completion; the runtime keeps it until the call returns.
        skeleton->setVisible(false);
        skeleton->removeFromParentAndCleanup(true);
    }
    m_pour.reset(nullptr);
    HXSprite* body = layoutSprite("juicer01");
    HXSprite* part = layoutSprite("juicer04");
    body->setVisible(true);
    part->setVisible(true);
    body->runAction(eng::Sequence::create({
        eng::MoveTo::create(kBodyBackSeconds, body->getSavedPosition()),
        eng::CallFunc::create(this, ENG_CALLFUNC(P013_002::closeJuicerLid)),
        eng::DelayTime::create(kFinishDelay),
        eng::CallFunc::create(this, ENG_CALLFUNC(P013_002::onFinishGame)),
    }));
    part->runAction(eng::MoveTo::create(kBodyBackSeconds, part->getSavedPosition()));
}

void P013_002::onFinishGame() { setCompleted(nullptr); }
