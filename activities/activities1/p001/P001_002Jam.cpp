// The dessert-and-jam stage: the jam step and the hand-over of the dish to
// the scene base's completion (see P001_002.h). Stands on the toolkit's
// frame-animation sprite and skeleton node and the room's guest model.
#include <array>
#include <vector>

#include "activities/activities1/p001/P001_002.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/node/NodeWorld.h"
#include "room/models/GuestModel.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/touch/HXSpriteAni.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// What each jar pours: its frames, its jam on the dish.
struct Jar {
    const char* pourFrames;
    const char* jamAnimation;
};
// Indexed by jar number minus one. The numbers inside the names do not follow the jar numbers: jar
// 2 pours the frames of jam1 and plays aniJam3. The order of the rows is therefore what ties a jar
// to its jam.
constexpr std::array<Jar, P001_002::kJarCount> kJars = {{
    {"game/03_minigame/P001/jam2/", "aniJam1"},
    {"game/03_minigame/P001/jam1/", "aniJam3"},
    {"game/03_minigame/P001/jam3/", "aniJam2"},
}};
constexpr const char* kJamSkeleton = "game/skeleton/P001/jam.json";
constexpr const char* kJamAtlas = "game/skeleton/P001/jam.atlas";
constexpr const char* kWrongMark = "game/03_minigame/P001/wrong.png";
// The jam lands this far from the jar's position.
constexpr eng::Point kJamBelowJar(3, -123);
constexpr int kMarkZOrder = 100;
constexpr int kJamZOrder = 100;
constexpr float kJarStepSeconds = 0.15f;
constexpr float kPourFrameSeconds = 0.4f;
// The bounce of a wished jar: heights above its saved y, each followed by a drop back.
constexpr std::array<float, 4> kBounceHeights = {60, 40, 20, 10};

// Gives 0 for a node that is no HXBase, a number that neither isWishedJar nor jarOf accepts. A
// used jar gives the value of kUsedJarTag instead of its number.
int jarNumber(const eng::Node* node) {
    const HXBase* jar = HXBase::convertToHXBase(const_cast<eng::Node*>(node));
    return jar ? static_cast<int>(jar->getUserTag()) : 0;
}

// Null for a number outside 1 to 3, such as 0 or the tag of a used jar.
const Jar* jarOf(int number) {
    return number >= 1 && number <= P001_002::kJarCount ? &kJars[static_cast<size_t>(number - 1)] : nullptr;
}

}  // namespace

void P001_002::onPlayShowJam() {
    Common::sound.play("P001:0003");
    if (jsonLayer) jsonLayer->playAnimation("movein2", true);
    wishedJam1 = HXUtils::randomInt(kJarCount) + 1;
    // The second jam is redrawn until it differs from the first, so two separate jars have to be
    // tapped.
    do {
        wishedJam2 = HXUtils::randomInt(kJarCount) + 1;
    } while (wishedJam2 == wishedJam1);
    // Here jam1 and jam2 are the two pictures in the bubble, while the jars on the shelf carry
    // three digits. With jars 3 and 1 wished, jam1 shows jam003 and jam2 shows jam001.
    const std::pair<const char*, int> pictures[] = {{"jam1", wishedJam1}, {"jam2", wishedJam2}};
    for (const auto& [picture, number] : pictures) {
        HXSprite* sprite = layoutSprite(picture);
        if (HXSprite* jar = layoutSprite(jarName(number)); sprite && jar) sprite->loadSpriteTexture(jar->getSpriteFileName(), false);
    }
    for (const char* name : {"bubble", "jam1", "jam2"}) {
        if (HXSprite* sprite = layoutSprite(name)) sprite->runActionFadeIn(0.5f, 0, true, 0, true);
    }
    // The tip interval starts after this pause, so the first tip comes about 3.6 s into the jam
    // step.
    runAction(eng::Sequence::create({eng::DelayTime::create(0.6f),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P001_002::onBeginPlayJamTipTimer))}));
}

void P001_002::onBeginPlayJamTipTimer() {
    // Dropping a timer that may still run makes the next tip wait a full interval again.
    unschedule(ENG_SCHEDULE(P001_002::onPlayJamTipAni));
    schedule(ENG_SCHEDULE(P001_002::onPlayJamTipAni), kJarTipSeconds);
}

void P001_002::onPlayJamTipAni(float) {
    // The jar is drawn from all three, so a pulse says nothing about which jam is wished for.
    HXSprite* jar = layoutSprite(jarName(HXUtils::randomInt(kJarCount) + 1));
    if (jar) pulseTool(jar, {1.2f, 1, 1.15f, 1, 1.1f, 1}, kJarStepSeconds);
}

void P001_002::onClickJamSprite(eng::Node* node, eng::Touch*) {
    auto* jar = dynamic_cast<HXSprite*>(node);
    if (!jar || jar->getUserTag() == kUsedJarTag || jarBusy || jamsDone >= kJamsWished) return;
    // Taken before the jar is judged, so both outcomes hold the lock. onFadeOutWrongSprite
    // releases it after a wrong jar, onPlayJamAniEnded after a pour.
    jarBusy = true;
    const int number = jarNumber(jar);
    if (!isWishedJar(number)) {
        showWrongMark(jar);
        return;
    }
    Common::sound.play("P001:0003");
    // This stops every action on the jar, so it has to come before the scale restore and the pour
    // timer below, which would otherwise be cancelled with the rest.
    onPlayJamScaleAni(jar);
    if (jamDish) {
        // The dish goes under the jar; under the middle jar it leans toward the other wished one.
        const int other = number == wishedJam1 ? wishedJam2 : wishedJam1;
        // One offset per jar number. With jars 2 and 3 wished, tapping jar 2 slides the dish 88
        // from its saved position and jar 3 slides it 119; with jars 1 and 2, jar 2 gives 34.
        const float offsets[] = {0, other == 1 ? 34.0f : 88.0f, 119};
        jamDish->stopAllActions();
        jamDish->runAction(eng::MoveTo::create(
            kJarStepSeconds, jamDish->getSavedPosition() + eng::Point(offsets[number - 1], 0)));
    }
    // A tip may have caught any jar in mid-pulse, so all return to their saved scale. Only the
    // pulse is stopped by its tag, which leaves the tapped jar's bounce running.
    for (int each = 1; each <= kJarCount; ++each) {
        if (HXSprite* sprite = layoutSprite(jarName(each))) {
            sprite->stopActionByTag(kPulseActionTag);
            sprite->restoreSavedScale(kJarStepSeconds);
        }
    }
    // No tips during a pour; onPlayJamAniEnded starts the timer again if a jam is still due.
    unschedule(ENG_SCHEDULE(P001_002::onPlayJamTipAni));
    // Counted from the tap and run beside the bounce. The bounce takes 1.2 s, so the jam starts on
    // the dish about 0.6 s after the pouring frames begin.
    jar->runAction(eng::Sequence::create({eng::DelayTime::create(kPourSeconds),
                                          eng::CallFuncN::create(this, ENG_CALLFUNC_N(P001_002::onClickJamEnded))}));
}

void P001_002::showWrongMark(HXSprite* jar) {
    Common::sound.play("Common:0048");
    jar->clickAble = false;
    HXSprite* mark = HXSprite::create(kWrongMark);
    if (!mark) {
        // Without the picture the jar is free again at once.
        eng::logPrint(eng::LogPriority::Error, "P001_002", "no picture %s", kWrongMark);
        jar->clickAble = true;
        jarBusy = false;
        return;
    }
    // The mark sits 25 points above half the jar's height: for a jar 200 high, 125 above its
    // position.
    mark->setPosition(jar->getPosition() + eng::Point(0, jar->getContentSize().height * 0.5f + 25));
    // Drawn transparent only: its fade-in ends on the stored opacity, which
    // must stay full for the mark to stay in view.
    mark->setOpacity(0);
    // The mark carries the jar's number, since onFadeOutWrongSprite is handed the mark and not the
    // jar.
    mark->setUserTag(jar->getUserTag());
    mark->setScale(0.7f);
    jar->getParent()->addChild(mark, kMarkZOrder);
    mark->runActionFadeIn(0.5f, 0, true, 0, false);
    // The mark waits 0.6 s, pulses for four steps of 0.15 s and fades for 0.5 s, so the jars
    // answer again 1.7 s after the tap. The hidden mark is removed a second later.
    mark->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.6f),
        eng::ScaleTo::create(kJarStepSeconds, 1),
        eng::ScaleTo::create(kJarStepSeconds, 0.7f),
        eng::ScaleTo::create(kJarStepSeconds, 1),
        eng::ScaleTo::create(kJarStepSeconds, 0.7f),
        eng::FadeOut::create(0.5f),
        eng::Hide::create(),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(P001_002::onFadeOutWrongSprite)),
        eng::DelayTime::create(1.0f),
        eng::RemoveSelf::create(),
    }));
}

void P001_002::onFadeOutWrongSprite(eng::Node* mark) {
    if (HXSprite* jar = layoutSprite(jarName(jarNumber(mark)))) jar->clickAble = true;
    jarBusy = false;
}

// Uses the current x but the saved y, so a jar caught off its place still lands at its proper
// height. Each height makes one rise and one drop, eight steps of 0.15 s in all, and then
// onPlayJamAni takes over.
void P001_002::onPlayJamScaleAni(HXSprite* jar) {
    jar->setVisible(true);
    jar->stopAllActions();
    const float x = jar->getPositionX();
    const float y = jar->getSavedPosition().y;
    std::vector<eng::FiniteTimeAction*> steps;
    for (const float height : kBounceHeights) {
        steps.push_back(eng::MoveTo::create(kJarStepSeconds, {x, y + height}));
        steps.push_back(eng::MoveTo::create(kJarStepSeconds, {x, y}));
    }
    steps.push_back(eng::CallFuncN::create(this, ENG_CALLFUNC_N(P001_002::onPlayJamAni)));
    jar->runAction(eng::Sequence::create(steps));
}

void P001_002::onPlayJamAni(eng::Node* node) {
    auto* jar = dynamic_cast<HXSprite*>(node);
    const Jar* kind = jarOf(jarNumber(node));
    if (!jar || !kind) return;
    // The pouring sprite takes the jar's place and draw order while the jar is hidden.
    // onPlayJamAniEnded shows the jar again, even if no pouring sprite could be made.
    jar->setVisible(false);
    HXSpriteAni* pour = HXSpriteAni::create(jar->getSpriteFileName());
    if (!pour) return;
    pour->setPosition(jar->getPosition());
    pour->initAni(kind->pourFrames, 2, kPourFrameSeconds, 1, true, 1, 3);
    pour->playAni(true, true, false);
    jar->getParent()->addChild(pour, jar->getZOrder());
    // The parent node keeps the sprite alive; this weak reference only lets onPlayJamAniEnded find
    // and remove it.
    pourAnimation.reset(pour);
}

void P001_002::onClickJamEnded(eng::Node* node) {
    auto* jar = dynamic_cast<HXSprite*>(node);
    const int number = jarNumber(node);
    if (!jar || !isWishedJar(number)) return;
    Common::sound.play("P001:0001");
    currentJar = jar;
    // The number was read above because this tag replaces it. From here on the click handler turns
    // the jar away.
    jar->setUserTag(kUsedJarTag);
    // A wished number lies between 1 and 3, so jarOf finds a row here.
    const char* animation = jarOf(number)->jamAnimation;
    HXSkeletonAnimation* jam = jamDish ? HXSkeletonAnimation::createWithFile(kJamSkeleton, kJamAtlas, 1) : nullptr;
    if (!jam || !jam->getAnimation(animation)) {
        // Without the jam the pour ends at once, so the stage still reaches its end.
        eng::logPrint(eng::LogPriority::Error, "P001_002", "no jam dish, or no %s in %s", animation, kJamSkeleton);
        onPlayJamAniEnded();
        return;
    }
    // The jar and the dish have different parents, so the landing point goes through world space
    // into the dish's own. The dish's slide of 0.15 s has long ended by now, so the point stays
    // right.
    jam->setPosition(jamDish->convertToNodeSpace(jar->getParent()->convertToWorldSpace(jar->getPosition() + kJamBelowJar)));
    jam->setOnSkeletonCompleted(this, HX_SKELETON_COMPLETED(P001_002::onSkeletonCompleted));
    // As a child of the dish the jam travels with it when setCompletedGame moves the dish.
    jamDish->addChild(jam, kJamZOrder);
    // Set before the animation starts, because onSkeletonCompleted ignores any skeleton that is
    // not this one.
    m_pouringJam.reset(jam);
    jam->playAnimation(animation, false, 0);
}

void P001_002::onSkeletonCompleted(HXSkeletonAnimation* node, int) {
    // Only the pour running now ends, and only once.
    if (!node || node != m_pouringJam.get()) return;
    m_pouringJam.reset(nullptr);
    onPlayJamAniEnded();
}

// Ends a finished pour and one that failed to start alike, so each accepted tap counts one jam.
// The first count restarts the tips and the second completes the stage.
void P001_002::onPlayJamAniEnded() {
    jarBusy = false;
    ++jamsDone;
    if (HXSpriteAni* pour = pourAnimation.get()) pour->removeFromParentAndCleanup(true);
    pourAnimation.reset(nullptr);
    if (currentJar) currentJar->setVisible(true);
    if (jamsDone == kJamsWished) {
        setCompletedGame();
    } else {
        onBeginPlayJamTipTimer();
    }
}

void P001_002::setCompletedGame() {
    if (m_serving) return;
    // Set at once so the hand-over runs a single time.
    m_serving = true;
    HXSprite* dish = layoutSprite("sweetsdish");
    if (jamDish && dish && jsonLayer) {
        // The move below is given in the layer's coordinates, so the jam dish has to be the
        // layer's child first. It stops 60 below the dessert dish.
        eng::moveIntoParentKeepingPlace(jamDish, jsonLayer.get(), 100);
        jamDish->runAction(
            eng::MoveTo::create(0.5f, jsonLayer->convertToNodeSpace(eng::worldPositionOf(dish)) + eng::Point(0, -60)));
    }
    if (HXSprite* shelf = layoutSprite("jamslef")) {
        // This easing draws back a little before the shelf drops out.
        shelf->runAction(eng::EaseBackIn::create(eng::MoveBy::create(0.5f, {0, -600})));
    }
    for (const char* name : {"bubble", "jam1", "jam2"}) {
        if (HXSprite* sprite = layoutSprite(name)) sprite->runActionFadeOut(0.5f, 0, true, 0, true);
    }
    if (guest) guest->playReaction("aniSmile");
    if (!dish) {
        eng::logPrint(eng::LogPriority::Error, "P001_002", "no dessert dish to serve");
        // Without a dessert dish the stage still completes, with no treat to hand over.
        setCompleted(nullptr);
        return;
    }
    // The 0.7 s outlast the 0.5 s moves and fades above, so the dishes are together when
    // onServeDish passes this dish on.
    dish->runAction(eng::Sequence::create({eng::DelayTime::create(kServeDelay),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P001_002::onServeDish))}));
}

void P001_002::onServeDish(eng::Node* dish) { setCompleted(dish); }
