// The dress-up scene's camera button, screenshot preview and sharing, and
// the click handler the tool bar shares with them (see PBase.h). Stands on
// the framework's screenshot preview, the toolkit's capture and platform
// requests and the game manager's back-key stack.
#include <string>

#include "RZFramework/RZLibrary/snapshot/RZSnapshotLayer.h"
#include "engine/base/Log.h"
#include "engine/containers/Boxed.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "shell/bases/PBase.h"
#include "shell/common/Common.h"
#include "shell/common/GameSettings.h"
#include "shell/launch/ScaleFactors.h"
#include "shell/state/GameManager.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr int kEmailTag = 102;
constexpr int kFacebookTag = 104;
constexpr int kAlbumTag = 110;
constexpr int kRatingTag = 111;
constexpr int kPreviewButtonPriority = -128;
constexpr int kPictureZOrder = 5000;
constexpr const char* kAlbumPrefix = "Brewlynn";
constexpr const char* kMailSubject = "Brewlynn!";
constexpr const char* kMailBody =
    "Look at the best app for you!\n\nIt's the most fun Girls game.\n\n"
    "Here is a link to Brewlynn in the App Store: Please open the app store and search for Brewlynn";
constexpr const char* kRatingMessage =
    "If you like this game please rate it to keep free updates coming. Thanks!";

}  // namespace

void PBase::initSnapShotLayer() {
    auto* preview = new RZSnapshotLayer();
    if (!preview->init()) {
        delete preview;
        eng::logPrint(eng::LogPriority::Error, "PBase", "no screenshot preview");
        return;
    }
    snapshotLayer = eng::autoreleased(preview);
    snapshotLayer->setOnButtonClick(this, ENG_MENU(PBase::onButtonClick));
    const float rowScale = TO_SCALE_HEIGHT * 0.8f;
    snapshotLayer->addButton("button/snapshot/close.png", kRZSnapshotCloseTag, TO_SCALE_HEIGHT, 0, 0, nullptr, nullptr,
                             kPreviewButtonPriority);
    snapshotLayer->addButton("button/snapshot/facebook.png", kFacebookTag, rowScale, 0, 0, "_", "selected",
                             kPreviewButtonPriority);
    snapshotLayer->addButton("button/snapshot/email.png", kEmailTag, rowScale, 0, 0, "_", "selected",
                             kPreviewButtonPriority);
    snapshotLayer->addButton("button/snapshot/photos.png", kAlbumTag, rowScale, 0, 0, "_", "selected",
                             kPreviewButtonPriority);
    snapshotLayer->setScaleToHeight(eng::Director::shared()->getVisibleSize().height / kDesignHeight);
    addChild(snapshotLayer, kPreviewZOrder);
}

void PBase::onClickCamera(eng::Node* node, eng::Touch*) { onButtonClick(node); }

void PBase::onButtonClick(eng::Ref* sender) {
    HXUtils::playEffect("button", false);
    const auto* node = dynamic_cast<eng::Node*>(sender);
    switch (node ? node->getTag() : eng::Node::kInvalidTag) {
        case kEmailTag: {
            const std::string picture = HXUtils::saveLastScreenShot(true, false);
            HXUtils::sendEMail("", kMailSubject, kMailBody, picture.c_str());
            break;
        }
        case kFacebookTag: {
            const std::string picture = HXUtils::saveLastScreenShot(true, false);
            HXUtils::facebookUploadPhoto(picture.c_str(), "", GameSettings::socialAppId());
            break;
        }
        case kCameraTag:
            if (HXUtils::canClick(1000)) screenShot(nullptr);
            break;
        case kAlbumTag:
            if (HXUtils::canClick(3000)) HXUtils::saveLastScreenShotToSystemAlbum(kAlbumPrefix, true, false);
            break;
        case kRatingTag: {
            const std::string link = "market://details?id=" + HXUtils::getFullPackageName(GameSettings::packageId());
            HXUtils::promptForRating(nullptr, kRatingMessage, link.c_str(), false);
            break;
        }
        case kBackKeyTag:
            if (HXUtils::canClick(300)) GameManager::sharedGameManager()->doEventCallBackFromStack();
            break;
        case kRZSnapshotCloseTag:
            // The preview has hidden itself already.
            onCloseScreenShotEnded();
            break;
        default: break;
    }
}

void PBase::screenShot(const char* frameImage) {
    if (!snapshotLayer) return;
    eng::NotificationCenter::shared().postNotification("photo", eng::Bool::create(false));
    Common::sound.play("Common:0044");
    if (adsPlaceholder) adsPlaceholder->setVisible(false);
    HXUtils::hideAds();
    setScreenShotNode(false);

    eng::Director* director = eng::Director::shared();
    const eng::Point origin = director->getVisibleOrigin();
    const eng::Size visible = director->getVisibleSize();
    eng::Rect area;
    eng::Sprite* frame = frameImage ? eng::Sprite::create(frameImage) : nullptr;
    if (frame) {
        frame->setScale(visible.width / frame->getContentSize().width);
        frame->setAnchorPoint({0, 0});
        frame->setPosition(origin);
        addChild(frame, kPictureZOrder);
        area = frame->getBoundingBox();
    }
    eng::Sprite* icon = eng::Sprite::create("appIcon.png");
    if (icon) {
        icon->setScale(TO_SCALE_WIDTH);
        icon->setAnchorPoint({1, 0});
        icon->setPosition(origin.x + visible.width - 20, origin.y + 20);
        addChild(icon, kPictureZOrder);
    }
    snapshotLayer->snapShow(this, area, frame == nullptr, true);
    // The icon and the frame are on the picture only.
    if (icon) icon->removeFromParentAndCleanup(true);
    if (frame) {
        eng::Texture2D* texture = frame->getTexture();
        frame->removeFromParentAndCleanup(true);
        eng::TextureCache::shared()->removeTexture(texture);
    }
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
