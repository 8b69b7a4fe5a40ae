/*
 * Builds the room from its layout files and checks what stands there, how it opens and how it is
 * left. Tests prepare the kept scroll position, the previous scene id or a damaged file first,
 * since the room takes these in while it is built; then they enter, tap or post notifications. The
 * last tests replace layouts and pictures with unreadable ones and expect a room that still runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RZFramework/RZLibrary/snapshot/RZSnapshotLayer.h"
#include "engine/base/Log.h"
#include "engine/containers/Boxed.h"
#include "engine/director/Director.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/Texture2D.h"
#include "engine/touch/KeypadDispatcher.h"
#include "room/goods/CakeShelf.h"
#include "room/goods/Plate.h"
#include "room/goods/PotSprite.h"
#include "room/heart/Heart.h"
#include "room/models/PrincessModel.h"
#include "room/store/GameStore.h"
#include "room/tip/TipLayer.h"
#include "room/toolbar/ToolBar.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/launch/Splash.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "tests/room/welcome/RoomSceneTest.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"

// The room's construction from its layout, its controls, its entry and
// exit and its notification wiring.
namespace roomtest {
namespace {

class RoomBuildTest : public RoomSceneTest {
protected:
    // The curtain is a child of the room itself, not of the layout; null means that the room
    // opened without one.
    LoadingPage* curtain() const {
        for (eng::Node* child : room->getChildren()) {
            if (auto* page = dynamic_cast<LoadingPage*>(child)) return page;
        }
        return nullptr;
    }
    int tipsShown() const {
        int count = 0;
        // A std::function, so that the lambda can call itself. It goes down the whole tree because
        // a tip may hang below the layout's direct children.
        const std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
            for (eng::Node* child : node->getChildren()) {
                if (dynamic_cast<TipLayer*>(child)) ++count;
                walk(child);
            }
        };
        walk(room->getLayerJson());
        return count;
    }
};

TEST_F(RoomBuildTest, TheScenesEntriesBuildTheRoomInItsTwoForms) {
    ASSERT_TRUE(SceneManager::sceneFactory(16));
    ASSERT_TRUE(Splash::firstEntryRoom());
    // firstEntryRoom() returns a callable, and the second pair of brackets builds the scene.
    eng::Scene* first = Splash::firstEntryRoom()();
    ASSERT_TRUE(first);
    auto* firstRoom = dynamic_cast<Welcome*>(first->getChildren().front());
    ASSERT_TRUE(firstRoom);
    EXPECT_TRUE(firstRoom->isFirstInto());
    EXPECT_TRUE(firstRoom->getTitle());

    enterRoom(false);
    EXPECT_FALSE(room->isFirstInto());
    EXPECT_FALSE(room->getTitle());
    EXPECT_FALSE(room->getLayerJson()->getSubNodeByKey("title"));
    EXPECT_FALSE(room->getLayerJson()->getSubNodeByKey("start"));
}

TEST_F(RoomBuildTest, ThePlaceholdersBecomeTheLiveCharactersAndGoods) {
    // A second copy of the layout, which the room never touches, gives the placeholders' places as
    // the file has them.
    HXLayerJson* probe = HXLayerJson::create("game/json/main.json");
    ASSERT_TRUE(probe);
    const eng::Point princessAt = probe->getSubNodeByKey("princess")->getPosition();
    const eng::Point plateAt = probe->getSubNodeByKey("plate04")->getPosition();
    enterRoom(false);
    HXLayerJson* layout = room->getLayerJson();

    PrincessModel* princess = room->getPrincess();
    ASSERT_TRUE(princess);
    EXPECT_EQ(princess->getPosition(), princessAt);
    EXPECT_EQ(princess->getParent(), layout);
    for (int n = 1; n <= 6; ++n) {
        Plate* good = plate(n);
        ASSERT_TRUE(good) << n;
        EXPECT_EQ(good->getPlateNo(), n);
    }
    EXPECT_EQ(plate(4)->getPosition(), plateAt);
    // The saved position has to equal the layout's as well, not just the current one.
    EXPECT_EQ(plate(4)->getSavedPosition(), plateAt);
    for (const char* rack : {"cakeRack01", "cakeRack02"}) EXPECT_TRUE(dynamic_cast<CakeShelf*>(layout->getSubNodeByKey(rack))) << rack;
    const std::pair<const char*, int> pots[] = {{"teapot01", 0}, {"cofeepot01", 1}, {"juicejug01", 2}};
    for (const auto& [name, type] : pots) {
        auto* pot = dynamic_cast<PotSprite*>(layout->getSubNodeByKey(name));
        ASSERT_TRUE(pot) << name;
        EXPECT_EQ(pot->getPotType(), type) << name;
    }
}

TEST_F(RoomBuildTest, TheControlsStandInTheirCornersOverTheRoom) {
    enterRoom(false);
    const eng::Size window = eng::Director::shared()->getWinSize();
    HXButton* decor = room->getDecorButton();
    HXButton* camera = room->getCameraButton();
    ASSERT_TRUE(decor && camera && room->getHeartCounter() && room->getToolBar() && room->getSnapshotLayer());
    // With the anchor at its top right corner, the button ends 15 from both edges of the window;
    // the camera stands 100 further left.
    EXPECT_EQ(decor->getPosition(), eng::Point(window.width - 15, window.height - 15));
    EXPECT_EQ(decor->getAnchorPoint(), eng::Point(1, 1));
    EXPECT_EQ(camera->getPosition(), eng::Point(window.width - 115, window.height - 15));
    EXPECT_EQ(camera->getTag(), Welcome::kCameraTag);
    EXPECT_EQ(room->getToolBar()->getZOrder(), Welcome::kToolBarZ);
    EXPECT_EQ(room->getSnapshotLayer()->getZOrder(), Welcome::kPreviewZ);
    ASSERT_TRUE(room->getGameStore());
    EXPECT_EQ(room->getGameStore()->getShopState(), GameStore::kShopHidden);

    // The decoration button opens the shop: the room's buttons are asked
    // before the room layout, which takes every other touch.
    tapNode(decor);
    EXPECT_EQ(room->getGameStore()->getShopState(), GameStore::kShopShowing);
}

TEST_F(RoomBuildTest, ReturningFromAnActivityOrTheDressUpSceneSlidesTheCurtainAway) {
    struct Case {
        int previousScene;
        bool curtain;
    };
    // Scene 16 is the room itself and -1 means no scene before, so neither brings a curtain; 12
    // and 15 do.
    for (const Case& c : {Case{-1, false}, Case{12, true}, Case{15, true}, Case{16, false}}) {
        SceneManager::sharedSceneManager()->setPreSceneId(c.previousScene);
        enterRoom(false);
        LoadingPage* page = curtain();
        EXPECT_EQ(page != nullptr, c.curtain) << c.previousScene;
        if (page) {
            advance(1);
            EXPECT_FALSE(page->isVisible()) << c.previousScene;
        }
    }
}

TEST_F(RoomBuildTest, TheRoomOpensAtTheKeptScrollPositionInsideItsWidth) {
    const float leftEdge = 1363 - Welcome::kRoomWidth;
    // -1200 lies inside the range and is kept, -4000 is pulled in to the left edge, and 300 is
    // pulled back to 0.
    for (const auto& [kept, opens] : {std::pair{-1200.0f, -1200.0f}, std::pair{-4000.0f, leftEdge}, std::pair{300.0f, 0.0f}}) {
        GameManager::sharedGameManager()->m_roomPosition = {kept, 0};
        enterRoom(false);
        EXPECT_FLOAT_EQ(roomX(), opens) << kept;
        EXPECT_FLOAT_EQ(room->getLayerJson()->getCustomizeMoveAbleRect().getMinX(), leftEdge);
    }
}

TEST_F(RoomBuildTest, LeavingForAnActivityDisablesTheRoomItsControlsAndTheShop) {
    enterRoom(false);
    eng::NotificationCenter::shared().postNotification("gotoMinGame");
    // No frame is stepped after the post, so the controls must be off by the time postNotification
    // returns.
    EXPECT_FALSE(room->getLayerJson()->isEnabled());
    EXPECT_FALSE(room->getDecorButton()->isEnabled());
    EXPECT_FALSE(room->getCameraButton()->isEnabled());
    EXPECT_FALSE(room->getToolBar()->isEnabled());
    EXPECT_FALSE(room->isTouchEnabled());
    // The shop follows the same notification and takes no more taps.
    const int before = room->getGameStore()->getShopState();
    tapNode(room->getDecorButton());
    EXPECT_EQ(room->getGameStore()->getShopState(), before);
}

TEST_F(RoomBuildTest, ALeftRoomHearsNoMoreOfTheShopOrTheGuests) {
    enterRoom(false);
    // Holds a reference, so the room outlives the scene change and its position can still be read.
    const eng::RefPtr<Welcome> left(room);
    const float x = roomX();
    eng::Director::shared()->replaceScene(eng::Scene::create());
    stepFrames(2);
    // A room that still listened would scroll on this; the 90 frames give such a move time to
    // show.
    eng::NotificationCenter::shared().postNotification("move", eng::Integer::create(900));
    stepFrames(90);
    EXPECT_FLOAT_EQ(left->getLayerJson()->getPositionX(), x);
}

TEST_F(RoomBuildTest, AnEntryShowsAtMostTwoGoodsTips) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::srand(seed);
        enterRoom(false);
        // All plates shown but 2, 4, 6 hidden, every pot empty, both racks
        // visible: every kind could show one.
        EXPECT_EQ(tipsShown(), 2) << seed;
    }
}

TEST_F(RoomBuildTest, WithoutTheShopsLayoutTheRoomHasNoShopAndItsButtonDoesNothing) {
    // Written before the entry, which then finds a layout that cannot be parsed.
    testsupport::writeFile(dir.file("game/json/decoration.json"), "{ not a layout");
    enterRoom(false);
    EXPECT_FALSE(room->getGameStore());
    // Nothing is compared from here on: the button and a touch on the room must simply get by
    // without a shop.
    tapNode(room->getDecorButton());
    touchBegin(2, {600, 400});
    touchEnd(2, {600, 400});
    stepFrames(2);
}

TEST_F(RoomBuildTest, ABrokenRoomLayoutGivesAnEmptyFloorWithItsControls) {
    // The JSON breaks off after its first key, so no node can be read and the floor falls back to
    // the fixed room size.
    testsupport::writeFile(dir.file("game/json/main.json"), "{\"widgetTree\": ");
    enterRoom(false);
    ASSERT_TRUE(room);
    ASSERT_TRUE(room->getLayerJson());
    EXPECT_EQ(room->getLayerJson()->getContentSize(), eng::Size(Welcome::kRoomWidth, Welcome::kRoomHeight));
    EXPECT_TRUE(room->getDecorButton() && room->getCameraButton() && room->getHeartCounter());
    EXPECT_TRUE(room->getPrincess());
    // Well past the 9.5 s a first guest needs to step out, so none can merely be late.
    advance(20);
    EXPECT_TRUE(guests().empty());
}

TEST_F(RoomBuildTest, AMissingPictureShowsAStandInThatStillWorks) {
    testsupport::writeFile(dir.file("button/decoration.png"), "not a picture");
    testsupport::writeFile(dir.file("game/02_main/decoration/chair/001.png"), "not a picture");
    // Begins to capture before the entry, because the pictures are loaded during the build.
    eng::LogCapture log;
    enterRoom(false);
    HXButton* decor = room->getDecorButton();
    ASSERT_TRUE(decor);
    EXPECT_GT(decor->getContentSize().width, 0);
    EXPECT_TRUE(decor->getTexture());
    tapNode(decor);
    EXPECT_EQ(room->getGameStore()->getShopState(), GameStore::kShopShowing);
    // A picture of the room layout stands in at the size the layout gives.
    HXSprite* chair = room->getLayerJson()->getSubSpriteByKey("chair01");
    ASSERT_TRUE(chair && chair->getTexture());
    EXPECT_EQ(chair->getTexture()->getPixelsWide(), static_cast<int>(chair->getContentSize().width));
    EXPECT_GT(chair->getContentSize().width, 8);
    EXPECT_TRUE(log.contains("button/decoration.png"));
    EXPECT_TRUE(log.contains("game/02_main/decoration/chair/001.png"));
}

TEST_F(RoomBuildTest, TheBackKeyInTheRoomAsksTheJavaSideToQuit) {
    enterRoom(false);
    // Drops the requests made on entering, so that the single Quit comes from the key.
    java->clear();
    eng::Director::shared()->getKeypadDispatcher()->dispatchKeypad(eng::KeypadKey::Back);
    stepFrames(1);
    EXPECT_EQ(java->requestsFor(HXAction::Quit).size(), 1u);
    // The room is still there: only the Java side ends the game.
    EXPECT_EQ(eng::Director::shared()->getRunningScene(), room->getParent());
}

}  // namespace
}  // namespace roomtest
