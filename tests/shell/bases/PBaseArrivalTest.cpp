// The scene base's arrival: from the room through the curtain, or as the
// second stage of a chain; the music the activities take turns with; the
// tool bar's back key; the entry count; the banner placeholder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RZFramework/RZLibrary/toolbar/RZToolbar.h"
#include "engine/node/Layer.h"
#include "shell/curtain/LoadingPage.h"
#include "tests/shell/bases/BaseTest.h"
#include "tests/shell/dialogs/DialogProbe.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/utils/HXUtils.h"

namespace shelltest {
namespace {

// The stage's curtain, or null.
LoadingPage* curtainOf(PBase* stage) {
    // Only direct children are searched and the first curtain in child order wins. A curtain that
    // has slid out stays a hidden child, so a result does not mean that one is showing.
    for (eng::Node* child : stage->getChildren()) {
        if (auto* curtain = dynamic_cast<LoadingPage*>(child)) return curtain;
    }
    return nullptr;
}

class PBaseArrivalTest : public BaseTest {
protected:
    // Lists the file names of the music started so far, in order and with repeats, taken from the
    // calls the sound device recorded. Folders are cut off, so expectations name the bare file.
    std::vector<std::string> musicFiles() const {
        std::vector<std::string> files;
        for (const auto& call : sound->device->calls()) {
            if (call.what == "playMusic") files.push_back(HXUtils::getFileName(call.path.c_str()));
        }
        return files;
    }
};

TEST_F(PBaseArrivalTest, FromTheRoomTheBackButtonWaitsForTheCurtainToSlideOut) {
    GameManager::sharedGameManager()->m_playMode = 0;
    TestStageOne* stage = enterFromRoom(7);
    ASSERT_NE(stage, nullptr);
    SceneManager* scenes = SceneManager::sharedSceneManager();
    // enterFromRoom() set 7 as the next scene; on arrival it has become the current one, and the
    // previous and next ids are back to -1.
    EXPECT_EQ(scenes->getNowSceneId(), 7);
    EXPECT_EQ(scenes->getPreSceneId(), -1);
    EXPECT_EQ(scenes->getNextSceneId(), -1);
    LoadingPage* curtain = curtainOf(stage);
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->getZOrder(), PBase::kCurtainZOrder);
    EXPECT_FALSE(stage->getBackButton()->isEnabled());

    // Neither the back key nor a tap acts while the curtain slides.
    EXPECT_TRUE(pressBackKey()) << "the stage's own entry is on top";
    tap(stage->getBackButton());
    // This stops halfway through the slide. The next 0.3 s bring the total to 0.6 s, when the
    // button must work again.
    stepTime(0.3);
    EXPECT_EQ(runningStage<TestStageOne>(), stage);
    EXPECT_EQ(curtainOf(stage), curtain) << "no curtain slid in";

    stepTime(0.3);
    EXPECT_TRUE(stage->getBackButton()->isEnabled());
    // The curtain is hidden, not removed, so the pointer can still be asked here.
    EXPECT_FALSE(curtain->isVisible());
    EXPECT_EQ(GameManager::sharedGameManager()->m_activityEnterCount, 1);
}

TEST_F(PBaseArrivalTest, ASecondStageShowsNoCurtainKeepsTheMusicAndCanGoBackAtOnce) {
    TestStageOne* one = enterFromRoom(7);
    ASSERT_NE(one, nullptr);
    stepTime(0.6);
    // Taken before the hand-over, so any music started by the second stage would make the later
    // list longer.
    const std::vector<std::string> music = musicFiles();

    one->gotoNext(0.8f);
    EXPECT_FALSE(one->getBackButton()->isEnabled()) << "the hand-over disables the back button at once";
    EXPECT_EQ(keys->timesPlayed("Common:0001"), 1);
    EXPECT_EQ(keys->timesPlayed("Common:0045"), 1);
    pressBackKey();
    // 0.75 s is just short of the 0.8 s delay, so the first stage must still be running. The
    // following 0.65 s make 1.4 s, enough for the delay and the 0.5 s fade.
    stepTime(0.75);
    EXPECT_EQ(runningStage<TestStageOne>(), one) << "the back key did nothing during the hand-over";
    stepTime(0.65);

    TestStageTwo* two = runningStage<TestStageTwo>();
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(curtainOf(two), nullptr);
    EXPECT_TRUE(two->getBackButton()->isEnabled());
    EXPECT_EQ(musicFiles(), music) << "the first stage's music plays on";
    EXPECT_EQ(SceneManager::sharedSceneManager()->getNowSceneId(), 7) << "the chain keeps the activity's id";
    EXPECT_EQ(GameManager::sharedGameManager()->m_activityEnterCount, 2) << "every stage counts its entry";
}

TEST_F(PBaseArrivalTest, ANextStageThatCannotBeBuiltLeadsBackToTheRoom) {
    TestStageOne* one = enterFromRoom(7);
    ASSERT_NE(one, nullptr);
    stepTime(0.6);
    // Set before the hand-over starts, so the failure is in place whenever the next stage gets
    // built.
    TestStageOne::s_nextFails = true;
    one->gotoNext(0.8f);
    // Just past the 0.8 s delay: the failed build has happened, and the way back has only begun.
    stepTime(0.85);
    EXPECT_EQ(runningStage<TestStageOne>(), one) << "the curtain slides in over the stage";
    EXPECT_TRUE(reachesTheRoom());
}

TEST_F(PBaseArrivalTest, ActivitiesFromTheRoomTakeTurnsWithTwoTunes) {
    // Three entries are needed to see the first tune come round again after the second.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(enterFromRoom(8), nullptr);
        stepTime(0.6);
    }
    EXPECT_EQ(musicFiles(), (std::vector<std::string>{"background3.mp3", "background4.mp3", "background3.mp3"}));
    // The counter goes on to 3 and does not wrap at two, so the tune follows from whether it is
    // odd or even.
    EXPECT_EQ(GameManager::sharedGameManager()->m_activityMusic, 3);
}

TEST_F(PBaseArrivalTest, TheToolBarCarriesTheHiddenBackKeyAndTheStageTopsTheBackStack) {
    TestStageOne* stage = enterFromRoom(7);
    ASSERT_NE(stage, nullptr);
    stepTime(0.6);
    RZToolbar* toolbar = stage->getToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->getZOrder(), PBase::kToolbarZOrder);
    eng::Node* backKey = toolbar->getItemByTag(PBase::kBackKeyTag);
    ASSERT_NE(backKey, nullptr);
    EXPECT_FALSE(backKey->isVisible());
    EXPECT_EQ(stage->getBackButton()->getZOrder(), PBase::kBackButtonZOrder);
    EXPECT_EQ(stage->getBackButton()->getPosition(), eng::Point(20, 748));

    // The key clicks the hidden item: the stage's entry leads back (play mode 2).
    stage->onButtonClick(backKey);
    // The disabled button shows that the click on the hidden item took the same way as the visible
    // back button.
    EXPECT_FALSE(stage->getBackButton()->isEnabled());
    EXPECT_TRUE(reachesTheRoom());
}

TEST_F(PBaseArrivalTest, InABannerSceneTheBackButtonMovesBelowTheBannerWhileItShows) {
    // The banner switch and its size answer have to be ready before the stage arrives, since the
    // placeholder is checked straight afterwards.
    TestStageOne::s_showAds = true;
    java.answer(HXAction::AdsSize, "{1363,100}");
    TestStageOne* stage = enterFromRoom(9);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(sent(HXAction::ShowAds).size(), 1u);
    eng::LayerColor* placeholder = stage->getAdsPlaceholder();
    ASSERT_NE(placeholder, nullptr);
    // The placeholder is fully transparent: it marks the banner's area without drawing over the
    // scene.
    EXPECT_EQ(placeholder->getOpacity(), 0);
    EXPECT_EQ(placeholder->getContentSize().width, 1363);

    EXPECT_EQ(placeholder->getContentSize().height, 100);
    // From its usual 748 the button drops by the banner's height of 100 to 648, and by another 20
    // to 628 on a low-performance device. Without a visible banner it returns to 748.
    const struct {
        bool visible, lowPerformance;
        float y;
    } cases[] = {{true, false, 648}, {true, true, 628}, {false, false, 748}};
    for (const auto& c : cases) {
        java.answer(HXAction::IsAdsReallyVisible, c.visible ? "Y" : "N");
        HXUtils::s_isLowPerformanceDevice = c.lowPerformance ? 1 : 0;
        // Nothing tells the stage that the answer changed; it has to notice by itself within this
        // time, and move the button both down and back up.
        stepTime(0.15);
        EXPECT_EQ(stage->getBackButton()->getPositionY(), c.y) << c.visible << " " << c.lowPerformance;
        EXPECT_EQ(placeholder->isVisible(), c.visible);
    }
    // The flag is static and outlives this stage, so the last case's value must not carry over
    // into later tests.
    HXUtils::s_isLowPerformanceDevice = -2;
}

}  // namespace
}  // namespace shelltest
