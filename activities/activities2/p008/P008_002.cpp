// The scone dough stage: set-up with the layout's checks, the tips, the
// three ingredients and the hand-over to the oven (see P008_002.h; the
// kneading, cutting and tray are in P008_002Dough.cpp).
#include "activities/activities2/p008/P008_002.h"

#include <algorithm>
#include <array>
#include <string>

#include "activities/activities2/p008/P008_003.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Sets up the dough stage and runs its first step, the pouring of three ingredients. init loads
// the layout, checks that the needed nodes exist and only then wires the drag handlers. A tool
// dragged over the check area sets toolBusy, glides to its pouring place and plays a skeleton; the
// end of that skeleton counts the ingredient and frees toolBusy. When the count reaches three, the
// tools leave and the bowl comes forward for intoMakeDough. The cutters share the skeleton
// callback, and cutters and scones share the callback that ends a move home.
constexpr const char* kTag = "P008_002";

// What each ingredient does: where it pours, its sound and skeleton
// animation, and its picture in the bowl (faded in with the pour; the
// egg's shown when it is done).
struct Ingredient {
    const char* name;
    // The key by which ingredientOf finds the row again from a node, so the tags must differ.
    int tag;
    const char* pourAt;
    const char* sound;
    const char* json;
    const char* atlas;
    const char* animation;
    float skeletonScale;
    const char* picture;
    float pictureDelay;
    // Zero means the picture is not faded in with the pour; onIngredientIn shows it afterwards
    // instead.
    float pictureFade;
};

// The row count is also the total that onCheckCompletedOneStep waits for. The names in checkLayout
// and kTipTools are separate lists and have to be kept in step with this table.
constexpr std::array<Ingredient, P008_002::kIngredients> kIngredientTable = {{
    {"milk", P008_002::kMilkTag, "pos_milk", "P008:0006", "game/skeleton/P002/milk.json",
     "game/skeleton/P002/milk.atlas", "aniMilk4", 0.8f, "mix_milk", 0.1f, 1.8f},
    {"cream", P008_002::kCreamTag, "pos_cream", "P008:0007", "game/skeleton/P008/cream.json",
     "game/skeleton/P008/cream.atlas", "aniOpen", 1, "mix_cream", 0, 1.3f},
    {"egg", P008_002::kEggTag, "pos_egg", "Common:0030", "game/skeleton/P009/egg/egg.json",
     "game/skeleton/P009/egg/egg.atlas", "aniEgg2", 1, "mix_egg", 0, 0},
}};

// The order the tool tips draw from.
constexpr std::array<const char*, 3> kTipTools = {"egg", "milk", "cream"};

// Gives null for a null tool or a tag without a row, which the pouring steps use as their guard.
const Ingredient* ingredientOf(const eng::Node* tool) {
    const auto found = std::find_if(kIngredientTable.begin(), kIngredientTable.end(),
                                    [tool](const Ingredient& i) { return tool && tool->getTag() == i.tag; });
    return found == kIngredientTable.end() ? nullptr : &*found;
}

// Null counts as not unused, which lets the random draws start from a null pointer.
bool unused(const HXSprite* sprite) { return sprite && sprite->getUserTag() == P008_002::kUnusedTag; }

}  // namespace

eng::Scene* P008_002::scene() { return sceneWithLayer<P008_002>(); }

bool P008_002::init() {
    if (!PBase::init()) return false;
    initSceneWithJson(kLayout);
    // initEvent uses the sprites without testing them, so a layout with a gap has to be turned
    // down before it runs.
    if (!checkLayout()) return false;
    initEvent();
    return true;
}

bool P008_002::checkLayout() const {
    if (!jsonLayer) return false;
    bool found = true;
    for (const char* name : {"milk", "cream", "egg", "pos_milk", "pos_cream", "pos_egg", "bowl", "bowl_2", "dough",
                             "mix_milk", "mix_cream", "mix_egg", "1", "2", "3", "4", "5", "6", "bakeware_0"}) {
        // The lookup stands before `&& found`, so the remaining names are still looked up after
        // one is missing.
        found = layoutSprite(name) != nullptr && found;
    }
    for (const char* name : {"check", "mixture"}) found = layoutLayer(name) != nullptr && found;
    for (int n = 1; n <= kCuts; ++n) {
        // For n = 1 these are "die001", "001_a" and "001_c": the cutter, its dashed place and the
        // spot where a cutter stands to cut.
        found = layoutSprite("die", n, 3) != nullptr && found;
        found = place(n) != nullptr && found;
        found = layoutSprite(HXUtils::stringAddInt("", n, 3) + "_c") != nullptr && found;
    }
    for (int n = 1; n <= kScones; ++n) {
        found = layoutSprite("dieDone_", n, 3) != nullptr && found;
        found = layoutSprite("sconePut_", n, 3) != nullptr && found;
    }
    return found;
}

HXSprite* P008_002::place(int number) const { return layoutSprite(HXUtils::stringAddInt("", number, 3) + "_a"); }

void P008_002::initEvent() {
    for (const Ingredient& ingredient : kIngredientTable) setToolEvent(layoutSprite(ingredient.name), ingredient.tag);
    HXSprite* bowl = layoutSprite("bowl");
    // The resting place and scale are the base for later steps: onCheckCompletedOneStep enlarges
    // the bowl from them and intoMakeMode goes back to the saved scale.
    bowl->saveCurrentPosition();
    bowl->saveCurrentScale();
    for (int n = 1; n <= kCuts; ++n) {
        setMoldEvent(layoutSprite("die", n, 3), n);
        HXSprite* dashed = place(n);
        dashed->setTag(n);
        dashed->setUserTag(kUnusedTag);
    }
    for (int n = 1; n <= kScones; ++n) setSconeEvent(layoutSprite("dieDone_", n, 3));
}

// There is no `moving` handler: arrival over the bowl is noticed in the willMoveTo check. The tag
// picks the table row, while the user tag says whether the tool is still to be used.
void P008_002::setToolEvent(HXSprite* tool, int tag) {
    setUpTool(tool, {.touchAble = HX_TOUCH_HANDLER(P008_002::onToolTouchAble),
                     .willMoveTo = HX_MOVE_CHECK(P008_002::onToolWillMoveTo),
                     .touchEnded = HX_MOVE_HANDLER(P008_002::onToolTouchEnded)});
    tool->setTag(tag);
    tool->setUserTag(kUnusedTag);
}

void P008_002::setMoldEvent(HXSprite* cutter, int tag) {
    setUpTool(cutter, {.touchAble = HX_TOUCH_HANDLER(P008_002::onMoldTouchAble),
                       .willMoveTo = HX_MOVE_CHECK(P008_002::onModelWillMoveTo),
                       .moving = HX_MOVE_HANDLER(P008_002::onMoldMoving),
                       .touchEnded = HX_MOVE_HANDLER(P008_002::onMoldTouchEnded)});
    cutter->setTag(tag);
    cutter->setUserTag(kUnusedTag);
}

void P008_002::setSconeEvent(HXSprite* scone) {
    setUpTool(scone, {.touchAble = HX_TOUCH_HANDLER(P008_002::onSconeTouchAble),
                      .moving = HX_MOVE_HANDLER(P008_002::onSconeMoving),
                      .touchEnded = HX_MOVE_HANDLER(P008_002::onSconeTouchEnded)});
    // The scones share one tag because nothing depends on which is which; the tray place comes
    // from sconesPlaced.
    scone->setTag(1);
    scone->setUserTag(kUnusedTag);
}

void P008_002::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::sound.play("Common:0011");
    jsonLayer->playAnimation("movein", false);
    beginToolTipsScheduce();
}

void P008_002::gotoNextGameScene() { showNextStage(P008_003::scene(), kNextStageFade); }

// Tests a single point, the node's position, not an overlap of the two pictures. Working in the
// area's own space takes its scale and rotation into account: in a 200 by 100 area, local (150,
// 40) is inside and (150, 120) is not.
bool P008_002::isOver(const eng::Node* node, const eng::Node* area) const {
    const eng::Size size = area->getContentSize();
    return eng::Rect(0, 0, size.width, size.height).containsPoint(area->convertToNodeSpace(eng::worldPositionOf(node)));
}

// Move actions work in the parent's space, so the node needs a parent, and the result no longer
// holds once it is given another one.
eng::Point P008_002::positionOf(const eng::Node* target, const eng::Node* node) {
    return node->getParent()->convertToNodeSpace(eng::worldPositionOf(target));
}

// ---- tips

void P008_002::beginToolTipsScheduce() { schedule(ENG_SCHEDULE(P008_002::onPlayToolTipsTimer), kTipSeconds); }

void P008_002::onPlayToolTipsTimer(float) {
    if (toolBusy || ingredientsDone >= kIngredients) return;
    // The egg keeps its unused tag after it is in: the draw always ends.
    if (std::none_of(kTipTools.begin(), kTipTools.end(), [this](const char* name) { return unused(layoutSprite(name)); }))
        return;
    HXSprite* tool = nullptr;
    while (!unused(tool)) tool = layoutSprite(kTipTools[static_cast<size_t>(HXUtils::randomInt(static_cast<int>(kTipTools.size())))]);
    setSpriteTipAni(tool);
}

void P008_002::setSpriteTipAni(eng::Node* node) { pulseTool(node, {1.3f, 1, 1.2f, 1, 1.1f, 1}, 0.25f); }

void P008_002::beginSconeScheduce() {
    // Nothing is left to hint at once the tray is full, so the timer is not started.
    if (sconesPlaced < kScones) schedule(ENG_SCHEDULE(P008_002::onBeginSconeTimer), kTipSeconds);
}

void P008_002::onBeginSconeTimer(float) {
    if (toolBusy || sconesPlaced >= kScones) return;
    std::array<HXSprite*, kScones> scones{};
    for (int n = 1; n <= kScones; ++n) scones[static_cast<size_t>(n - 1)] = layoutSprite("dieDone_", n, 3);
    // onFinishGame sets sconesPlaced back to 0, so the count alone cannot rule out a tray that is
    // already full. With all three scones used the draw below would not end.
    if (std::none_of(scones.begin(), scones.end(), unused)) return;
    HXSprite* scone = nullptr;
    while (!unused(scone)) scone = scones[static_cast<size_t>(HXUtils::randomInt(kScones))];
    setSpriteTipAni(scone);
}

// ---- the ingredients

void P008_002::onToolTouchAble(eng::Node* node, eng::Touch*) {
    auto* tool = dynamic_cast<HXSprite*>(node);
    if (toolBusy || !tool) return;
    Common::sound.play("Common:0002");
    tool->getParent()->reorderChild(tool, kHeldZOrder);
    // A tip may be in mid-pulse; stopping it alone would leave the tool at whatever scale it had
    // reached, hence the instant return to the saved scale.
    tool->stopAllActions();
    tool->restoreSavedScale(0);
    // No tips while a tool is held. They start again when it is let go outside the bowl.
    unschedule(ENG_SCHEDULE(P008_002::onPlayToolTipsTimer));
    setToolShadowVisible(tool, false, 0);
}

bool P008_002::onToolWillMoveTo(eng::Node* node, HXMoveEvent*) {
    auto* tool = dynamic_cast<HXSprite*>(node);
    if (toolBusy || !tool) return false;
    if (isOver(tool, layoutLayer("check"))) {
        setToolShadowVisible(tool, false, 0);
        tool->moveAble = false;
        // Set before the glide starts, so further moves of the same drag are refused at the top
        // and cannot start a second pour, and onToolTouchEnded does not send the tool home.
        toolBusy = true;
        playAni(tool);
    }
    return true;
}

void P008_002::onToolTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* tool = dynamic_cast<HXSprite*>(node);
    // A tool that is pouring or already on its way home is left alone.
    if (toolBusy || !tool || !tool->moveAble) return;
    Common::sound.play("Common:0003");
    // Not to be grabbed while it goes home.
    tool->moveAble = false;
    tool->restoreSavedRotate(kMoveBackSeconds);
    beginToolTipsScheduce();
    setToolShadowVisible(tool, true, kMoveBackSeconds);
    tool->runAction(eng::Sequence::create({eng::MoveTo::create(kMoveBackSeconds, tool->getSavedPosition()),
                                           eng::CallFuncN::create(this, ENG_CALLFUNC_N(P008_002::onToolMoveBackEnded))}));
}

// Ends the way home for tools, cutters and scones alike. The z-order is restored only now, so the
// node stays in front of the others while it travels.
void P008_002::onToolMoveBackEnded(eng::Node* node) {
    auto* tool = dynamic_cast<HXSprite*>(node);
    if (!tool) return;
    tool->moveAble = true;
    tool->restoreSavedZOrder();
}

void P008_002::playAni(HXSprite* tool) {
    const Ingredient* ingredient = ingredientOf(tool);
    if (!ingredient) return;
    // The skeleton's completion callback receives the skeleton and not the tool, so the tool is
    // remembered here for it.
    m_busyTool = tool;
    tool->runAction(
        eng::Sequence::create({eng::MoveTo::create(kPourMoveSeconds, positionOf(layoutSprite(ingredient->pourAt), tool)),
                               eng::CallFuncN::create(this, ENG_CALLFUNC_N(P008_002::onPlayToolSkeleton))}));
}

void P008_002::onPlayToolSkeleton(eng::Node* node) {
    auto* tool = dynamic_cast<HXSprite*>(node);
    const Ingredient* ingredient = ingredientOf(tool);
    if (!ingredient) return;
    Common::sound.play(ingredient->sound);
    HXSkeletonAnimation* skeleton =
        playToolSkeletonAni(tool, ingredient->json, ingredient->atlas, ingredient->animation, tool->getPosition(),
                            HX_SKELETON_COMPLETED(P008_002::onPlaySkeletonEnded));
    // Comes before the skeleton is tested, so the milk's or cream's picture appears even if the
    // pour cannot be shown.
    if (ingredient->pictureFade > 0) {
        layoutSprite(ingredient->picture)->runActionFadeIn(ingredient->pictureFade, ingredient->pictureDelay, true, 0, true);
    }
    if (!skeleton) {
        // The pour cannot be shown; the ingredient goes in all the same.
        eng::logPrint(eng::LogPriority::Error, kTag, "no skeleton %s: the %s goes in without it", ingredient->json,
                      ingredient->name);
        onIngredientIn(tool);
        return;
    }
    skeleton->setScale(ingredient->skeletonScale);
}

// Shared by the pours and the cut circle, and told apart by animation name. The egg passes through
// twice: "aniEgg2" ends, the shell is lifted for 0.5 s, onPlayEgg2Ani starts the second animation,
// and its end falls through to the removal at the bottom.
void P008_002::onPlaySkeletonEnded(HXSkeletonAnimation* skeleton, int track) {
    if (!skeleton) return;
    const std::string animation = skeleton->getAnimationName(track);
    if (animation == "aniEgg2") {
        skeleton->runAction(
            eng::Sequence::create({eng::MoveBy::create(0.5f, kEggLift),
                                   eng::CallFuncN::create(this, ENG_CALLFUNC_N(P008_002::onPlayEgg2Ani))}));
        return;
    }
    if (animation == "aniCircle") {
        // The cut circle stays in the bowl; its cutter flies off.
        HXSprite* cutter = m_cutter.get();
        if (!cutter) return;
        // onPlayCricleSkeleton saved this position at the cut, in the bowl's space, so the cutter
        // reappears 150 above its cut and flies right from there.
        cutter->setPosition(cutter->getSavedPosition() + eng::Point(0, 150));
        cutter->getParent()->reorderChild(cutter, kHeldZOrder);
        cutter->setVisible(true);
        // The callback comes before the removal, so cutsDone is judged and toolBusy freed only
        // after the flight of 0.7 s.
        cutter->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kCutterFlySeconds, {1800, cutter->getPositionY()}),
             eng::CallFunc::create(this, ENG_CALLFUNC(P008_002::onMoldSpriteMoveEnded)), eng::RemoveSelf::create()}));
        return;
    }
    HXSprite* tool = m_busyTool.get();
    // Removed inside its own callback: the engine keeps it until the callback returns.
    skeleton->setVisible(false);
    skeleton->removeFromParentAndCleanup(true);
    if (tool) onIngredientIn(tool);
}

void P008_002::onIngredientIn(HXSprite* tool) {
    // Must run first: it makes the tool visible again, which the lines below take back for the
    // egg.
    onEndPlaySkeletonAni(tool);
    // The egg is not sent home: its shell is gone, its picture in the bowl.
    if (tool->getTag() != kEggTag) return;
    tool->setVisible(false);
    layoutSprite("mix_egg")->setVisible(true);
}

void P008_002::onPlayEgg2Ani(eng::Node* node) {
    // Played once, not looped, so that its end brings control back to onPlaySkeletonEnded.
    if (auto* skeleton = dynamic_cast<HXSkeletonAnimation*>(node)) skeleton->playAnimation("aniEggduan2", false, 0);
}

void P008_002::onEndPlaySkeletonAni(HXSprite* tool) {
    tool->setVisible(true);
    // Freed before the tool is home, so the next ingredient can be picked up at once. This tool's
    // moveAble stays false, which keeps it from being poured again.
    toolBusy = false;
    ++ingredientsDone;
    m_busyTool.reset(nullptr);
    if (tool->getTag() != kEggTag) {
        tool->runAction(eng::Spawn::create({eng::MoveTo::create(kMoveBackSeconds, tool->getSavedPosition()),
                                            eng::RotateTo::create(kMoveBackSeconds, tool->getSavedRotate())}));
        tool->setUserTag(kUsedTag);
        setToolShadowVisible(tool, true, kMoveBackSeconds);
    }
    // Runs on the layer and not on the tool. The wait of 0.3 s is shorter than the 0.5 s a
    // following tool needs just to reach its pouring place, so each check is done before the count
    // rises again and only the last sees three.
    runAction(eng::Sequence::create({eng::DelayTime::create(kMoveBackSeconds),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(P008_002::onCheckCompletedOneStep))}));
}

void P008_002::onCheckCompletedOneStep() {
    if (ingredientsDone < kIngredients) return;
    Common::sound.play("Common:0011");
    jsonLayer->playAnimation("moveout", false);
    HXSprite* bowl = layoutSprite("bowl");
    const eng::Point saved = bowl->getSavedPosition();
    // A bowl saved at (500, 300) with scale 1 goes to (500, 270) and scale 1.5; kneading starts
    // once both have ended.
    bowl->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kBowlForwardSeconds, {saved.x, saved.y - 30}),
                             eng::ScaleTo::create(kBowlForwardSeconds, bowl->getSavedScaleX() * 1.5f,
                                                  bowl->getSavedScaleY() * 1.5f)}),
         eng::CallFunc::create(this, ENG_CALLFUNC(P008_002::intoMakeDough))}));
}
