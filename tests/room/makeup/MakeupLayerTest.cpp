// The dress-up scene: its entry and set-up, a scene that cannot be built,
// the idle voice, the wardrobe and its arrow, the interstitial count, the
// outfit-changed flag with the way back to the room, the snapshot and the
// banner room.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/FileUtils.h"
#include "room/heart/Heart.h"
#include "shell/common/Common.h"
#include "shell/state/GameManager.h"
#include "tests/room/makeup/MakeupSceneTest.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/touch/HXButton.h"

namespace roomtest {
namespace {

using MakeupLayerTest = MakeupSceneTest;

// The menu's close button is reached through its key in the layout, as the menu is asked for no
// accessor of its own here.
HXSprite* closeButton(MakeupMenuLayer* menu) { return menu->getJsonLayer()->getSubSpriteByKey("close"); }

TEST_F(MakeupLayerTest, TheRoomsWayInBuildsTheSceneWithThePrincessInHerPlaceAndTheMenuAway) {
    EXPECT_EQ(SceneManager::sceneFactory(15), &MakeupLayer::scene) << "registered as scene 15";
    // Starts listening before the scene is entered, so a departure posted at any time up to the
    // final check would be caught.
    NotificationLog posts({"gotoMinGame"});
    ASSERT_TRUE(enter());
    EXPECT_EQ(Common::s_bgMusicIndex, 2);

    // The princess stands on the bottom of her place, which hides; she takes no tap.
    const eng::Node* place = layer->getJsonLayer()->getSubNodeByKey("princess");
    ASSERT_TRUE(place);
    EXPECT_FALSE(place->isVisible());
    EXPECT_EQ(princess()->getParent(), place->getParent());
    // The figure's origin is at her feet, so she is set half the height of her place below its
    // centre, which is the place's bottom edge.
    EXPECT_EQ(princess()->getPosition(), place->getPosition() - eng::Point(0, place->getContentSize().height / 2));
    // The menu waits 1 s and slides for half a second, so by 1.6 s it has arrived and the tap is
    // not merely lost during the entry.
    stepTime(1.6);
    tap(onPrincess(0.5f));
    EXPECT_TRUE(posts.posts.empty());

    // The wardrobe hangs from its tops and waits for the menu to close.
    for (int n = 1; n <= 5; ++n) {
        HXSprite* part = layer->getWardrobePart(n);
        ASSERT_TRUE(part) << n;
        // With the anchor in the middle of the top edge, a rotation makes the part swing like
        // something hung up.
        EXPECT_EQ(part->getAnchorPoint(), eng::Point(0.5f, 1)) << n;
        // The wardrobe brings the menu back when tapped, so it takes no touch while the menu is in
        // or on its way.
        EXPECT_FALSE(part->isEnabled()) << n;
    }
    EXPECT_EQ(layer->getWardrobePart(4)->getZOrder(), 3);
    EXPECT_EQ(layer->getWardrobePart(5)->getZOrder(), 3);
    EXPECT_FALSE(layer->getTipsArrow()->isVisible());
    EXPECT_EQ(layer->getHeartCounter()->getPosition(), eng::Point(160, -20));
}

TEST_F(MakeupLayerTest, TheMenuSlidesInASecondAfterArrivalWithTheHairTabOpenAndThenTheIdleVoiceStarts) {
    ASSERT_TRUE(enter());
    const eng::Point open = menu()->getSavedPosition();
    EXPECT_EQ(menu()->getOpenCategory(), 5);
    // Before it slides in, the menu stands exactly its own width to the right of its open
    // position.
    EXPECT_EQ(menu()->getPositionX(), open.x + menu()->getFrameSize().width);
    // At 1.0 s it has not noticeably moved, and at 1.55 s it is in place. The idle voice is
    // switched on at the end of the slide and not on arrival in the scene.
    stepTime(1.0);
    EXPECT_GT(menu()->getPositionX(), open.x + menu()->getFrameSize().width - 1) << "still waiting";
    EXPECT_FALSE(layer->isIdleSoundOn());
    stepTime(0.55);
    EXPECT_EQ(menu()->getPosition(), open);
    EXPECT_TRUE(layer->isIdleSoundOn());
}

TEST_F(MakeupLayerTest, ASceneThatCannotBeBuiltLeadsBackToTheRoom) {
    // Either the scene's own layout or that of its menu may be unreadable; both must make the
    // whole scene fail and not leave half of it.
    for (const char* broken : {MakeupLayer::kLayout, MakeupMenuLayer::kLayout}) {
        SCOPED_TRACE(broken);
        const std::string path = dir.file(broken);
        // The layout name contains folders, which have to exist before the file can be written.
        // Everything up to the last slash is the folder path.
        eng::FileUtils::shared().createDirectory(path.substr(0, path.rfind('/')));
        // The stream is a temporary and closes at the end of the statement, so the broken text is
        // on disk before the scene is built.
        std::ofstream(path) << "{ not a layout";
        EXPECT_EQ(MakeupLayer::scene(), nullptr);
        EXPECT_FALSE(enter());
        // Both the running scene and the manager's current id have to be the room's, otherwise the
        // next way in would start from the wrong scene.
        EXPECT_EQ(runningSceneTag(), 16);
        EXPECT_EQ(SceneManager::sharedSceneManager()->getNowSceneId(), 16);
        // The set's own layout again, from the same place.
        std::ofstream(path) << std::ifstream(std::string(GAME_ASSET_DIR) + "/" + broken).rdbuf();
    }
    EXPECT_TRUE(enter()) << "with its layouts back";
}

TEST_F(MakeupLayerTest, TheIdleVoiceSpeaksEveryFiveSecondsUntilATabOrAnItemIsTouched) {
    ASSERT_TRUE(enterAndOpen());
    // The first voice comes a full 5 s after the start: none at 4.9 s, one at 5.05 s and the
    // second by 10.05 s.
    stepTime(4.9);
    EXPECT_EQ(timesPlayed("Makeup:0003"), 0);
    stepTime(0.15);
    EXPECT_EQ(timesPlayed("Makeup:0003"), 1);
    stepTime(5);
    EXPECT_EQ(timesPlayed("Makeup:0003"), 2);

    openTab(3);
    EXPECT_FALSE(layer->isIdleSoundOn());
    // 6 s is longer than one interval, so a voice still scheduled would have been heard.
    stepTime(6);
    EXPECT_EQ(timesPlayed("Makeup:0003"), 2);
    // A finger on a cell silences it too, and a put-on starts it again at 0.
    touchBegin(1, centreOf(1));
    EXPECT_FALSE(layer->isIdleSoundOn());
    touchEnd(1, centreOf(1));
    stepFrames(1);
    EXPECT_TRUE(layer->isIdleSoundOn());
    // The wait begins anew with the put-on: 4.9 s bring nothing and 5.05 s bring the third voice.
    // Time from before the touch does not count.
    stepTime(4.9);
    EXPECT_EQ(timesPlayed("Makeup:0003"), 2);
    stepTime(0.15);
    EXPECT_EQ(timesPlayed("Makeup:0003"), 3);
}

TEST_F(MakeupLayerTest, ClosingTheMenuFreesTheWardrobeWhoseTapBringsItBack) {
    ASSERT_TRUE(enterAndOpen());
    // The saved position is the open one; closed, the menu is off by its frame's width.
    const eng::Point open = menu()->getSavedPosition();
    tap(worldOf(closeButton(menu())));
    stepTime(0.55);
    EXPECT_EQ(menu()->getPosition(), open + eng::Point(menu()->getFrameSize().width, 0));
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(layer->getWardrobePart(n)->isEnabled()) << n;

    // The arrow points at the wardrobe 3 s after the close, pulsing.
    HXSprite* arrow = layer->getTipsArrow();
    // 0.55 + 2.4 = 2.95 s after the close the arrow is still hidden, and at 3.1 s it shows.
    stepTime(2.4);
    EXPECT_FALSE(arrow->isVisible());
    stepTime(0.15);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(timesPlayed("Common:0006"), 1);
    EXPECT_EQ(arrow->getRotation(), 45);
    stepTime(0.1);
    // The pulse first shrinks the arrow below its saved scale, which the tap has to restore
    // because it may stop the pulse halfway.
    EXPECT_LT(arrow->getScale(), arrow->getSavedScale());

    tap(worldOf(layer->getWardrobePart(2)));
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->getScale(), arrow->getSavedScale());
    EXPECT_EQ(timesPlayed("Makeup:0004"), 1);
    // The tap plays a voice of its own, so other voices are held back from here; the end of this
    // test follows that wait to its release.
    EXPECT_TRUE(layer->isVoiceBlocked());
    EXPECT_TRUE(layer->isIdleSoundOn());
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(layer->getWardrobePart(n)->isEnabled()) << n;
    stepTime(0.25);
    EXPECT_NEAR(layer->getWardrobePart(1)->getRotation(), 15, 1.5f) << "it swings";
    // All five parts were switched off by the first tap, so this one starts no second swing and no
    // second sound.
    tap(worldOf(layer->getWardrobePart(2)));
    EXPECT_EQ(timesPlayed("Makeup:0004"), 1) << "one swing at a time";

    // 1.55 s after the tap the swing is over, but the menu starts only at 1.6 s. At 2.15 s its
    // half-second slide is done.
    stepTime(1.3);
    EXPECT_NEAR(layer->getWardrobePart(1)->getRotation(), 0, 0.01f) << "and comes to rest";
    EXPECT_NE(menu()->getPosition(), open) << "the menu waits 1.6 s";
    stepTime(0.6);
    EXPECT_EQ(menu()->getPosition(), open);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_TRUE(layer->isVoiceBlocked());
    // This brings the time since the tap to 3.05 s, just past the 3 s for which voices are held
    // back.
    stepTime(0.9);
    EXPECT_FALSE(layer->isVoiceBlocked()) << "released after 3 s";
}

TEST_F(MakeupLayerTest, EveryFourthVisitInARunAsksForAnInterstitial) {
    for (int visit = 1; visit <= 8; ++visit) {
        ASSERT_TRUE(enter()) << visit;
        // Whole-number division gives the requests so far: 0 for visits 1 to 3, 1 for visits 4 to
        // 7 and 2 for visit 8.
        EXPECT_EQ(java->requestsFor(static_cast<int>(HXAction::ShowChartboost)).size(), static_cast<size_t>(visit / 4))
            << "visit " << visit;
        // The count goes on to 8 and is not set back to 0 after a request, so the rule has to work
        // on multiples of four.
        EXPECT_EQ(GameManager::sharedGameManager()->m_makeupEnterCount, visit);
    }
}

TEST_F(MakeupLayerTest, TheBackButtonLeadsToTheRoomTellingItWhetherTheOutfitChanged) {
    // H010 is worn on a first launch; H001 costs the 10 hearts there are.
    struct Case {
        const char* what;
        std::vector<int> hairTaps;
        bool changed;
    };
    // The last row ends in the hair it began with. The flag therefore compares the outfit on
    // leaving with the one on entry and does not record that something was tapped.
    const Case cases[] = {
        {"nothing put on", {}, false},
        {"the worn hair again", {9}, false},
        {"other hair", {0}, true},
        {"other hair and back", {0, 9}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set to the opposite of what entry must leave, so that the clearing can be seen.
        GameManager::sharedGameManager()->m_clothesChanged = true;
        ASSERT_TRUE(enterAndOpen());
        EXPECT_FALSE(GameManager::sharedGameManager()->m_clothesChanged) << "cleared on entry";
        for (int index : c.hairTaps) tapCell(index);
        tap(worldOf(layer->getBackButton()));
        // Gives the way back to the room its time, since the flag and the running scene are
        // checked only after the change is complete.
        stepTime(0.6 + 1.05);
        EXPECT_EQ(runningSceneTag(), 16);
        EXPECT_EQ(GameManager::sharedGameManager()->m_clothesChanged, c.changed);
        // The case with other hair leaves index 0 selected. Each case needs 9 as the worn hair at
        // its start, so it is saved again here.
        MakeupUtils::saveSelectedItem(makeup_hair, 9);
    }
}

TEST_F(MakeupLayerTest, APictureLeavesOutTheCounterTheMenuAndTheArrowAndShowsTheArrowAgainWhileTheMenuIsAway) {
    ASSERT_TRUE(enterAndOpen());
    HXSprite* arrow = layer->getTipsArrow();
    // False hides what does not belong in a picture, and true brings it back once the picture is
    // taken.
    layer->setScreenShotNode(false);
    EXPECT_FALSE(layer->getHeartCounter()->isVisible());
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_FALSE(layer->getBackButton()->isVisible());
    layer->setScreenShotNode(true);
    EXPECT_TRUE(layer->getHeartCounter()->isVisible());
    EXPECT_TRUE(menu()->isVisible());
    // Bringing things back must not show the arrow regardless: it points at the wardrobe, which is
    // of use only with the menu away.
    EXPECT_FALSE(arrow->isVisible()) << "the menu is open";

    tap(worldOf(closeButton(menu())));
    // Waits a little beyond the arrow's delay after the close, so that the second picture starts
    // with the arrow showing.
    stepTime(MakeupLayer::kTipsDelay + 0.1);
    ASSERT_TRUE(arrow->isVisible());
    layer->setScreenShotNode(false);
    EXPECT_FALSE(arrow->isVisible());
    layer->setScreenShotNode(true);
    EXPECT_TRUE(arrow->isVisible());
}

TEST_F(MakeupLayerTest, TheCounterAndTheCameraMakeRoomForABannerThatReallyShows) {
    struct Case {
        const char* banner;
        int lowEnd;
        float drop;
    };
    // Without a banner both stand 20 below their edge. A visible banner adds 100, and a device
    // marked as low-performance a further 20.
    for (const Case& c : {Case{"", 0, 20}, Case{"Y", 0, 120}, Case{"Y", 1, 140}}) {
        // The answer is set before entering, so the scene's very first look for the banner already
        // gets it.
        java->answer(static_cast<int>(HXAction::IsAdsReallyVisible), c.banner);
        HXUtils::s_isLowPerformanceDevice = c.lowEnd;
        ASSERT_TRUE(enter());
        stepTime(0.25);  // the banner is looked for every 0.1 s
        EXPECT_EQ(layer->getHeartCounter()->getPositionY(), -c.drop) << c.drop;
        // The camera hangs from the screen's top at 768, while the counter's position is measured
        // from 0, so the same drop gives 648 and -120 in the second case.
        EXPECT_EQ(layer->getCameraButton()->getPositionY(), 768 - c.drop) << c.drop;
    }
    // This value is static and would carry over into the tests that run after this one.
    HXUtils::s_isLowPerformanceDevice = -2;
}

}  // namespace
}  // namespace roomtest
