// The kneading arrow of the scone dough stage (see ArrowLayer.h).
#include "activities/activities2/p008/ArrowLayer.h"

#include "engine/actions/Actions.h"
#include "shell/common/Common.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

constexpr float kLength = 250;
constexpr float kThickness = 24;
constexpr int kArrowZOrder = 1;
// Around the arrow in its own space: practically the whole screen.
const eng::Rect kTouchArea(-1000, -1000, 3000, 3000);

}  // namespace

ArrowLayer* ArrowLayer::creat(int type) {
    auto* arrow = new ArrowLayer();
    return eng::autoreleasedIfInit(arrow, arrow->init(type));
}

bool ArrowLayer::init(int type) {
    // The type has to be refused here because the choices below would accept others: a 4 would get
    // the downward direction with a level box and an unturned picture.
    if (!HXLayer::init() || type < 1 || type > 3) return false;
    arrowType = type;
    const bool down = type == 3;
    // The box runs along the swipe, 24 by 250 for type 3 and 250 by 24 otherwise, and the picture
    // is centred in it, at (125, 12) for a level arrow.
    setContentSize(down ? eng::Size(kThickness, kLength) : eng::Size(kLength, kThickness));
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(false);
    swallowsTouches = true;
    touchPriority = kTouchPriority;
    moveAble = true;
    noClickMoveEffect();
    setCustomizeTouchRect(kTouchArea, true);
    setOnWillMoveTo(this, HX_MOVE_CHECK(ArrowLayer::onSpriteWillMoveTo));
    direction = type == 1 ? kLeft : type == 2 ? kRight : kDown;
    // Without its picture the layer is still set up and can be completed, since the swipe is read
    // from the touch area alone.
    if (HXSprite* line = HXSprite::create(kArrowImage)) {
        const eng::Size size = getContentSize();
        line->setPosition(size.width / 2, size.height / 2);
        line->setRotation(type == 1 ? 180 : type == 3 ? 90 : 0);
        addChild(line, kArrowZOrder);
    }
    return true;
}

void ArrowLayer::setOnCompletedCallBack(eng::Ref* target, ArrowCompletedHandler handler) {
    callbackTarget = target;
    completedCallBack = handler;
}

bool ArrowLayer::onSpriteWillMoveTo(eng::Node*, HXMoveEvent* event) {
    if (!event) return false;
    // Only the axis of the arrow counts, so a slanted drag will do. For type 1 a horizontal
    // movement of -16 completes the swipe, while exactly -15 does not.
    const bool swiped = (direction == kLeft && event->worldDeltaX < -kSwipeDistance) ||
                        (direction == kRight && event->worldDeltaX > kSwipeDistance) ||
                        (direction == kDown && event->worldDeltaY < -kSwipeDistance);
    if (swiped) setCompleted();
    return false;
}

void ArrowLayer::setCompleted() {
    // Further drag steps past the limit would otherwise repeat the sound and the callback.
    if (isCompleted) return;
    Common::sound.play("P008:0008");
    moveAble = false;
    isCompleted = true;
    runAction(eng::Sequence::create({eng::DelayTime::create(kCallbackDelay),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(ArrowLayer::doEventCompletedCallBack))}));
}

void ArrowLayer::doEventCompletedCallBack() {
    eng::Ref* target = callbackTarget.get();
    // The owner may have gone during the half second of delay; the weak reference then gives null
    // and nobody is called.
    if (target && completedCallBack) (target->*completedCallBack)(this);
}
