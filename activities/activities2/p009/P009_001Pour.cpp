// The batter stage: the ingredients pouring into the bowl, their containers
// flying off and the end of the ingredients (see P009_001.h). Stands on the
// toolkit's skeleton node and the keyed sound controller.
#include "activities/activities2/p009/P009_001.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/NodeWorld.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr const char* kTag = "P009_001";
constexpr const char* kEggSkeleton = "game/skeleton/P009/egg/egg";
constexpr const char* kFlourSkeleton = "game/skeleton/P009/flour/flour";
constexpr const char* kMilkSkeleton = "game/skeleton/P002/milk";
constexpr const char* kSugarSkeleton = "game/skeleton/P008/powderandsoda";
// The egg's skeleton is a sibling of bowl02: it pours at this order and drops to kEggInBowlZOrder
// once it has moved, which resetEggAnimZOrder does.
constexpr int kEggPourZOrder = 45;
constexpr int kEggInBowlZOrder = 30;
// Used under two parents: the flour and milk skeletons are children of the stage, the sugar's is a
// child of the sugar pot, so this order is compared with different siblings.
constexpr int kPourZOrder = 100;
// The egg's second animation starts this long after its first has ended.
constexpr float kEggPause = 0.55f;
constexpr float kEggSinkSeconds = 0.5f;
constexpr float kPictureFadeSeconds = 1;

// An animation the skeleton lacks counts as 0 s, so the callers can add up lengths without
// checking each name. The skeleton itself must not be null.
float durationOf(const HXSkeletonAnimation* skeleton, const char* animation) {
    const eng::SkeletonAnimation* found = skeleton->getAnimation(animation);
    return found ? found->getDuration() : 0;
}

}  // namespace

// The data path carries no extension; the .json and .atlas files share its stem. The result has no
// parent yet, and since the members hold skeletons weakly, the caller has to add it to a node to
// keep it. A null completion is allowed for a skeleton whose end nobody waits for, such as the
// looping beater.
HXSkeletonAnimation* P009_001::makeSkeleton(const char* data, float scale, HXSkeletonCompleted completion) {
    const std::string stem(data);
    HXSkeletonAnimation* skeleton = HXSkeletonAnimation::createWithFile(stem + ".json", stem + ".atlas", scale);
    if (!skeleton) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no skeleton %s", data);
        return nullptr;
    }
    skeleton->setOnSkeletonCompleted(this, completion);
    return skeleton;
}

HXSkeletonAnimation* P009_001::showPourOver(eng::Node* box, eng::WeakRef<HXSkeletonAnimation>& held, const char* data,
                                            HXSkeletonCompleted completion) {
    // The box is hidden before anything can fail, so with or without a skeleton it is gone from
    // the table; nothing here shows it again.
    box->setVisible(false);
    HXSkeletonAnimation* skeleton = held.get();
    if (!skeleton) {
        skeleton = makeSkeleton(data, 1, completion);
        if (!skeleton) {
            // No completion will ever come without a skeleton, so the stage itself waits the
            // settle time and then makes the call the completion would have led to. Otherwise the
            // ingredient would never be settled.
            runAction(eng::Sequence::create({eng::DelayTime::create(kSettleSeconds),
                                             eng::CallFunc::create(this, ENG_CALLFUNC(P009_001::onIngredientSettled))}));
            return nullptr;
        }
        addChild(skeleton, kPourZOrder);
        held = skeleton;
    }
    // The box sits somewhere in the layout while the skeleton is a child of the stage, so the
    // position goes through world coordinates.
    skeleton->setPosition(convertToNodeSpace(eng::worldPositionOf(box)));
    skeleton->setVisible(true);
    return skeleton;
}

// The common end of all four ingredients. The check comes first, so when the last ingredient is
// in, the phase has already moved on to the beater by the time the cover is lifted and the tip
// timing starts afresh.
void P009_001::onIngredientSettled() {
    checkAddStuffFinish();
    enableTouchInGame(nullptr);
    resetTipTiming();
}

// ---- the egg

void P009_001::onPlayEggAnim(eng::Node* egg) {
    HXSkeletonAnimation* skeleton = eggSkeleton.get();
    if (!skeleton) {
        skeleton = makeSkeleton(kEggSkeleton, 1, HX_SKELETON_COMPLETED(P009_001::onCompleteEggAnim));
        if (!skeleton) {
            // Without the pour the egg is in the bowl all the same.
            egg->setVisible(false);
            // A null node skips both skeleton branches of the completion and goes straight to the
            // picture in the bowl, the egg box's flight and the settling.
            onCompleteEggAnim(nullptr, 0);
            return;
        }
        // Sharing bowl02's parent makes the skeleton's z order comparable with the bowl's rim,
        // which the later drop from 45 to 30 relies on.
        HXSprite* rim = layoutSprite("bowl02");
        rim->getParent()->addChild(skeleton, kEggPourZOrder);
        eggSkeleton = skeleton;
    }
    egg->setVisible(false);
    skeleton->setPosition(skeleton->getParent()->convertToNodeSpace(eng::worldPositionOf(egg)));
    skeleton->setVisible(true);
    skeleton->playAnimation("aniEgg2", false, 0);
    // A positive delay counts from the start of the animation before it, so that animation's
    // length is added to get a real pause. If aniEgg2 lasts 1 s, aniEgg starts at 1.55 s. The
    // pause has to stay longer than kEggSinkSeconds, or the second animation would begin while the
    // skeleton is still moving.
    skeleton->addAnimation("aniEgg", false, 0, durationOf(skeleton, "aniEgg2") + kEggPause);
    Common::sound.play("Common:0030", 0, 0.3f, false);
}

void P009_001::onCompleteEggAnim(HXSkeletonAnimation* node, int) {
    // The completion comes once for each of the two animations. After the first the skeleton only
    // moves into place during the pause; what follows below belongs to the end of aniEgg.
    if (node && node->getAnimationName(0) == "aniEgg2") {
        // The sideways step depends on the bowl's width on screen: a bowl 400 wide gives 30 - 200
        // = -170, so the skeleton goes 170 to the left while it rises by 282.5.
        const float width = layoutSprite("bowl01")->getContentRectInWorld().size.width;
        node->runAction(eng::Sequence::create(
            {eng::MoveBy::create(kEggSinkSeconds, {30 - width / 2, 282.5f}),
             eng::CallFunc::create(this, ENG_CALLFUNC(P009_001::resetEggAnimZOrder))}));
        return;
    }
    if (node) {
        node->setVisible(false);
        // It lives until this call returns; the stage holds it no more.
        node->removeFromParentAndCleanup(true);
        eggSkeleton.reset(nullptr);
    }
    HXSprite* picture = stuffPicture(kEgg);
    // The number of finished ingredients serves as the z order, so a picture that comes later lies
    // above the earlier ones.
    picture->getParent()->reorderChild(picture, numStuffFinished());
    picture->setOpacity(255);
    // The dragged egg stands for its box here, so the whole egg box leaves with the eggs still in
    // it. If the egg is already gone, the null is ignored.
    moveOutItem(draggedEgg.get());
    // The wait runs on the stage and not on the skeleton, which has just been removed and could no
    // longer run it.
    runAction(eng::Sequence::create({eng::DelayTime::create(kSettleSeconds),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P009_001::onIngredientSettled))}));
}

void P009_001::resetEggAnimZOrder() {
    // Called at the end of the move, when the weakly held skeleton may already be gone; then there
    // is nothing to reorder.
    if (HXSkeletonAnimation* skeleton = eggSkeleton.get()) skeleton->getParent()->reorderChild(skeleton, kEggInBowlZOrder);
}

// ---- the flour and the milk

void P009_001::onPlayFlourAnim(eng::Node* box) {
    HXSkeletonAnimation* skeleton =
        showPourOver(box, flourSkeleton, kFlourSkeleton, HX_SKELETON_COMPLETED(P009_001::onCompleteFlourAnim));
    if (!skeleton) return;
    skeleton->playAnimation("aniIn", false, 0);
    // A delay of 0 queues each animation behind the one before, so aniIn, aniLoop and aniOut play
    // once each without a gap.
    skeleton->addAnimation("aniLoop", false, 0, 0);
    skeleton->addAnimation("aniOut", false, 0, 0);
    // The sound gets the length of the three animations less a quarter of a second: 0.5 s, 1 s and
    // 0.5 s would give 1.75 s.
    const float pour =
        durationOf(skeleton, "aniIn") + durationOf(skeleton, "aniLoop") + durationOf(skeleton, "aniOut") - 0.25f;
    Common::sound.play("Common:0031", pour, 0, false);
}

void P009_001::onCompleteFlourAnim(HXSkeletonAnimation* node, int) {
    // This is called at the end of aniIn and aniLoop too; only the end of aniOut means that the
    // pour is over.
    if (!node || node->getAnimationName(0) != "aniOut") return;
    moveOutItem(node);
    // The wait equals the flight started by moveOutItem, so the skeleton hides when it has left.
    // RemoveSelf has to come last: removing the node also stops this sequence, and a settling call
    // behind it would never run.
    node->runAction(eng::Sequence::create({eng::DelayTime::create(kSettleSeconds), eng::Hide::create(),
                                           eng::CallFunc::create(this, ENG_CALLFUNC(P009_001::onIngredientSettled)),
                                           eng::RemoveSelf::create()}));
    // Let go at once, although the skeleton still flies for half a second, so that it is not taken
    // for one ready to pour again.
    flourSkeleton.reset(nullptr);
    Common::sound.stop("Common:0031");
}

void P009_001::onPlayMilkAnim(eng::Node* box) {
    HXSkeletonAnimation* skeleton =
        showPourOver(box, milkSkeleton, kMilkSkeleton, HX_SKELETON_COMPLETED(P009_001::onCompleteMilkAnim));
    if (!skeleton) return;
    skeleton->playAnimation("aniMilkbox", false, 0);
    Common::sound.play("Common:0025");
}

void P009_001::onCompleteMilkAnim(HXSkeletonAnimation* node, int) {
    // No check of the animation's name as for the flour: the milk plays a single animation, so its
    // one completion is the end of the pour.
    if (!node) return;
    moveOutItem(node);
    node->runAction(eng::Sequence::create({eng::DelayTime::create(kSettleSeconds), eng::Hide::create(),
                                           eng::CallFunc::create(this, ENG_CALLFUNC(P009_001::onIngredientSettled)),
                                           eng::RemoveSelf::create()}));
    milkSkeleton.reset(nullptr);
    Common::sound.stop("Common:0025");
}

void P009_001::showItemInBowl(eng::Node* item) {
    // The spoon stands for its sugar pot.
    eng::Node* key = item == spoon.get() ? item->getParent() : item;
    const auto found = bowlPictureMap.find(key);
    eng::Node* picture = found != bowlPictureMap.end() ? found->second.get() : nullptr;
    auto* fading = dynamic_cast<HXSprite*>(picture);
    // An item without an entry, or whose picture has gone, shows nothing and is no error.
    if (!fading) return;
    fading->runActionFadeIn(kPictureFadeSeconds, 0, true, 0, true);
    fading->getParent()->reorderChild(fading, numStuffFinished());
}

// ---- the sugar

void P009_001::onPlaySugarAnim(eng::Node* spoonNode) {
    HXSprite* pot = layoutSprite("sugarPot");
    HXSkeletonAnimation* skeleton = sugarSkeleton.get();
    if (!skeleton) {
        skeleton = makeSkeleton(kSugarSkeleton, 1, HX_SKELETON_COMPLETED(P009_001::onCompleteSugarAnim));
        if (!skeleton) {
            // The spoon has not been hidden yet at this point, so it simply goes home empty and
            // the pot leaves as after a pour.
            onCompleteSugarAnim(nullptr, 0);
            return;
        }
        pot->addChild(skeleton, kPourZOrder);
        sugarSkeleton = skeleton;
    }
    // The skeleton and the spoon are both children of the pot, so the position can be taken over
    // without conversion.
    skeleton->setPosition(spoonNode->getPosition());
    skeleton->setVisible(true);
    spoonNode->setVisible(false);
    skeleton->playAnimation("aniSugar", false, 0);
    Common::sound.play("P009:0010");
}

void P009_001::onCompleteSugarAnim(HXSkeletonAnimation* node, int) {
    if (node) {
        node->setVisible(false);
        node->removeFromParentAndCleanup(true);
        sugarSkeleton.reset(nullptr);
    }
    // The sugar on the spoon is hidden before the spoon shows again, so it goes back empty.
    if (HXSprite* sugar = spoonSugar.get()) sugar->setVisible(false);
    HXSprite* empty = spoon.get();
    if (!empty) return;
    empty->setVisible(true);
    // The spoon must be home before moveOutItem gets it, because it is the pot that flies off and
    // the spoon rides along as its child. Half a second back and half a second of flight make 1 s
    // until the ingredient settles.
    empty->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kReturnSeconds, empty->getSavedPosition()),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_001::moveOutItem)), eng::DelayTime::create(kSettleSeconds),
         eng::CallFunc::create(this, ENG_CALLFUNC(P009_001::onIngredientSettled))}));
}

// ---- containers leave; the end of the ingredients

void P009_001::moveOutItem(eng::Node* item) {
    if (!item) return;
    eng::Node* leaving = item;
    // What was dragged is not always what leaves: the spoon leads to its pot and the egg to its
    // box. Any other node, such as a pouring flour or milk skeleton, flies itself.
    if (item == spoon.get()) leaving = item->getParent();
    else if (item == draggedEgg.get()) leaving = layoutSprite("eggBox");
    // A full window height is enough from any starting place: what stands at the very bottom edge
    // ends at the top one.
    leaving->runAction(eng::MoveBy::create(kFlyOffSeconds, {0, eng::winSize().height}));
    Common::sound.play("Common:0029", 0, 0.25f, false);
}

void P009_001::checkAddStuffFinish() {
    // The phase test lets the end of the ingredients run once only, as onStuffPhaseFinish sets
    // phase 2.
    if (numStuffFinished() == kStuffCount && phase == 1) onStuffPhaseFinish();
}

void P009_001::onStuffPhaseFinish() {
    // Stops the idle timer in update, so no tip starts while the bowl and the beater are moving.
    tipsOn = false;
    HXSprite* beater = layoutSprite("beater01");
    // The beater waits until the bowl has moved aside, then slides in, and can be touched only
    // after 1 s. Enabling comes last because onBeaterTouchAble saves the place where the beater
    // stands as its home.
    beater->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.5f), eng::MoveBy::create(0.5f, {-kBeaterShift, 0}),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P009_001::showItemShadow)),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(PBase::enableTool))}));
    const eng::Point aside(-kBowlShift, 0);
    layoutSprite("bowl01")->runAction(eng::Sequence::create(
        {eng::MoveBy::create(0.5f, aside), eng::CallFunc::create(this, ENG_CALLFUNC(P009_001::resetTipTiming))}));
    // The rim, the added ingredients and the batter pictures move by the same distance in the same
    // time as bowl01, or the bowl would come apart.
    for (eng::Node* part : {static_cast<eng::Node*>(layoutSprite("bowl02")), static_cast<eng::Node*>(layoutLayer("add")),
                            layoutNode("mixstep")}) {
        part->runAction(eng::MoveBy::create(0.5f, aside));
    }
    phase = 2;
}
