// A scene that runs its next step in itself takes its stage back after the
// step's gotoNext (PBase::resumeStage): its back button, back key and
// completion work again; a stage that was completed or left stays so.
#include <gtest/gtest.h>

#include <functional>

#include "shell/dialogs/BackBtnTipDialog.h"
#include "tests/shell/bases/BaseTest.h"
#include "toolkit/touch/HXButton.h"

namespace shelltest {
namespace {

class PBaseResumeStageTest : public BaseTest {
protected:
    // A TZ stage for a waiting guest of activity 10, in the running scene.
    TestTZStage* stageForAGuest() {
        guest = serveNewGuest("P010", 4);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, 10, -1);
        TestTZStage* stage = TestTZStage::create();
        eng::Director::shared()->getRunningScene()->addChild(stage);
        stepFrames(1);
        return stage;
    }

    std::string guest;
};

TEST_F(PBaseResumeStageTest, AfterAStepsGotoNextTheStageRunsAgainWithAWorkingBackButtonAndCompletes) {
    TestTZStage* stage = stageForAGuest();
    ASSERT_NE(stage, nullptr);
    stage->gotoNext(0.8f);
    stepTime(1.0);
    ASSERT_FALSE(stage->getBackButton()->isEnabled());

    stage->resumeStage();
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::None);
    EXPECT_TRUE(stage->getBackButton()->isEnabled()) << "the button it keeps";
    stage->initButton();
    ASSERT_TRUE(stage->getBackButton()->isEnabled()) << "a fresh button";
    tap(stage->getBackButton());
    BackBtnTipDialog* dialog = stage->getBackDialog();
    ASSERT_NE(dialog, nullptr) << "the guest is asked about";
    tap(dialog->getSubNodeByKey("close"));
    stepTime(1.2);

    GameManager* game = GameManager::sharedGameManager();
    game->m_completedCount = 0;
    stage->setCompleted(nullptr);
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::Completed);
    EXPECT_EQ(game->m_completedCount, 1);
    EXPECT_EQ(guestState(guest), 1) << "served";
}

TEST_F(PBaseResumeStageTest, ACompletedOrLeftStageStaysEnded) {
    using End = PBase::StageEnd;
    const struct {
        End end;
        std::function<void(TestTZStage*)> act;
    } endings[] = {
        {End::Completed, [](TestTZStage* s) { s->setCompleted(nullptr); }},
        {End::Left, [](TestTZStage* s) { s->goBackWelcomeScene(); }},
    };
    for (const auto& ending : endings) {
        TestTZStage* stage = stageForAGuest();
        ASSERT_NE(stage, nullptr);
        ending.act(stage);
        stage->resumeStage();
        EXPECT_EQ(stage->getStageEnd(), ending.end);
        EXPECT_FALSE(stage->getBackButton()->isEnabled());
        stage->gotoNext(0.8f);
        EXPECT_EQ(stage->getStageEnd(), ending.end) << "and no step ends it otherwise";
        eng::Director::shared()->replaceScene(eng::Scene::create());
        stepFrames(2);
    }
}

}  // namespace
}  // namespace shelltest
