#pragma once

// What the room and the scene bases share of their camera: the screenshot
// preview with its four buttons, the capture with the game's icon in a
// corner, and the sharing of the last capture by mail, on the social
// network, to the album or the rating prompt. Stands on the framework's
// screenshot preview and the toolkit's capture and platform requests.
#include "engine/base/Selectors.h"

namespace eng {
class Node;
class Ref;
}  // namespace eng
class RZSnapshotLayer;

namespace snapshotsharing {

// The preview buttons' tags (the close button's is the preview's own).
constexpr int kEmailTag = 102;
constexpr int kFacebookTag = 104;
constexpr int kAlbumTag = 110;
constexpr int kRatingTag = 111;
// Posted as a picture is taken and when its preview closes (the room, the
// scene bases); an eng::Bool, true when the preview has closed. The
// characters' and goods' bubbles hide while it says false.
inline constexpr const char* kPhotoNotification = "photo";
// The z-order of the frame and the icon while the picture is taken.
constexpr int kPictureZOrder = 5000;

// A preview with its close, social-network, mail and album buttons, whose
// clicks go to the handler, scaled to the visible height; autoreleased, or
// null (logged) when it cannot be made.
RZSnapshotLayer* createPreview(eng::Ref* target, eng::SelMenuHandler onButton);

// Takes the picture of `scene` into the preview and shows it: the frame
// picture (when there is one) stretched over the visible width, whose box
// is the captured area, and the game's icon in the lower right corner, both
// only on the picture.
void capture(RZSnapshotLayer* preview, eng::Node* scene, const char* frameImage);

// A click on a button of the preview or of the camera: the button's sound,
// then a sharing button's work: the last capture mailed, posted or saved to
// the album (throttled), or the rating prompt; nothing is shared without a
// saved picture. The tag of any other button, for the caller to handle;
// eng::Node::kInvalidTag after a sharing button.
int clickButton(eng::Ref* sender);

}  // namespace snapshotsharing
