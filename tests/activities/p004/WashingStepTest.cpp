// Step 101 of the clearing scene: the rubbish into the bin, the washing-up
// liquid, the sponge fading the stains and leaving bubbles inside the
// washing area (where it is drawn, on every screen width), the sounds kept
// to one a second, and the rag shrinking the bubbles until none is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "shell/hints/TZTips.h"
#include "tests/activities/p004/ClearingPlay.h"

namespace activitytest {
namespace {

// Plays step 101 by simulated touches and stepped time, then reads back positions, opacities, tips
// and sound counts at chosen moments. The entry helpers build on each other: scrubbing starts from
// the washing state, so the rubbish and the liquid must be played before the sponge can be used.
// Several tests shorten the work by setting stain opacity or bubble scale directly and let the
// scene finish the last one. The waits between touches matter as much as the touches, since many
// checks sample the scene partway through a movement.
class WashingStepTest : public ClearingPlay {
protected:
    void SetUp() override {
        ClearingPlay::SetUp();
        markDirtyPlateTapped();
    }
    // The scene at the start of step 101 with all three pieces of rubbish
    // out and the plate in.
    P004* enterWashing() {
        // A scene that could not be entered comes back as null and is passed on, so each test
        // asserts on the result before using it.
        P004* stage = enter(0);
        if (!stage) return nullptr;
        // Every piece is shown, whatever the scene had visible, because the tests pick pieces by
        // index and expect the last child to be the last piece binned.
        for (eng::Node* piece : node(stage, "rubbish")->getChildren()) piece->setVisible(true);
        stepTime(kRackIn);
        playRack(stage);
        stepTime(0.65);
        return stage;
    }
    // The scene with its sponge live.
    P004* enterScrubbing() {
        // Order matters here: the liquid becomes usable only after the rubbish is gone, and
        // tapping it is what brings the sponge to the table.
        P004* stage = enterWashing();
        if (!stage) return nullptr;
        playRubbish(stage);
        tapScour(stage);
        return stage;
    }
    // Returns a fresh list in child order, so a test may remove bubbles while looping over it. A
    // bubble shrunk to scale 0 is still listed for as long as it stays a child of the layout.
    static std::vector<eng::Node*> bubbles(P004* stage) {
        std::vector<eng::Node*> found;
        for (eng::Node* child : layout(stage)->getChildren()) {
            if (child->getTag() == P004::kBubbleTag) found.push_back(child);
        }
        return found;
    }
    // An empty slot gives null, so a missing tip fails the comparison in the test instead of
    // crashing it.
    static eng::Node* tipTarget(P004* stage, int slot) {
        TZTips* tip = stage->getTipSlot(slot);
        return tip ? tip->getTipTarget() : nullptr;
    }
    // The sponge held at `from` and moved a frame at a time through the points.
    static void rub(HXSprite* tool, const std::vector<eng::Point>& points, bool lift = true) {
        // The touch starts on the tool itself, so the tool is what gets picked up. A frame runs
        // after each move, giving the scene's per-frame work a chance to see every point. With
        // `lift` false the finger stays down and the caller has to end the touch.
        eng::Point finger = eng::worldPositionOf(tool);
        touchBegin(kDrag, finger);
        stepFrames(1);
        for (const eng::Point& point : points) {
            finger = point;
            touchMove(kDrag, finger);
            stepFrames(1);
        }
        if (lift) touchEnd(kDrag, finger);
    }
};

TEST_F(WashingStepTest, APieceGoesIntoTheBinWhenItsRectangleMeetsTheBinsAndElseReturns) {
    struct Case {
        const char* where;
        float gap;  // between the piece's right edge and the bin's left edge at the drop
        bool in;
    };
    for (const Case c : {Case{"overlapping", -20, true}, Case{"edge to edge", 0, true}, Case{"apart", 2, false}}) {
        P004* stage = enterWashing();
        ASSERT_NE(stage, nullptr);
        auto* piece = dynamic_cast<HXSprite*>(node(stage, "rubbish")->getChildren()[1]);
        const eng::Rect bin = sprite(stage, "dustbin")->getContentRectInWorld();
        const eng::Rect rect = piece->getContentRectInWorld();
        // The piece's centre is put half its width plus the gap to the left of the bin, which
        // leaves its right edge at the bin's left edge minus the gap. A gap of -20 overlaps by 20
        // points, 0 just touches and still counts as in, and 2 misses.
        const eng::Point to(bin.getMinX() - rect.size.width / 2 - c.gap, bin.getMidY());
        // Sounds are compared as differences from these counts, so plays from before this drop,
        // including earlier rounds of the loop, do not matter.
        const int returns = keys->timesPlayed("Common:0003");
        const int thrown = keys->timesPlayed("P004:0003");
        drag(eng::worldPositionOf(piece), to);
        stepTime(0.65);
        EXPECT_EQ(piece->isVisible(), !c.in) << c.where;
        EXPECT_EQ(keys->timesPlayed("P004:0003") - thrown, c.in ? 1 : 0) << c.where;
        if (!c.in) {
            EXPECT_EQ(keys->timesPlayed("Common:0003") - returns, 1) << c.where;
            EXPECT_TRUE(samePoint(piece->getPosition(), piece->getSavedPosition())) << "home again in 0.3 s";
        }
    }
}

TEST_F(WashingStepTest, EveryPieceWobblesTheBinAndOnlyTheLastShowsTheFirstTickAndWakesTheLiquid) {
    P004* stage = enterWashing();
    ASSERT_NE(stage, nullptr);
    HXSprite* bin = sprite(stage, "dustbin");
    const std::vector<eng::Node*> pieces = node(stage, "rubbish")->getChildren();
    for (size_t i = 0; i < pieces.size(); ++i) {
        drag(eng::worldPositionOf(pieces[i]), eng::worldPositionOf(bin));
        // The bin is sampled twice after each drop: at 0.85 s it must be turned, at 1.55 s upright
        // again. The next piece is dragged only after that, so each wobble is seen separately.
        stepTime(0.6 + 0.1);
        EXPECT_EQ(keys->timesPlayed("P004:0004"), static_cast<int>(i + 1));
        // With three pieces the tick must stay hidden for i = 0 and 1 and show for i = 2.
        EXPECT_EQ(node(stage, "checkRight0")->isVisible(), i + 1 == pieces.size()) << i;
        stepTime(0.15);
        EXPECT_NE(bin->getRotation(), 0) << "wobbling";
        stepTime(0.7);
        EXPECT_EQ(bin->getRotation(), 0);
    }
    HXSkeletonAnimation* scour = layout(stage)->getSubSkeletonByKey("scour");
    EXPECT_TRUE(scour->moveAble) << "0.5 s after the last piece";
    EXPECT_EQ(tipTarget(stage, P004::kGeneralTip), scour);
    EXPECT_EQ(stage->getTipSlot(P004::kFingerTip), nullptr) << "no finger left pointing at the bin";
}

TEST_F(WashingStepTest, TheLiquidSoapsTheSpongeWhichBecomesLiveOnceWhateverFoamItCarries) {
    // No foam, one and several are all tried because the sponge's move to the table must neither
    // wait for a foam picture that does not exist nor be started once per picture.
    for (const int foams : {0, 1, 3}) {
        P004* stage = enterWashing();
        ASSERT_NE(stage, nullptr);
        HXSprite* sponge = stage->getFoamSprite();
        sponge->removeAllChildren();
        for (int i = 0; i < foams; ++i) {
            HXSprite* foam = HXSprite::create("game/03_minigame/P004/foam.png");
            // The foam starts hidden, so finding it visible later proves that the soaping showed
            // it. With no foam that later loop has nothing to check.
            foam->setVisible(false);
            sponge->addChild(foam);
        }
        playRubbish(stage);
        const eng::Point scour = centreOfRect(layout(stage)->getSubSkeletonByKey("scour")->getContentRectInWorld());
        touchBegin(kDrag, scour);
        touchEnd(kDrag, scour);
        stepTime(0.2);
        EXPECT_TRUE(samePoint(eng::worldPositionOf(sponge), at(stage, "foam_pos"))) << foams;
        EXPECT_FALSE(sprite(stage, "foam_shadow")->isVisible());
        stepTime(0.25);
        EXPECT_EQ(layout(stage)->getSubSkeletonByKey("scour")->getPlayingAnimationName(0), "aniScour");
        // Together with the 0.45 s already stepped, this makes 2.45 s from the tap to the sponge
        // lying on the table.
        stepTime(0.3 + 1.2 + 0.3 + 0.2);
        for (eng::Node* foam : sponge->getChildren()) {
            EXPECT_TRUE(foam->isVisible());
            EXPECT_EQ(foam->getOpacity(), 255);
        }
        EXPECT_TRUE(samePoint(eng::worldPositionOf(sponge), at(stage, "foam_pos_2"))) << foams;
        EXPECT_TRUE(sponge->moveAble) << foams << " pictures of foam";
        // A second move started by another foam picture could leave the sponge at the right point
        // but still running an action, which the position check alone would not catch.
        EXPECT_EQ(sponge->numberOfRunningActions(), 0u) << "one way to the table, " << foams;
        EXPECT_EQ(tipTarget(stage, P004::kGeneralTip), sponge);
        // The liquid is used up.
        touchBegin(kDrag, scour);
        touchEnd(kDrag, scour);
        // The first tap had the sponge at foam_pos within 0.2 s, so half a second is long enough
        // to show that a second tap does not move it.
        stepTime(0.5);
        EXPECT_TRUE(samePoint(eng::worldPositionOf(sponge), at(stage, "foam_pos_2")));
    }
}

TEST_F(WashingStepTest, AStainFadesByFortyAScrubWithinFiftyPointsAndIsGoneAfterSeven) {
    P004* stage = enterScrubbing();
    ASSERT_NE(stage, nullptr);
    std::vector<eng::Node*> stains = node(stage, "dirty")->getChildren();
    // The second stain is scrubbed so that the first can serve as the untouched one.
    eng::Node* stain = stains[1];
    const eng::Point spot = eng::worldPositionOf(stain);
    // Fifty points off is out of reach; just under is in.
    rub(stage->getFoamSprite(), {spot + eng::Point(0, -50), spot + eng::Point(0, -50)}, false);
    EXPECT_EQ(stain->getOpacity(), 255);
    // Each scrub takes 40 from 255, so six leave 15. The seventh would give -25 and must stop at 0
    // rather than go below it or wrap round to a high opacity.
    const int expected[] = {215, 175, 135, 95, 55, 15, 0};
    for (int i = 0; i < 7; ++i) {
        // The finger alternates between the stain's centre and 49.5 points to its left, so it
        // really moves on each scrub while staying just inside the reach.
        touchMove(kDrag, spot + eng::Point(i % 2 ? -49.5f : 0, 0));
        stepFrames(1);
        EXPECT_EQ(stain->getOpacity(), expected[i]) << "scrub " << i + 1;
    }
    touchMove(kDrag, spot);
    stepFrames(1);
    EXPECT_EQ(stain->getOpacity(), 0);
    EXPECT_EQ(stains[0]->getOpacity(), 255) << "the others are untouched";
    touchEnd(kDrag, spot);
}

TEST_F(WashingStepTest, TheLastStainSendsTheSpongeHomeAndWakesTheRag) {
    P004* stage = enterScrubbing();
    ASSERT_NE(stage, nullptr);
    HXSprite* sponge = stage->getFoamSprite();
    // With the other stains at 0 and this one at 40, a single scrub (40 - 40 = 0) finishes the
    // cleaning.
    for (eng::Node* stain : node(stage, "dirty")->getChildren()) stain->setOpacity(0);
    node(stage, "dirty")->getChildren()[0]->setOpacity(40);
    const eng::Point spot = eng::worldPositionOf(node(stage, "dirty")->getChildren()[0]);
    // The first point already finishes the last stain. The two further moves, with the finger
    // still down, must not drag the sponge along.
    rub(sponge, {spot, spot + eng::Point(30, 0), spot + eng::Point(60, 0)}, false);
    EXPECT_FALSE(sponge->moveAble) << "the finger lets go of it";
    EXPECT_TRUE(node(stage, "checkRight1")->isVisible());
    // The scale and colour are checked before the touch ends, so the scene itself has to undo the
    // press look when it takes the sponge away.
    EXPECT_FLOAT_EQ(sponge->getScaleX(), sponge->getSavedScaleX());
    EXPECT_EQ(sponge->getColor(), eng::Color3B::white()) << "no press look left on it";
    touchEnd(kDrag, spot);
    stepTime(0.35);
    EXPECT_TRUE(samePoint(sponge->getPosition(), stage->getFoamHome()));
    EXPECT_TRUE(sprite(stage, "foam_shadow")->isVisible());
    // The rag is not live yet when the sponge is home after 0.35 s; it must be 0.2 s later.
    EXPECT_EQ(stage->getRagSprite(), nullptr);
    stepTime(0.2);
    ASSERT_EQ(stage->getRagSprite(), sprite(stage, "rag"));
    EXPECT_TRUE(stage->getRagSprite()->moveAble);
}

TEST_F(WashingStepTest, BubblesKeepSixtyPointsApartAndTheirSoundPlaysAtMostOnceASecond) {
    P004* stage = enterScrubbing();
    ASSERT_NE(stage, nullptr);
    HXSprite* sponge = stage->getFoamSprite();
    // A height of 150 lies midway between the washing area's limits of 30 and 270, so no point is
    // refused for its height.
    const eng::Point start(sponge->getParent()->convertToWorldSpace(sponge->getPosition()).x, 150);
    const size_t before = bubbles(stage).size();
    // Thirty points a step: a bubble every other step, the sound once.
    std::vector<eng::Point> way;
    // The points lie 0, 30, 60, 90, 120 and 150 to the left of the start. Bubbles come at 0, 60
    // and 120, as exactly sixty points apart is enough; the others are only 30 from the bubble
    // before.
    for (int i = 0; i < 6; ++i) way.push_back(start + eng::Point(-30.0f * static_cast<float>(i), 0));
    rub(sponge, way, false);
    EXPECT_EQ(bubbles(stage).size() - before, 3u);
    EXPECT_EQ(keys->timesPlayed("P004:0010"), 2) << "the liquid's and the first bubble's";
    const std::vector<eng::Node*> made = bubbles(stage);
    for (size_t i = 0; i < made.size(); ++i) {
        for (size_t j = i + 1; j < made.size(); ++j)
            EXPECT_GE(eng::worldPositionOf(made[i]).distance(eng::worldPositionOf(made[j])), P004::kBubbleSpacing);
    }
    // A second later, back over the bubbles: the sound again, no bubble.
    stepTime(1.0);
    // This point is right on the first bubble, so spacing rules out a new one, yet the sound
    // plays: it depends on the time since the last play, not on a bubble being made.
    touchMove(kDrag, start);
    stepFrames(1);
    EXPECT_EQ(bubbles(stage).size() - before, 3u);
    EXPECT_EQ(keys->timesPlayed("P004:0010"), 3);
    EXPECT_EQ(made.front()->getOpacity(), 196) << "faded in";
    touchEnd(kDrag, start);
}

TEST_F(WashingStepTest, TheWashingAreaIsWhereItIsDrawnOnEveryScreenWidth) {
    // The area's limits lie in the plate (its lower edge at y 0 once it is
    // in): 270 and 30 points up; across, the window less half the sponge
    // (130 points wide) at each side.
    for (const float width : {1363.0f, 1707.0f, 1024.0f}) {
        eng::GLView* view = eng::Director::shared()->getOpenGLView();
        // The window size is set before the scene is entered, because the layout is placed for it.
        // The frame is as high as the design height, so the scale is 1 and the window is as wide
        // as the frame.
        view->setFrameSize(width, 768);
        view->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
        P004* stage = enterWashing();
        ASSERT_NE(stage, nullptr);
        const float w = eng::winSize().width;
        const float plateX = at(stage, "plateClean").x;
        struct Case {
            eng::Point at;
            bool inside;
        };
        // Each limit is tried one point to either side. Across, half the sponge is 65: on a window
        // 1024 wide the right limit is 959, so 958 is inside and 960 outside.
        const Case cases[] = {{{plateX, 269}, true}, {{plateX, 271}, false}, {{plateX, 31}, true},
                              {{plateX, 29}, false}, {{66, 150}, true},      {{64, 150}, false},
                              {{w - 66, 150}, true}, {{w - 64, 150}, false}};
        for (const Case& c : cases)
            EXPECT_EQ(stage->isInWashingArea(c.at), c.inside) << width << " wide: (" << c.at.x << ", " << c.at.y << ")";
        const size_t before = bubbles(stage).size();
        stage->showBubble({plateX, 271});
        stage->showBubble({w - 64, 150});
        EXPECT_EQ(bubbles(stage).size(), before) << "no bubble outside";
        stage->showBubble({plateX, 269});
        ASSERT_EQ(bubbles(stage).size(), before + 1);
        // The newest bubble is the last child. Comparing in world coordinates shows that the point
        // was converted properly into the layout's space on each width.
        EXPECT_TRUE(samePoint(eng::worldPositionOf(bubbles(stage).back()), {plateX, 269})) << "where the sponge is";
    }
}

TEST_F(WashingStepTest, RubSoundsOfTheSpongeAndTheRagShareOneLimit) {
    P004* stage = enterScrubbing();
    ASSERT_NE(stage, nullptr);
    const eng::Point spot = eng::worldPositionOf(node(stage, "dirty")->getChildren()[0]);
    for (eng::Node* stain : node(stage, "dirty")->getChildren()) stain->setOpacity(0);
    node(stage, "dirty")->getChildren()[0]->setOpacity(40);
    // Ten points off is already within reach, so the first move wipes the last stain, plays the
    // sponge's rub and starts the second that the rag must respect.
    rub(stage->getFoamSprite(), {spot + eng::Point(0, 10), spot});
    EXPECT_EQ(keys->timesPlayed("P004:0007"), 1);
    stepTime(0.55);
    ASSERT_NE(stage->getRagSprite(), nullptr);
    // The rag within the second: silent; after it: its rub.
    rub(stage->getRagSprite(), {eng::worldPositionOf(stage->getRagSprite()) + eng::Point(-20, 0)}, false);
    EXPECT_EQ(keys->timesPlayed("P004:0008"), 0);
    // About 0.55 s had passed at the rag's first move; with this wait it is over 1 s since the
    // sponge's sound, so the next move may be heard.
    stepTime(0.5);
    touchMove(kDrag, eng::worldPositionOf(stage->getRagSprite()) + eng::Point(-40, 0));
    stepFrames(1);
    EXPECT_EQ(keys->timesPlayed("P004:0008"), 1);
    touchEnd(kDrag, eng::worldPositionOf(stage->getRagSprite()));
}

TEST_F(WashingStepTest, TheRagTakesItsOffPlateFormOnceAndItsRestingFormWhenDropped) {
    P004* stage = enterScrubbing();
    ASSERT_NE(stage, nullptr);
    scrub(stage);
    HXSprite* rag = stage->getRagSprite();
    ASSERT_NE(rag, nullptr);
    const eng::Point home = eng::worldPositionOf(rag);
    rub(rag, {home + eng::Point(-10, 0)}, false);
    EXPECT_EQ(rag->getSpriteFileName(), "game/03_minigame/P004/rag_a.png") << "off the plate";
    EXPECT_EQ(rag->getUserTag(), P004::kRagOffPlateTag);
    // A further move in the same drag must leave the picture as it is.
    touchMove(kDrag, home + eng::Point(-20, 0));
    stepFrames(1);
    EXPECT_EQ(rag->getSpriteFileName(), "game/03_minigame/P004/rag_a.png");
    touchEnd(kDrag, home + eng::Point(-20, 0));
    stepTime(0.35);
    EXPECT_EQ(rag->getSpriteFileName(), "game/03_minigame/P004/rag_b.png") << "dropped";
    EXPECT_EQ(rag->getUserTag(), 0);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(rag), home));
    EXPECT_EQ(tipTarget(stage, P004::kGeneralTip), rag);
}

TEST_F(WashingStepTest, TheRagShrinksTheBubblesUnderItAndEndsThePartOnTheFrameNoneRemain) {
    P004* stage = enterScrubbing();
    ASSERT_NE(stage, nullptr);
    scrub(stage);
    HXSprite* rag = stage->getRagSprite();
    ASSERT_NE(rag, nullptr);
    std::vector<eng::Node*> made = bubbles(stage);
    // At least two are needed, so that some can be set to scale 0 while one remains for the rag.
    ASSERT_GE(made.size(), 2u);
    // All but one gone already; the rag held over the last one.
    for (size_t i = 1; i < made.size(); ++i) made[i]->setScale(0);
    eng::Node* last = made.front();
    rub(rag, {eng::worldPositionOf(last)}, false);
    const float afterFirst = last->getScaleX();
    // No touch moves in this frame, yet the bubble shrinks by one step: a rag held still keeps
    // working.
    stepFrames(1);
    EXPECT_NEAR(afterFirst - last->getScaleX(), P004::kBubbleShrinkPerFrame, 1e-4);
    int frames = 0;
    // The limit of 40 frames makes a bubble that stops shrinking fail the test instead of hanging
    // it. The tick is checked before each step, so it may not show while the bubble still has any
    // size.
    while (last->getScaleX() > 0 && frames < 40) {
        EXPECT_FALSE(node(stage, "checkRight2")->isVisible());
        stepFrames(1);
        ++frames;
    }
    EXPECT_EQ(last->getScaleX(), 0);
    EXPECT_TRUE(node(stage, "checkRight2")->isVisible()) << "on the frame the last bubble went";
    EXPECT_EQ(stage->getRagSprite(), nullptr);
    EXPECT_FALSE(rag->moveAble);
    EXPECT_EQ(stage->getTipSlot(P004::kGeneralTip), nullptr) << "its pulse ends";
    // The finger is lifted only after the part has ended, and the rag must still get home and take
    // its resting picture.
    touchEnd(kDrag, eng::worldPositionOf(rag));
    stepTime(0.35);
    EXPECT_TRUE(samePoint(rag->getPosition(), rag->getSavedPosition()));
    EXPECT_EQ(rag->getSpriteFileName(), "game/03_minigame/P004/rag_b.png");
    stepTime(0.2 + 0.3 + 0.05);
    EXPECT_EQ(stage->step, P004::kStepPerfume) << "the plate has slid out";
    EXPECT_TRUE(samePoint(stage->getWashPlate()->getPosition(), stage->getWashPlate()->getSavedPosition()));
}

TEST_F(WashingStepTest, WithoutBubblesTheRagPartEndsOnTheFirstFrameTheRagIsLive) {
    P004* stage = enterScrubbing();
    ASSERT_NE(stage, nullptr);
    for (eng::Node* stain : node(stage, "dirty")->getChildren()) stain->setOpacity(0);
    node(stage, "dirty")->getChildren()[0]->setOpacity(40);
    const eng::Point spot = eng::worldPositionOf(node(stage, "dirty")->getChildren()[0]);
    rub(stage->getFoamSprite(), {spot});
    // As if the stains had lain outside the washing area: no bubble left.
    for (eng::Node* bubble : bubbles(stage)) bubble->removeFromParent();
    // Steps until the rag is live or the tick is already showing, since the part may begin and end
    // within one frame. After 60 frames it gives up and the checks below fail.
    int frames = 0;
    while (!stage->getRagSprite() && !node(stage, "checkRight2")->isVisible() && frames++ < 60) stepFrames(1);
    // If the rag was seen live, one more frame is all the scene gets to notice that no bubbles are
    // left.
    if (stage->getRagSprite()) stepFrames(1);
    EXPECT_TRUE(node(stage, "checkRight2")->isVisible());
    EXPECT_EQ(stage->getRagSprite(), nullptr) << "the rag's part is over at once";
    stepTime(0.5 + 0.3 + 0.15);
    EXPECT_EQ(stage->step, P004::kStepPerfume);
}

}  // namespace
}  // namespace activitytest
