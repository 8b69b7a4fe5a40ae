// The room's camera: a picture of the room without its own controls, with
// the game's icon in a corner, shown in the screenshot preview, from which
// it is mailed, posted or saved to the album. Stands on the framework's
// screenshot preview, the toolkit's capture and platform requests and the
// game state's back-key stack.
#include <string>

#include "RZFramework/RZLibrary/snapshot/RZSnapshotLayer.h"
#include "engine/base/Log.h"
#include "engine/containers/Boxed.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "room/heart/Heart.h"
#include "room/toolbar/ToolBar.h"
#include "room/welcome/Welcome.h"
#include "shell/common/Common.h"
#include "shell/common/GameSettings.h"
#include "shell/launch/ScaleFactors.h"
#include "shell/state/GameManager.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "Welcome";
constexpr int kEmailTag = 102;
constexpr int kFacebookTag = 104;
constexpr int kAlbumTag = 110;
constexpr int kRatingTag = 111;
constexpr int kPreviewButtonPriority = -128;
constexpr const char* kAlbumPrefix = "Brewlynn";
constexpr const char* kMailSubject = "Brewlynn!";
constexpr const char* kMailBody =
    "Look at the best app for you!\n\nIt's the most fun Girls game.\n\n"
    "Here is a link to Brewlynn in the App Store: Please open the app store and search for Brewlynn";
constexpr const char* kRatingMessage = "If you like this game please rate it to keep free updates coming. Thanks!";

void postPhoto(bool closed) { eng::NotificationCenter::shared().postNotification("photo", eng::Bool::create(closed)); }

// The last capture saved for sharing; empty (logged) when there is none, so
// that nothing is shared without a picture.
std::string savedPicture() {
    std::string picture = HXUtils::saveLastScreenShot(true, false);
    if (picture.empty()) eng::logPrint(eng::LogPriority::Warn, kTag, "no picture to share");
    return picture;
}

}  // namespace

void Welcome::initSnapShotLayer() {
    auto* preview = new RZSnapshotLayer();
    if (!preview->init()) {
        delete preview;
        eng::logPrint(eng::LogPriority::Error, kTag, "no screenshot preview: the camera takes no picture");
        return;
    }
    eng::autoreleased(preview);
    preview->setOnButtonClick(this, ENG_MENU(Welcome::onButtonClick));
    const float rowScale = TO_SCALE_HEIGHT * 0.8f;
    preview->addButton("button/snapshot/close.png", kRZSnapshotCloseTag, TO_SCALE_HEIGHT, 0, 0, nullptr, nullptr,
                       kPreviewButtonPriority);
    preview->addButton("button/snapshot/facebook.png", kFacebookTag, rowScale, 0, 0, "_", "selected",
                       kPreviewButtonPriority);
    preview->addButton("button/snapshot/email.png", kEmailTag, rowScale, 0, 0, "_", "selected",
                       kPreviewButtonPriority);
    preview->addButton("button/snapshot/photos.png", kAlbumTag, rowScale, 0, 0, "_", "selected",
                       kPreviewButtonPriority);
    preview->setScaleToHeight(eng::Director::shared()->getVisibleSize().height / kDesignHeight);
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

    eng::Director* director = eng::Director::shared();
    const eng::Point origin = director->getVisibleOrigin();
    const eng::Size visible = director->getVisibleSize();
    const eng::Size window = director->getWinSize();
    eng::Rect area;
    eng::Sprite* background = backgroundImage ? eng::Sprite::create(backgroundImage) : nullptr;
    if (background) {
        background->setScale(visible.width / background->getContentSize().width);
        background->setAnchorPoint({0, 0});
        background->setPosition(origin);
        addChild(background, kPictureZ);
        area = background->getBoundingBox();
    }
    eng::Sprite* icon = eng::Sprite::create("appIcon.png");
    if (icon) {
        icon->setScale(TO_SCALE_WIDTH);
        icon->setAnchorPoint({1, 0});
        icon->setPosition(window.width - origin.x - 20, origin.y + 20);
        addChild(icon, kPictureZ);
    }
    preview->snapShow(this, area, background == nullptr, true);
    // The icon and the background are on the picture only.
    if (icon) icon->removeFromParentAndCleanup(true);
    if (background) {
        eng::Texture2D* texture = background->getTexture();
        background->removeFromParentAndCleanup(true);
        eng::TextureCache::shared()->removeTexture(texture);
    }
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
    HXUtils::playEffect("button", false);
    const auto* node = dynamic_cast<eng::Node*>(sender);
    switch (node ? node->getTag() : eng::Node::kInvalidTag) {
        case kEmailTag: {
            const std::string picture = savedPicture();
            if (!picture.empty()) HXUtils::sendEMail("", kMailSubject, kMailBody, picture.c_str());
            break;
        }
        case kFacebookTag: {
            const std::string picture = savedPicture();
            if (!picture.empty()) HXUtils::facebookUploadPhoto(picture.c_str(), "", GameSettings::socialAppId());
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
        case kRZSnapshotCloseTag:
            onCloseScreenShotEnded();
            break;
        default:
            break;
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
