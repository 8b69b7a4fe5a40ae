// The pudding base's stove, its ladle and the stirring, and the hand-over
// to the cups (see P011.h). Stands on the shell's water ripple, the
// engine's particles and the cup-filling stage's entry.
#include <string>
#include <vector>

#include "activities/activities3/p011/P011.h"
#include "activities/activities3/p011/P011001.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/common/Common.h"
#include "shell/effects/RippleLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// Takes the pudding base from the turn of the stove's switch through the stirring to the next
// scene. The switch starts one sequence that lights the fire, sets the water rippling, adds the
// bubbles and brings in the later items. The ladle, once dragged near the pot, glides in and is
// replaced by a stirring sprite whose loops change the mixture's picture. Progress is kept in
// m_proStatus and m_stirLoops, and in tags on the nodes themselves, which tell a turned switch, a
// placed ladle and a ladle on its way back.
constexpr const char* kTag = "P011";
constexpr const char* kLaterItems[] = {"sbowl", "milkBox", "gelatin"};
}  // namespace

// ---- the stove

void P011::onSwithcClick(eng::Node* node, eng::Touch*) {
    if (m_proStatus != kP011ProStatusSwitch || !node || node->getTag() == kSwitchTurnedTag) return;
    // The status stays at the switch step until the items have come in, so it is this tag that
    // stops a second turn from starting the sequence again.
    node->setTag(kSwitchTurnedTag);
    // Tips stay off through the whole sequence; onMoveInSreenDone puts them on again.
    m_isTips = false;
    touched();
    node->runAction(eng::Sequence::create({
        eng::RotateTo::create(kSwitchSeconds, kSwitchRotation),
        eng::CallFunc::create(this, ENG_CALLFUNC(P011::onPlayFireAni)),
        eng::DelayTime::create(kRippleDelay),
        eng::CallFunc::create(this, ENG_CALLFUNC(P011::onPlayWaterRippleAni)),
        eng::DelayTime::create(kBubblesDelay),
        eng::CallFunc::create(this, ENG_CALLFUNC(P011::onPlayBoilingParticle)),
        eng::DelayTime::create(kItemsDelay),
        eng::CallFunc::create(this, ENG_CALLFUNC(P011::onRotationDone)),
    }));
    Common::sound.play("Common:0033");
}

void P011::onPlayFireAni() {
    if (HXSkeletonAnimation* fire = layoutSkeleton("fire")) {
        fire->setVisible(true);
        fire->playAnimation("aniFire04", true, 0);
    }
    Common::sound.play("Common:0034");
    // This sound goes on past the fire's start until gotoNextGameScene stops it by the same key.
    onPlayP0110002();
}

void P011::onPlayP0110002() { Common::sound.play("P011:0002"); }

void P011::onStopP0110002() { Common::sound.stop("P011:0002"); }

void P011::onPlayWaterRippleAni() {
    HXSprite* water = layoutSprite("kettle_add");
    eng::Node* parent = water ? water->getParent() : nullptr;
    if (!parent) return;
    const eng::Size size = water->getContentSize();
    RippleLayer* ripple = RippleLayer::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!ripple) {
        // The water stays as it is, still; the pudding goes on.
        eng::logPrint(eng::LogPriority::Error, kTag, "no ripple layer of %g x %g for the water", size.width, size.height);
        return;
    }
    // The ripple layer takes the water's place and the water moves into it, with no visible jump:
    // water of 100 x 60 centred at (200, 150) puts the layer's corner at (150, 120), and the water
    // at (50, 30) inside it is back at (200, 150). This counts on the water being anchored at its
    // middle.
    ripple->setPosition(water->getPosition() - eng::Point(size.width / 2, size.height / 2));
    parent->addChild(ripple, water->getZOrder());
    // Holds the water between the two parents: the old one gives up its reference on removal, and
    // that may be the last. Removing without cleanup leaves the water's own actions in place.
    const eng::RefPtr<eng::Node> keep(water);
    water->removeFromParentAndCleanup(false);
    water->setPosition(size.width / 2, size.height / 2);
    ripple->addChild(water);
    ripple->play();
    m_ripple = ripple;
}

void P011::onPlayBoilingParticle() {
    HXLayer* add = layoutLayer("add");
    if (!add || !add->getParent()) return;
    eng::ParticleSystem* bubbles = eng::ParticleSystem::create(kBubblesFile);
    if (!bubbles) return;
    const eng::Size size = add->getContentSize();
    bubbles->setPosition(add->getPosition() + eng::Point(size.width / 2, size.height / 2));
    // Added beside the pot's layer, not inside it, and tagged so that onLadleTouchAble can find
    // the bubbles and stop them. Without a particle system the pudding goes on with no bubbles.
    add->getParent()->addChild(bubbles, kBubblesZOrder, kBubblesTag);
}

void P011::onRotationDone() { onMoveInSreen(); }

void P011::onMoveInSreen() {
    for (const char* name : kLaterItems) {
        HXLayer* layer = item(name);
        layer->runAction(eng::Sequence::create({eng::MoveTo::create(kInSeconds, layer->getSavedPosition()),
                                                eng::CallFuncN::create(this, ENG_CALLFUNC_N(P011::onMoveInSreenDone))}));
    }
    onPlayCommon0029();
}

// Called once for each of the three items, with the item that has arrived. The shadow belongs to
// that item; the status, the tips and the touch set-up are shared, and each further arrival sets
// them to the same again.
void P011::onMoveInSreenDone(eng::Node* layer) {
    m_proStatus = kP011ProStatusEggWhite;
    if (eng::Node* shadow = layer ? layer->getChildByTag(kShadowTag) : nullptr) shadow->setVisible(true);
    m_isTips = true;
    for (const char* name : {"gelatin", "milkBox", "sbowl"}) initSkeletonLayerEvent(name);
}

// ---- the ladle and the stirring

void P011::onMoveInLadle() {
    touched();
    HXSprite* ladle = layoutSprite("add_ladle");
    ladle->runAction(eng::Sequence::create({eng::MoveTo::create(kLadleInSeconds, ladle->getSavedPosition()),
                                            eng::CallFunc::create(this, ENG_CALLFUNC(P011::onMoveInLadleDone))}));
}

void P011::onMoveInLadleDone() {
    touched();
    // Saved after the arrival, as this is the place onLadleTouchEnded sends a dropped ladle back
    // to.
    layoutSprite("add_ladle")->saveCurrentPosition();
}

void P011::onLadleTouchAble(eng::Node*, eng::Touch*) {
    onPlayCommon0036();
    m_isTips = false;
    // The bubbles stop at the first touch of the ladle.
    HXLayer* add = layoutLayer("add");
    eng::Node* parent = add ? add->getParent() : nullptr;
    if (auto* bubbles = parent ? dynamic_cast<eng::ParticleSystem*>(parent->getChildByTag(kBubblesTag)) : nullptr) {
        bubbles->stopSystem();
    }
}

bool P011::onLadleWillMoveTo(eng::Node* node, HXMoveEvent*) {
    auto* ladle = dynamic_cast<HXSprite*>(node);
    // A ladle gliding home refuses the drag until its tagged action has ended. Away from the pot
    // the move is allowed; near it, dragging is turned off, the glide into the pot starts and this
    // last move is refused too, so that it cannot shift the ladle.
    if (!ladle || ladle->getActionByTag(kLadleReturnTag)) return false;
    if (!onCheckBurdeningAndPotDistance(ladle)) return true;
    ladle->moveAble = false;
    onMoveLadleToAniPos(ladle);
    return false;
}

void P011::onLadleTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* ladle = dynamic_cast<HXSprite*>(node);
    // The placed tag tells a ladle the pot has taken from one let go on the way. Without the
    // check, lifting the finger during the glide would send the ladle home.
    if (ladle && ladle->getTag() != kPlacedTag) {
        m_isTips = true;
        eng::Action* back = eng::Sequence::create({eng::MoveTo::create(kHomeSeconds, ladle->getSavedPosition()),
                                                   eng::CallFunc::create(this, ENG_CALLFUNC(PBase::onPlayCommon0037))});
        back->setTag(kLadleReturnTag);
        ladle->runAction(back);
    }
    touched();
}

void P011::onMoveLadleToAniPos(HXSprite* ladle) {
    const HXSprite* stir = layoutSprite("mixstep_ladle");
    eng::Point to = ladle->getParent()->convertToNodeSpace(eng::worldPositionOf(stir));
    // The first leg ends half the ladle's height above the stirring place, 60 points for a ladle
    // 120 high; the second leg then lowers it into the pot.
    to.y += ladle->getContentSize().height / 2;
    ladle->stopActionByTag(kLadleReturnTag);
    ladle->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kLadleGlideSeconds, to),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P011::onMoveLadleToAniPosDone))}));
    // Set as the glide starts, not at its end, because the finger may lift in between.
    ladle->setTag(kPlacedTag);
}

void P011::onMoveLadleToAniPosDone(eng::Node* ladle) {
    HXLayer* add = layoutLayer("add");
    const HXSprite* stir = layoutSprite("mixstep_ladle");
    // Moved into the pot's layer before the second leg, whose target is worked out in that layer's
    // space. The ladle keeps its place on the screen meanwhile.
    eng::moveIntoParentKeepingPlace(ladle, add, 0);
    ladle->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kLadleGlideSeconds, add->convertToNodeSpace(eng::worldPositionOf(stir))),
         eng::CallFunc::create(this, ENG_CALLFUNC(P011::onMoveLadleToAniPosDoneOne))}));
    Common::sound.play("P011:0001");
}

void P011::onMoveLadleToAniPosDoneOne() {
    m_stirLoops = 0;
    layoutSprite("add_ladle")->setVisible(false);
    HXSprite* stir = layoutSprite("mixstep_ladle");
    eng::Node* parent = stir->getParent();
    parent->getParent()->reorderChild(parent, kHeldZOrder);
    stir->setVisible(true);
    const eng::Point p = stir->getPosition();
    std::vector<eng::FiniteTimeAction*> loops;
    for (int loop = 0; loop < kStirLoops; ++loop) {
        // One loop is a square that ends where it began, so the loops join without a jump. From
        // (100, 100) with a side of 20 it runs (80, 100), (80, 80), (100, 80), (100, 100). The
        // callback after each loop moves the mixture on by one picture.
        for (const eng::Point corner : {p + eng::Point(-kStirSide, 0), p + eng::Point(-kStirSide, -kStirSide),
                                        p + eng::Point(0, -kStirSide), p}) {
            loops.push_back(eng::MoveTo::create(kStirStepSeconds, corner));
        }
        loops.push_back(eng::CallFunc::create(this, ENG_CALLFUNC(P011::onMoveLadleToAniPosDoneTwo)));
    }
    loops.push_back(eng::CallFunc::create(this, ENG_CALLFUNC(PBase::onPlayMagicParticle)));
    stir->runAction(eng::Sequence::create(loops));
    HXSprite* mix = layoutSprite("mixstep_01");
    // Made transparent before it is shown, so that it fades in instead of flashing up.
    mix->setOpacity(0);
    mix->setVisible(true);
    mix->runAction(eng::FadeIn::create(kMixFadeSeconds));
}

std::string P011::mixPicture(int loop) const {
    const HXSprite* mix = layoutSprite("mixstep_01");
    const std::string& first = mix ? mix->getSpriteFileName() : std::string();
    const size_t slash = first.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : first.substr(0, slash + 1);
    static constexpr const char* kEndings[] = {"b.png", "c.png", "d.png"};
    // The picture comes from the folder of the mixture's first one: "a/b/mix.png" and loop 2 give
    // "a/b/dough_c.png". A loop outside 1 to kStirLoops gives an empty name. kStirLoops must not
    // exceed the number of endings, or the index runs past the table.
    return loop >= 1 && loop <= kStirLoops ? folder + "dough_" + kEndings[loop - 1] : std::string();
}

void P011::onMoveLadleToAniPosDoneTwo() {
    ++m_stirLoops;
    HXSprite* mix = layoutSprite("mixstep_01");
    if (HXSprite* next = HXSprite::create(mixPicture(m_stirLoops))) {
        const eng::Size size = mix->getContentSize();
        next->setPosition(size.width / 2, size.height / 2);
        next->setOpacity(0);
        mix->addChild(next, 0, m_stirLoops);
        next->runAction(eng::FadeIn::create(kMixFadeSeconds));
    }
    // The pictures are children tagged with their loop, so loop 2 fades out the child of loop 1.
    // The first picture is the mixture sprite itself and not a child, which is why loop 1 fades
    // that one out separately.
    if (eng::Node* before = mix->getChildByTag(m_stirLoops - 1)) before->runAction(eng::FadeOut::create(kMixFadeSeconds));
    if (m_stirLoops == 1) mix->runAction(eng::FadeOut::create(kMixFadeSeconds));
}

// ---- the hand-over

void P011::gotoNextGameScene() {
    onStopP0110002();
    showNextStage(P011001::scene(), kNextStageFade);
}
