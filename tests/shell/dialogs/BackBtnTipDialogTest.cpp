// The back dialog: its three answers, the back key before and after its
// first half second, and one answer per dialog.
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/node/Scene.h"
#include "shell/dialogs/BackBtnTipDialog.h"
#include "shell/state/GameManager.h"
#include "tests/shell/dialogs/DialogProbe.h"
#include "tests/shell/support/ShellTest.h"

namespace {

using shelltest::DialogOwner;
using shelltest::pressBackKey;

// Shows a BackBtnTipDialog on a running scene and drives it by taps, back key presses and manual
// time steps, reading the outcome from DialogOwner's counters and from m_isGuestLeave. SetUp puts
// the owner's back handler on the game's stack before a dialog exists, so a press that raises
// owner->back proves that no dialog handler lay above it. An answer marks the dialog at once but
// its callback comes later, so the tests step time between a tap and the counter they check.
class BackBtnTipDialogTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        scene = runScene();
        owner->pushBackHandler();
    }
    // Shown on the scene as the activity base shows it, its entrance over.
    BackBtnTipDialog* showDialog(double settle = 0.6) {
        BackBtnTipDialog* dialog = BackBtnTipDialog::create();
        EXPECT_TRUE(dialog);
        if (!dialog) return nullptr;
        dialog->setOnOkCallBack(owner.get(), ENG_CALLFUNC(DialogOwner::onOk));
        dialog->setOnCloseCallBack(owner.get(), ENG_CALLFUNC(DialogOwner::onClose));
        dialog->show(scene, 9998);
        // The default of 0.6 s lies past the half second in which the back key still belongs to
        // the activity.
        stepTime(settle);
        return dialog;
    }

    eng::Scene* scene = nullptr;
    eng::RefPtr<DialogOwner> owner = eng::RefPtr<DialogOwner>::adopt(new DialogOwner());
    GameManager* game = GameManager::sharedGameManager();
};

TEST_F(BackBtnTipDialogTest, TheThreeAnswers) {
    const struct {
        const char* node;
        bool leave;   // the guest goes away sadly
        int ok, close;
    } answers[] = {
        {"001", false, 1, 0},
        {"002", true, 1, 0},
        {"close", false, 0, 1},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.node);
        // One owner serves all three rounds, so its counters start each round from zero.
        owner->ok = owner->close = owner->back = 0;
        // Set to the opposite of what a leaving answer must write: "002" expects true and starts
        // from false, so an answer that wrote nothing would fail.
        game->m_isGuestLeave = !answer.leave;
        BackBtnTipDialog* dialog = showDialog();
        ASSERT_TRUE(dialog);
        tap(dialog->getSubNodeByKey(answer.node));
        stepTime(0.45);
        EXPECT_EQ(owner->ok + owner->close, 0) << "nothing runs at once";
        stepTime(0.6);
        EXPECT_EQ(owner->close, answer.close);
        EXPECT_EQ(owner->ok, answer.ok);
        if (answer.ok) {
            EXPECT_EQ(game->m_isGuestLeave, answer.leave);
        } else {
            // Staying: the dialog's handler is gone, the activity's is on top again.
            EXPECT_TRUE(pressBackKey());
            EXPECT_EQ(owner->back, 1);
        }
        // Whatever the answer left on the stack goes, and the owner's handler returns as the only
        // one, as after SetUp.
        game->cleanGooglePlayBackStack();
        owner->pushBackHandler();
    }
}

TEST_F(BackBtnTipDialogTest, TheBackKeyReachesTheDialogOnlyAfterItsFirstHalfSecond) {
    BackBtnTipDialog* dialog = showDialog(0.4);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(pressBackKey());
    EXPECT_EQ(owner->back, 1) << "within 0.5 s the key goes to the activity";
    EXPECT_FALSE(dialog->isAnswered());

    // 0.4 + 0.2 = 0.6 s since the dialog was shown, now past the half second.
    stepTime(0.2);
    EXPECT_TRUE(pressBackKey());
    EXPECT_EQ(owner->back, 1);
    EXPECT_TRUE(dialog->isAnswered());
    stepTime(0.55);
    EXPECT_EQ(owner->close, 1) << "later it acts as the close button";
    EXPECT_EQ(owner->ok, 0);
}

TEST_F(BackBtnTipDialogTest, AfterAnAnswerTheOtherAnswersAndTheBackKeyDoNothing) {
    BackBtnTipDialog* dialog = showDialog();
    ASSERT_TRUE(dialog);
    tap(dialog->getSubNodeByKey("001"));
    // The dialog is closing; the other leaving answer is still under the finger.
    dialog->onClickOk(dialog->getSubNodeByKey("002"), nullptr);
    tap(dialog->getSubNodeByKey("close"));
    EXPECT_TRUE(pressBackKey()) << "the dialog's handler takes the key";
    stepTime(2);
    EXPECT_EQ(owner->ok, 1) << "back to the room once";
    EXPECT_EQ(owner->close, 0) << "the activity's back button stays off";
    EXPECT_EQ(owner->back, 0);
    // "002" would have set this to true, so false shows that the direct onClickOk call was
    // ignored.
    EXPECT_FALSE(game->m_isGuestLeave) << "the first answer holds";
}

}  // namespace
