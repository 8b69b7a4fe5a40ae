#include <gtest/gtest.h>

#include "RZFramework/RZLibrary/RZNodeTags.h"
#include "RZFramework/RZLibrary/snapshot/RZSnapshotLayer.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/touch/KeypadDispatcher.h"
#include "room/heart/Heart.h"
#include "room/toolbar/ToolBar.h"
#include "shell/state/GameManager.h"
#include "tests/room/welcome/RoomSceneTest.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/utils/HXUtils.h"

// The camera, its preview and sharing; the banner, the interstitial on
// entry and the more buttons.
namespace roomtest {
namespace {

class RoomSnapshotAdsTest : public RoomSceneTest {
protected:
    void SetUp() override {
        RoomSceneTest::SetUp();
        // This static outlives a test, so it is put back both before and after, and a value from
        // one device does not reach the next test.
        HXUtils::s_isLowPerformanceDevice = -2;
        photos = std::make_unique<NotificationLog>(std::vector<std::string>{"photo"});
    }
    void TearDown() override {
        HXUtils::s_isLowPerformanceDevice = -2;
        RoomSceneTest::TearDown();
    }
    static void backKey() {
        eng::Director::shared()->getKeypadDispatcher()->dispatchKeypad(eng::KeypadKey::Back);
        stepFrames(1);
    }
    // A preview button's click, by its tag.
    void clickShare(int tag) {
        eng::Node* button = eng::Node::create();
        button->setTag(tag);
        room->onButtonClick(button);
    }
    // False as soon as one of the four controls is hidden.
    bool controlsShown() const {
        return room->getCameraButton()->isVisible() && room->getDecorButton()->isVisible() &&
               room->getHeartCounter()->isVisible() && room->getToolBar()->isVisible();
    }
    std::unique_ptr<NotificationLog> photos;
};

TEST_F(RoomSnapshotAdsTest, ThePreviewShowsThePictureAndClosesByItsButtonOrTheBackKey) {
    // Drawn for real, in frames of a tenth of a second.
    useGraphics();
    // The picture is saved in this folder, so the answer must be ready before the camera is
    // tapped.
    java->answer(HXAction::TemporaryFolder, dir.path());
    // Each way of closing gets a newly built room and emptied logs, so the counts below hold for
    // one pass.
    for (const bool byBackKey : {false, true}) {
        enterRoom(false);
        photos->clear();
        java->clear();
        tapNode(room->getCameraButton());
        RZSnapshotLayer* preview = room->getSnapshotLayer();
        ASSERT_TRUE(preview->isVisible()) << byBackKey;
        EXPECT_FALSE(controlsShown());
        ASSERT_EQ(photos->posts.size(), 1u);
        // The post says "false" when the preview opens and "true" when it has closed, so a full
        // pass makes exactly two.
        EXPECT_EQ(photos->posts[0].second, "false");
        EXPECT_EQ(java->requestsFor(HXAction::HideAds).size(), 1u);
        // A second tap within the second takes no second picture.
        tapNode(room->getCameraButton());
        stepTime(1.5);
        EXPECT_EQ(photos->posts.size(), 1u);

        // Mailed with the saved picture attached.
        clickShare(102);
        const std::vector<std::string> mails = java->textsFor(HXAction::SendEMail);
        ASSERT_EQ(mails.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the text; the attached path is checked at its end.
        EXPECT_EQ(mails[0].rfind("|Brewlynn!|Look at the best app for you!", 0), 0u) << mails[0];
        EXPECT_TRUE(mails[0].ends_with("|" + dir.path() + "/screenshot.jpg")) << mails[0];

        if (byBackKey) {
            backKey();
        } else {
            ASSERT_TRUE(preview->getCloseButton());
            tapNode(preview->getCloseButton());
        }
        // Closing is not checked at once; half a second is given for it to finish.
        stepTime(0.5);
        EXPECT_FALSE(preview->isVisible()) << byBackKey;
        EXPECT_TRUE(controlsShown()) << byBackKey;
        ASSERT_EQ(photos->posts.size(), 2u) << byBackKey;
        EXPECT_EQ(photos->posts[1].second, "true");
        EXPECT_EQ(java->requestsFor(HXAction::ShowChartboost).size(), 1u) << byBackKey;
        // Exactly its own handler went: the back key now asks to quit.
        java->clear();
        backKey();
        EXPECT_EQ(java->requestsFor(HXAction::Quit).size(), 1u) << byBackKey;
    }
}

// Both ways of sharing are tried without a folder, then one again with it, to show that the
// missing path was what held them back.
TEST_F(RoomSnapshotAdsTest, NothingIsSharedWithAnEmptyPicturePath) {
    useGraphics();
    // The Java side names no folder to share from: the picture cannot be saved.
    enterRoom(false);
    tapNode(room->getCameraButton());
    ASSERT_TRUE(room->getSnapshotLayer()->isVisible());
    // Drops what entry and the camera asked for, leaving the requests of the two clicks.
    java->clear();
    clickShare(102);
    clickShare(104);
    EXPECT_TRUE(java->requestsFor(HXAction::SendEMail).empty());
    EXPECT_TRUE(java->requestsFor(HXAction::FacebookUploadPhoto).empty());

    java->answer(HXAction::TemporaryFolder, dir.path());
    // The same preview is still open and no new picture is taken: once the folder is known, a
    // later click can share.
    clickShare(104);
    const std::vector<std::string> posts = java->textsFor(HXAction::FacebookUploadPhoto);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].find(dir.path() + "/screenshot.jpg"), std::string::npos) << posts[0];
}

TEST_F(RoomSnapshotAdsTest, TheTopControlsMakeWayForABanner) {
    struct Case {
        const char* device;
        bool banner;
        float drop;  // below the top; the heart counter goes down as far less its 15 points
    };
    for (const Case& c : {Case{"", true, 120}, Case{"", false, 15}, Case{"Android-1", true, 140},
                          Case{"Android-1", false, 15}}) {
        // The device type changes from row to row, so the performance value is put back with it
        // and each room is built for its own device.
        HXUtils::s_deviceType = c.device;
        HXUtils::s_isLowPerformanceDevice = -2;
        java->answer(HXAction::IsAdsReallyVisible, c.banner ? "Y" : "N");
        enterRoom(false);
        advance(0.2);
        // Heights grow upwards, so a drop of 120 in a window 768 high means y 648.
        const float height = eng::Director::shared()->getWinSize().height;
        EXPECT_FLOAT_EQ(room->getCameraButton()->getPositionY(), height - c.drop) << c.device << c.banner;
        EXPECT_FLOAT_EQ(room->getDecorButton()->getPositionY(), height - c.drop) << c.device << c.banner;
        // The heart counter is measured from its own resting place at 0, not from the window's
        // height: -120 under a banner on the unnamed device, -140 on the other.
        EXPECT_FLOAT_EQ(room->getHeartCounter()->getPositionY(), c.banner ? -c.drop : 0) << c.device << c.banner;
        ASSERT_TRUE(room->getAdsPlaceholder());
        // The placeholder exists with or without a banner; only its visibility differs.
        EXPECT_EQ(room->getAdsPlaceholder()->isVisible(), c.banner);
    }
}

// A count of 4 or 8 brings the ad and 3 does not. Zero also divides by four but must not count,
// and in the first room of the process even 4 brings nothing.
TEST_F(RoomSnapshotAdsTest, EveryFourthCompletionBringsAnInterstitialOnTheNextEntryButNotTheFirst) {
    struct Case {
        int completed;
        bool firstRoomOfTheProcess;
        bool interstitial;
    };
    for (const Case& c : {Case{4, false, true}, Case{8, false, true}, Case{3, false, false}, Case{0, false, false},
                          Case{4, true, false}}) {
        GameManager::sharedGameManager()->m_completedCount = c.completed;
        Welcome::g_isFristGamein = c.firstRoomOfTheProcess;
        java->clear();
        enterRoom(false);
        EXPECT_EQ(java->requestsFor(HXAction::ShowChartboost).size(), c.interstitial ? 1u : 0u) << c.completed;
        // Showing the ad sets the count back to 0. When it is held back the count stays, so the 4
        // of the first room is still there for the next entry.
        EXPECT_EQ(GameManager::sharedGameManager()->m_completedCount, c.interstitial ? 0 : c.completed);
        // The build clears the mark in either case, so only one room can be the first.
        EXPECT_FALSE(Welcome::g_isFristGamein);
    }
}

TEST_F(RoomSnapshotAdsTest, OnTheOppoChannelTheRoomHasAMoreButtonUnderTheCamera) {
    enterRoom(false);
    EXPECT_FALSE(room->getMoreButton());
    // The channel is set between two builds because the button is made with the room; the first
    // room shows the case without it.
    HXUtils::s_tovanChannel = "OPPO";
    enterRoom(false);
    HXSprite* more = room->getMoreButton();
    ASSERT_TRUE(more);
    EXPECT_EQ(more->getZOrder(), Welcome::kMoreButtonZ);
    advance(0.2);
    HXButton* camera = room->getCameraButton();
    // The button hangs 90 points plus the camera's height below the camera: with the camera at 700
    // and 80 high, it stands at 530.
    EXPECT_FLOAT_EQ(more->getPositionY(), camera->getPositionY() - 90 - camera->getContentSize().height);
    java->clear();
    tapNode(more);
    EXPECT_EQ(java->requestsFor(HXAction::MoreButton).size(), 1u);
}

}  // namespace
}  // namespace roomtest
