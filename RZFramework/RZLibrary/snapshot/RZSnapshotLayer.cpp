/*
 * Shows a captured picture in a frame over the whole window, with an optional close button and a
 * row of buttons below the photo. init derives the frame's scale factors once; each snapShow then
 * ends in show, which fits frame, photo and buttons to the texture and reveals them, at once or
 * after the camera flash. setControlVisibleEnabled switches layer, buttons, frame and photo
 * together for show, the flash and hide. Buttons have to be added before the layer enters the
 * scene, because onEnter records which of them may be shown.
 */
#include "RZFramework/RZLibrary/snapshot/RZSnapshotLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {
constexpr float kWideScreenRatio = 1.8277777f;
constexpr int kFlashZOrder = 10010;
constexpr float kFlashFadeSeconds = 0.25f;
constexpr float kFlashPauseSeconds = 0.3f;

const char* text(const char* s) { return s ? s : ""; }

eng::Size windowSize() { return eng::Director::shared()->getWinSize(); }

void logMissing(const char* what, const char* image) {
    eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: %s %s", what, "cannot load", text(image));
}

float scaledWidth(const eng::Node* node) { return node->getContentSize().width * node->getScaleX(); }
}  // namespace

RZSnapshotLayer::RZSnapshotLayer() = default;

RZSnapshotLayer::~RZSnapshotLayer() = default;

// Orientation does not matter: 2436 x 1125 and 1125 x 2436 both give 2.17 and are wide, 1920 x
// 1080 gives 1.78 and is not. A window with a zero side is not wide and is never divided by.
bool RZSnapshotLayer::isWideScreenDevice() {
    const eng::Size window = windowSize();
    const float longer = std::max(window.width, window.height), shorter = std::min(window.width, window.height);
    return shorter > 0 && longer / shorter > kWideScreenRatio;
}

eng::Size RZSnapshotLayer::layoutSize() {
    return isWideScreenDevice() ? eng::Size(1363, 768) : eng::Director::shared()->getVisibleSize();
}

bool RZSnapshotLayer::init() {
    m_target.reset(nullptr);
    m_selector = nullptr;
    m_flashSprite = nullptr;
    m_closeButton.reset(nullptr);
    if (!HXLayer::init()) return false;
    const eng::Size layout = layoutSize();
    const eng::Size window = windowSize();

    clickAble = true;
    noClickMoveEffect();
    swallowsTouches = true;
    touchPriority = kTouchPriority;
    setCustomizeTouchRect({0, 0, window.width, window.height}, false);
    setVisible(false);
    setEnabled(false, true);

    m_frameSprite = eng::Sprite::create(kFrameImage);
    // A frame without size is refused here because both sides are divisors below and again in
    // show.
    if (!m_frameSprite || m_frameSprite->getContentSize().width <= 0 || m_frameSprite->getContentSize().height <= 0) {
        logMissing("RZSnapshotLayer", kFrameImage);
        return false;
    }
    addChild(m_frameSprite);
    m_scaleToWidth = layout.width / m_frameSprite->getContentSize().width;
    m_scaleToHeight = layout.height / m_frameSprite->getContentSize().height;
    m_photoSprite = eng::Sprite::create();
    addChild(m_photoSprite);
    return true;
}

void RZSnapshotLayer::setOnButtonClick(eng::Ref* target, eng::SelMenuHandler selector) {
    m_target.reset(target);
    m_selector = selector;
}

// Returns null when the image cannot be loaded. The tag decides the role: kRZSnapshotCloseTag
// fills the close slot, another tag joins the row, left to right in the order of the calls. The
// button stays disabled until the controls are switched on.
HXSprite* RZSnapshotLayer::addButton(const char* image, int tag, float scale, float x, float y,
                                     const char* selectedSuffix, const char* selectedFile, int touchPriority) {
    HXSprite* button = HXSprite::create(text(image));
    if (!button) {
        logMissing("RZSnapshotLayer::addButton", image);
        return nullptr;
    }
    button->setTag(tag);
    button->setScale(scale);
    button->setSelectedSpriteSuffix(selectedSuffix, selectedFile, false);
    button->touchPriority = touchPriority;
    button->swallowsTouches = true;
    button->setOnClick(this, HX_TOUCH_HANDLER(RZSnapshotLayer::onButtonClick));
    // The pressed image is the press look.
    if (selectedSuffix && selectedFile) button->noClickMoveEffect();
    button->setEnabled(false, true);
    if (tag == kRZSnapshotCloseTag) {
        m_closeButton.reset(button);
    } else {
        // The memo is 0 while not recorded, then 1 for a button that may be shown or 2 for one
        // that stays hidden.
        m_buttons.push_back({button, 0});
    }
    if (x != 0 || y != 0) button->setPosition(x, y);
    addChild(button);
    return button;
}

void RZSnapshotLayer::onEnter() {
    HXLayer::onEnter();
    // Recorded once only: later the layer itself hides the buttons, and reading them again on a
    // re-entry would take that for the owner's choice.
    for (RowButton& row : m_buttons) {
        if (row.memo == 0) row.memo = row.button->isVisible() ? 1 : 2;
    }
}

// ---- showing

void RZSnapshotLayer::snapShow(eng::Node* node, const eng::Rect& area, bool flash, bool toScreenPixels) {
    show(HXUtils::captureScreen(node, area, toScreenPixels), flash);
}

void RZSnapshotLayer::snapShow(eng::Node* node, bool flash, bool toScreenPixels) {
    snapShow(node, eng::Rect(), flash, toScreenPixels);
}

void RZSnapshotLayer::snapShow(const char* file, bool flash) { show(HXUtils::captureScreenFromFile(file), flash); }

void RZSnapshotLayer::show(eng::Texture2D* texture, bool flash) {
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0 || !m_frameSprite) {
        eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: %s", "RZSnapshotLayer", "no picture to show");
        return;
    }
    m_photoSprite->initWithTexture(texture);
    const float pw = static_cast<float>(texture->getPixelsWide()), ph = static_cast<float>(texture->getPixelsHigh());
    const eng::Size window = windowSize();
    const eng::Size layout = layoutSize();
    const eng::Size frameSize = m_frameSprite->getContentSize();
    const bool landscape = window.width >= window.height;

    // The frame takes the photo's proportions, a little narrower or lower.
    if (landscape) {
        // The frame is stretched to the layout height and its width follows the photo: at layout
        // height 768 a 1024 x 768 photo gives 768 * 1024 / 768 - 20 = 1004 points, divided by the
        // image's width for the scale.
        m_frameSprite->setScaleY(m_scaleToHeight);
        m_frameSprite->setScaleX((frameSize.height * m_scaleToHeight * pw / ph - 20) / frameSize.width);
    } else {
        m_frameSprite->setScaleX(m_scaleToWidth);
        m_frameSprite->setScaleY((frameSize.width * m_scaleToWidth * ph / pw - 15) / frameSize.height);
    }
    const float fsx = m_frameSprite->getScaleX(), fsy = m_frameSprite->getScaleY();
    m_frameSprite->setPosition(window.width / 2, window.height / 2);
    const eng::Rect frame = m_frameSprite->getBoundingBox();

    if (m_closeButton) {
        if (landscape) {
            m_closeButton->setAnchorPoint({0.5f, 0.5f});
            m_closeButton->setPosition(frame.getMaxX() - fsx * 66, frame.getMaxY() - fsy * 42);
        } else {
            m_closeButton->setAnchorPoint({1, 1});
            m_closeButton->setPosition(frame.getMaxX() - 5, frame.getMaxY());
        }
    }

    // In landscape the photo takes 77.5 % of the layout height, in portrait 80 % of its width:
    // 595.2 or 614.4 points of 768, when the texture has one pixel per point.
    m_photoSprite->setScale(landscape ? layout.height / ph * 0.775f : layout.width / pw * 0.8f);
    eng::Rect photo = m_photoSprite->getBoundingBox();
    m_photoSprite->setAnchorPoint({0.5f, 1});
    // Landscape puts 40 % of the spare height above the photo: with a frame of 768 and a photo of
    // 595.2, that is 69.12 points above and 103.68 below, where the buttons go.
    const float photoTop = landscape ? frame.getMaxY() - (frame.size.height - photo.size.height) * 0.4f
                                     : frame.getMaxY() - (frame.size.width - fsx * 16 - photo.size.width) * 0.5f;
    m_photoSprite->setPosition(window.width / 2, photoTop);
    // Read again because anchor and position have moved the box; placeRow needs the final edges.
    photo = m_photoSprite->getBoundingBox();
    placeRow(frame, photo);

    // An oversized frame shrinks the whole layer, buttons included: a frame 1580 wide in a layout
    // of 1024 gives a scale of about 0.65.
    if (frame.size.width > layout.width) {
        setScale(layout.width / frame.size.width);
    } else if (frame.size.height > layout.height) {
        setScale(layout.height / frame.size.height);
    }

    setVisible(true);
    if (flash) {
        playCameraEffect();
    } else {
        setControlVisibleEnabled(true);
    }
}

void RZSnapshotLayer::placeRow(const eng::Rect& frame, const eng::Rect& photo) {
    if (m_buttons.empty()) return;
    // Halfway between the photo's bottom and a line 34 frame points above
    // the frame's bottom.
    const float line = frame.getMinY() + m_frameSprite->getScaleY() * 34;
    // With the photo's bottom at 100 and the line at 40 the row sits at 70.
    const float y = photo.getMinY() - (photo.getMinY() - line) * 0.5f;
    if (m_buttons.size() == 1) {
        HXSprite* button = m_buttons.front().button.get();
        button->setPosition(photo.getMaxX() - scaledWidth(button) / 2 - 20, y);
        return;
    }
    // Equal gaps between the photo's edges and the buttons.
    float widths = 0;
    // Hidden buttons count too and keep their place.
    for (const RowButton& row : m_buttons) widths += scaledWidth(row.button.get());
    // A photo 600 wide with three buttons of 100 leaves gaps of (600 - 300) / 4 = 75, so the
    // centres lie 125, 300 and 475 from its left edge.
    const float gap = (photo.size.width - widths) / static_cast<float>(m_buttons.size() + 1);
    float x = frame.getMinX() + (frame.size.width - photo.size.width) / 2;
    for (const RowButton& row : m_buttons) {
        const float half = scaledWidth(row.button.get()) / 2;
        x += gap + half;
        row.button->setPosition(x, y);
        x += half;
    }
}

// ---- the flash

void RZSnapshotLayer::playCameraEffect() {
    // Made on the first flash and reused. Without the image the controls appear at once, so the
    // preview stays usable.
    if (!m_flashSprite) {
        m_flashSprite = eng::Sprite::create(kFlashImage);
        if (!m_flashSprite) {
            logMissing("RZSnapshotLayer", kFlashImage);
            setControlVisibleEnabled(true);
            return;
        }
        const eng::Size window = windowSize();
        m_flashSprite->setPosition(window.width / 2, window.height / 2 - getPositionY());
        m_flashSprite->setScale(5);
        addChild(m_flashSprite, kFlashZOrder);
    }
    // Disables the layer too, so enabling the layer alone has to follow it.
    setControlVisibleEnabled(false);
    // The layer itself stays enabled: the flash holds every touch, none
    // reaches the screen beneath, and no button can be pressed yet.
    HXLayer::setEnabled(true, false);
    // An earlier flash must not reach its callback and reveal the controls during this one.
    m_flashSprite->stopAllActions();
    m_flashSprite->setVisible(true);
    m_flashSprite->setOpacity(255);
    // The callback comes 0.25 + 0.3 = 0.55 s after the start; the flash is already hidden for the
    // last 0.3 s.
    m_flashSprite->runAction(
        eng::Sequence::create({eng::FadeOut::create(kFlashFadeSeconds), eng::Hide::create(),
                               eng::DelayTime::create(kFlashPauseSeconds),
                               eng::CallFunc::create(this, ENG_CALLFUNC(RZSnapshotLayer::onCameraEffectEnded))}));
}

void RZSnapshotLayer::onCameraEffectEnded() { setControlVisibleEnabled(true); }

// ---- controls

void RZSnapshotLayer::setControlVisibleEnabled(bool on) {
    setEnabled(on, true);
    if (m_closeButton) {
        m_closeButton->setEnabled(on, true);
        m_closeButton->setVisible(on);
    }
    for (const RowButton& row : m_buttons) {
        row.button->setEnabled(on, true);
        row.button->setVisible(on && row.memo == 1);
    }
    m_frameSprite->setVisible(on);
    m_photoSprite->setVisible(on);
}

void RZSnapshotLayer::onButtonClick(eng::Node* node, eng::Touch*) {
    // Kept alive: the owner may drop the preview from its callback.
    const eng::RefPtr<eng::Node> hold(node);
    // Closes before the owner is told, and with false, so the owner hears of the click once, from
    // the call below.
    if (node->getTag() == kRZSnapshotCloseTag) hide(false);
    if (eng::Ref* target = m_target.get(); target && m_selector) (target->*m_selector)(node);
}

// With `notify` the owner gets the same call as for a click on the close button, which is passed
// as the sender; without such a button nothing is sent. The call comes last, as the owner may drop
// the layer in it.
void RZSnapshotLayer::hide(bool notify) {
    setVisible(false);
    // A flash still running would bring the controls back.
    if (m_flashSprite) {
        m_flashSprite->stopAllActions();
        m_flashSprite->setVisible(false);
    }
    setControlVisibleEnabled(false);
    if (notify && m_closeButton) {
        if (eng::Ref* target = m_target.get(); target && m_selector) (target->*m_selector)(m_closeButton.get());
    }
}
