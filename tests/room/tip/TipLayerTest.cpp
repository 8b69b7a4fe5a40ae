// The idea bubble through the real touch dispatcher and the manual clock.
#include <gtest/gtest.h>

#include <cstdlib>

#include "room/tip/TipLayer.h"
#include "tests/room/support/RoomModelsTest.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using roomtest::RoomModelsTest;

// Puts bubbles into the base fixture's scene and finds the parts that the tests tap or inspect.
class TipLayerTest : public RoomModelsTest {
protected:
    TipLayer* shownBubble(const std::string& key, const eng::Point& at = {600, 300}) {
        TipLayer* tip = TipLayer::create(key);
        // A helper that returns a value cannot use ASSERT_TRUE, which returns nothing, so it
        // records the failure and hands back null for the caller to assert on.
        EXPECT_TRUE(tip);
        if (!tip) return nullptr;
        tip->setPosition(at);
        scene->addChild(tip, 100);
        return tip;
    }
    static eng::Point centreOf(eng::Node* node) {
        return node->convertToWorldSpace({node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f});
    }
    static HXSprite* pictureOf(TipLayer* tip) {
        for (eng::Node* child : tip->getChildren()) {
            // The wish picture is recognised by its z-order of 2. The result is null when no child
            // has it or when that child is not an HXSprite.
            if (child->getZOrder() == 2) return dynamic_cast<HXSprite*>(child);
        }
        return nullptr;
    }
};

TEST_F(TipLayerTest, ATapPreparesTheJumpBeforeTheOwnerHearsOfItAndOnlyOnce) {
    TipLayer* tip = shownBubble("P012");
    ASSERT_TRUE(tip);
    ASSERT_TRUE(pictureOf(tip));
    EXPECT_TRUE(pictureOf(tip)->getSpriteFileName().ends_with("game/04_UI/tip/tip_012.png"));
    EXPECT_EQ(tip->getAnchorPoint(), eng::Point(0.648f, 0));
    EXPECT_EQ(tip->getSceneId(), 12);

    SceneManager* scenes = SceneManager::sharedSceneManager();
    std::vector<int> idsAtCallback;
    owner->onTipsHook = [&] {
        // Copies the ids while the callback runs. Reading them after the tap would not show
        // whether they were set before the owner was told.
        idsAtCallback = {scenes->getPreSceneId(), scenes->getNowSceneId(), scenes->getNextSceneId()};
    };
    tip->setOnTipsTouchAble(owner.get(), ENG_CALLFUNC(roomtest::Owner::onTips));
    tapAt(centreOf(tip));
    EXPECT_EQ(owner->tips, 1);
    EXPECT_EQ(idsAtCallback, (std::vector<int>{-1, 16, 12}));

    // Wipes the ids, so that a second tap that still prepared a jump would show up as a next id
    // other than -1.
    scenes->setPreNowAndNextScene(-1, -1, -1);
    tapAt(centreOf(tip));
    EXPECT_EQ(owner->tips, 1) << "a second tap does nothing";
    EXPECT_EQ(scenes->getNextSceneId(), -1);
}

TEST_F(TipLayerTest, WithoutACallbackATapStillSetsTheIdsAndAnUnknownKeyLeadsNowhere) {
    TipLayer* tip = shownBubble("P003");
    ASSERT_TRUE(tip);
    tapAt(centreOf(tip));
    EXPECT_EQ(SceneManager::sharedSceneManager()->getNextSceneId(), 3);
    tip->removeFromParent();

    SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, -1, -1);
    TipLayer* unknown = shownBubble("P099");
    ASSERT_TRUE(unknown) << "a bubble without a wish picture";
    EXPECT_EQ(unknown->getSceneId(), -1);
    EXPECT_FALSE(pictureOf(unknown));
    unknown->setOnTipsTouchAble(owner.get(), ENG_CALLFUNC(roomtest::Owner::onTips));
    tapAt(centreOf(unknown));
    // The bubble has a callback and is tapped, yet an id of -1 keeps the owner from hearing of it
    // and leaves the scene ids alone.
    EXPECT_EQ(owner->tips, 0);
    EXPECT_EQ(SceneManager::sharedSceneManager()->getNowSceneId(), -1);
}

TEST_F(TipLayerTest, EachBubbleWobblesAfterAWaitOfItsOwnAndComesBackToItsAngle) {
    // A fixed seed makes the random waits the same on each run with the same library.
    std::srand(7);
    TipLayer* first = shownBubble("P001");
    TipLayer* second = shownBubble("P002", {900, 300});
    ASSERT_TRUE(first && second);
    first->beginPlayAniAction(2);
    second->beginPlayAniAction(2);
    // Time (in frames) at which each first turns.
    int firstTurn[2] = {-1, -1};
    // Ends when both have turned, or after 360 frames (6 s), so a bubble that does not wobble
    // fails the checks below instead of hanging the test.
    for (int frame = 0; frame < 6 * 60 && (firstTurn[0] < 0 || firstTurn[1] < 0); ++frame) {
        stepFrames(1);
        for (int i = 0; i < 2; ++i) {
            if (firstTurn[i] < 0 && (i == 0 ? first : second)->getRotation() != 0) firstTurn[i] = frame;
        }
    }
    for (int turn : firstTurn) {
        // 2 s before the wobble, then 1.2 .. 3.19 s of its own wait.
        EXPECT_GE(turn, 3.2 * 60 - 1);
        // At 60 frames a second the window runs from 191 to 313, with one frame of slack at either
        // end.
        EXPECT_LE(turn, 5.2 * 60 + 1);
    }
    EXPECT_NE(firstTurn[0], firstTurn[1]) << "the two bubbles drew different waits";
    // Eight turns of 0.1 s end where they began.
    advance(0.8);
    EXPECT_NEAR(first->getRotation(), 0, 0.01);
}

}  // namespace
