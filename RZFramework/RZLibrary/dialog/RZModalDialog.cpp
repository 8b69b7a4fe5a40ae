/*
 * Runs the dialog's life: init wraps the content and leaves the dialog hidden, show makes it
 * visible and starts the mask's fade and the content's animation, and close plays both out and
 * hides the dialog after a delay. Two states steer it: the content's enabled flag tells whether
 * the dialog is showing, while the dialog's own visibility lasts until the closing has played out.
 * The mask fades on a timer and the content moves by actions, so each is stopped separately before
 * a new direction starts.
 */
#include "RZFramework/RZLibrary/dialog/RZModalDialog.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/touch/Touch.h"
#include "toolkit/actions/HXActionRemove.h"

namespace {
// Mask opacity per second while it fades.
constexpr float kFadeRate = 300;
// A step has to be worth at least one whole unit of opacity, because the fade-in stores its value
// truncated: 0.01 s at 300 per second gives 3.
constexpr float kFadeInterval = 0.01f;
// Longer than what it waits for: the mask needs 150 / 300 = 0.5 s to fade, and the close
// animations take 0.5 s or 0.4 s.
constexpr float kHideDelay = 0.6f;
constexpr float kRemoveDelay = 0.7f;

// Clickable without press looks, swallowing at the priority.
void makeModal(HXBase* node, int priority) {
    node->clickAble = true;
    node->noClickMoveEffect();
    node->swallowsTouches = true;
    node->touchPriority = priority;
}
}  // namespace

RZModalDialog* RZModalDialog::create(HXBase* content) {
    if (!content) {
        eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: %s", "RZModalDialog", "no content");
        return nullptr;
    }
    auto* dialog = new RZModalDialog();
    return eng::autoreleasedIfInit(dialog, dialog->init(content));
}

bool RZModalDialog::init(HXBase* content) {
    if (!HXLayer::init() || !content) return false;
    setVisible(false);
    makeModal(this, kTouchPriority);
    m_maskLayer = eng::LayerColor::create(eng::Color4B{0, 0, 0, 0});
    addChild(m_maskLayer);

    // The animations take this scale as the content's normal size, so it is saved before any of
    // them can change it.
    content->saveCurrentScale();
    makeModal(content, kContentTouchPriority);
    content->setEnabled(false, true);
    eng::Node* node = content->nodeInstance();
    // The close fade reaches the whole content, not only its own node.
    node->setCascadeOpacityEnabled(true);
    // Held weakly, which is why the other methods test getContent() before they use it.
    m_content.reset(node);
    addChild(node);
    return true;
}

HXBase* RZModalDialog::getContent() const { return convertToHXBase(m_content.get()); }

bool RZModalDialog::isShowing() const {
    const HXBase* content = getContent();
    return content && content->isEnabled();
}

// ---- showing and closing

void RZModalDialog::show(RZModalDialogAnimationType type) { show(static_cast<int>(type)); }

void RZModalDialog::show(int type) {
    HXBase* content = getContent();
    // The dialog stays visible for 0.6 s after close(), so a show() in that time is ignored.
    if (isVisible() || !content) return;
    m_animationType = type;
    // Hidden until doShowAnimation has set the starting scale; an override of that method has to
    // make the content visible itself.
    content->nodeInstance()->setVisible(false);
    content->setEnabled(true, true);
    setVisible(true);
    // Measured anew at each show, so the mask fits the window and the dialog's place as they are
    // now.
    coverWindow();
    stopFadeTimer();
    schedule(ENG_SCHEDULE(RZModalDialog::fadeInStep), kFadeInterval);
    doShowAnimation(m_animationType);
}

void RZModalDialog::close(bool remove) {
    HXBase* content = getContent();
    if (!content || !content->isEnabled()) return;
    // Disabling first makes a second close() return at the test above instead of restarting the
    // delays.
    content->setEnabled(false, true);
    stopAllActions();
    // The two sequences run side by side, not one after the other: removal comes 0.1 s after
    // hiding.
    runAction(eng::Sequence::create({eng::DelayTime::create(kHideDelay), eng::Hide::create()}));
    if (remove) runAction(eng::Sequence::create({eng::DelayTime::create(kRemoveDelay), HXActionRemove::create()}));
    // A fade-in may still be running; the fade-out goes on from whatever opacity it had reached.
    stopFadeTimer();
    schedule(ENG_SCHEDULE(RZModalDialog::fadeOutStep), kFadeInterval);
    doCloseAnimation(m_animationType);
}

void RZModalDialog::doShowAnimation(int type) {
    HXBase* content = getContent();
    if (!content) return;
    eng::Node* node = content->nodeInstance();
    // The saved scale is used, not the current one, since a close animation leaves the node
    // shrunk.
    const float sx = content->getSavedScaleX(), sy = content->getSavedScaleY();
    node->stopAllActions();
    // A fading close left it transparent.
    node->setOpacity(255);
    switch (type) {
        case RZModalDialogAnimationEaseBack:
            node->setScaleX(sx * 0.5f);
            node->setScaleY(sy * 0.5f);
            node->runAction(
                eng::Sequence::create({eng::Show::create(), eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, sx, sy))}));
            break;
        case RZModalDialogAnimationBounce:
            node->setScaleX(sx * 0.5f);
            node->setScaleY(sy * 0.5f);
            // With a saved scale of 2 the content starts at 1, grows to 2.4, dips to 1.6 and
            // settles at 2, in 0.4 s.
            node->runAction(eng::Sequence::create({eng::Show::create(), eng::ScaleTo::create(0.2f, sx * 1.2f, sy * 1.2f),
                                                   eng::ScaleTo::create(0.1f, sx * 0.8f, sy * 0.8f),
                                                   eng::ScaleTo::create(0.1f, sx, sy)}));
            break;
        default:
            // No animation: shown as it is, never an invisible content under
            // a dialog that takes every touch.
            node->setScaleX(sx);
            node->setScaleY(sy);
            node->setVisible(true);
            break;
    }
}

void RZModalDialog::doCloseAnimation(int type) {
    HXBase* content = getContent();
    if (!content) return;
    eng::Node* node = content->nodeInstance();
    const float sx = content->getSavedScaleX(), sy = content->getSavedScaleY();
    node->stopAllActions();
    switch (type) {
        case RZModalDialogAnimationEaseBack:
            node->runAction(eng::Sequence::create(
                {eng::Spawn::create({eng::FadeOut::create(0.5f), eng::EaseBackIn::create(eng::ScaleTo::create(0.5f, 0.5f))}),
                 eng::Hide::create()}));
            break;
        case RZModalDialogAnimationBounce:
            node->runAction(eng::Sequence::create({eng::ScaleTo::create(0.2f, sx * 1.3f, sy * 1.3f),
                                                   eng::ScaleTo::create(0.2f, sx * 0.1f, sy * 0.1f),
                                                   eng::Hide::create()}));
            break;
        default:
            node->setVisible(false);
            break;
    }
}

// ---- the mask

void RZModalDialog::coverWindow() {
    const eng::Size window = eng::Director::shared()->getWinSize();
    // In the dialog's space, where the mask is placed.
    const eng::Rect area = worldToNodeTransform().applyToRect({0, 0, window.width, window.height});
    m_maskLayer->setContentSize(area.size);
    m_maskLayer->setPosition(area.origin);
}

// Stops both directions, so that a fade-in and a fade-out never pull at the mask together.
void RZModalDialog::stopFadeTimer() {
    unschedule(ENG_SCHEDULE(RZModalDialog::fadeInStep));
    unschedule(ENG_SCHEDULE(RZModalDialog::fadeOutStep));
}

void RZModalDialog::fadeInStep(float elapsed) {
    const float value = m_maskLayer->getOpacity() + elapsed * kFadeRate;
    // Caps the last step: from 148, a step of 3 would give 151, so the opacity is set to 150 and
    // the timer ends.
    if (value >= kMaskOpacity) {
        stopFadeTimer();
        m_maskLayer->setOpacity(kMaskOpacity);
    } else {
        m_maskLayer->setOpacity(static_cast<uint8_t>(value));
    }
}

void RZModalDialog::fadeOutStep(float elapsed) {
    const float value = m_maskLayer->getOpacity() - elapsed * kFadeRate;
    // Tested before the cast, because a negative value does not fit the unsigned byte: 2 - 3 ends
    // at 0.
    if (value <= 0) {
        stopFadeTimer();
        m_maskLayer->setOpacity(0);
    } else {
        m_maskLayer->setOpacity(static_cast<uint8_t>(value));
    }
}

// ---- touches

bool RZModalDialog::touchBegan(eng::Touch* touch, eng::Event*) {
    HXBase* content = getContent();
    // Returning false leaves a touch on the content to the content. close() disables just the
    // content, so touches outside are still claimed until the dialog hides.
    if (!isVisible() || !isEnabled() || !content || content->containsTouchLocation(touch)) return false;
    // Only what a click outside needs: where the touch began.
    m_maybeClick = true;
    m_beganWorldLocation = m_lastWorldLocation = touch->getLocation();
    m_beganParentLocation = m_lastParentLocation = parentLocation(touch);
    return true;
}
