// The camera's preview, capture and sharing for the room and the scenes.
#include "shell/common/SnapshotSharing.h"

#include <string>

#include "RZFramework/RZLibrary/snapshot/RZSnapshotLayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "shell/common/GameSettings.h"
#include "shell/launch/ScaleFactors.h"
#include "toolkit/utils/HXUtils.h"

namespace snapshotsharing {
namespace {

// Takes a scene's picture and passes it on to mail, the social network or the album. createPreview
// makes the preview whose buttons call the given handler, capture dresses the scene for the moment
// of the picture and undresses it, and clickButton does the work behind a tag. Sharing by mail or
// network first saves the last capture to a file, so it needs a capture made before.
constexpr const char* kTag = "Snapshot";
constexpr int kPreviewButtonPriority = -128;
constexpr const char* kAlbumPrefix = "Brewlynn";
constexpr const char* kMailSubject = "Brewlynn!";
constexpr const char* kMailBody =
    "Look at the best app for you!\n\nIt's the most fun Girls game.\n\n"
    "Here is a link to Brewlynn in the App Store: Please open the app store and search for Brewlynn";
constexpr const char* kRatingMessage = "If you like this game please rate it to keep free updates coming. Thanks!";

// The last capture saved for sharing; empty (logged) when there is none.
std::string savedPicture() {
    std::string picture = HXUtils::saveLastScreenShot(true, false);
    if (picture.empty()) eng::logPrint(eng::LogPriority::Warn, kTag, "no picture to share");
    return picture;
}

}  // namespace

RZSnapshotLayer* createPreview(eng::Ref* target, eng::SelMenuHandler onButton) {
    auto* preview = new RZSnapshotLayer();
    if (!preview->init()) {
        // Until autoreleased takes over below, this function owns the preview and must delete it
        // itself.
        delete preview;
        eng::logPrint(eng::LogPriority::Error, kTag, "no screenshot preview: the camera takes no picture");
        return nullptr;
    }
    eng::autoreleased(preview);
    preview->setOnButtonClick(target, onButton);
    // The three sharing buttons are drawn at 80 percent of the close button's scale.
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
    return preview;
}

void capture(RZSnapshotLayer* preview, eng::Node* scene, const char* frameImage) {
    eng::Director* director = eng::Director::shared();
    const eng::Point origin = director->getVisibleOrigin();
    const eng::Size visible = director->getVisibleSize();
    eng::Rect area;
    eng::Sprite* frame = frameImage ? eng::Sprite::create(frameImage) : nullptr;
    if (frame) {
        // One factor serves both axes: a frame 960 wide in a visible width of 1200 is scaled by
        // 1.25, and its height grows by 1.25 too.
        frame->setScale(visible.width / frame->getContentSize().width);
        frame->setAnchorPoint({0, 0});
        frame->setPosition(origin);
        scene->addChild(frame, kPictureZOrder);
        // Read after scaling and placing, since the box must match the frame as shown in the
        // scene.
        area = frame->getBoundingBox();
    }
    eng::Sprite* icon = eng::Sprite::create("appIcon.png");
    if (icon) {
        icon->setScale(TO_SCALE_WIDTH);
        icon->setAnchorPoint({1, 0});
        // The anchor is the icon's lower right corner, so it sits 20 units in from the right and
        // bottom edges.
        icon->setPosition(origin.x + visible.width - 20, origin.y + 20);
        scene->addChild(icon, kPictureZOrder);
    }
    // Frame and icon must still be in the scene here to be on the picture. Without a frame the
    // area stays a default rectangle and the third argument is true.
    preview->snapShow(scene, area, frame == nullptr, true);
    if (icon) icon->removeFromParentAndCleanup(true);
    if (frame) {
        // Fetched before the frame is removed, because removal may destroy the frame and its
        // getter with it. The texture is then dropped from the cache too, so the picture's memory
        // isn't held between captures.
        eng::Texture2D* texture = frame->getTexture();
        frame->removeFromParentAndCleanup(true);
        eng::TextureCache::shared()->removeTexture(texture);
    }
}

int clickButton(eng::Ref* sender) {
    HXUtils::playEffect("button", false);
    const auto* node = dynamic_cast<eng::Node*>(sender);
    const int tag = node ? node->getTag() : eng::Node::kInvalidTag;
    switch (tag) {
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
        case kAlbumTag:
            // A click refused by canClick saves nothing but still counts as handled.
            if (HXUtils::canClick(3000)) HXUtils::saveLastScreenShotToSystemAlbum(kAlbumPrefix, true, false);
            break;
        case kRatingTag: {
            const std::string link = "market://details?id=" + HXUtils::getFullPackageName(GameSettings::packageId());
            HXUtils::promptForRating(nullptr, kRatingMessage, link.c_str(), false);
            break;
        }
        default:
            // A sender that isn't a node also ends here, with kInvalidTag, so the caller sees the
            // same value as after a handled button.
            return tag;
    }
    return eng::Node::kInvalidTag;
}

}  // namespace snapshotsharing
