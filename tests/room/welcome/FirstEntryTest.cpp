/*
 * Takes the room through its first visit on a stepped clock. Each test enters with
 * enterRoom(true), advances to the moment of interest, taps a button and reads the outcome from
 * the room's nodes, the sounds played or the requests recorded on the Java side. Settings that
 * change the build, such as the store name or the device flag, have to be in place before the
 * entry.
 */
#include <gtest/gtest.h>

#include "engine/platform/UserDefaults.h"
#include "room/carriage/Carriage.h"
#include "room/heart/Heart.h"
#include "room/models/PrincessModel.h"
#include "tests/room/welcome/RoomSceneTest.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/utils/HXUtils.h"

// The first-entry form: the title chain, the play button and what it
// starts, the parents' and privacy buttons.
namespace roomtest {
namespace {

class FirstEntryTest : public RoomSceneTest {
protected:
    // The title has run its opening and the play button has grown in.
    void untilPlayable() { advance(3.5); }
    // Looks at the layout's direct children; a failed cast is null and adds 0 to the count.
    size_t carriages() const {
        size_t count = 0;
        for (eng::Node* child : room->getLayerJson()->getChildren()) count += dynamic_cast<Carriage*>(child) != nullptr;
        return count;
    }
    size_t interstitials() const { return java->requestsFor(HXAction::ShowChartboost).size(); }
};

TEST_F(FirstEntryTest, TheFormOpensWithTheTitleAndHidesTheRoomsControls) {
    enterRoom(true);
    HXSkeletonAnimation* title = room->getTitle();
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(room->getDecorButton()->getOpacity(), 0);
    EXPECT_EQ(room->getCameraButton()->getOpacity(), 0);
    ASSERT_TRUE(room->getPlayButton());
    EXPECT_FALSE(room->getPlayButton()->isEnabled());
    EXPECT_TRUE(room->getForParentsButton() && room->getPrivacyButton());

    advance(0.6);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->getAnimationName(0), "aniStart");
    EXPECT_EQ(timesPlayed("Homepage:0001"), 1);
    // The clock reaches 0.6 + 3.5 = 4.1 s here, with the title's start animation begun inside the
    // first 0.6 s.
    untilPlayable();
    EXPECT_TRUE(room->getPlayButton()->isEnabled());
    // The chain runs on to its loop.
    advance(3);
    EXPECT_EQ(title->getAnimationName(0), "aniIdle01");
    EXPECT_TRUE(title->isAnimationLoop(0));
}

TEST_F(FirstEntryTest, TheChinaTelecomStoreHasNoParentsButton) {
    HXUtils::s_platformStoreName = "China_Telecom";
    enterRoom(true);
    EXPECT_FALSE(room->getForParentsButton());
    EXPECT_TRUE(room->getPrivacyButton());
}

TEST_F(FirstEntryTest, PlayPansAcrossTheRoomRemovesTheTitleAndStartsTheGuests) {
    enterRoom(true);
    untilPlayable();
    // Read before the press, because the pan is checked against where the room stood.
    const float x0 = roomX();
    tapNode(room->getPlayButton());
    EXPECT_FALSE(room->isFirstInto());
    EXPECT_FALSE(room->getTitle());
    EXPECT_FALSE(room->getLayerJson()->getSubNodeByKey("title"));
    EXPECT_FALSE(room->getForParentsButton()->isVisible());
    EXPECT_FALSE(room->getPrivacyButton()->isVisible());
    EXPECT_EQ(timesPlayed("Common:0041"), 1);

    advance(4.8);
    EXPECT_FLOAT_EQ(roomX(), room->getRoomLeftEdge());
    advance(2.6);
    // At 4.8 + 2.6 = 7.4 s after the press the room rests 50 to the right of its old place, not on
    // it.
    EXPECT_FLOAT_EQ(roomX(), x0 + 50);
    EXPECT_TRUE(room->getLayerJson()->isEnabled());
    EXPECT_TRUE(room->getDecorButton()->isEnabled());
    EXPECT_EQ(room->getDecorButton()->getOpacity(), 255);
    EXPECT_EQ(room->getHeartCounter()->getOpacity(), 255);
}

TEST_F(FirstEntryTest, TheGuestsWaitForThePlayButton) {
    enterRoom(true);
    // Far longer than the 3 s a guest takes to come, so an empty room shows that entering alone
    // does not start the cycle.
    advance(20);
    EXPECT_EQ(carriages(), 0u);
    tapNode(room->getPlayButton());
    // 1.8 s after the press the cycle starts, and its every pass waits those
    // 1.8 s on top of the guests' 3 s.
    advance(6.5);
    // 1.8 + 1.8 + 3 makes 6.6 s, so there is no carriage at 6.5 s and one at 6.7 s.
    EXPECT_EQ(carriages(), 0u);
    advance(0.2);
    EXPECT_EQ(carriages(), 1u);
}

TEST_F(FirstEntryTest, OnlyTheFirstPressOnAnInstallationShowsNoInterstitial) {
    // The order matters: both passes share the stored settings, and the press in the first one
    // makes the second an ordinary press.
    for (const bool firstOnInstallation : {true, false}) {
        enterRoom(true);
        untilPlayable();
        java->clear();
        tapNode(room->getPlayButton());
        EXPECT_EQ(interstitials(), firstOnInstallation ? 0u : 1u) << firstOnInstallation;
        // The default is true, so a key that was never written would fail here as well.
        EXPECT_FALSE(eng::UserDefaults::shared().getBoolForKey("66FirstClickPlay", true));
    }
}

TEST_F(FirstEntryTest, TheParentsAndPrivacyButtonsAskThePlatform) {
    enterRoom(true);
    java->clear();
    tapNode(room->getForParentsButton());
    EXPECT_EQ(java->requestsFor(HXAction::ForParentDialog).size(), 1u);
    advance(2);
    tapNode(room->getPrivacyButton());
    EXPECT_EQ(java->requestsFor(HXAction::OpenURL).size(), 1u);
}

TEST_F(FirstEntryTest, AnUnsupportedDeviceIsToldSoAndTheGameLeftToThePlatform) {
    // Set before the entry, since the play button is already hidden when enterRoom returns.
    HXUtils::s_isIosLowPerformanceDevice = 1;
    enterRoom(true);
    EXPECT_FALSE(room->getPlayButton()->isVisible());
    ASSERT_EQ(java->requestsFor(HXAction::Message).size(), 1u);
    // Answering the message must not make the game send Quit; the three frames let a delayed
    // request show up.
    java->reply(1, "", HXAction::Message);
    stepFrames(3);
    EXPECT_TRUE(room->isRunning());
    EXPECT_TRUE(java->requestsFor(HXAction::Quit).empty());
}

}  // namespace
}  // namespace roomtest
