// The yes/no dialog (see TipDialog.h). Stands on the modal dialog shell, the
// sound controller, the guest rows, the game state and its back-key stack,
// the scene manager, the loading curtain and the intermediate scene.
#include "shell/dialogs/TipDialog.h"

#include <map>

#include "RZFramework/RZLibrary/dialog/RZModalDialog.h"
#include "RZFramework/RZLibrary/ext/database/DatabaseTypes.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "shell/common/Common.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/dialogs/GuestToServe.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/Middle.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"

namespace {

// The guest the player is sent to, its row written when it is new; the
// teapot when the new row cannot be written.
GuestToServe chooseAndSeat() {
    DataPortal* save = DataPortal::getInstance();
    std::map<std::string, GuestInfo> rows;
    // No rows is an empty room, not a failure.
    const int result = save->getAllGuest(rows);
    const bool read = result == rz::DB_OK || result == rz::DB_NO_ROW;
    if (!read) eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: %s", "TipDialog", "guest rows not read: the teapot");
    // The null pointer tells choose() that the rows are unknown. An empty map would instead mean
    // that all chairs are free and could seat a guest on a taken one.
    GuestToServe choice = GuestToServe::choose(read ? &rows : nullptr);
    if (choice.kind == GuestToServe::Kind::NewGuest) {
        // choose() leaves the new guest without a key. It is filled in before the row is written,
        // and the caller later hands the same key to the game state.
        choice.guest.guest = save->genKeyForNewItem();
        if (save->addGuest(&choice.guest) != 0) {
            eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: %s", "TipDialog", "new guest not saved: the teapot");
            // The default choice is the teapot, so the player is not sent to a guest that has no
            // saved row.
            choice = GuestToServe();
        }
    }
    return choice;
}

}  // namespace

TipDialog* TipDialog::create(const char* layoutFile) {
    auto* dialog = new TipDialog();
    return eng::autoreleasedIfInit(dialog, dialog->init(layoutFile));
}

bool TipDialog::init(const char* layoutFile) {
    // A null name is passed on as an empty one, since a std::string cannot be built from a null
    // pointer.
    if (!initFromJsonFile(layoutFile ? layoutFile : "")) return false;
    // Buttons are looked up in the loaded layout, so this comes after loading. The call is
    // virtual, which lets a derived dialog wire its own buttons.
    initButtonEvent();
    return true;
}

bool TipDialog::initFromJsonFile(const std::string& file) {
    if (!HXLayerJson::initFromJsonFile(file)) return false;
    // With the anchor in the middle and in use, the position below puts the dialog's centre on the
    // window's centre.
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(false);
    const eng::Size window = eng::Director::shared()->getWinSize();
    setPosition(window.width / 2, window.height / 2);
    return true;
}

void TipDialog::initButtonEvent() {
    setSubNodeOnClick("no", this, HX_TOUCH_HANDLER(TipDialog::onClickClose), 2, kButtonTouchPriority, true);
    setSubNodeOnClick("yes", this, HX_TOUCH_HANDLER(TipDialog::onClickOkButton), 2, kButtonTouchPriority, true);
}

void TipDialog::setOnCloseCallBack(eng::Ref* target, eng::SelCallFunc callback) {
    m_target.reset(target);
    m_closeCallback = callback;
}

void TipDialog::setOnOkCallBack(eng::Ref* target, eng::SelCallFunc callback) {
    m_target.reset(target);
    m_okCallback = callback;
}

void TipDialog::setRoomLayout(eng::Node* layout) { m_roomLayout.reset(layout); }

void TipDialog::runAfter(float seconds, eng::SelCallFunc callback) {
    runAction(eng::Sequence::create({eng::DelayTime::create(seconds), eng::CallFunc::create(this, callback)}));
}

// The shell is the dialog's parent once showModal() has run; before that, or under another kind of
// parent, the result is null.
RZModalDialog* TipDialog::modalShell() const { return dynamic_cast<RZModalDialog*>(getParent()); }

void TipDialog::show(eng::Node* parent, int zOrder) {
    showModal(parent, zOrder, ENG_CALLFUNC(TipDialog::onDelayPushCallBackIntoStack));
}

void TipDialog::showModal(eng::Node* parent, int zOrder, eng::SelCallFunc pushBackHandler) {
    // Without a parent nothing happens, not even the sound.
    if (!parent) return;
    Common::sound.play("Common:0046");
    RZModalDialog* shell = RZModalDialog::create(this);
    if (!shell) return;
    setNewTouchPriority(kTouchPriority);
    parent->addChild(shell, zOrder);
    shell->show(RZModalDialogAnimationEaseBack);
    // The back key is connected later through a function the caller chooses, so each dialog class
    // can register its own handler.
    runAfter(kBackKeyDelay, pushBackHandler);
}

void TipDialog::onDelayPushCallBackIntoStack() {
    // If the player answers within the first 0.5 s, the handler is not registered at all.
    if (m_answered) return;
    GameManager::sharedGameManager()->pushCallBackIntoStack(this, ENG_CALLFUNC(TipDialog::onClickBackWithGooglePlay));
}

bool TipDialog::takeAnswer(bool close, bool remove) {
    if (m_answered) return false;
    // Set before the shell is closed, so a further answer arriving during the closing is turned
    // away.
    m_answered = true;
    // The shell disables its content as it closes; it must still be enabled then.
    if (RZModalDialog* shell = modalShell(); shell && close) shell->close(remove);
    setEnabled(false, true);
    return true;
}

void TipDialog::dismiss() {
    if (!takeAnswer(true, true)) return;
    // Neither delayed callback step runs here, so the back-key entry is taken off at once.
    GameManager::sharedGameManager()->popCallBackFromStack(this);
}

void TipDialog::onClickClose(eng::Node*, eng::Touch*) {
    // Clicks and the back key both arrive here, and takeAnswer() lets only one of them through, so
    // the sound and the callback cannot be doubled.
    if (!takeAnswer(true, true)) return;
    Common::sound.play("Common:0039");
    runAfter(kCloseCallbackDelay, ENG_CALLFUNC(TipDialog::doEventClickClose));
}

// Goes through the virtual onClickClose() with the "no" button as sender, so the key behaves like
// a tap on it.
void TipDialog::onClickBackWithGooglePlay() { onClickClose(getSubNodeByKey("no"), nullptr); }

void TipDialog::doEventClickClose() {
    // The target is held weakly and may be gone after the delay; then the callback is skipped but
    // the back-key entry is still removed.
    if (eng::Ref* target = m_target.get(); target && m_closeCallback) (target->*m_closeCallback)();
    GameManager::sharedGameManager()->popCallBackFromStack(this);
}

void TipDialog::doEventClickOk() {
    if (eng::Ref* target = m_target.get(); target && m_okCallback) (target->*m_okCallback)();
}

// Each chair lies 470 further along, so the layout moves further left: chair 1 gives x = -1220 and
// chair 6 gives x = -3570.
eng::Point TipDialog::getSavePointForChair(int chair) { return {-750.0f - 470.0f * static_cast<float>(chair), 0}; }

void TipDialog::onClickOkButton(eng::Node*, eng::Touch*) {
    // The dialog is disabled but its shell stays open, because the shell holds the curtain and the
    // dialog is the curtain's callback target.
    if (!takeAnswer(false, false)) return;
    Common::sound.play("Common:0039");
    GameManager* game = GameManager::sharedGameManager();
    // A new guest's row is written here, before the game state and the scene manager are told of
    // the choice.
    const GuestToServe choice = chooseAndSeat();
    if (choice.kind == GuestToServe::Kind::Teapot) {
        game->intoClickPot();
    } else {
        game->intoClickModel(choice.guest.guest.c_str());
        // Skipped when no room layout was handed over or it no longer exists. For chair 3 the
        // layout goes to x = -2160.
        if (eng::Node* layout = m_roomLayout.get()) layout->setPosition(getSavePointForChair(choice.guest.chairNo));
    }
    // Stored before the slide, because the later scene replacement does not carry the activity's
    // id.
    SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, kRoomSceneId, choice.nextSceneId());

    LoadingPage* curtain = LoadingPage::create();
    // The curtain goes into the shell when there is one, beside the dialog and far above it in
    // z-order; otherwise it goes into the dialog's own parent.
    eng::Node* holder = modalShell() ? static_cast<eng::Node*>(modalShell()) : getParent();
    if (!curtain || !holder) {
        // With no curtain, or nowhere to put it, the scene changes at once without the slide.
        onLoadingPageShowEnded();
        return;
    }
    curtain->setOnShowed(this, ENG_CALLFUNC(TipDialog::onLoadingPageShowEnded));
    // show() slides from the current position, so the curtain is put beyond the left edge first.
    curtain->placeOffLeft();
    holder->addChild(curtain, LoadingPage::kZOrder);
    curtain->show();
}

void TipDialog::onLoadingPageShowEnded() { eng::Director::shared()->replaceScene(Middle::scene(false)); }
