// The intermediate scene: the back-key stack it empties, its cross-promotion
// request, and the next scene one second later (the room when there is none).
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "shell/scene/Middle.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "tests/shell/dialogs/DialogProbe.h"
#include "tests/shell/support/ShellTest.h"
#include "toolkit/bridge/HXPlatformAction.h"

namespace {

// A scene is already running when each test begins, so there is something for the intermediate
// scene to replace. The tests tell scenes apart by their tags.
class MiddleTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        runScene();
    }
    // The leaving screen's last step: the ids set, the intermediate scene shown.
    static void leaveFor(int next) {
        // Scene 16, the room, is given as the current scene. The frame step afterwards lets the
        // replacement take effect.
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, 16, next);
        eng::Director::shared()->replaceScene(Middle::scene(false));
        stepFrames(1);
    }
    GameManager* game = GameManager::sharedGameManager();
};

TEST_F(MiddleTest, TheCrossPromotionIsAskedForUnlessTheRoomShowsItsOwnAdvertisement) {
    // Only a return to the room (16) after 4 or 8 completions goes without the request. The same
    // counts ask for it when the next scene is 15 or 12.
    const struct {
        int next, completed;
        bool asked;
    } cases[] = {
        {16, 0, true}, {16, 1, true}, {16, 3, true}, {16, 4, false}, {16, 8, false}, {16, 9, true},
        {15, 4, true}, {12, 8, true},
    };
    registerTaggedScenes({12, 15, 16});
    for (const auto& c : cases) {
        SCOPED_TRACE("to " + std::to_string(c.next) + " after " + std::to_string(c.completed) + " completions");
        // Drops the calls recorded for the previous case, so the count below belongs to this one
        // alone.
        java.clear();
        game->m_completedCount = c.completed;
        leaveFor(c.next);
        EXPECT_EQ(sent(HXAction::CrossInterstitial).size(), c.asked ? 1u : 0u);
        // Goes just past the one-second wait, so the next scene is running before another case
        // begins.
        stepTime(1.05);
        EXPECT_EQ(runningSceneTag(), c.next);
    }
}

TEST_F(MiddleTest, ItForgetsTheBackKeyHandlersAndOneSecondLaterBuildsTheNextScene) {
    registerTaggedScenes({12});
    // The reference keeps the owner alive to the end of the test, so the empty stack below cannot
    // come from its destruction.
    eng::RefPtr<shelltest::DialogOwner> owner = eng::RefPtr<shelltest::DialogOwner>::adopt(new shelltest::DialogOwner());
    owner->pushBackHandler();
    eng::RefPtr<eng::Image> image(eng::Image::create());
    const uint8_t pixel[4] = {1, 2, 3, 4};
    image->initWithRawData(pixel, 1, 1);
    // Nothing in the test holds on to the texture, so the cache counts it as unused when the purge
    // comes.
    eng::TextureCache::shared()->addImage(image.get(), "left behind");

    leaveFor(12);
    EXPECT_FALSE(shelltest::pressBackKey()) << "the stack is empty";
    // The two steps of 0.95 and 0.1 bracket the one-second mark: nothing is built or purged before
    // it, and both have happened at 1.05.
    stepTime(0.95);
    EXPECT_EQ(runningSceneTag(), -1) << "still the intermediate scene";
    EXPECT_NE(eng::TextureCache::shared()->textureForKey("left behind"), nullptr);
    stepTime(0.1);
    EXPECT_EQ(runningSceneTag(), 12);
    EXPECT_EQ(eng::TextureCache::shared()->textureForKey("left behind"), nullptr) << "unused textures purged";
    EXPECT_EQ(SceneManager::sharedSceneManager()->getNowSceneId(), 12);
}

TEST_F(MiddleTest, WithoutANextSceneItLeadsToTheRoom) {
    registerTaggedScenes({16});
    eng::LogCapture log;
    leaveFor(-1);
    stepTime(1.05);
    EXPECT_EQ(runningSceneTag(), 16);
    EXPECT_TRUE(log.contains("no next scene"));
}

}  // namespace
