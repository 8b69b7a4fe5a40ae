// The matching stage: snapping within the margin during the drag, the slide
// home of a miss, the tips, the end of the stage and the layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "activities/activities1/p001/P001_001.h"
#include "activities/activities1/p001/P001_002.h"
#include "engine/director/TransitionScene.h"
#include "engine/node/NodeWorld.h"
#include "engine/node/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {
namespace {

// The same turn, whichever way round it was reached.
::testing::AssertionResult sameTurn(float a, float b) {
    const float apart = std::fmod(std::fabs(a - b), 360.0f);
    if (apart < 0.01f || apart > 359.99f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " degrees is not " << b;
}

class MatchingPiecesTest : public ActivityTest {
protected:
    // The stage on the layout `layout` (1 to 3): the first seed that draws it.
    P001_001* enter(int layout) {
        const std::string file = "game/json/p001_00" + std::to_string(layout) + ".json";
        for (unsigned seed = 1; seed < 100; ++seed) {
            HXUtils::fixRandomSeed(seed);
            eng::Scene* scene = P001_001::scene();
            auto* stage = scene ? dynamic_cast<P001_001*>(scene->getChildren().front()) : nullptr;
            if (stage && stage->getLayoutFile() == file) return show<P001_001>(scene);
        }
        ADD_FAILURE() << "no seed draws " << file;
        return nullptr;
    }
    // Where the piece's outline stands, in world space.
    static eng::Point outlineAt(P001_001* stage, HXSprite* piece) { return eng::worldPositionOf(stage->outlineOf(piece)); }
    // Drags the piece by its centre onto its outline and lets it settle.
    static void place(P001_001* stage, int number) {
        HXSprite* piece = stage->piece(number);
        drag(eng::worldPositionOf(piece), outlineAt(stage, piece));
        stepTime(P001_001::kSnapSeconds + 0.05);
    }
    // The sparkles of a stage end the stage shows.
    static int stageEnds(P001_001* stage) {
        int count = 0;
        for (eng::Node* child : stage->getChildren()) {
            count += dynamic_cast<eng::ParticleSystem*>(child) && child->getZOrder() == PBase::kCurtainZOrder;
        }
        return count;
    }
};

TEST_F(MatchingPiecesTest, EachEntryDrawsOneOfTheThreeLayoutsWithItsEightPiecesAndOutlines) {
    std::set<std::string> drawn;
    for (int entry = 0; entry < 12; ++entry) {
        auto* stage = show<P001_001>(P001_001::scene());
        ASSERT_NE(stage, nullptr);
        drawn.insert(stage->getLayoutFile());
        for (int number = 1; number <= P001_001::kPieceCount; ++number) {
            ASSERT_NE(stage->piece(number), nullptr) << stage->getLayoutFile() << " " << number;
            EXPECT_TRUE(stage->piece(number)->moveAble);
            EXPECT_NE(stage->outlineOf(stage->piece(number)), nullptr);
        }
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"game/json/p001_001.json", "game/json/p001_002.json",
                                            "game/json/p001_003.json"}));
}

TEST_F(MatchingPiecesTest, EveryLayoutStartsEachPieceClearOfEveryOutline) {
    // A piece that came in within the margin of an outline would snap at the first touch.
    for (int layout = 1; layout <= P001_001::kLayoutCount; ++layout) {
        P001_001* stage = enter(layout);
        ASSERT_NE(stage, nullptr);
        stepTime(P001_001::kMoveInDelay + 2);  // the pieces have come in
        for (int number = 1; number <= P001_001::kPieceCount; ++number) {
            for (int other = 1; other <= P001_001::kPieceCount; ++other) {
                HXSprite* outline = stage->outlineOf(stage->piece(other));
                const eng::Size size = outline->getContentSize();
                const float m = P001_001::kSnapMargin;
                const eng::Rect grown(-m, -m, size.width + 2 * m, size.height + 2 * m);
                EXPECT_FALSE(grown.containsPoint(outline->convertToNodeSpace(eng::worldPositionOf(stage->piece(number)))))
                    << stage->getLayoutFile() << ": piece " << number << " by outline " << other;
            }
        }
    }
}

TEST_F(MatchingPiecesTest, APieceSnapsWithinThirtyPointsOfItsOwnOutlineEvenWhenRotatedOrScaled) {
    // Layout 2 turns its outlines, layout 3 scales them; the margin is counted in the outline's own space.
    struct Case {
        int layout, piece;
        float beyondEdge;  // points to the right of the outline's content, in its space
        bool snaps;
    };
    const Case cases[] = {{1, 3, 29, true}, {1, 3, 31, false}, {2, 2, 29, true}, {2, 2, 31, false},
                          {2, 4, -10, true}, {3, 8, 29, true},  {3, 8, 31, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout) + " piece " + std::to_string(c.piece) + " at " +
                     std::to_string(c.beyondEdge));
        P001_001* stage = enter(c.layout);
        ASSERT_NE(stage, nullptr);
        HXSprite* piece = stage->piece(c.piece);
        HXSprite* outline = stage->outlineOf(piece);
        const eng::Size size = outline->getContentSize();
        const eng::Point target = outline->convertToWorldSpace({size.width + c.beyondEdge, size.height / 2});
        // One move straight there: the piece passes over nothing on the way.
        drag(eng::worldPositionOf(piece), target, 1, false);
        EXPECT_EQ(!piece->moveAble, c.snaps);
        touchEnd(kDrag, target);
        stepTime(0.6);
        if (c.snaps) {
            EXPECT_TRUE(samePoint(eng::worldPositionOf(piece), eng::worldPositionOf(outline)));
            EXPECT_TRUE(sameTurn(piece->getRotation(), outline->getRotation()));
            EXPECT_FLOAT_EQ(piece->getScaleX(), outline->getScaleX());
        } else {
            EXPECT_TRUE(samePoint(piece->getPosition(), piece->getSavedPosition())) << "slid home";
        }
    }
}

TEST_F(MatchingPiecesTest, HeldOverItsOutlineAPieceSnapsBeforeTheFingerLiftsAndOverAnotherItDoesNot) {
    P001_001* stage = enter(2);
    ASSERT_NE(stage, nullptr);
    HXSprite* piece = stage->piece(1);
    HXSprite* other = stage->piece(6);
    const eng::Point start = eng::worldPositionOf(piece);

    drag(start, outlineAt(stage, other), 6, false);
    EXPECT_TRUE(piece->moveAble) << "another piece's outline takes nothing";
    EXPECT_EQ(piece->getZOrder(), P001_001::kHeldZOrder);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(piece), outlineAt(stage, other))) << "still under the finger";

    // On to its own outline, the finger still down.
    const eng::Point own = outlineAt(stage, piece);
    for (int i = 1; i <= 6; ++i) {
        touchMove(kDrag, outlineAt(stage, other) + (own - outlineAt(stage, other)) * (i / 6.0f));
        stepFrames(1);
    }
    EXPECT_FALSE(piece->moveAble);
    EXPECT_EQ(keys->timesPlayed("Common:0037"), 0) << "the snap sounds 0.3 s later";
    stepTime(P001_001::kSnapSeconds + 0.05);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(piece), own));
    EXPECT_TRUE(sameTurn(piece->getRotation(), stage->outlineOf(piece)->getRotation()));
    EXPECT_EQ(keys->timesPlayed("Common:0008"), 1) << "settled";

    // Moving on and lifting the finger change nothing and sound nothing.
    touchMove(kDrag, start);
    stepFrames(1);
    touchEnd(kDrag, start);
    stepTime(1);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(piece), own));
    EXPECT_EQ(keys->timesPlayed("Common:0037"), 1) << "the snap's, and none for the lift";
    // A placed piece cannot be taken again.
    drag(own, start);
    stepTime(1);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(piece), own));
}

TEST_F(MatchingPiecesTest, AMissSlidesHomeInHalfASecondAndCannotBeGrabbedOnTheWay) {
    P001_001* stage = enter(1);
    ASSERT_NE(stage, nullptr);
    HXSprite* piece = stage->piece(8);
    const eng::Point home = piece->getSavedPosition();
    // Half-way back the piece passes over no other piece.
    const eng::Point away(800, 60);
    drag(eng::worldPositionOf(piece), away);
    EXPECT_EQ(keys->timesPlayed("Common:0037"), 1) << "on its way back";
    EXPECT_FALSE(piece->moveAble);

    stepTime(0.25);
    const eng::Point halfway = eng::worldPositionOf(piece);
    EXPECT_FALSE(samePoint(halfway, home));
    EXPECT_FALSE(samePoint(halfway, away));
    // A finger on the sliding piece does not take it.
    drag(halfway, {700, 700}, 2, false);
    stepTime(0.3);
    touchEnd(kDrag, {700, 700});
    EXPECT_TRUE(samePoint(piece->getPosition(), home));
    EXPECT_TRUE(piece->moveAble);
    EXPECT_EQ(piece->getZOrder(), piece->getSavedZOrder());
    EXPECT_EQ(keys->timesPlayed("Common:0037"), 1) << "the refused touch played nothing";

    // Draggable again.
    drag(eng::worldPositionOf(piece), outlineAt(stage, piece));
    EXPECT_FALSE(piece->moveAble);
}

TEST_F(MatchingPiecesTest, TheTipPulsesALoosePieceFiveSecondsAfterTheLastRestartAndNeverAPlacedOne) {
    P001_001* stage = enter(1);
    ASSERT_NE(stage, nullptr);
    for (int number = 1; number <= 7; ++number) place(stage, number);
    HXSprite* loose = stage->piece(8);
    auto pulsing = [&](int number) {
        HXSprite* sprite = stage->piece(number);
        const float rest = number == 8 ? sprite->getSavedScale() : stage->outlineOf(sprite)->getScaleX();
        return std::fabs(sprite->getScaleX() - rest) > 0.001f;
    };
    // The seventh piece settled: the next tip is due 5 s later, on the only loose piece.
    stepTime(4.9 - 0.05);
    EXPECT_FALSE(pulsing(8));
    stepTime(0.3);
    EXPECT_TRUE(pulsing(8));
    for (int tip = 0; tip < 3; ++tip) {
        for (int step = 0; step < 20; ++step) {
            stepTime(0.25);
            for (int number = 1; number <= 7; ++number) EXPECT_FALSE(pulsing(number)) << number;
        }
    }
    // A touch ends the pulse at once and stops the timer until the piece is home again.
    drag(eng::worldPositionOf(loose), {650, 110});
    stepTime(0.25);
    EXPECT_FLOAT_EQ(loose->getScaleX(), loose->getSavedScale());
    stepTime(0.3);
    EXPECT_TRUE(loose->moveAble) << "home";
    stepTime(4.8);
    EXPECT_FALSE(pulsing(8));
    stepTime(0.3);
    EXPECT_TRUE(pulsing(8));
}

TEST_F(MatchingPiecesTest, TheEighthPieceEndsTheStageOnceAndTheDessertStageFollowsThroughAFade) {
    SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, 1, -1);
    P001_001* stage = enter(3);
    ASSERT_NE(stage, nullptr);
    for (int number = 1; number <= 6; ++number) place(stage, number);
    // The last two settle in the same moment: the second is snapped while the first still moves.
    drag(eng::worldPositionOf(stage->piece(7)), outlineAt(stage, stage->piece(7)), 1);
    HXSprite* last = stage->piece(8);
    touchBegin(kDrag, eng::worldPositionOf(last));
    touchMove(kDrag, outlineAt(stage, last));
    touchEnd(kDrag, outlineAt(stage, last));
    stepTime(P001_001::kSnapSeconds + 0.02);
    EXPECT_TRUE(stage->isAllPlaced());
    EXPECT_EQ(stageEnds(stage), 1);
    EXPECT_FALSE(stage->getBackButton()->isEnabled());

    stepTime(P001_001::kNextStageDelay - 0.1);
    EXPECT_EQ(runningStage<P001_001>(), stage);
    stepTime(0.15);
    EXPECT_TRUE(dynamic_cast<eng::TransitionScene*>(eng::Director::shared()->getRunningScene())) << "fading";
    stepTime(P001_001::kNextStageFade);
    EXPECT_NE(runningStage<P001_002>(), nullptr);
    EXPECT_EQ(SceneManager::sharedSceneManager()->getNowSceneId(), 1) << "the chain keeps the activity's id";
}

TEST_F(MatchingPiecesTest, APieceSlidingHomeIsNoPlacedPiece) {
    P001_001* stage = enter(1);
    ASSERT_NE(stage, nullptr);
    for (int number = 1; number <= 6; ++number) place(stage, number);
    // Piece 7 misses and slides home while piece 8 snaps and settles.
    drag(eng::worldPositionOf(stage->piece(7)), {650, 110});
    place(stage, 8);
    EXPECT_FALSE(stage->piece(7)->moveAble) << "still on its way";
    EXPECT_FALSE(stage->isAllPlaced());
    EXPECT_EQ(stageEnds(stage), 0);
    stepTime(1);
    place(stage, 7);
    EXPECT_TRUE(stage->isAllPlaced());
}

}  // namespace
}  // namespace activitytest
