// The dress-up scene's camera button, screenshot preview and sharing, and
// the click handler the tool bar shares with them (see PBase.h). Stands on
// the shell's snapshot sharing, the toolkit's platform requests and the
// game manager's back-key stack.
#include "RZFramework/RZLibrary/snapshot/RZSnapshotLayer.h"
#include "engine/containers/Boxed.h"
#include "engine/node/Layer.h"
#include "engine/platform/NotificationCenter.h"
#include "shell/bases/PBase.h"
#include "shell/common/Common.h"
#include "shell/common/SnapshotSharing.h"
#include "shell/state/GameManager.h"
#include "toolkit/utils/HXUtils.h"

void PBase::initSnapShotLayer() {
    snapshotLayer = snapshotsharing::createPreview(this, ENG_MENU(PBase::onButtonClick));
    if (snapshotLayer) addChild(snapshotLayer.get(), kPreviewZOrder);
}

void PBase::onClickCamera(eng::Node* node, eng::Touch*) { onButtonClick(node); }

void PBase::onButtonClick(eng::Ref* sender) {
    const int tag = snapshotsharing::clickButton(sender);
    if (tag == kCameraTag) {
        if (HXUtils::canClick(1000)) screenShot(nullptr);
    } else if (tag == kBackKeyTag) {
        if (HXUtils::canClick(300)) GameManager::sharedGameManager()->doEventCallBackFromStack();
    } else if (tag == kRZSnapshotCloseTag) {
        // The preview has hidden itself already.
        onCloseScreenShotEnded();
    }
}

void PBase::screenShot(const char* frameImage) {
    if (!snapshotLayer) return;
    eng::NotificationCenter::shared().postNotification(snapshotsharing::kPhotoNotification, eng::Bool::create(false));
    Common::sound.play("Common:0044");
    if (adsPlaceholder) adsPlaceholder->setVisible(false);
    HXUtils::hideAds();
    setScreenShotNode(false);

    snapshotsharing::capture(snapshotLayer.get(), this, frameImage);
    GameManager::sharedGameManager()->pushCallBackIntoStack(this, ENG_CALLFUNC(PBase::onCloseScreenShot));
}

void PBase::onCloseScreenShot() {
    if (snapshotLayer) snapshotLayer->hide(false);
    onCloseScreenShotEnded();
}

void PBase::onCloseScreenShotEnded() {
    setScreenShotNode(true);
    Common::showChartBoost(false, false);
    if (isSetToShowAds()) resetShowAds();
    GameManager::sharedGameManager()->popCallBackFromStack(this);
}
