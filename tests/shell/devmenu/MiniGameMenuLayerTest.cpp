// The developer jump menu: its entries lead through the curtain to the
// chosen scene in play mode 2, "Back Game" only closes it, and nothing
// below it takes a touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/node/Scene.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/devmenu/MiniGameMenuLayer.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "tests/shell/support/ShellTest.h"
#include "tests/support/InputProbeLayer.h"

namespace shelltest {
namespace {

// Drives the developer menu the way a player would and follows the scene change it starts. SetUp
// adds the menu to a running scene; the tests find entries by tag, then click or tap them and read
// the shared scene and game managers. Those managers outlive a test, so TearDown puts the play
// mode back to 2.
class MiniGameMenuLayerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        scene = runScene();
        menu = MiniGameMenuLayer::create();
        ASSERT_NE(menu, nullptr);
        scene->addChild(menu);
        stepFrames(1);
    }
    void TearDown() override {
        GameManager::sharedGameManager()->m_playMode = 2;
        ShellTest::TearDown();
    }
    // The entry of the tag in any of the three menus.
    eng::MenuItem* entry(int tag) const {
        // The entries are grandchildren of the layer, so each direct child is asked for the tag. A
        // child without it gives null, which the cast passes on, and the search continues.
        for (eng::Node* child : menu->getChildren()) {
            if (auto* item = dynamic_cast<eng::MenuItem*>(child->getChildByTag(tag))) return item;
        }
        return nullptr;
    }

    eng::Scene* scene = nullptr;
    MiniGameMenuLayer* menu = nullptr;
};

TEST_F(MiniGameMenuLayerTest, AnEntryLeadsToItsSceneInPlayModeTwo) {
    const struct {
        int tag, id;
    } cases[] = {{15, 15}, {7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // On the second round the first menu has gone with its scene, so a new one is laid over
        // the scene that the first entry led to.
        if (!menu) {
            menu = MiniGameMenuLayer::create();
            scene = eng::Director::shared()->getRunningScene();
            scene->addChild(menu);
            stepFrames(1);
        }
        // Registers a scene for the id, so that its tag can be recognised once it runs.
        registerTaggedScenes({c.id});
        // Set to 1 first, so that finding 2 afterwards proves the click changed it.
        GameManager::sharedGameManager()->m_playMode = 1;
        ASSERT_NE(entry(c.tag), nullptr);
        menu->onMenuItemClick(entry(c.tag));
        SceneManager* scenes = SceneManager::sharedSceneManager();
        EXPECT_EQ(scenes->getPreSceneId(), -1);
        EXPECT_EQ(scenes->getNowSceneId(), 16);
        EXPECT_EQ(scenes->getNextSceneId(), c.id);
        EXPECT_EQ(GameManager::sharedGameManager()->m_playMode, 2);
        bool curtain = false;
        for (eng::Node* child : scene->getChildren()) curtain = curtain || dynamic_cast<LoadingPage*>(child);
        EXPECT_TRUE(curtain) << "the curtain slides in over the overlay's parent";
        // The first 0.6 s lets the curtain slide in; the chosen scene is running only after the
        // further wait.
        stepTime(0.6);
        stepTime(1.05);
        EXPECT_EQ(runningSceneTag(), c.id);
        // The menu belonged to the scene just replaced, so the pointer is cleared before it could
        // be used again.
        menu = nullptr;
    }
}

TEST_F(MiniGameMenuLayerTest, BackGameOnlyClosesTheMenuWhichTakesEveryTouchWhileShown) {
    std::vector<std::string> touches;
    scene->addChild(testsupport::InputProbeLayer::create([&](const std::string& what) { touches.push_back(what); }));
    stepFrames(1);
    touchBegin(1, {50, 50});
    touchEnd(1, {50, 50});
    // The probe is in the same scene, yet the menu takes the touch even at a corner point away
    // from its entries.
    EXPECT_TRUE(touches.empty());
    ASSERT_NE(entry(MiniGameMenuLayer::kBackTag), nullptr);
    EXPECT_NE(entry(1), nullptr);
    EXPECT_NE(entry(14), nullptr);

    // Three distinct ids, so a scene change begun by the back entry would show as a next id other
    // than 5.
    SceneManager::sharedSceneManager()->setPreNowAndNextScene(3, 4, 5);
    // Does not keep the menu alive, so it turns null as soon as the overlay is destroyed.
    eng::WeakRef<MiniGameMenuLayer> shown(menu);
    // Tapped, as a player does.
    eng::MenuItem* back = entry(MiniGameMenuLayer::kBackTag);
    // The entry's centre in world space, where the touch has to land.
    const eng::Point at = back->convertToWorldSpace({back->getContentSize().width / 2, back->getContentSize().height / 2});
    touchBegin(3, at);
    touchEnd(3, at);
    EXPECT_FALSE(shown.get()) << "the overlay is gone";
    EXPECT_EQ(SceneManager::sharedSceneManager()->getNextSceneId(), 5);
    touchBegin(2, {50, 50});
    touchEnd(2, {50, 50});
    // The same point that was blocked before now reaches the probe.
    EXPECT_FALSE(touches.empty());
}

}  // namespace
}  // namespace shelltest
