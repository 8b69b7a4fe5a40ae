// The room's camera: a picture of the room without its own controls, with
// the game's icon in a corner, shown in the screenshot preview, from which
// it is mailed, posted or saved to the album. Stands on the shell's
// snapshot sharing, the toolkit's platform requests and the game state's
// back-key stack.
#include "RZFramework/RZLibrary/snapshot/RZSnapshotLayer.h"
#include "engine/base/Log.h"
#include "engine/containers/Boxed.h"
#include "engine/node/Layer.h"
#include "engine/platform/NotificationCenter.h"
#include "room/heart/Heart.h"
#include "room/toolbar/ToolBar.h"
#include "room/welcome/Welcome.h"
#include "shell/common/Common.h"
#include "shell/common/SnapshotSharing.h"
#include "shell/state/GameManager.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "Welcome";

void postPhoto(bool closed) { eng::NotificationCenter::shared().postNotification(snapshotsharing::kPhotoNotification, eng::Bool::create(closed)); }

}  // namespace

void Welcome::initSnapShotLayer() {
    RZSnapshotLayer* preview = snapshotsharing::createPreview(this, ENG_MENU(Welcome::onButtonClick));
    if (!preview) return;
    addChild(preview, kPreviewZ);
    m_snapshotLayer = preview;
}

void Welcome::setScreenShotnNode(bool visible) {
    if (Heart* counter = m_heartCounter.get()) counter->setVisible(visible);
    if (HXButton* camera = m_cameraButton.get()) camera->setVisible(visible);
    if (HXButton* decor = m_decorButton.get()) decor->setVisible(visible);
    if (ToolBar* toolBar = m_toolBar.get()) toolBar->setVisible(visible);
}

void Welcome::screenShot(const char* backgroundImage) {
    RZSnapshotLayer* preview = m_snapshotLayer.get();
    if (!preview) return;
    postPhoto(false);
    HXUtils::playEffect("camera", false);
    HXUtils::hideAds();
    HXUtils::hideMoreGameButton();
    if (eng::LayerColor* placeholder = m_adsPlaceholder.get()) placeholder->setVisible(false);
    setScreenShotnNode(false);

    snapshotsharing::capture(preview, this, backgroundImage);
    if (!preview->isVisible()) {
        // Nothing was captured: the room gets its controls back at once.
        eng::logPrint(eng::LogPriority::Warn, kTag, "no picture of the room was taken");
        setScreenShotnNode(true);
        resetShowAds();
        postPhoto(true);
        return;
    }
    GameManager::sharedGameManager()->pushCallBackIntoStack(this, ENG_CALLFUNC(Welcome::onCloseScreenShot));
}

void Welcome::onClickCamera(eng::Node* node, eng::Touch*) { onButtonClick(node); }

void Welcome::onButtonClick(eng::Ref* sender) {
    const int tag = snapshotsharing::clickButton(sender);
    if (tag == kCameraTag) {
        if (HXUtils::canClick(1000)) screenShot(nullptr);
    } else if (tag == kRZSnapshotCloseTag) {
        onCloseScreenShotEnded();
    }
}

void Welcome::onCloseScreenShot() {
    if (RZSnapshotLayer* preview = m_snapshotLayer.get()) preview->hide(false);
    onCloseScreenShotEnded();
}

void Welcome::onCloseScreenShotEnded() {
    resetShowAds();
    scheduleOnce(ENG_SCHEDULE(Welcome::onShowMoreGameButtonTimer), 0.5f);
    setScreenShotnNode(true);
    Common::showAds();
    Common::showChartBoost(false, false);
    postPhoto(true);
    GameManager::sharedGameManager()->popCallBackFromStack(this);
}
