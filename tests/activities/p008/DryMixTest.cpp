// The scone dry mix on its own entry: the four tools in any order, one at
// a time, the drop area tested by a tool's position, the tips (never a
// used tool, one schedule however often re-armed), the knife inert before
// all four and into the bowl, the stirring track with its crediting (the
// step across the 0-degree line pinned as the stage does it), the
// pictures cross-fading, five stages and the hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "tests/activities/p008/SconePlay.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXMoveEvent.h"

namespace activitytest {
namespace {

class DryMixTest : public SconePlay {
protected:
    static constexpr const char* kTools[] = {"spoon001", "spoon002", "salt", "butter"};

    static int skeletonsIn(const eng::Node* parent) {
        return static_cast<int>(std::count_if(parent->getChildren().begin(), parent->getChildren().end(),
                                              [](eng::Node* child) { return dynamic_cast<HXSkeletonAnimation*>(child); }));
    }
    static bool pulsing(const eng::Node* node) { return node->getActionByTag(PBase::kPulseActionTag) != nullptr; }
    // The tools that pulse now.
    static std::vector<std::string> pulsingTools(const P008_001* mix) {
        std::vector<std::string> names;
        for (const char* name : kTools) {
            if (pulsing(sprite(mix, name))) names.emplace_back(name);
        }
        return names;
    }
    // The track point at the polar angle (whole multiples of 5 degrees).
    static eng::Point trackPoint(const P008_001* mix, float degrees) {
        for (const eng::Point& point : mix->getCirclePoints()) {
            if (std::fabs(mix->angleOf(point) - degrees) < 0.01f) return point;
        }
        ADD_FAILURE() << "no track point at " << degrees;
        return {};
    }
    // The knife in the bowl, on the track point at `degrees`, no point credited yet.
    static P008_001* knifeInBowlAt(float degrees) {
        P008_001* mix = enterDryMix();
        addAllIngredients(mix);
        placeKnife(mix);
        HXSprite* knife = mix->getKnife();
        knife->setPosition(knife->getParent()->convertToNodeSpace(trackPoint(mix, degrees)));
        return mix;
    }
};

TEST_F(DryMixTest, TheFourToolsGoInInAnyOrderEachWithItsPictureInTheBowlAndThenTheKnifeIsFree) {
    const std::vector<std::vector<const char*>> orders = {
        {"spoon001", "spoon002", "salt", "butter"}, {"butter", "salt", "spoon002", "spoon001"},
        {"salt", "spoon001", "butter", "spoon002"}};
    const auto pictureOf = [](const std::string& tool) -> std::string {
        return tool == "spoon001" ? "mix_powder" : tool == "spoon002" ? "mix_soda" : tool == "salt" ? "mix_salt" : "";
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(std::string("first ") + order.front());
        P008_001* mix = enterDryMix();
        ASSERT_NE(mix, nullptr);
        EXPECT_FALSE(mix->getKnife()->moveAble);
        for (size_t i = 0; i < order.size(); ++i) {
            const std::string tool = order[i];
            SCOPED_TRACE(tool);
            addIngredient(mix, tool.c_str());
            EXPECT_EQ(mix->getIngredientsDone(), static_cast<int>(i + 1));
            EXPECT_EQ(sprite(mix, tool)->getUserTag(), P008_001::kUsedTag);
            EXPECT_FALSE(mix->isToolBusy());
            if (!pictureOf(tool).empty()) {
                HXSprite* picture = sprite(mix, pictureOf(tool));
                EXPECT_TRUE(picture->isVisible());
                EXPECT_EQ(picture->getOpacity(), 255);
            }
            // The pour's skeleton is gone: removed inside its own completion.
            EXPECT_EQ(skeletonsIn(mix->getJsonLayer()), 0);
        }
        EXPECT_EQ(mix->getStepType(), P008_001::kKnifeStep);
        EXPECT_TRUE(mix->getKnife()->moveAble);
        EXPECT_TRUE(mix->getFinger()->isVisible()) << "the finger shows the knife the way";
        EXPECT_GT(mix->getFinger()->numberOfRunningActions(), 0u);
    }
}

TEST_F(DryMixTest, TheButterIsCutIntoSixteenPiecesThatLandOnTheirPlacesInTheMixture) {
    P008_001* mix = enterDryMix();
    HXLayer* mixture = layer(mix, "mixture");
    const size_t before = mixture->getChildrenCount();
    dropIntoBowl(mix, "butter");
    stepTime(kButterStepSeconds);
    ASSERT_EQ(mixture->getChildrenCount(), before + P008_001::kButterPieces);
    std::vector<eng::Point> pieces;
    for (eng::Node* child : mixture->getChildren()) {
        auto* piece = dynamic_cast<HXSprite*>(child);
        if (piece && piece->getSpriteFileName() == "game/03_minigame/P008/butter_a.png") pieces.push_back(child->getPosition());
    }
    ASSERT_EQ(pieces.size(), static_cast<size_t>(P008_001::kButterPieces));
    for (int i = 1; i <= P008_001::kButterPieces; ++i) {
        EXPECT_TRUE(samePoint(pieces[static_cast<size_t>(i - 1)], sprite(mix, HXUtils::stringAddInt("butter", i, 3))->getPosition()))
            << "piece " << i;
    }
    HXSprite* butter = sprite(mix, "butter");
    EXPECT_TRUE(butter->isVisible());
    EXPECT_EQ(butter->getOpacity(), 0) << "the block stays transparent";
    EXPECT_EQ(keys->timesPlayed("P008:0003"), 1);
}

TEST_F(DryMixTest, WhileOneIngredientGoesInTheOthersAreNotPickedUpButLettingGoStillSendsThemHome) {
    P008_001* mix = enterDryMix();
    dropIntoBowl(mix, "spoon001");
    stepFrames(2);
    ASSERT_TRUE(mix->isToolBusy());
    HXSprite* soda = sprite(mix, "spoon002");
    const eng::Point home = soda->getPosition();
    const int pickUps = keys->timesPlayed("Common:0032");
    drag(eng::worldPositionOf(soda), at(mix, "middle"), 6, false);
    EXPECT_TRUE(samePoint(soda->getPosition(), home)) << "not dragged";
    EXPECT_EQ(keys->timesPlayed("Common:0032"), pickUps) << "no pick-up sound";
    const int backs = keys->timesPlayed("Common:0037");
    touchEnd(kDrag, at(mix, "middle"));
    stepTime(P008_001::kToolBackSeconds + 0.05);
    EXPECT_EQ(keys->timesPlayed("Common:0037"), backs + 1) << "the going-home sound";
    EXPECT_EQ(soda->getUserTag(), P008_001::kUnusedTag);
    stepTime(kPourSeconds);
    EXPECT_EQ(mix->getIngredientsDone(), 1);
    // Free again: the soda goes in.
    addIngredient(mix, "spoon002");
    EXPECT_EQ(mix->getIngredientsDone(), 2);
}

TEST_F(DryMixTest, AToolCountsAsInTheBowlWhenItsPositionEntersTheDropAreaNotItsOutline) {
    P008_001* mix = enterDryMix();
    HXLayer* check = layer(mix, "check");
    const eng::Rect area = check->getContentRectInWorld();
    HXSprite* spoon = sprite(mix, "spoon001");
    const eng::Point home = spoon->getPosition();
    // Its outline over the area, its position just outside: let go, it slides home.
    drag(at(mix, "spoon001"), {area.getMaxX() + 5, area.getMidY()});
    EXPECT_FALSE(mix->isToolBusy());
    stepTime(P008_001::kToolBackSeconds + 0.05);
    EXPECT_TRUE(samePoint(spoon->getPosition(), home)) << "home in 0.3 s";
    EXPECT_TRUE(sprite(mix, "spoon001_shadow")->isVisible());
    // Where it stands before a step is what counts: one more step inside takes it.
    const eng::Point inside(area.getMaxX() - 5, area.getMidY());
    drag(at(mix, "spoon001"), inside, 6, false);
    EXPECT_FALSE(mix->isToolBusy());
    touchMove(kDrag, inside + eng::Point(0, 2));
    stepFrames(1);
    touchEnd(kDrag, inside + eng::Point(0, 2));
    EXPECT_TRUE(mix->isToolBusy()) << "taken";
    EXPECT_FALSE(spoon->moveAble);
}

TEST_F(DryMixTest, TheTipNeverPulsesAUsedToolAndStopsOnceAllFourAreIn) {
    P008_001* mix = enterDryMix();
    for (const char* tool : {"spoon001", "butter", "salt"}) addIngredient(mix, tool);
    for (int tip = 0; tip < 8; ++tip) {
        stepTime(P008_001::kTipSeconds);
        for (const std::string& name : pulsingTools(mix)) EXPECT_EQ(name, "spoon002") << "tip " << tip;
    }
    EXPECT_TRUE(pulsing(sprite(mix, "spoon002")));
    addIngredient(mix, "spoon002");
    stepTime(2 * P008_001::kTipSeconds);
    EXPECT_TRUE(pulsingTools(mix).empty());
}

TEST_F(DryMixTest, ARescheduledToolTipReplacesTheEarlierScheduleInsteadOfAddingASecond) {
    P008_001* mix = enterDryMix();
    dropIntoBowl(mix, "spoon001");
    // During the pour another tool let go outside arms the tips (the touch
    // did not cancel them: nothing is picked up meanwhile); the ingredient
    // in arms them again.
    const eng::Point soda = at(mix, "spoon002");
    drag(soda, soda + eng::Point(0, -60));
    const double armedFirst = 0.15;
    stepTime(kPourSeconds + P008_001::kExitDelay - armedFirst);
    ASSERT_EQ(mix->getIngredientsDone(), 1);
    stepTime(P008_001::kTipSeconds - (kPourSeconds + P008_001::kExitDelay - armedFirst) + 0.3);
    EXPECT_TRUE(pulsingTools(mix).empty()) << "the first schedule was replaced";
    stepTime(kPourSeconds + P008_001::kExitDelay - armedFirst);
    EXPECT_EQ(pulsingTools(mix).size(), 1u) << "the second one tips";
}

TEST_F(DryMixTest, TheKnifeCannotBeTakenBeforeAllFourIngredientsAreIn) {
    P008_001* mix = enterDryMix();
    HXSprite* knife = mix->getKnife();
    const eng::Point home = knife->getPosition();
    for (const char* tool : {"spoon001", "spoon002", "salt"}) {
        addIngredient(mix, tool);
        drag(eng::worldPositionOf(knife), at(mix, "middle"));
        stepTime(0.6);
        EXPECT_TRUE(samePoint(knife->getPosition(), home)) << "after " << tool;
        EXPECT_FALSE(mix->isKnifePlaced());
    }
    EXPECT_EQ(keys->timesPlayed("Common:0036"), 0);
    addIngredient(mix, "butter");
    placeKnife(mix);
    EXPECT_TRUE(mix->isKnifePlaced());
    EXPECT_EQ(keys->timesPlayed("Common:0036"), 1);
}

TEST_F(DryMixTest, TheKnifeLetGoOutsideTheBowlGoesHomeAndThenIntoTheBowlItShowsItsInPictureAndTheTurningHint) {
    P008_001* mix = enterDryMix();
    addAllIngredients(mix);
    HXSprite* knife = mix->getKnife();
    const eng::Point home = knife->getPosition();
    drag(eng::worldPositionOf(knife), eng::worldPositionOf(knife) + eng::Point(0, -120));
    EXPECT_FALSE(knife->moveAble) << "going home";
    stepTime(P008_001::kToolBackSeconds + 0.05);
    EXPECT_TRUE(samePoint(knife->getPosition(), home));
    EXPECT_TRUE(knife->moveAble);
    EXPECT_EQ(keys->timesPlayed("Common:0037"), 1);
    EXPECT_GT(mix->getFinger()->numberOfRunningActions(), 0u) << "the finger again";

    placeKnife(mix);
    EXPECT_EQ(knife->getSpriteFileName(), "game/03_minigame/P008/knife_q.png");
    EXPECT_TRUE(samePoint(eng::worldPositionOf(knife), at(mix, "knifePos")));
    EXPECT_EQ(knife->getTag(), P008_001::kKnifeInTag);
    EXPECT_TRUE(knife->moveAble);
    EXPECT_EQ(keys->timesPlayed("P008:0004"), 1);
    HXSprite* turning = sprite(mix, "rotatetip");
    EXPECT_FALSE(turning->isVisible());
    stepTime(P008_001::kTurningTipSeconds);
    EXPECT_TRUE(turning->isVisible()) << "the turning hint";
    EXPECT_GT(turning->getOpacity(), 0);
    touchBegin(kDrag, eng::worldPositionOf(knife));
    stepTime(P008_001::kTurningTipSeconds + 0.5);
    EXPECT_EQ(turning->getOpacity(), 0) << "a touch puts it away";
    touchEnd(kDrag, eng::worldPositionOf(knife));
    stepTime(P008_001::kTurningTipSeconds + 0.2);
    EXPECT_GT(turning->getOpacity(), 0) << "let go, it comes back";
}

TEST_F(DryMixTest, AKnifeHeldInTheBowlPastItsSettlingArmsTheTurningHintOnceNotTwice) {
    P008_001* mix = enterDryMix();
    addAllIngredients(mix);
    HXSprite* knife = mix->getKnife();
    // Into the bowl and held: it settles (the hint armed), then is let go (armed again).
    drag(eng::worldPositionOf(knife), at(mix, "middle"), 6, false);
    const double held = 1.5;
    stepTime(held);
    ASSERT_EQ(knife->getTag(), P008_001::kKnifeInTag);
    touchEnd(kDrag, at(mix, "middle"));
    HXSprite* turning = sprite(mix, "rotatetip");
    stepTime(P008_001::kTurningTipSeconds - held + P008_001::kKnifeInSeconds + 0.3);
    EXPECT_FALSE(turning->isVisible()) << "the schedule from the settling was replaced";
    stepTime(held);
    EXPECT_TRUE(turning->isVisible());
}

TEST_F(DryMixTest, TheKnifeGoesAlongTheTrackOnlyToThePointNearestTheFinger) {
    P008_001* mix = knifeInBowlAt(90);
    HXSprite* knife = mix->getKnife();
    const eng::Point start = eng::worldPositionOf(knife);
    touchBegin(kDrag, start);
    stepFrames(1);
    struct Case {
        double degrees;
        float radius;
        float expected;
    };
    for (const Case c : {Case{100, 150, 100}, Case{122, 40, 120}, Case{151, 400, 150}, Case{212, 900, 210}}) {
        touchMove(kDrag, onCircle(mix, c.degrees, c.radius));
        stepFrames(1);
        EXPECT_TRUE(samePoint(eng::worldPositionOf(knife), trackPoint(mix, c.expected)))
            << "towards " << c.degrees << " at " << c.radius;
    }
    touchEnd(kDrag, onCircle(mix, 212, 900));
    EXPECT_TRUE(std::all_of(mix->getVisitedPoints().begin(), mix->getVisitedPoints().end(), [&](const eng::Point& p) {
        return std::find(mix->getCirclePoints().begin(), mix->getCirclePoints().end(), p) != mix->getCirclePoints().end();
    }));
}

// The crediting of one stirring step, pinned as the stage does it: the
// points between the two angles as plain numbers, in the order the touch's
// horizontal movement says, so that a step across the 0-degree line can
// credit the long way round and finish a stage at once.
TEST_F(DryMixTest, AStirringStepCreditsThePointsBetweenItsAnglesAsPlainNumbersSoAcrossTheZeroLineTheLongWayRound) {
    struct Case {
        float from, to, deltaX;
        int credited;  // the points credited, or -1 for a stage finished at once
    };
    const Case cases[] = {
        {90, 100, 40, 3},   // up with the finger to the right: 90, 95, 100
        {90, 100, -40, 1},  // up with the finger to the left: the point landed on only
        {100, 90, -40, 3},  // down with the finger to the left
        {100, 90, 0, 3},    // no movement counts as to the left
        {100, 90, 40, 1},
        {0, 10, 40, 3},     // from the 0-degree line up
        {90, 90, 40, 1},    // no turn
        {5, 355, 40, -1},   // across the 0-degree line: 5 up to 355, every point
        {5, 355, -40, 1},
        {355, 5, -40, -1},  // across it the other way, the finger to the left
        {355, 5, 40, 1},
        {180, 175, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << ", deltaX " << c.deltaX);
        P008_001* mix = knifeInBowlAt(c.from);
        ASSERT_TRUE(mix->getVisitedPoints().empty());
        HXMoveEvent event;
        event.deltaX = c.deltaX;
        mix->setMixLayerRotate(trackPoint(mix, c.to), &event);
        if (c.credited < 0) {
            EXPECT_EQ(mix->getStirStage(), 1) << "a stage at once";
            EXPECT_TRUE(mix->getVisitedPoints().empty());
        } else {
            EXPECT_EQ(mix->getStirStage(), 0);
            EXPECT_EQ(static_cast<int>(mix->getVisitedPoints().size()), c.credited);
        }
    }
}

TEST_F(DryMixTest, SeventyOneDistinctTrackPointsFinishAStageAndThePicturesCrossFadeByProgress) {
    P008_001* mix = knifeInBowlAt(90);
    ASSERT_EQ(mix->getCirclePoints().size(), 73u);
    EXPECT_EQ(mix->getCirclePoints().front(), mix->getCirclePoints().back()) << "the first and the last the same";
    HXLayer* mixture = layer(mix, "mixture");
    HXSprite* powder = sprite(mix, "mix_powder");
    HXSprite* first = sprite(mix, "mix_001");
    const eng::Point start = eng::worldPositionOf(mix->getKnife());
    touchBegin(kDrag, start);
    stepFrames(1);
    double degrees = 90;
    size_t before = 0;
    while (mix->getStirStage() == 0 && degrees < 90 + 400) {
        before = mix->getVisitedPoints().size();
        degrees += P008_001::kTrackStepDegrees;
        touchMove(kDrag, onCircle(mix, degrees));
        stepFrames(1);
        if (mix->getStirStage() != 0) break;
        const int n = static_cast<int>(mix->getVisitedPoints().size());
        ASSERT_EQ(first->getOpacity(), n * 255 / 73) << n << " points";
        ASSERT_EQ(powder->getOpacity(), (73 - n) * 255 / 73) << n << " points";
        EXPECT_FLOAT_EQ(mixture->getRotation(), 180 - mix->angleOf(eng::worldPositionOf(mix->getKnife())));
    }
    EXPECT_EQ(before, 70u) << "the 71st point finishes the stage";
    EXPECT_EQ(mix->getStirStage(), 1);
    EXPECT_TRUE(mix->getVisitedPoints().empty());
    EXPECT_FALSE(mixture->isVisible());
    EXPECT_EQ(first->getOpacity(), 255);
    // The next stage fades the second picture in over the first.
    degrees += P008_001::kTrackStepDegrees;
    touchMove(kDrag, onCircle(mix, degrees));
    stepFrames(1);
    EXPECT_EQ(sprite(mix, "mix_002")->getOpacity(), 255 / 73);
    EXPECT_EQ(first->getOpacity(), 72 * 255 / 73);
    touchEnd(kDrag, onCircle(mix, degrees));
}

TEST_F(DryMixTest, FiveStagesEndTheStageOnceAndTheDoughStageFollows) {
    P008_001* mix = knifeInBowlAt(90);
    for (int stage = 1; stage <= P008_001::kStirStages; ++stage) {
        stirOneStage(mix);
        EXPECT_EQ(sprite(mix, HXUtils::stringAddInt("mix_", stage, 3))->getOpacity(), 255);
    }
    EXPECT_TRUE(mix->isStirDone());
    EXPECT_EQ(mix->getStageEnd(), PBase::StageEnd::NextStage);
    HXSprite* knife = mix->getKnife();
    EXPECT_FALSE(knife->moveAble);
    EXPECT_EQ(keys->timesPlayed("Common:0001"), 1);
    stepTime(P008_001::kToolBackSeconds + 0.05);
    EXPECT_TRUE(samePoint(knife->getPosition(), knife->getSavedPosition())) << "the knife home";
    EXPECT_EQ(knife->getSpriteFileName(), "game/03_minigame/P008/knife.png");
    // A drag now changes nothing.
    drag(eng::worldPositionOf(knife), onCircle(mix, 0));
    EXPECT_EQ(mix->getStirStage(), P008_001::kStirStages);
    stepTime(0.2);
    EXPECT_EQ(runningStage<P008_001>(), mix) << "0.8 s before the next stage";
    stepTime(0.2 + P008_001::kNextStageFade + 0.1);
    EXPECT_NE(runningStage<P008_002>(), nullptr);
}

}  // namespace
}  // namespace activitytest
