#pragma once

#include <vector>

#include "RZFramework/RZLibrary/RZNodeTags.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Selectors.h"
#include "toolkit/touch/HXLayer.h"

namespace eng {
class Sprite;
class Texture2D;
class Touch;
}  // namespace eng
class HXSprite;

// Shows a screenshot of the running screen as a framed photo, with a row of
// buttons under it and a close button (tag 3104) on the frame, optionally
// after a camera flash. While it is shown it covers the whole window and
// takes every touch its buttons do not take (priority -127; owners give the
// buttons -128); during the flash it holds every touch. Every button click
// reaches one callback of the owner, which tells the buttons apart by tag.
//
// Owners allocate it, call init() (destroying it when init fails) and
// autorelease it. Images: "snapshotBg.png" (the frame) and
// "snapshotEffect.png" (the flash).
class RZSnapshotLayer : public HXLayer {
public:
    static constexpr int kTouchPriority = -127;
    static constexpr const char* kFrameImage = "snapshotBg.png";
    static constexpr const char* kFlashImage = "snapshotEffect.png";

    RZSnapshotLayer();
    ~RZSnapshotLayer() override;
    // False when the layer cannot be initialised or the frame image cannot
    // be loaded (with a log line).
    bool init() override;

    // The callback receives the clicked button.
    void setOnButtonClick(eng::Ref* target, eng::SelMenuHandler selector);
    // A touchable sprite button, disabled until the preview shows; tag 3104
    // makes it the close button, any other tag appends it to the row under
    // the photo. (x, y) is used only when not both 0: show() places every
    // button. Null (with a log line) when the image cannot be loaded.
    HXSprite* addButton(const char* image, int tag, float scale, float x, float y, const char* selectedSuffix,
                        const char* selectedFile, int touchPriority);

    // Captures the node's area (an empty rect: the visible area) and shows it.
    void snapShow(eng::Node* node, const eng::Rect& area, bool flash, bool toScreenPixels);
    void snapShow(eng::Node* node, bool flash, bool toScreenPixels);
    // Shows the picture of an image file.
    void snapShow(const char* file, bool flash);
    // Lays the preview out around the texture and shows it; nothing without one.
    void show(eng::Texture2D* texture, bool flash);
    // Hides the preview; with `notify` the owner hears of a click of the
    // close button, as when it is closed from outside (the back key).
    void hide(bool notify);

    // The frame scales for a portrait and a landscape photo (owners pass
    // the visible height / 768 to setScaleToHeight).
    void setScaleToWidth(float scale) { m_scaleToWidth = scale; }
    void setScaleToHeight(float scale) { m_scaleToHeight = scale; }
    float getScaleToWidth() const { return m_scaleToWidth; }
    float getScaleToHeight() const { return m_scaleToHeight; }
    // The window's longer side is more than 1.8277777 times its shorter one.
    static bool isWideScreenDevice();

    void playCameraEffect();
    void onCameraEffectEnded();
    void setControlVisibleEnabled(bool on);
    void onButtonClick(eng::Node* node, eng::Touch* touch);

    void onEnter() override;

    eng::Sprite* getFrameSprite() const { return m_frameSprite; }
    eng::Sprite* getPhotoSprite() const { return m_photoSprite; }
    eng::Sprite* getFlashSprite() const { return m_flashSprite; }
    HXSprite* getCloseButton() const { return m_closeButton.get(); }

private:
    // A row button and whether it was visible when the preview first
    // entered a screen (0: not entered yet, 1 visible, 2 hidden).
    struct RowButton {
        eng::RefPtr<HXSprite> button;
        int memo = 0;
    };
    static eng::Size layoutSize();
    void placeRow(const eng::Rect& frame, const eng::Rect& photo);

    float m_scaleToWidth = 1;
    float m_scaleToHeight = 1;
    eng::Sprite* m_photoSprite = nullptr;  // children of the layer
    eng::Sprite* m_flashSprite = nullptr;
    eng::Sprite* m_frameSprite = nullptr;
    eng::RefPtr<HXSprite> m_closeButton;
    std::vector<RowButton> m_buttons;
    eng::WeakRef<eng::Ref> m_target;
    eng::SelMenuHandler m_selector = nullptr;
};
