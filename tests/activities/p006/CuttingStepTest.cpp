// The sandwich scene's last step: the knife's stroke along the hint line,
// the split through a render texture into halves and lower quarters with
// their marks, the sticks taken by the marks and the finish.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "shell/hints/TZTips.h"
#include "tests/activities/p006/SandwichPlay.h"
#include "toolkit/touch/HXButton.h"

namespace activitytest {
namespace {

// Plays the sandwich scene up to its cutting step and checks the cut, the sticks and the finish
// through touches and stepped time. The tests build on each other's states: one helper brings a
// fresh stage to the knife, another also cuts, and the stick tests go on from there. Both can
// return null, so a test asserts the stage before using it. Piece order matters throughout: halves
// at 0 and 1, lower quarters at 2 and 3, then the sticks in the order they were put in. Positions
// are compared in world coordinates because the pieces, marks and sticks hang under different
// parents.
class CuttingStepTest : public SandwichPlay {
protected:
    // Step 102 with the knife ready.
    P006* atCutting() {
        // The toaster and the fillings have to be played first, since the knife's step follows
        // from them. The closing 0.6 s lets the hint line finish blinking; a test that wants the
        // blinking line plays these steps itself and leaves the wait out.
        P006* stage = enter();
        if (!stage) return nullptr;
        playToaster(stage);
        playFillings(stage);
        stepTime(0.6);
        return stage;
    }
    // The same, cut.
    P006* cutOpen() {
        P006* stage = atCutting();
        if (stage) cut(stage);
        return stage;
    }
    // An uncut sandwich that could not be split lists one piece, a cut one four, and a finished
    // one six with its sticks, so four or more means cut at either later stage.
    static bool isCut(P006* stage) { return stage->getSandwichPieces().size() >= 4; }
    static eng::Point markAt(P006* stage, size_t index) { return eng::worldPositionOf(stage->stickMark(index)); }
};

// Each row gives heights inside the 280-point line, and the distance between them decides the cut:
// 270 to 130 is 140 and too short, 270 to 110 is 160 and enough. Leaving the line throws the
// distance away, so 100 and 100 do not add up, while 100 followed by 170 to 10 cuts on its second
// stretch alone.
TEST_F(CuttingStepTest, TheKnifeCutsOnlyAfterMoreThanOneHundredAndFiftyPointsInOneStretchInsideTheLine) {
    const float height = 280;  // the hint line's
    const struct {
        const char* what;
        std::vector<std::vector<float>> strokes;  // per touch, the blade's heights in the line; -1 leaves it sideways
        bool cuts;
        int measures;  // strokes begun inside the line
    } cases[] = {
        {"140 points down the line", {{270, 130}}, false, 1},
        {"160 points down the line", {{270, 110}}, true, 1},
        {"up the line as well", {{20, 180}}, true, 1},
        {"100 points, out of the line, 100 points", {{270, 170, -1, 170, 70}}, false, 2},
        {"100 points, out of the line, 160 points", {{270, 170, -1, 170, 10}}, true, 2},
        // The second touch drops the blade straight into the line: a new measure.
        {"100 points in each of two touches", {{270, 170}, {170, 70}}, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row needs a new stage, because a cut cannot be taken back and would leave nothing
        // for the next row to measure.
        P006* stage = atCutting();
        ASSERT_NE(stage, nullptr);
        ASSERT_EQ(stage->step, P006::kCuttingStep);
        ASSERT_FLOAT_EQ(node(stage, "hintLine")->getContentSize().height, height);
        // The sound count runs on from row to row, so this row's measures are the difference from
        // the count taken here.
        const int measures = keys->timesPlayed("P006:0013");
        for (const auto& stroke : c.strokes) {
            std::vector<eng::Point> blade;
            for (size_t i = 0; i < stroke.size(); ++i) {
                // A -1 keeps the previous height and shifts 200 points sideways, so leaving and
                // coming back add no height of their own. It reads the entry before it, so a
                // stroke must never begin with -1.
                blade.push_back(stroke[i] < 0 ? lineAt(stage, stroke[i - 1]) + eng::Point(200, 0) : lineAt(stage, stroke[i]));
            }
            // Straight into the line from the knife's home: one move there, six for each leg after it.
            HXSprite* knife = sprite(stage, "knife");
            touchBegin(kDrag, eng::worldPositionOf(knife));
            stepFrames(1);
            eng::Point from = knifeFor(stage, blade.front());
            // The single jump makes the blade's first point inside the line the row's first
            // height. A path in small steps could enter elsewhere and start the measure at another
            // height.
            touchMove(kDrag, from);
            stepFrames(1);
            for (size_t leg = 1; leg < blade.size(); ++leg) {
                const eng::Point to = knifeFor(stage, blade[leg]);
                // Six frames per leg feed the stroke in small pieces, about 27 points each for a
                // 160-point leg, so the distance has to be summed over several moves.
                for (int i = 1; i <= 6; ++i) {
                    touchMove(kDrag, from + (to - from) * (i / 6.0f));
                    stepFrames(1);
                }
                from = to;
            }
            touchEnd(kDrag, from);
            // An uncut knife needs this time to fly home, because the next touch of the row picks
            // it up where it then stands.
            stepTime(0.3);
        }
        stepTime(0.3);
        EXPECT_EQ(isCut(stage), c.cuts);
        EXPECT_EQ(keys->timesPlayed("P006:0013") - measures, c.measures);
        EXPECT_EQ(sprite(stage, "knife")->moveAble, !c.cuts) << "a cut knife is put away";
        EXPECT_EQ(node(stage, "hintLine")->isVisible(), !c.cuts);
    }
}

TEST_F(CuttingStepTest, ACutWhileTheLineStillBlinksHidesItForGood) {
    P006* stage = enter();
    ASSERT_NE(stage, nullptr);
    playToaster(stage);
    playFillings(stage);
    // Without this check the test could pass on a line that had already come to rest, which is the
    // ordinary case covered elsewhere.
    ASSERT_NE(node(stage, "hintLine")->numberOfRunningActions(), 0u) << "the line blinks";
    cut(stage);
    ASSERT_TRUE(isCut(stage));
    // Long enough for any blink left running to show the line again, which is what the cut has to
    // prevent.
    stepTime(1.0);
    EXPECT_FALSE(node(stage, "hintLine")->isVisible());
}

TEST_F(CuttingStepTest, AKnifeLetGoBeforeTheCutGoesHomeWithItsSoundAndTheHintDoesNotReturn) {
    P006* stage = atCutting();
    ASSERT_NE(stage, nullptr);
    HXSprite* knife = sprite(stage, "knife");
    const eng::Point home = knife->getPosition();
    EXPECT_FLOAT_EQ(knife->getScale(), 0.9f);
    stepTime(3.2);
    ASSERT_NE(knife->getActionByTag(TZTips::kShowingActionTag), nullptr) << "the knife pulses";

    // 270 to 200 is 70 points, well short of a cut, and the final false keeps the finger down so
    // that the held state can be checked.
    strokeKnife(stage, {lineAt(stage, 270), lineAt(stage, 200)}, false);
    EXPECT_EQ(knife->getSpriteFileName(), "game/03_minigame/P006/knife_q.png") << "held";
    EXPECT_EQ(stage->getTipSlot(0), nullptr);
    const int sounded = keys->timesPlayed("Common:0037");
    touchEnd(kDrag, eng::worldPositionOf(knife));
    EXPECT_EQ(knife->getSpriteFileName(), "game/03_minigame/P006/knife.png");
    stepTime(0.1);
    EXPECT_EQ(keys->timesPlayed("Common:0037"), sounded) << "the sound comes when it is home";
    // With the 0.1 s before it this makes 0.25 s: the flight is still under way at the first check
    // and over at the second.
    stepTime(0.15);
    EXPECT_TRUE(samePoint(knife->getPosition(), home));
    EXPECT_FLOAT_EQ(knife->getScale(), 0.9f);
    EXPECT_EQ(keys->timesPlayed("Common:0037"), sounded + 1);
    EXPECT_TRUE(knife->moveAble);
    // The first pulse came within 3.2 s, so 8 s leaves room for more than two such waits.
    stepTime(8);
    EXPECT_EQ(knife->getActionByTag(TZTips::kShowingActionTag), nullptr) << "no hint again";
}

TEST_F(CuttingStepTest, TheCutSplitsTheSandwichThroughARenderTextureIntoHalvesAndLowerQuartersWithTheMarksOnTheCut) {
    P006* stage = atCutting();
    ASSERT_NE(stage, nullptr);
    HXSprite* toast = sprite(stage, "toast");
    const eng::Point centre = eng::worldPositionOf(toast);
    const eng::Size size = toast->getContentSize();
    EXPECT_TRUE(samePoint(centre, eng::Point(680, 430) + eng::Point(-200, -180))) << "moved aside";
    EXPECT_TRUE(node(stage, "hintLine")->isVisible());
    // 140 is half of the line's 280, so this is the line's middle.
    const eng::Point lineCentre = lineAt(stage, 140);
    EXPECT_FLOAT_EQ(lineCentre.x, centre.x) << "the hint line lies over the moved sandwich";

    cut(stage);
    EXPECT_FALSE(toast->isVisible());
    EXPECT_FALSE(node(stage, "dashA")->isVisible()) << "the line changed colour";
    EXPECT_TRUE(node(stage, "dashB")->isVisible());
    EXPECT_FALSE(node(stage, "hintLine")->isVisible());
    EXPECT_EQ(sprite(stage, "knife")->getColor2(), (eng::Color3B{166, 166, 166}));
    const std::vector<eng::Node*> pieces = stage->getSandwichPieces();
    ASSERT_EQ(pieces.size(), 4u);
    // The two halves are anchored on their cut edge and pushed 40 points outwards, which opens an
    // 80-point gap. The lower quarters are anchored at their upper inner corner on the same
    // points, so they lie exactly over the lower part of the halves. Being separate and high in
    // the order, they can cover a stick that sinks between them and the halves.
    const struct {
        const char* what;
        eng::Size size;
        eng::Point anchor;
        eng::Point at;  // world position
        eng::Node* parent;
        int z;
    } expected[] = {
        {"left half", {size.width / 2, size.height}, {1, 0.5f}, centre + eng::Point(-40, 0), toast->getParent(), 2},
        {"right half", {size.width / 2, size.height}, {0, 0.5f}, centre + eng::Point(40, 0), toast->getParent(), 2},
        {"lower left", {size.width / 2, size.height / 2}, {1, 1}, centre + eng::Point(-40, 0), stage->getJsonLayer(), 999998},
        {"lower right", {size.width / 2, size.height / 2}, {0, 1}, centre + eng::Point(40, 0), stage->getJsonLayer(), 999998},
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(expected[i].what);
        auto* piece = dynamic_cast<eng::Sprite*>(pieces[i]);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getContentSize(), expected[i].size);
        EXPECT_NE(piece->getTexture(), toast->getTexture()) << "drawn into a picture of its own";
        // One reference means that nothing besides the piece still holds the picture.
        EXPECT_EQ(piece->getTexture()->getReferenceCount(), 1u);
        EXPECT_EQ(piece->getAnchorPoint(), expected[i].anchor);
        EXPECT_TRUE(samePoint(eng::worldPositionOf(piece), expected[i].at));
        EXPECT_EQ(piece->getParent(), expected[i].parent);
        EXPECT_EQ(piece->getZOrder(), expected[i].z);
    }
    // Each mark on its lower quarter, at the top of the cut, with a crumb beside it.
    for (size_t side = 0; side < 2; ++side) {
        HXSprite* mark = stage->stickMark(side);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getParent(), pieces[2 + side]);
        EXPECT_TRUE(mark->isVisible());
        EXPECT_TRUE(samePoint(markAt(stage, side), centre + eng::Point(side == 0 ? -40 : 40, 0)));
        EXPECT_EQ(pieces[2 + side]->getChildrenCount(), 2u);
    }
    EXPECT_EQ(node(stage, "tools")->getZOrder(), INT_MAX) << "the sticks go over the pieces";
}

TEST_F(CuttingStepTest, ASandwichThatCannotBeCutStaysWholeWithBothMarksAndTheSticksStillFinish) {
    P006* stage = atCutting();
    ASSERT_NE(stage, nullptr);
    HXSprite* toast = sprite(stage, "toast");
    // Too narrow to halve: no render texture can hold half of it.
    toast->setContentSize({1, toast->getContentSize().height});
    expectErrorLine("cannot cut a 1 x 240 sprite in two");
    expectErrorLine("the sandwich cannot be cut: it stays whole");
    cut(stage);
    EXPECT_TRUE(toast->isVisible());
    // With the whole sandwich as its only piece, the finish has something to move and the marks
    // have a parent, so the scene does not get stuck here.
    ASSERT_EQ(stage->getSandwichPieces(), std::vector<eng::Node*>{toast});
    ASSERT_NE(stage->stickMark(1), nullptr);
    EXPECT_EQ(stage->stickMark(0)->getParent(), toast);
    EXPECT_LT(markAt(stage, 0).x, markAt(stage, 1).x);
    const eng::Point before = eng::worldPositionOf(toast);
    playSticks(stage);
    EXPECT_TRUE(stage->isCompleted());
    EXPECT_TRUE(samePoint(eng::worldPositionOf(toast), before + eng::Point(200, 0)));
}

TEST_F(CuttingStepTest, AStickIsTakenByAFreeMarkWithinFiftyPointsTheRightOneWinning) {
    // The marks are 80 points apart, so 49 points left of the left one is 129 from the right one
    // and only the left can take the stick. The middle is 40 from both, within reach of each, and
    // there the right mark wins.
    const struct {
        const char* what;
        int mark;            // the mark aimed at
        eng::Point off;      // from it
        int taken;           // the mark that takes the stick, or -1
    } cases[] = {
        {"49 points left of the left mark", 0, {-49, 0}, 0},
        {"51 points left of the left mark", 0, {-51, 0}, -1},
        {"49 points below the right mark", 1, {0, -49}, 1},
        {"between both marks", 0, {40, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        P006* stage = cutOpen();
        ASSERT_NE(stage, nullptr);
        ASSERT_FLOAT_EQ(markAt(stage, 1).x - markAt(stage, 0).x, 80) << "the marks' distance this table assumes";
        HXSprite* stick = sprite(stage, "stick2");
        const eng::Point home = stick->getPosition();
        const eng::Point tip = markAt(stage, static_cast<size_t>(c.mark)) + c.off;
        // From far below, so that no earlier step comes near a mark.
        stickTo(stage, 2, tip + eng::Point(-60, -300), false);
        ASSERT_EQ(stage->getStickCount(), 0);
        EXPECT_FALSE(node(stage, "stick22")->isVisible()) << "its shadow hides while it is held";
        const eng::Point grip = centreOf(stick);
        // Shifts the finger by what the stick's own point still lacks to the target, since the
        // finger holds the stick at its centre and not at that point.
        touchMove(kDrag, grip + (tip - eng::worldPositionOf(stick)));
        if (c.taken < 0) {
            EXPECT_EQ(stage->getStickCount(), 0);
            touchEnd(kDrag, grip + (tip - eng::worldPositionOf(stick)));
            stepTime(0.35);
            EXPECT_TRUE(samePoint(stick->getPosition(), home)) << "back in the tray";
            EXPECT_TRUE(node(stage, "stick22")->isVisible()) << "with its shadow";
            EXPECT_TRUE(stick->moveAble);
            continue;
        }
        // Checked before the finger is lifted: the mark takes the stick during the move, and the
        // release afterwards must not send it home.
        EXPECT_EQ(stage->getStickCount(), 1);
        HXSprite* mark = stage->stickMark(static_cast<size_t>(c.taken));
        EXPECT_EQ(mark->getTag(), P006::kTakenMarkTag);
        EXPECT_FALSE(mark->isVisible());
        EXPECT_NE(stage->stickMark(static_cast<size_t>(1 - c.taken))->getTag(), P006::kTakenMarkTag);
        EXPECT_TRUE(samePoint(eng::worldPositionOf(stick), markAt(stage, static_cast<size_t>(c.taken))));
        EXPECT_FALSE(stick->moveAble);
        EXPECT_EQ(stick->getParent(), stage->getJsonLayer());
        // The lower quarters sit in the same layer at 999998, so 999899 puts the stick behind
        // them.
        EXPECT_EQ(stick->getZOrder(), 999899) << "behind the lower quarters";
        touchEnd(kDrag, grip);
        stepTime(1.05);
        EXPECT_TRUE(samePoint(eng::worldPositionOf(stick), markAt(stage, static_cast<size_t>(c.taken)) + eng::Point(0, -120)))
            << "sunk into the sandwich";
        EXPECT_FALSE(stage->isCompleted());
    }
}

TEST_F(CuttingStepTest, ATakenMarkAcceptsNoSecondStick) {
    P006* stage = cutOpen();
    ASSERT_NE(stage, nullptr);
    stickTo(stage, 0, markAt(stage, 1));
    stepTime(1.1);
    ASSERT_EQ(stage->getStickCount(), 1);
    HXSprite* second = sprite(stage, "stick1");
    const eng::Point home = second->getPosition();
    // The free left mark is 80 points away, beyond the 50-point reach, so the stick has to go home
    // instead of sliding over to it.
    stickTo(stage, 1, markAt(stage, 1));
    EXPECT_EQ(stage->getStickCount(), 1);
    stepTime(0.35);
    EXPECT_TRUE(samePoint(second->getPosition(), home));
}

TEST_F(CuttingStepTest, TheSecondStickLeadsToTheCompletionOnceWithThePiecesMovedToTheMiddle) {
    // Put in one after the other, or the second while the first still sinks.
    for (const float between : {1.1f, 0.2f}) {
        SCOPED_TRACE("sticks " + std::to_string(between) + " s apart");
        P006* stage = cutOpen();
        ASSERT_NE(stage, nullptr);
        GameManager* game = GameManager::sharedGameManager();
        // The game manager is shared and outlives a stage, so the count is cleared to keep the
        // first round out of the second.
        game->m_completedCount = 0;
        auto* tools = dynamic_cast<HXLayer*>(node(stage, "tools"));
        std::vector<eng::Point> before;
        // Taken before any stick goes in, so it holds the four cut pieces; the sticks join the
        // list later at 4 and 5.
        for (eng::Node* piece : stage->getSandwichPieces()) before.push_back(eng::worldPositionOf(piece));

        stickTo(stage, 0, markAt(stage, 1));
        stepTime(between);
        stickTo(stage, 1, markAt(stage, 0));
        stepTime(1.05);
        EXPECT_FALSE(sprite(stage, "stick2")->moveAble) << "the third stick is put away";
        stepTime(0.45);
        EXPECT_TRUE(samePoint(tools->getPosition(), tools->getSavedPosition())) << "the tray is gone";
        stepTime(1.0);
        ASSERT_TRUE(stage->isCompleted());
        EXPECT_EQ(game->m_completedCount, 1);
        EXPECT_FALSE(stage->getBackButton()->isVisible());
        const std::vector<eng::Node*> pieces = stage->getSandwichPieces();
        ASSERT_EQ(pieces.size(), 6u);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_TRUE(samePoint(eng::worldPositionOf(pieces[i]), before[i] + eng::Point(200, 0))) << "piece " << i;
        }
        // The marks stood at the lower quarters' corners on the cut.
        EXPECT_TRUE(samePoint(eng::worldPositionOf(pieces[4]), before[3] + eng::Point(200, -120)))
            << "the first stick, in the right mark";
        EXPECT_TRUE(samePoint(eng::worldPositionOf(pieces[5]), before[2] + eng::Point(200, -120)))
            << "the second, in the left";
    }
}

TEST_F(CuttingStepTest, TheHintLineShowsInSilence) {
    P006* stage = enter();
    ASSERT_NE(stage, nullptr);
    playToaster(stage);
    // The fillings are dropped by hand here so that the time since the last drop is known, which
    // the frame counts below depend on.
    for (const char* stem : {"vgtb", "meat", "vgtb", "meat"}) {
        stepTime(1.6);
        dropItem(stage, shownItem(stage, stem));
    }
    // 1 s later the sandwich moves aside (0.2 s), the tray comes in with its
    // sound (0.3 s), then the line, with none.
    stepFrames(80);  // frame by frame, for the timing
    ASSERT_FALSE(node(stage, "hintLine")->isVisible());
    keys->device().clearCalls();
    stepFrames(80);  // the line and its blinks
    ASSERT_TRUE(node(stage, "hintLine")->isVisible());
    for (const auto& call : keys->device().calls()) EXPECT_NE(call.what, "playEffect") << call.path;
}

}  // namespace
}  // namespace activitytest
