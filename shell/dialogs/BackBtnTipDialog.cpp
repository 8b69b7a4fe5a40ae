// The back dialog (see BackBtnTipDialog.h), on the yes/no dialog and the
// game state's leave flag and back-key stack.
#include "shell/dialogs/BackBtnTipDialog.h"

#include "shell/state/GameManager.h"

// Turns the yes/no dialog into a question with three answers. The inherited init() loads the
// layout and calls initButtonEvent(), so the buttons are wired before create() returns. "close"
// and the back key share the inherited closing path, while "001" and "002" share onClickOk(),
// which stores the difference in the game state before the delayed OK callback.
BackBtnTipDialog* BackBtnTipDialog::create() {
    auto* dialog = new BackBtnTipDialog();
    return eng::autoreleasedIfInit(dialog, dialog->init(kLayout));
}

void BackBtnTipDialog::initButtonEvent() {
    const struct {
        const char* name;
        HXTouchHandler handler;
    } answers[] = {
        {"close", HX_TOUCH_HANDLER(BackBtnTipDialog::onClickClose)},
        {"001", HX_TOUCH_HANDLER(BackBtnTipDialog::onClickOk)},
        {"002", HX_TOUCH_HANDLER(BackBtnTipDialog::onClickOk)},
    };
    for (const auto& answer : answers) {
        setSubNodeOnClick(answer.name, this, answer.handler, 2, kButtonTouchPriority, true);
        if (HXBase* node = HXBase::convertToHXBase(getSubNodeByKey(answer.name))) {
            node->touchAble = true;
            node->moveAble = false;
        }
    }
}

void BackBtnTipDialog::show(eng::Node* parent, int zOrder) {
    showModal(parent, zOrder, ENG_CALLFUNC(BackBtnTipDialog::onPushCallBackIntoStack));
}

void BackBtnTipDialog::onPushCallBackIntoStack() {
    // An answer given in the first 0.5 s comes before this delayed step, and an answered dialog
    // must not register for the back key.
    if (isAnswered()) return;
    GameManager::sharedGameManager()->pushCallBackIntoStack(
        this, ENG_CALLFUNC(BackBtnTipDialog::onClickTipBackWithGooglePlay));
}

void BackBtnTipDialog::onClickTipBackWithGooglePlay() { onClickClose(getSubNodeByKey("close"), nullptr); }

void BackBtnTipDialog::onClickOk(eng::Node* node, eng::Touch*) {
    // Only the first answer gets past this; the shell is closed but not removed.
    if (!takeAnswer(true, false)) return;
    GameManager* game = GameManager::sharedGameManager();
    // True for "002" and false for "001". It is set before the callback is scheduled, so the
    // callback can read it.
    game->m_isGuestLeave = node != getSubNodeByKey("001");
    runAfter(kOkCallbackDelay, ENG_CALLFUNC(BackBtnTipDialog::doEventClickOk));
}
