// The scone dry mix: set-up with the layout's checks, the tool tips, the
// four ingredients and the hand-over to the dough stage (see P008_001.h;
// the knife and the stirring are in P008_001Stir.cpp). The scene manager
// builds this stage for the scone activity, from a guest's wish "P008" or
// a cake rack.
#include "activities/activities2/p008/P008_001.h"

#include <algorithm>
#include <array>
#include <string>

#include "activities/activities2/p008/P008_002.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/node/NodeWorld.h"
#include "shell/common/Common.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "P008_001";
constexpr const char* kButterPieceImage = "game/03_minigame/P008/butter_a.png";
constexpr const char* kFingerImage = "game/03_minigame/01_common/finger.png";
constexpr int kFingerZOrder = 100;
constexpr int kExitCall = 1;
constexpr int kMoveInCall = 2;
constexpr float kPourDrop = 150;

// What each ingredient does: its pick-up and going-home sounds, its pour
// (none for the butter, which is cut), its picture in the bowl and the
// layout animation it leaves with.
struct DryTool {
    const char* name;
    int tag;
    P008_001::StepType step;
    const char* pickUpSound;
    const char* backSound;
    const char* sound;
    // Null for the butter, which onPlayPourSkeleton takes as having no pour. Both spoons use one
    // skeleton and differ in the animation they play from it.
    const char* json;
    const char* atlas;
    const char* animation;
    const char* picture;
    const char* moveOut;
};

// The rows are found by tag or by step, so their order is free, but there must be kIngredients of
// them: a row left out would be filled with null names, which initEvent hands to layoutSprite.
constexpr std::array<DryTool, P008_001::kIngredients> kDryTools = {{
    {"spoon001", P008_001::kPowderTag, P008_001::kPowderStep, "Common:0032", "Common:0037", "P008:0001",
     "game/skeleton/P008/powderandsoda.json", "game/skeleton/P008/powderandsoda.atlas", "aniPowder", "mix_powder",
     "powmoveout"},
    {"spoon002", P008_001::kSodaTag, P008_001::kSodaStep, "Common:0032", "Common:0037", "P008:0001",
     "game/skeleton/P008/powderandsoda.json", "game/skeleton/P008/powderandsoda.atlas", "aniSoda", "mix_soda",
     "sodamoveout"},
    {"salt", P008_001::kSaltTag, P008_001::kSaltStep, "Common:0002", "Common:0003", "P008:0002",
     "game/skeleton/P008/salt.json", "game/skeleton/P008/salt.atlas", "aniSalt", "mix_salt", "saltmoveout"},
    {"butter", P008_001::kButterTag, P008_001::kButterStep, "Common:0002", "Common:0003", "P008:0003", nullptr, nullptr,
     nullptr, nullptr, nullptr},
}};

// The order the tool tips draw from.
constexpr std::array<const char*, P008_001::kIngredients> kTipTools = {"spoon001", "spoon002", "butter", "salt"};

// Looks the node up by its node tag, which setToolEvent gave it. A null node and nodes with other
// tags, such as the knife, give null, so the handlers can test the result alone.
const DryTool* dryToolOf(const eng::Node* tool) {
    const auto found = std::find_if(kDryTools.begin(), kDryTools.end(),
                                    [tool](const DryTool& t) { return tool && tool->getTag() == t.tag; });
    return found == kDryTools.end() ? nullptr : &*found;
}

const DryTool* dryToolOfStep(P008_001::StepType step) {
    const auto found =
        std::find_if(kDryTools.begin(), kDryTools.end(), [step](const DryTool& t) { return t.step == step; });
    return found == kDryTools.end() ? nullptr : &*found;
}

bool unused(const HXSprite* tool) { return tool && tool->getUserTag() == P008_001::kUnusedTag; }

// The guest's wish "P008" and a cake rack's scones lead here.
const bool kRegistered = SceneManager::registerScene(SceneId::kScone, P008_001::scene);

}  // namespace

eng::Scene* P008_001::scene() { return sceneWithLayer<P008_001>(); }

P008_001::~P008_001() = default;

bool P008_001::init() {
    if (!PBase::init()) return false;
    initSceneWithJson(kLayout);
    // Has to come before initEvent, which uses the sprites and layers it looks up without testing
    // them for null.
    if (!checkLayout()) return false;
    initEvent();
    initCirclePoint();
    return true;
}

bool P008_001::checkLayout() const {
    if (!jsonLayer) return false;
    bool found = true;
    for (const char* name : {"spoon001", "spoon002", "salt", "butter", "mixKnife", "middle", "knifePos", "rotatetip",
                             "dough", "mix_powder", "mix_soda", "mix_salt"}) {
        // The lookup stands to the left of the && so that it is made for each name even after one
        // has failed; a single missing node is enough to make the result false.
        found = layoutSprite(name) != nullptr && found;
    }
    for (const char* name : {"check", "mixture", "mix"}) found = layoutLayer(name) != nullptr && found;
    for (int n = 1; n <= kStirStages; ++n) found = layoutSprite("mix_", n, 3) != nullptr && found;
    for (int n = 1; n <= kButterPieces; ++n) found = layoutSprite("butter", n, 3) != nullptr && found;
    return found;
}

void P008_001::initEvent() {
    for (const DryTool& tool : kDryTools) setToolEvent(layoutSprite(tool.name), tool.tag);
    // Laid out to the right of where they stand once they have come in.
    for (const char* name : {"salt", "butter"}) {
        HXSprite* tool = layoutSprite(name);
        // The saved position is the home a released tool flies to. Moving it 532 points left
        // already now means that a tool laid out at x = 900 has its home at 368, not at the place
        // it comes in from. onToolMoveIntoEnded later replaces this with the position actually
        // reached.
        tool->setSavedPosition(tool->getPosition() - eng::Point(kComeInDistance, 0));
    }
    // Not to be taken before all four ingredients are in.
    knife = layoutSprite("mixKnife");
    setUpTool(knife.get(), {.touchAble = HX_TOUCH_HANDLER(P008_001::onKnifeTouchAble),
                            .willMoveTo = HX_MOVE_CHECK(P008_001::onKnifeWillMoveTo),
                            .touchEnded = HX_MOVE_HANDLER(P008_001::onKnifeTouchEnded),
                            .movable = false});
    // This is the node tag, while the ingredients keep the same number 1010 in their user tag. The
    // two must not be mixed up: dryToolOf reads the node tag, unused() the user tag.
    knife->setTag(kKnifeOutTag);
    // The contents turn about their anchor point.
    for (const char* name : {"mixture", "mix"}) layoutLayer(name)->setIgnoreAnchorPointForPosition(false);

    finger = HXSprite::create(kFingerImage);
    // The finger is only a hint, so the stage is set up without it and the member stays null.
    // Set-up that is always needed has to go above this line.
    if (!finger) return;
    finger->setPosition(knife->getPosition());
    finger->runAction(eng::FadeOut::create(0.01f));
    finger->saveCurrentScale();
    finger->saveCurrentPosition();
    // Added beside the knife, under the same parent, because its position was copied from the
    // knife's and is only right in that space.
    knife->getParent()->addChild(finger.get(), kFingerZOrder);
}

void P008_001::setToolEvent(HXSprite* tool, int tag) {
    setUpTool(tool, {.touchAble = HX_TOUCH_HANDLER(P008_001::onToolTouchAble),
                     .willMoveTo = HX_MOVE_CHECK(P008_001::onToolWillMoveTo),
                     .touchEnded = HX_MOVE_HANDLER(P008_001::onToolTouchEnded)});
    tool->setTag(tag);
    tool->setUserTag(kUnusedTag);
}

void P008_001::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    knife->moveAble = false;
    visitedPoints.clear();
    for (const char* animation : {"powmovein", "sodamovein", "buttermovein", "saltmovein"})
        jsonLayer->playAnimation(animation, false);
    beginToolTipsScheduce();
    callAfter(kMoveInSeconds, ENG_CALLFUNC(P008_001::onToolMoveIntoEnded), kMoveInCall);
}

void P008_001::onToolMoveIntoEnded() {
    // By now the move-in animations have had their 0.4 s, so the current positions are the homes
    // to return to.
    for (const char* name : {"butter", "salt"}) layoutSprite(name)->saveCurrentPosition();
    Common::sound.play("P008:0017");
}

void P008_001::gotoNextGameScene() { showNextStage(P008_002::scene(), kNextStageFade); }

bool P008_001::isOverBowl(const eng::Node* node) const {
    const HXLayer* check = layoutLayer("check");
    const eng::Size size = check->getContentSize();
    // The position goes through world space because the tool and the drop area may have different
    // parents. What is tested is the node's position, not the outline of its picture, so a tool
    // whose edge overlaps the bowl does not count yet.
    return eng::Rect(0, 0, size.width, size.height).containsPoint(check->convertToNodeSpace(eng::worldPositionOf(node)));
}

// ---- tool tips

void P008_001::beginToolTipsScheduce() { schedule(ENG_SCHEDULE(P008_001::onPlayToolTipsTimer), kTipSeconds); }

void P008_001::onPlayToolTipsTimer(float) {
    if (toolBusy || ingredientsDone >= kIngredients) return;
    // Guards the draw below, which repeats until it hits an unused tool and would never end if
    // there were none.
    if (std::none_of(kTipTools.begin(), kTipTools.end(), [this](const char* name) { return unused(layoutSprite(name)); }))
        return;
    // Starting from null makes the loop draw at least once, as unused() is false for null. Used
    // tools are simply drawn again: with only the salt left, one name in four is a hit.
    HXSprite* tool = nullptr;
    while (!unused(tool)) tool = layoutSprite(kTipTools[static_cast<size_t>(HXUtils::randomInt(kIngredients))]);
    pulseTool(tool, {1.3f, 1, 1.2f, 1, 1.1f, 1}, 0.25f);
}

// ---- the ingredients

void P008_001::onToolTouchAble(eng::Node* node, eng::Touch*) {
    auto* tool = dynamic_cast<HXSprite*>(node);
    const DryTool* dry = dryToolOf(node);
    if (toolBusy || !tool || !dry) return;
    // A tip may be pulsing the tool, or it may still be flying home. Stopping a pulse halfway
    // would leave it enlarged, at up to 1.3 times its size, so its saved scale is put back at
    // once.
    tool->stopAllActions();
    tool->restoreSavedScale(0);
    // Keeps a tip from pulsing the tool while it is held. The timer starts again in
    // onToolTouchEnded when the tool is let go, or in exitLastStep once it has gone in.
    unschedule(ENG_SCHEDULE(P008_001::onPlayToolTipsTimer));
    eng::Node* holder = tool->getParent();
    // The holder is raised among its own siblings, so that the tool is drawn above the rest of the
    // layout while it is dragged.
    if (holder->getParent()) holder->getParent()->reorderChild(holder, kHeldZOrder);
    setToolShadowVisible(tool, false, 0);
    Common::sound.play(dry->pickUpSound);
}

bool P008_001::onToolWillMoveTo(eng::Node* node, HXMoveEvent*) {
    auto* tool = dynamic_cast<HXSprite*>(node);
    if (toolBusy || !tool) return false;
    // The first drag step that finds the tool over the bowl starts the pour. It sets toolBusy, so
    // the steps after it are refused above and cannot start a second one.
    if (isOverBowl(tool)) {
        setToolShadowVisible(tool, false, 0);
        tool->moveAble = false;
        toolBusy = true;
        onPlayMakeAni(tool);
    }
    return true;
}

void P008_001::onToolTouchEnded(eng::Node* node, HXMoveEvent*) {
    auto* tool = dynamic_cast<HXSprite*>(node);
    const DryTool* dry = dryToolOf(node);
    // A tool that has started to pour has moveAble off; sending it home here would work against
    // the movement over the bowl, and onPlaySkeletonEnded takes it home later.
    if (!tool || !dry || !tool->moveAble) return;
    tool->restoreSavedPosition(kToolBackSeconds);
    setToolShadowVisible(tool, true, kToolBackSeconds);
    beginToolTipsScheduce();
    Common::sound.play(dry->backSound, 0, kToolBackSeconds, false);
}

void P008_001::onPlayMakeAni(HXSprite* tool) {
    // Remembered because the skeleton's completion callback passes the skeleton and not the tool
    // it stood for.
    m_busyTool = tool;
    if (tool->getTag() == kButterTag) {
        playButterStepAni(tool);
        return;
    }
    const HXSprite* middle = layoutSprite("middle");
    // The pour point lies 150 points below the middle marker in the marker's own space. It is
    // turned into world space here and into the space of the tool's parent below, since MoveTo
    // works in the latter.
    const eng::Point over = middle->getParent()->convertToWorldSpace(middle->getPosition() - eng::Point(0, kPourDrop));
    tool->runAction(
        eng::Sequence::create({eng::MoveTo::create(kPourMoveSeconds, tool->getParent()->convertToNodeSpace(over)),
                               eng::CallFuncN::create(this, ENG_CALLFUNC_N(P008_001::onPlayPourSkeleton))}));
}

void P008_001::onPlayPourSkeleton(eng::Node* node) {
    const DryTool* dry = dryToolOf(node);
    if (!dry || !dry->json) return;
    Common::sound.play(dry->sound);
    // Both outcomes have to lead to onPlaySkeletonEnded, because that is where toolBusy is
    // cleared; without it no other ingredient could be picked up.
    if (!playToolSkeletonAni(node, dry->json, dry->atlas, dry->animation, node->getPosition(),
                             HX_SKELETON_COMPLETED(P008_001::onPlayPourSkeletonEnded))) {
        // The pour cannot be shown; the ingredient goes in all the same.
        eng::logPrint(eng::LogPriority::Error, kTag, "no skeleton %s: %s goes in without it", dry->json, dry->name);
        onPlaySkeletonEnded(node);
    }
}

void P008_001::onPlayPourSkeletonEnded(HXSkeletonAnimation* skeleton, int) {
    if (!skeleton) return;
    // Removed inside its own callback: the engine keeps it until the callback returns.
    skeleton->setVisible(false);
    skeleton->removeFromParentAndCleanup(true);
    if (HXSprite* tool = m_busyTool.get()) onPlaySkeletonEnded(tool);
}

void P008_001::playButterStepAni(HXSprite* butter) {
    // The wait runs beside the cutting and has to outlast it. The block takes 0.5 s to reach the
    // middle, 2 s to shrink and 0.3 s to fade, 2.8 s in all, and the last piece lands after about
    // 2.4 s. At 3.5 s the block can be shown again and sent home.
    butter->runAction(eng::Sequence::create({eng::CallFuncN::create(this, ENG_CALLFUNC_N(P008_001::onPlayButterSkeleton)),
                                             eng::DelayTime::create(kButterSeconds),
                                             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P008_001::onPlaySkeletonEnded))}));
}

void P008_001::onPlayButterSkeleton(eng::Node* butter) {
    butter->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kPourMoveSeconds, butter->getParent()->convertToNodeSpace(eng::worldPositionOf(layoutSprite("middle")))),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P008_001::onButtleMoveMiddleEnded))}));
}

void P008_001::onButtleMoveMiddleEnded(eng::Node* butter) {
    Common::sound.play("P008:0003");
    const eng::Point at = butter->getPosition();
    // The steps go to fixed points and end where they began, so repeating them does not shift the
    // block. One round takes 0.2 s and seven take 1.4 s, which fits into the 2 s of shrinking.
    auto shake = eng::Sequence::create({eng::MoveTo::create(0.05f, {at.x - 10, at.y}), eng::MoveTo::create(0.05f, at),
                                        eng::MoveTo::create(0.05f, {at.x + 10, at.y}), eng::MoveTo::create(0.05f, at)});
    butter->runAction(eng::Sequence::create({eng::Spawn::create({eng::ScaleTo::create(2, 0.3f), eng::Repeat::create(shake, 7)}),
                                             eng::FadeOut::create(0.3f), eng::Hide::create()}));
    // The pieces fly from the block into their places in the bowl.
    const eng::Point from = eng::worldPositionOf(butter);
    // The layout's sixteen butter sprites serve as patterns: each new piece takes its position,
    // rotation, scale and z-order from one of them. The pieces set off 0.1 s apart, the first
    // after 0.1 s and the last after 1.6 s.
    for (int i = 1; i <= kButterPieces; ++i) {
        HXSprite* place = layoutSprite("butter", i, 3);
        HXSprite* piece = HXSprite::create(kButterPieceImage);
        // Stops the pieces but not the step: the wait started in playButterStepAni goes on and
        // still counts the butter as in.
        if (!piece) return;
        piece->setScale(0.1f);
        piece->setPosition(place->getParent()->convertToNodeSpace(from));
        place->getParent()->addChild(piece, place->getZOrder());
        piece->runAction(eng::Sequence::create(
            {eng::DelayTime::create(static_cast<float>(i) * 0.1f),
             eng::Spawn::create({eng::MoveTo::create(0.3f, place->getPosition()),
                                 eng::RotateTo::create(0.3f, place->getRotation()),
                                 eng::ScaleTo::create(0.3f, place->getScaleX(), place->getScaleY())})}));
    }
}

// The common end of the four ingredients, reached from the pour's callback, from a pour that could
// not be shown, or from the butter's wait. It has to run once for each ingredient, since it raises
// the count that opens the knife step.
void P008_001::onPlaySkeletonEnded(eng::Node* node) {
    auto* tool = dynamic_cast<HXSprite*>(node);
    const DryTool* dry = dryToolOf(node);
    if (!tool || !dry) return;
    // The butter stays transparent after its fade-out.
    tool->setVisible(true);
    tool->runAction(eng::MoveTo::create(kToolHomeSeconds, tool->getSavedPosition()));
    // Takes the tool out of the tips, which choose by this user tag.
    tool->setUserTag(kUsedTag);
    toolBusy = false;
    m_busyTool.reset(nullptr);
    ++ingredientsDone;
    stepType = dry->step;
    // The salt's picture appears at once and the two powders fade in. The butter has no picture,
    // as its pieces are already in the bowl.
    if (dry->tag == kSaltTag) {
        layoutSprite(dry->picture)->setVisible(true);
        setToolShadowVisible(tool, true, 0.5f);
    } else if (dry->picture) {
        layoutSprite(dry->picture)->runActionFadeIn(0.5f, 0, true, 0, true);
    }
    // The 0.7 s leave the tool time to finish its 0.5 s way home before its leaving animation
    // starts.
    callAfter(kExitDelay, ENG_CALLFUNC(P008_001::exitLastStep), kExitCall);
}

void P008_001::exitLastStep() {
    // stepType still names the ingredient that has just gone in, so it must be read before
    // kKnifeStep replaces it below. The butter has no leaving animation.
    const DryTool* last = dryToolOfStep(stepType);
    if (last && last->moveOut) jsonLayer->playAnimation(last->moveOut, false);
    if (ingredientsDone < kIngredients) {
        beginToolTipsScheduce();
        return;
    }
    stepType = kKnifeStep;
    intoStirKnifeModel();
}
