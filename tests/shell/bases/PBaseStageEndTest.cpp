// Covers the stage-ending state of shell/bases/PBase (PBaseCompletion.cpp):
// the first of gotoNext, setCompleted and goBackWelcomeScene decides how a
// stage ends; the back button, the back key and an open back dialog
// follow it.
#include <gtest/gtest.h>

#include <functional>

#include "shell/curtain/LoadingPage.h"
#include "shell/dialogs/BackBtnTipDialog.h"
#include "tests/shell/bases/BaseTest.h"
#include "tests/shell/dialogs/DialogProbe.h"
#include "toolkit/touch/HXButton.h"

namespace shelltest {
namespace {

// Brings up stage one for a waiting guest and lets each test end it in some order. What the ending
// did is read from the stage's end state, its back button, the curtains among its children, the
// completion count and the guest's state, where 0 is still waiting and 1 is served.
class PBaseStageEndTest : public BaseTest {
protected:
    // Stage one entered from the room for activity 7 for a waiting guest,
    // its curtain gone.
    TestStageOne* arriveForAGuest() {
        // The key is kept in the fixture so that a test can ask for this guest's state later. A
        // second arrival in the same test overwrites it.
        guest = serveNewGuest("P007", 4);
        TestStageOne* stage = enterFromRoom(7);
        // This is an EXPECT because a gtest ASSERT returns without a value and cannot stand in a
        // function that returns a pointer. Callers therefore check the result themselves.
        EXPECT_TRUE(stage);
        stepTime(0.6);
        return stage;
    }
    // The back button tapped and its dialog on the back-key stack.
    BackBtnTipDialog* openBackDialog(TestStageOne* stage) {
        tap(stage->getBackButton());
        stepTime(0.6);
        return stage->getBackDialog();
    }
    static int curtainsSliding(eng::Node* stage) {
        int curtains = 0;
        // Counts direct children alone. With the arrival's curtain still a child, one more that
        // slides for leaving gives 2 - 1 = 1, and none gives 0.
        for (eng::Node* child : stage->getChildren()) curtains += dynamic_cast<LoadingPage*>(child) ? 1 : 0;
        return curtains - 1;  // less the arrival's
    }

    std::string guest;
};

TEST_F(PBaseStageEndTest, TheFirstEndingWinsAndTheOthersDoNothingAfterIt) {
    using End = PBase::StageEnd;
    const struct {
        const char* first;
        End end;
        std::function<void(TestStageOne*)> act;
    } endings[] = {
        {"gotoNext", End::NextStage, [](TestStageOne* s) { s->gotoNext(0.8f); }},
        {"setCompleted", End::Completed, [](TestStageOne* s) { s->setCompleted(nullptr); }},
        {"goBackWelcomeScene", End::Left, [](TestStageOne* s) { s->goBackWelcomeScene(); }},
    };
    for (const auto& first : endings) {
        SCOPED_TRACE(first.first);
        // The counter is static and outlives the stage, so without this the hand-over counted in
        // the gotoNext round would show up in the rounds after it.
        TestStageOne::s_handOvers = 0;
        GameManager* game = GameManager::sharedGameManager();
        game->m_completedCount = 0;
        TestStageOne* stage = arriveForAGuest();
        ASSERT_NE(stage, nullptr);
        first.act(stage);
        // The list includes the first ending again, so a repeated call is tested as well. The
        // first round, for example, runs gotoNext twice, then setCompleted, then
        // goBackWelcomeScene.
        for (const auto& other : endings) other.act(stage);
        EXPECT_EQ(stage->getStageEnd(), first.end);
        EXPECT_FALSE(stage->getBackButton()->isEnabled());
        EXPECT_EQ(curtainsSliding(stage), first.end == End::Left ? 1 : 0);
        EXPECT_EQ(game->m_completedCount, first.end == End::Completed ? 1 : 0);
        EXPECT_EQ(guestState(guest), first.end == End::Completed ? 1 : 0);
        // The hand-over was asked for with 0.8 s, so 1.5 s is enough for it to happen, and for a
        // second one to show if a later call had started it.
        stepTime(1.5);
        EXPECT_EQ(TestStageOne::s_handOvers, first.end == End::NextStage ? 1 : 0) << "one next stage at most";
        // Back to a room for the next case.
        eng::Director::shared()->replaceScene(eng::Scene::create());
        // The frames let the empty scene take over, so that the next round's stage is entered
        // afresh and not on top of this one.
        stepFrames(2);
    }
}

TEST_F(PBaseStageEndTest, ABackDialogOpenAtCompletionClosesUnansweredAndCannotTakeTheHeartAway) {
    TestStageOne* stage = arriveForAGuest();
    ASSERT_NE(stage, nullptr);
    BackBtnTipDialog* dialog = openBackDialog(stage);
    ASSERT_NE(dialog, nullptr);
    // Fetched while the dialog is still open, so that the tap below can imitate a finger that
    // comes down on the leave button just after the completion.
    eng::Node* leave = dialog->getSubNodeByKey("002");
    stage->setCompleted(nullptr);
    EXPECT_TRUE(dialog->isAnswered()) << "closed without an answer";
    tap(leave);
    pressBackKey();
    // An answer takes 1 s to reach the stage, so the checks wait longer than that. Made earlier,
    // they would pass even if the late answer did harm.
    stepTime(1.2);
    GameManager* game = GameManager::sharedGameManager();
    // 7 is the activity that arriveForAGuest entered. Leaving through the dialog would have taken
    // this completion back.
    EXPECT_EQ(game->m_lastCompletedScene, 7) << "the earned heart stays";
    EXPECT_FALSE(game->m_isGuestLeave);
    EXPECT_EQ(guestState(guest), 1) << "served, not sent away";
    EXPECT_EQ(curtainsSliding(stage), 0) << "the completion leads back, in its own time";
}

TEST_F(PBaseStageEndTest, ALateAnswerOfADialogOpenAtTheHandOverActsOnNothing) {
    TestStageOne* stage = arriveForAGuest();
    ASSERT_NE(stage, nullptr);
    BackBtnTipDialog* dialog = openBackDialog(stage);
    ASSERT_NE(dialog, nullptr);
    tap(dialog->getSubNodeByKey("002"));  // its answer reaches the stage 1 s later
    stepTime(0.5);
    // Counted from the tap, the hand-over starts at 0.5 s and the answer falls due at 1.0 s. The
    // checks at 1.1 s thus see the answer's effect, if it had any, before the next stage comes at
    // 1.3 s.
    stage->gotoNext(0.8f);
    stepTime(0.6);
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::NextStage);
    EXPECT_EQ(guestState(guest), 0) << "the guest still waits";
    EXPECT_EQ(curtainsSliding(stage), 0);
    stepTime(0.8);
    EXPECT_NE(runningStage<TestStageTwo>(), nullptr) << "the hand-over went on";
}

TEST_F(PBaseStageEndTest, AfterCompletionTheBackKeyOpensNoDialogAndTheButtonStaysOff) {
    TestStageOne* stage = arriveForAGuest();
    ASSERT_NE(stage, nullptr);
    stage->setCompleted(nullptr);
    pressBackKey();
    // Calls the handler directly, since the button is off by now and a tap would not test the
    // handler's own check. The two calls after it are the other ways in which the button could
    // come back on.
    stage->onClickBackButton(stage->getBackButton(), nullptr);
    stage->enableBackButton();
    stage->onHideLoadingPage();
    stepTime(0.7);
    EXPECT_EQ(findBelow<BackBtnTipDialog>(stage), nullptr);
    EXPECT_FALSE(stage->getBackButton()->isEnabled());
    EXPECT_FALSE(stage->getBackButton()->isVisible());
}

TEST_F(PBaseStageEndTest, AStepRunInTheSameSceneOpensTheStageAgainButNeverAfterItsCompletion) {
    TestStageOne* stage = arriveForAGuest();
    ASSERT_NE(stage, nullptr);
    stage->gotoNext(0.8f);
    stage->beginStepInScene();
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::None);
    EXPECT_TRUE(stage->getBackButton()->isEnabled()) << "the step's back button works";
    stage->initButton();
    EXPECT_TRUE(stage->getBackButton()->isEnabled()) << "and so does one made for the step";

    // The step's own end is heard: the activity completes, once.
    GameManager* game = GameManager::sharedGameManager();
    // The count is kept in the shared GameManager, so it starts from zero here and the 1 expected
    // below covers both setCompleted calls.
    game->m_completedCount = 0;
    stage->setCompleted(nullptr);
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::Completed);
    EXPECT_EQ(guestState(guest), 1);
    // Reopening is refused once the stage is completed. Had it worked, the setCompleted that
    // follows would be heard again and the count would be 2.
    stage->beginStepInScene();
    stage->setCompleted(nullptr);
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::Completed);
    EXPECT_FALSE(stage->getBackButton()->isEnabled());
    EXPECT_EQ(game->m_completedCount, 1);

    // Nor after the player left.
    TestStageOne* left = arriveForAGuest();
    ASSERT_NE(left, nullptr);
    left->goBackWelcomeScene();
    left->beginStepInScene();
    EXPECT_EQ(left->getStageEnd(), PBase::StageEnd::Left);
    EXPECT_FALSE(left->getBackButton()->isEnabled());
}

TEST_F(PBaseStageEndTest, AgainTheBackButtonReplacesTheEarlierOne) {
    TestStageOne* stage = arriveForAGuest();
    ASSERT_NE(stage, nullptr);
    // A weak reference does not keep the button alive and turns false once it is destroyed. An
    // owning pointer here would itself keep the earlier button and defeat the check.
    const eng::WeakRef<HXButton> first(stage->getBackButton());
    stage->initButton();
    stepFrames(1);
    int buttons = 0;
    for (eng::Node* child : stage->getChildren()) buttons += dynamic_cast<HXButton*>(child) ? 1 : 0;
    EXPECT_EQ(buttons, 1);
    EXPECT_FALSE(first) << "the earlier button is gone";
    tap(stage->getBackButton());
    EXPECT_NE(stage->getBackDialog(), nullptr) << "the new button asks";
}

}  // namespace
}  // namespace shelltest
