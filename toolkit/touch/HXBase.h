#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/node/Node.h"
#include "engine/touch/TouchDelegate.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSelectors.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

// The touch and event mix-in of every touchable node. A node class derives
// from its engine node class first and from HXBase after it, registers its
// touch delegates from the capability flags on entering the scene and
// forwards the engine's touch calls to touchBegan ... touchesCancelled.
// The mix-in turns them into clicks, double clicks, drags, selection, pinch
// and rotation, reported through member functions on one target object.
class HXBase {
public:
    // The kinds of node that carry the mix-in.
    enum InstanceType { kInstanceNone = -1, kInstanceSprite = 1, kInstanceLayer = 2, kInstanceSkeleton = 3 };

    HXBase();
    virtual ~HXBase();
    HXBase(const HXBase&) = delete;
    HXBase& operator=(const HXBase&) = delete;

    // ---- event operations; the defaults call the target's member functions
    virtual void doEventTouchAble(eng::Node* node, eng::Touch* touch);
    virtual void doEventClick(eng::Node* node, eng::Touch* touch);
    virtual void doEventDblClick(eng::Node* node, eng::Touch* touch);
    // True when the callback or the target is unset.
    virtual bool doEventBeforeMoving(eng::Node* node, eng::Touch* touch);
    virtual bool doEventWillMoveTo(eng::Node* node, HXMoveEvent* event);
    virtual void doEventMoving(eng::Node* node, HXMoveEvent* event);
    virtual void doEventMoveEnded(eng::Node* node, HXMoveEvent* event);
    virtual void doEventSelected(eng::Node* node);
    virtual void doEventTouchEnded(eng::Node* node, HXMoveEvent* event);
    virtual void doEventTouchCancelled(eng::Node* node, HXMoveEvent* event);
    // The node class calls these first in its enter and exit handlers.
    virtual void doOnEnter();
    virtual void doOnExit();

    // ---- touch handling
    virtual void addTouchDelegate() = 0;
    virtual bool containsTouchLocation(eng::Touch* touch);
    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);
    virtual void touchCancelled(eng::Touch* touch, eng::Event* event);
    // The node's delegate left the touch dispatcher while it held the touch
    // (it left the scene, or changed parents outside its own touch callback):
    // the touch is over for the node, without an end; the press look goes.
    void touchLost(eng::Touch* touch);
    virtual std::unique_ptr<HXMoveEvent> newTouchEndedEvent(eng::Touch* touch);
    virtual void touchesBegan(const eng::TouchSet& touches, eng::Event* event);
    virtual void touchesMoved(const eng::TouchSet& touches, eng::Event* event);
    virtual void touchesEnded(const eng::TouchSet& touches, eng::Event* event);
    virtual void touchesCancelled(const eng::TouchSet& touches, eng::Event* event);

    // ---- what the node class supplies
    virtual eng::Node* nodeInstance() = 0;
    virtual void loadSpriteTexture(bool async) = 0;
    virtual void unloadSpriteTexture() = 0;
    virtual eng::Size getContentScaleSize() = 0;
    virtual eng::Rect getContentRectInWorld() = 0;
    // The hit-test area in the node's own space.
    virtual eng::Rect getContentRectNotTransform() = 0;
    virtual void setOpacity2(uint8_t opacity) = 0;
    virtual void setColor2(const eng::Color3B& color) = 0;
    virtual eng::Color3B getColor2() = 0;
    virtual void runActionFadeIn(float duration, float delay, bool showHidden, int depth, bool stopActions) = 0;
    virtual void runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopActions) = 0;
    virtual void runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopActions) = 0;
    // The copy's mix-in; the copy is autoreleased.
    virtual HXBase* clone(bool copyEvents, bool clonePlainSprites) = 0;
    virtual void setEnabled(bool enabled, bool recursive);
    virtual bool isEnabled() const { return m_enabled; }
    // Shows the image named by inserting the suffix and `fileName` before
    // the extension; the suffix "|" stands for `fileName` as a whole name.
    virtual void loadSpriteTextureAddSuffix(const char* suffix, const char* fileName, bool async) = 0;
    virtual void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) = 0;

    // ---- callbacks: a non-null target becomes the target of all ten; a
    // null target keeps the earlier one and sets only the member function
    void setOnClick(eng::Ref* target, HXTouchHandler handler);
    void setOnDblClick(eng::Ref* target, HXTouchHandler handler);
    void setOnMoving(eng::Ref* target, HXMoveHandler handler);
    void setOnMoveEnded(eng::Ref* target, HXMoveHandler handler);
    void setOnTouchAble(eng::Ref* target, HXTouchHandler handler);
    void setOnSelected(eng::Ref* target, HXSelectedHandler handler);
    void setOnTouchEnded(eng::Ref* target, HXMoveHandler handler);
    void setOnTouchCancelled(eng::Ref* target, HXMoveHandler handler);
    void setOnBeforeMoving(eng::Ref* target, HXTouchCheck handler);
    void setOnWillMoveTo(eng::Ref* target, HXMoveCheck handler);
    // Null once the target has been destroyed.
    eng::Ref* getEventTarget() const { return m_eventTarget.get(); }

    // ---- settings and accessors
    void setUserData2(void* data) { m_userData2 = data; }
    void* getUserData2() const { return m_userData2; }
    void setUserTag(float tag) { m_userTag = tag; }
    float getUserTag() const { return m_userTag; }
    void setCustomizeTouchRect(const eng::Rect& rect, bool inNodeSpace);
    const eng::Rect& getCustomizeTouchRect() const { return m_customizeTouchRect; }
    void cancelCustomizeTouchRect() { m_hasCustomizeTouchRect = false; }
    void setCustomizeMoveAbleRect(const eng::Rect& rect) { customizeMoveAbleRect = rect; }
    const eng::Rect& getCustomizeMoveAbleRect() const { return customizeMoveAbleRect; }
    void setRelativeMove(bool relative) { m_relativeMove = relative; }
    void setInvisibleTouchAble(bool touchable) { m_invisibleTouchAble = touchable; }
    bool isMaybeClick() const { return m_maybeClick; }
    bool getIsSelected() const { return m_isSelected; }
    // Runs the press effect, the single-selection rule and the selected callback.
    void setIsSelected(bool selected);
    // Also moves a delegate that the touch dispatcher holds already.
    void setNewTouchPriority(int priority);
    void noClickMoveEffect();
    void defaultClickMoveEffect();
    // A null suffix means none; a null file name keeps the stored one.
    void setSelectedSpriteSuffix(const char* suffix, const char* fileName, bool async);
    void setSelectedFileName(const char* fileName);
    void setDisabledSpriteSuffix(const char* suffix, const char* fileName);
    void setDisabledFileName(const char* fileName);
    void setNormalFileName(const char* fileName);
    // Null when none is set.
    const char* getSelectedSpriteSuffix() const;
    const char* getDisabledSpriteSuffix() const;

    // The node's mix-in, or null for null and for nodes without one.
    static HXBase* convertToHXBase(eng::Node* node);
    static int nodeHXInstanceType(eng::Node* node);
    int getHXInstanceType();
    // The node that single selection selected last.
    static HXBase* getToggleSelectedObj() { return s_toggleSelectedObj; }
    // The touch some node is handling, or -1.
    static int getGlobalMovingTouchId() { return s_globalMovingTouchId; }

    // ---- saved state, acting on nodeInstance()
    void saveCurrentPosition();
    void setSavedPosition(const eng::Point& position) { m_savedPosition = position; }
    const eng::Point& getSavedPosition() const { return m_savedPosition; }
    // Over `duration` seconds by an action when above 0, else at once.
    void restoreSavedPosition(float duration);
    void saveCurrentScale();
    float getSavedScale() const { return m_savedScaleX; }
    float getSavedScaleX() const { return m_savedScaleX; }
    float getSavedScaleY() const { return m_savedScaleY; }
    void restoreSavedScale(float duration);
    void saveCurrentZOrder();
    int getSavedZOrder() const { return m_savedZOrder; }
    void restoreSavedZOrder();
    void saveCurrentRotate();
    float getSavedRotate() const { return m_savedRotate; }
    void restoreSavedRotate(float duration);
    // With `recursive` the same for every child carrying the mix-in, to any depth.
    void saveCurrentEnabled(bool recursive);
    // The flag only, without the disabled image swap.
    void restoreSavedEnabled(bool recursive);
    void setAutoRegisterTouchDelegate(bool value, bool recursive);

    // ---- action shortcuts, run on nodeInstance()
    void runActionRotateForever(float duration);
    void runActionScaleTo(float duration, float scale);
    void runActionScaleTo(float duration, float scaleX, float scaleY);
    // After a delay when `delay` is above 0.
    void runActionMoveTo(float duration, const eng::Point& position, float delay);
    void runActionMoveTo(float duration, float x, float y, float delay);
    // Hides the node at its position plus `offset`, then after the delay
    // shows it and moves it back.
    void runActionMoveIn(float duration, const eng::Point& offset, float delay);
    // After the delay moves the node by `offset`, hides it and puts it back.
    void runActionMoveOut(float duration, const eng::Point& offset, float delay);
    // Removes the node from its parent, with cleanup, after the delay.
    void runActionDelayRemove(float delay);

    // Copies touch settings, geometry and selection from one node to another.
    static void copyProperties(HXBase* source, HXBase* target, bool copyEvents);
    // Ends any touch in progress.
    void resetVariable();

    // Press and selection looks.
    void setEffect(bool on);
    void showSelectedFrame(bool show);
    void resetSelectedFramePos();

    // ---- capabilities and settings that screens set before the node enters the scene
    bool touchAble = false;     // registers the targeted delegate even when neither clickable nor movable
    bool moveAble = false;
    bool moveAbleX = true;
    bool moveAbleY = true;
    bool moveEffect = true;     // the press effect shows while a movable node is touched
    eng::Rect customizeMoveAbleRect;  // bounds of the dragged position; zero size: unbounded
    bool clickAble = false;
    int64_t dblClickInterval = 250;  // ms
    bool clickEffect = true;    // the press effect shows while a clickable node is touched
    bool scaleAble = false;     // a second finger pinches
    float minScale = 0.5f, maxScale = 2.0f;
    bool rotateAble = false;    // a second finger rotates
    bool opacityEffect = true;
    uint8_t pressOpacity = 200;
    bool colorEffect = true;
    eng::Color3B pressColor{166, 166, 166};
    int touchPriority = 0;      // lower is served first
    bool swallowsTouches = false;
    bool exclusiveMovingTouch = true;  // refuses a finger while another finger is handled anywhere
    bool toggleSelectAble = false;     // a click toggles the selection; a finished drag selects
    bool singleSelection = true;
    bool selectedFrameEnabled = false;

protected:
    // Runs `fn` on the mix-in of every child carrying one, in child order.
    template <class Fn>
    void forEachHXChild(Fn fn);
    virtual int hxInstanceType() const = 0;
    bool pressEffectApplies() const;
    // Gives the finger this node handles back to every other node.
    void releaseGlobalTouch();
    eng::Point parentLocation(eng::Touch* touch);
    // True while the touch dispatcher holds a touch for this node's delegate.
    bool holdsDispatchedTouch();
    // The drag's start values are in the space of the parent the node had
    // when the touch began; after a move into another parent they are carried
    // into the new one, so that the node stays under the finger.
    void followNewParent();

    int64_t m_lastClickTime = 0;
    eng::WeakRef<eng::Node> m_selectedFrame[4];  // top left, top right, bottom right, bottom left
    double m_lastPinchDistance = 0;  // 0: no pinch step yet
    double m_lastPinchAngle = 0;     // degrees; 0: no rotation step yet
    void* m_userData2 = nullptr;
    // The parent whose space the drag's values below are in.
    eng::WeakRef<eng::Node> m_dragParent;
    eng::Point m_beganNodePosition;
    eng::Point m_beganParentLocation;
    eng::Point m_beganWorldLocation;
    eng::Point m_lastParentLocation;
    eng::Point m_lastWorldLocation;
    eng::Point m_turnWorldLocation;
    eng::Point m_maxWorldDelta;
    bool m_relativeMove = false;
    int64_t m_beganTime = 0;
    bool m_directionX = false;
    bool m_directionY = false;
    bool m_firstMove = true;
    int m_trackedTouchId = -1;
    int m_primaryTouchId = -1;
    bool m_touchActive = false;
    bool m_pinching = false;
    bool m_multiTouched = false;
    bool m_maybeClick = false;
    bool m_isSelected = false;
    bool m_hasCustomizeTouchRect = false;
    bool m_customizeTouchRectInNode = false;
    eng::Rect m_customizeTouchRect;
    bool m_enabled = true;
    bool m_invisibleTouchAble = false;
    std::optional<std::string> m_selectedSpriteSuffix;
    std::string m_selectedFileName;
    bool m_selectedAsyncLoad = false;
    std::string m_normalFileName;
    std::optional<std::string> m_disabledSpriteSuffix;
    std::string m_disabledFileName;
    float m_userTag = -1.0f;
    eng::Point m_savedPosition;
    float m_savedScaleX = 1, m_savedScaleY = 1;
    int m_savedZOrder = 0;
    float m_savedRotate = 0;
    bool m_savedEnabled = true;
    bool m_autoRegisterTouchDelegate = true;
    // Held weakly: a destroyed target is never called.
    eng::WeakRef<eng::Ref> m_eventTarget;
    HXTouchHandler m_onClick = nullptr;
    HXTouchHandler m_onDblClick = nullptr;
    HXMoveHandler m_onMoveEnded = nullptr;
    HXMoveHandler m_onMoving = nullptr;
    HXTouchHandler m_onTouchAble = nullptr;
    HXSelectedHandler m_onSelected = nullptr;
    HXMoveHandler m_onTouchEnded = nullptr;
    HXTouchCheck m_onBeforeMoving = nullptr;
    HXMoveCheck m_onWillMoveTo = nullptr;
    HXMoveHandler m_onTouchCancelled = nullptr;

    static int s_globalMovingTouchId;
    static HXBase* s_toggleSelectedObj;

private:
    void setTarget(eng::Ref* target);
};

template <class Fn>
void HXBase::forEachHXChild(Fn fn) {
    eng::Node* node = nodeInstance();
    if (!node || node->getChildrenCount() == 0) return;
    // Callbacks may change the child list while it is walked.
    std::vector<eng::RefPtr<eng::Node>> children(node->getChildren().begin(), node->getChildren().end());
    for (auto& child : children) {
        if (HXBase* hx = convertToHXBase(child.get())) fn(hx);
    }
}
