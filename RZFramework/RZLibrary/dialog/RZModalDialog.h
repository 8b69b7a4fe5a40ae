#pragma once

#include "engine/base/RefPtr.h"
#include "toolkit/touch/HXLayer.h"

namespace eng {
class LayerColor;
}

enum RZModalDialogAnimationType : int {
    RZModalDialogAnimationBounce = 1,    // from half size through 1.2, 0.8 and 1
    RZModalDialogAnimationEaseBack = 2,  // eases in from half size over 0.5 s
};

// Makes a touchable node modal: the node (in practice a layer built from a
// layout) becomes the dialog's content over a black mask that covers the
// window. While the dialog is shown it claims, before any other node
// (priority -99999), every touch that begins outside the content; touches
// on the content go on to the content (priority -127) and its children.
// Built on the toolkit's touchable layer; the owner adds the dialog to its
// scene and calls show() and close().
class RZModalDialog : public HXLayer {
public:
    static constexpr int kTouchPriority = -99999;
    static constexpr int kContentTouchPriority = -127;
    static constexpr uint8_t kMaskOpacity = 150;

    // Null, with a log line, without content.
    static RZModalDialog* create(HXBase* content);
    virtual bool init(HXBase* content);

    // Shows the content with the animation (any other type shows it at once),
    // unless the dialog is visible already.
    virtual void show(RZModalDialogAnimationType type);
    virtual void show(int type);
    // Disables the content, plays the close animation of the last show and
    // hides the dialog after 0.6 s; with `remove` it leaves its parent after
    // 0.7 s. Nothing unless the dialog is showing.
    virtual void close(bool remove);
    // Between show() and close().
    bool isShowing() const;

    // Clicks that begin and end outside the content; without one they are
    // only swallowed.
    void setOnClickOutside(eng::Ref* target, HXTouchHandler handler) { setOnClick(target, handler); }
    void stopFadeTimer();

    HXBase* getContent() const;
    eng::LayerColor* getMaskLayer() const { return m_maskLayer; }
    int getAnimationType() const { return m_animationType; }

    // Claims a touch outside the content while shown.
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;

protected:
    RZModalDialog() = default;
    virtual void doShowAnimation(int type);
    virtual void doCloseAnimation(int type);

private:
    void fadeInStep(float elapsed);
    void fadeOutStep(float elapsed);
    void coverWindow();

    eng::WeakRef<eng::Node> m_content;
    eng::LayerColor* m_maskLayer = nullptr;  // a child
    int m_animationType = 0;
};
