// The back button and the back key of the scene base in each play mode,
// with the back dialog while a guest is served.
#include <gtest/gtest.h>

#include "shell/curtain/LoadingPage.h"
#include "shell/dialogs/BackBtnTipDialog.h"
#include "tests/shell/bases/BaseTest.h"
#include "tests/shell/dialogs/DialogProbe.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"

namespace shelltest {
namespace {

class PBaseBackTest : public BaseTest {
protected:
    // Stage one entered from the room for activity 7, its curtain gone.
    TestStageOne* arrive() {
        TestStageOne* stage = enterFromRoom(7);
        // A fatal assertion cannot be used in a function that returns a value, so this one only
        // reports, and callers assert on the pointer themselves.
        EXPECT_TRUE(stage);
        // The wait outlasts the curtain's slide; until then the back button is disabled and a tap
        // would do nothing.
        stepTime(0.6);
        return stage;
    }
};

TEST_F(PBaseBackTest, ForARoomGoodOrNoTapTheBackButtonLeadsStraightBackToTheRoom) {
    for (int mode : {0, 2}) {
        SCOPED_TRACE("play mode " + std::to_string(mode));
        GameManager* game = GameManager::sharedGameManager();
        TestStageOne* stage = arrive();
        ASSERT_NE(stage, nullptr);
        // The mode is set after the arrival, so it is the mode at the time of the tap that decides
        // about the dialog.
        game->m_playMode = mode;
        // A value other than -1 is planted so that the later check proves a reset.
        game->m_lastCompletedScene = 5;
        tap(stage->getBackButton());
        stage->goBackWelcomeScene();  // a second way back starts nothing more
        // The arrival's curtain is still a hidden child, so one way back makes two curtains; a
        // second one starting would make three.
        int curtains = 0;
        for (eng::Node* child : stage->getChildren()) curtains += dynamic_cast<LoadingPage*>(child) ? 1 : 0;
        EXPECT_EQ(curtains, 2) << "the arrival's and one sliding in";
        EXPECT_FALSE(stage->getBackButton()->isEnabled());
        EXPECT_EQ(game->m_lastCompletedScene, -1) << "the room shows no earned heart";
        EXPECT_EQ(findBelow<BackBtnTipDialog>(stage), nullptr);
        EXPECT_EQ(SceneManager::sharedSceneManager()->getNextSceneId(), 16);
        EXPECT_TRUE(reachesTheRoom());
    }
}

TEST_F(PBaseBackTest, ForAGuestTheBackDialogAsksAndItsCloseButtonStaysInTheActivity) {
    TestStageOne* stage = arrive();
    ASSERT_NE(stage, nullptr);
    const std::string guest = serveNewGuest();
    tap(stage->getBackButton());
    BackBtnTipDialog* dialog = findBelow<BackBtnTipDialog>(stage);
    ASSERT_NE(dialog, nullptr);
    // The order is read from the dialog's parent, because that is the node placed among the
    // stage's children.
    EXPECT_EQ(dialog->getParent()->getZOrder(), PBase::kBackDialogZOrder);
    EXPECT_FALSE(stage->getBackButton()->isEnabled());

    pressBackKey();  // within its first half second the dialog is not on the stack yet
    stepTime(0.6);
    EXPECT_NE(findBelow<BackBtnTipDialog>(stage), nullptr) << "the stage's own entry found its button disabled";

    tap(dialog->getSubNodeByKey("close"));
    // Checks at 0.45 s and 0.55 s enclose the half second after which the button comes back. The
    // dialog itself is looked for only at 0.75 s.
    stepTime(0.45);
    EXPECT_FALSE(stage->getBackButton()->isEnabled());
    stepTime(0.1);
    EXPECT_TRUE(stage->getBackButton()->isEnabled()) << "the close button gives the back button back 0.5 s later";
    stepTime(0.2);
    EXPECT_EQ(findBelow<BackBtnTipDialog>(stage), nullptr) << "the dialog is gone";
    EXPECT_EQ(runningStage<TestStageOne>(), stage);
    // Staying in the activity leaves the guest's row as it was, neither served (1) nor gone (2).
    EXPECT_EQ(guestState(guest), 0);

    // The back key acts as the close button once the dialog is on the stack.
    pressBackKey();
    // The first dialog no longer exists, so the pointer is taken anew for the second one.
    ASSERT_NE(dialog = findBelow<BackBtnTipDialog>(stage), nullptr);
    stepTime(0.6);
    pressBackKey();
    stepTime(0.75);
    EXPECT_EQ(findBelow<BackBtnTipDialog>(stage), nullptr);
    EXPECT_TRUE(stage->getBackButton()->isEnabled());
}

TEST_F(PBaseBackTest, TheDialogsTwoLeavingAnswersBothReturnAndOneLetsTheGuestGo) {
    // Both answers lead to the room. "001" leaves the guest's row at 0, while "002" raises the
    // leave flag and turns the row to 2.
    const struct {
        const char* answer;
        int row;
        bool leaves;
    } cases[] = {{"001", 0, false}, {"002", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TestStageOne* stage = arrive();
        ASSERT_NE(stage, nullptr);
        const std::string guest = serveNewGuest();
        tap(stage->getBackButton());
        BackBtnTipDialog* dialog = findBelow<BackBtnTipDialog>(stage);
        ASSERT_NE(dialog, nullptr);
        // The dialog is given its opening time before an answer is tapped.
        stepTime(0.6);
        tap(dialog->getSubNodeByKey(c.answer));
        // The flag already changes with the tap, whereas the row is checked after the delayed
        // answer.
        EXPECT_EQ(GameManager::sharedGameManager()->m_isGuestLeave, c.leaves);
        stepTime(1.05);  // the dialog's answer reaches the stage 1 s later
        EXPECT_EQ(guestState(guest), c.row);
        EXPECT_TRUE(reachesTheRoom());
    }
}

TEST_F(PBaseBackTest, TheDressUpSceneLeadsStraightBackEvenForACharacter) {
    SceneManager::registerScene(15, TestDressUp::scene);
    // enterFromRoom() returns a TestStageOne, so its steps are repeated here for scene 15.
    SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, 16, 15);
    eng::Director::shared()->replaceScene(Middle::scene(false));
    stepFrames(1);
    // 0.05 s carries the intermediate scene past its stay and 0.6 s lets the arrival's curtain
    // slide out.
    stepTime(Middle::kStaySeconds + 0.65);
    TestDressUp* dressUp = runningStage<TestDressUp>();
    ASSERT_NE(dressUp, nullptr);
    // In mode 1 another activity would ask with the dialog; here the scene decides, and the tap
    // must go straight to the room.
    GameManager::sharedGameManager()->m_playMode = 1;
    tap(dressUp->getBackButton());
    EXPECT_EQ(findBelow<BackBtnTipDialog>(dressUp), nullptr);
    EXPECT_TRUE(reachesTheRoom());
}

}  // namespace
}  // namespace shelltest
