// What every room good shares, seen through the plates: the tap sequence
// with its pulse, the bubble and the colour kept from set-up.
#include <gtest/gtest.h>

#include "engine/containers/Boxed.h"
#include "room/goods/Plate.h"
#include "tests/room/support/RoomModelsTest.h"

namespace {

using roomtest::Posts;
using roomtest::RoomModelsTest;

// The tests place plates in different states and follow a tap or a bubble through to the owner's
// callback, the scene manager and the game's stored choice. Plates stand in for all goods because
// they come with and without an activity. Time moves only through stepFrames and advance, which
// lets the pulse and the bubble's fade be checked at exact moments.
class GoodsBaseTest : public RoomModelsTest {
protected:
    Plate* plateAt(int plateNo, int state, const eng::Point& at = {600, 200}) {
        // Stored before the plate is placed, so that it is built in this state.
        DataPortal::getInstance()->setPlateValue(plateNo, state);
        return placedPlate(plateNo, at);
    }
    static eng::Point centreOf(eng::Node* node) {
        return node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
    }
    // Keeps the order of the children, so of two bubbles added alike the later one comes last.
    static std::vector<TipLayer*> bubblesOf(eng::Node* good) {
        std::vector<TipLayer*> tips;
        for (eng::Node* child : good->getChildren()) {
            if (auto* tip = dynamic_cast<TipLayer*>(child)) tips.push_back(tip);
        }
        return tips;
    }
};

TEST_F(GoodsBaseTest, AnAcceptedTapLeadsIntoTheActivityWithAPulseThatTheCallbackDoesNotWaitFor) {
    eng::RefPtr<Posts> leaving = Posts::listen("gotoMinGame");
    Plate* plate = plateAt(4, Plate::kHidden);
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->getOpacity(), 0) << "a hidden place is transparent";
    SceneManager* scenes = SceneManager::sharedSceneManager();
    GameManager* game = GameManager::sharedGameManager();
    // Starts at 0, so the check for 1 below also fails if the hook never ran.
    float scaleAtCallback = 0;
    // The checks run inside the callback, because they are about what is already settled when the
    // owner is told.
    owner->onTipsHook = [&] {
        scaleAtCallback = plate->getScale();
        EXPECT_EQ(leaving->count(), 1);
        EXPECT_EQ(scenes->getPreSceneId(), -1);
        EXPECT_EQ(scenes->getNowSceneId(), 16);
        EXPECT_EQ(scenes->getNextSceneId(), 3);
        EXPECT_EQ(game->m_playMode, 0);
        EXPECT_EQ(game->m_clickedPlate, 4);
    };
    tapAt(centreOf(plate));
    ASSERT_EQ(owner->tips, 1) << "a transparent place still takes the tap";
    EXPECT_EQ(scaleAtCallback, 1) << "at the start of the pulse";
    EXPECT_TRUE(played("Common:0040"));
    // The pulse swings from 1 up to 1.05 after 6 frames, down to 0.95 after 18 and back to 1 after
    // 24.
    stepFrames(6);
    EXPECT_NEAR(plate->getScale(), 1.05f, 0.002f);
    stepFrames(12);
    EXPECT_NEAR(plate->getScale(), 0.95f, 0.002f);
    stepFrames(6);
    EXPECT_NEAR(plate->getScale(), 1.0f, 0.0001f);
    tapAt(centreOf(plate));
    EXPECT_EQ(owner->tips, 1) << "disabled on the way out";
    EXPECT_EQ(leaving->count(), 1);
}

TEST_F(GoodsBaseTest, AGoodWithoutAnActivityIgnoresTapsAndShowsNoBubble) {
    eng::RefPtr<Posts> leaving = Posts::listen("gotoMinGame");
    Plate* clean = plateAt(1, Plate::kShown);
    ASSERT_TRUE(clean);
    tapAt(centreOf(clean));
    // Asked for directly, to show that a plate without an activity refuses the bubble too.
    clean->showTip({75, 120});
    EXPECT_EQ(owner->tips, 0);
    EXPECT_EQ(leaving->count(), 0);
    EXPECT_EQ(effectsPlayed(), 0);
    EXPECT_TRUE(bubblesOf(clean).empty());
    EXPECT_FALSE(clean->getTipsLayer());
}

TEST_F(GoodsBaseTest, ANewerBubbleIsTheOnePhotoAndTheOwnerReach) {
    Plate* dirty = plateAt(6, Plate::kDirty);
    ASSERT_TRUE(dirty);
    eng::NotificationCenter& centre = eng::NotificationCenter::shared();
    centre.postNotification("photo", eng::Bool::create(false));  // nothing to hide yet
    dirty->showTip({75, 120});
    dirty->showTip({75, 120});
    stepFrames(1);
    const std::vector<TipLayer*> tips = bubblesOf(dirty);
    ASSERT_EQ(tips.size(), 2u) << "the earlier bubble stays";
    EXPECT_EQ(dirty->getTipsLayer(), tips[1]);
    EXPECT_TRUE(tips[1]->isVisible()) << "shown, fading in";
    // False hides and true shows, but only for the newest bubble; the earlier one stays visible
    // throughout.
    centre.postNotification("photo", eng::Bool::create(false));
    EXPECT_FALSE(tips[1]->isVisible());
    EXPECT_TRUE(tips[0]->isVisible());
    centre.postNotification("photo", eng::Bool::create(true));
    EXPECT_TRUE(tips[1]->isVisible());

    // A tap on the bubble is a tap on the good.
    advance(1.5);
    eng::Node* bubble = nullptr;
    // The part that takes the tap is recognised by its z order of 1 among the bubble's children.
    for (eng::Node* part : tips[1]->getChildren()) {
        if (part->getZOrder() == 1) bubble = part;
    }
    ASSERT_TRUE(bubble);
    tapAt(centreOf(bubble));
    EXPECT_EQ(owner->tips, 1);
    EXPECT_EQ(SceneManager::sharedSceneManager()->getNextSceneId(), 4);
    EXPECT_EQ(GameManager::sharedGameManager()->m_clickedPlate, 6);
}

TEST_F(GoodsBaseTest, AGoodDrawsInItsSetUpColour) {
    Plate* plate = plateAt(2, Plate::kShown);
    ASSERT_TRUE(plate);
    // Changed from outside after set-up; one frame later the plate is expected to be white again.
    plate->setColor({90, 90, 90});
    stepFrames(1);
    EXPECT_EQ(plate->getColor(), eng::Color3B::white());
}

}  // namespace
