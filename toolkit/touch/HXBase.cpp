/*
 * Calls handlers on one weakly held target object, keeps a node's touch settings and saved state,
 * and copies them from one node to another. The setters store a target and member functions; the
 * doEvent methods later look the target up and call the matching member. Two statics are shared by
 * all instances: the id of the finger being handled and the object selected last. The destructor,
 * the scene exit and resetVariable therefore give up this node's claim on them where it has one.
 * Work on the node itself goes through nodeInstance(), since the mix-in is no node.
 */
#include "toolkit/touch/HXBase.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

// -1 means that no finger is claimed. A node gives up its claim through releaseGlobalTouch, which
// compares this id with its own m_trackedTouchId.
int HXBase::s_globalMovingTouchId = -1;
HXBase* HXBase::s_toggleSelectedObj = nullptr;

HXBase::HXBase() = default;

// Both statics outlive the node. The selected object is a bare pointer and would dangle, and a
// finger id left behind would still count as claimed with no node to release it.
HXBase::~HXBase() {
    if (s_toggleSelectedObj == this) s_toggleSelectedObj = nullptr;
    releaseGlobalTouch();
}

// ---- event operations

void HXBase::doEventTouchAble(eng::Node* node, eng::Touch* touch) {
    // The weak reference is read once into a local, so the test and the call use the same pointer.
    // A destroyed target or an unset handler makes the event a silent no-op; the other doEvent
    // methods follow the same pattern.
    if (eng::Ref* target = m_eventTarget.get(); target && m_onTouchAble) (target->*m_onTouchAble)(node, touch);
}

void HXBase::doEventClick(eng::Node* node, eng::Touch* touch) {
    if (eng::Ref* target = m_eventTarget.get(); target && m_onClick) (target->*m_onClick)(node, touch);
}

void HXBase::doEventDblClick(eng::Node* node, eng::Touch* touch) {
    if (eng::Ref* target = m_eventTarget.get(); target && m_onDblClick) (target->*m_onDblClick)(node, touch);
}

bool HXBase::doEventBeforeMoving(eng::Node* node, eng::Touch* touch) {
    eng::Ref* target = m_eventTarget.get();
    // The condition groups as (target && handler) ? call : true, so a missing listener never
    // vetoes the drag.
    return target && m_onBeforeMoving ? (target->*m_onBeforeMoving)(node, touch) : true;
}

bool HXBase::doEventWillMoveTo(eng::Node* node, HXMoveEvent* event) {
    eng::Ref* target = m_eventTarget.get();
    return target && m_onWillMoveTo ? (target->*m_onWillMoveTo)(node, event) : true;
}

void HXBase::doEventMoving(eng::Node* node, HXMoveEvent* event) {
    if (eng::Ref* target = m_eventTarget.get(); target && m_onMoving) (target->*m_onMoving)(node, event);
}

void HXBase::doEventMoveEnded(eng::Node* node, HXMoveEvent* event) {
    if (eng::Ref* target = m_eventTarget.get(); target && m_onMoveEnded) (target->*m_onMoveEnded)(node, event);
}

void HXBase::doEventSelected(eng::Node* node) {
    if (eng::Ref* target = m_eventTarget.get(); target && m_onSelected) (target->*m_onSelected)(node);
}

void HXBase::doEventTouchEnded(eng::Node* node, HXMoveEvent* event) {
    if (eng::Ref* target = m_eventTarget.get(); target && m_onTouchEnded) (target->*m_onTouchEnded)(node, event);
}

void HXBase::doEventTouchCancelled(eng::Node* node, HXMoveEvent* event) {
    if (eng::Ref* target = m_eventTarget.get(); target && m_onTouchCancelled)
        (target->*m_onTouchCancelled)(node, event);
}

void HXBase::doOnEnter() {}

void HXBase::doOnExit() {
    if (!m_autoRegisterTouchDelegate) {
        // The delegate may stay registered, but a finger whose end this node
        // may never see must not keep every other node from taking touches.
        releaseGlobalTouch();
        // Only the shared claim is given up on this path; m_touchActive and m_trackedTouchId keep
        // their values.
        return;
    }
    // A held touch goes with the delegate the node class removes next: at
    // once, or, inside a touch callback, when the dispatch ends unless the
    // node has entered a scene again by then (touchLost says which). The node
    // keeps its touch meanwhile, so a second finger cannot begin on it.
    if (!holdsDispatchedTouch()) resetVariable();
}

// True only if this node has an active touch, its class is also a touch delegate, the director
// still exists and the dispatcher counts a touch for it. The null test on the director must stay
// ahead of the dispatcher call, as a node may exit when no director is left.
bool HXBase::holdsDispatchedTouch() {
    const auto* delegate = dynamic_cast<const eng::TouchDelegateBase*>(nodeInstance());
    const eng::Director* director = eng::Director::sharedIfAlive();
    return m_touchActive && delegate && director &&
           director->getTouchDispatcher()->claimedTouchCount(delegate) > 0;
}

// The base version changes the flag alone and ignores the second argument; it does not visit
// children.
void HXBase::setEnabled(bool enabled, bool) { m_enabled = enabled; }

// ---- callbacks

void HXBase::setTarget(eng::Ref* target) {
    // Every handler runs on this one object, so all of them must be members of its class. After
    // setOnClick(a, f) and then setOnMoving(b, g), a click calls f on b.
    if (target) m_eventTarget.reset(target);
}

void HXBase::setOnClick(eng::Ref* target, HXTouchHandler handler) {
    setTarget(target);
    m_onClick = handler;
    // A null target swaps the handler but leaves clickAble as it was, so passing null neither
    // enables nor disables clicking.
    if (target) clickAble = true;
}

void HXBase::setOnDblClick(eng::Ref* target, HXTouchHandler handler) {
    setTarget(target);
    m_onDblClick = handler;
    if (target) clickAble = true;
}

void HXBase::setOnMoving(eng::Ref* target, HXMoveHandler handler) {
    setTarget(target);
    m_onMoving = handler;
    // Listening for moves also makes the node draggable; setOnMoveEnded does the same.
    if (target) moveAble = true;
}

void HXBase::setOnMoveEnded(eng::Ref* target, HXMoveHandler handler) {
    setTarget(target);
    m_onMoveEnded = handler;
    if (target) moveAble = true;
}

// Unlike the click and move setters, this one and those below raise no capability flag, so the
// caller has to set touchAble, clickAble or moveAble itself.
void HXBase::setOnTouchAble(eng::Ref* target, HXTouchHandler handler) {
    setTarget(target);
    m_onTouchAble = handler;
}

void HXBase::setOnSelected(eng::Ref* target, HXSelectedHandler handler) {
    setTarget(target);
    m_onSelected = handler;
}

void HXBase::setOnTouchEnded(eng::Ref* target, HXMoveHandler handler) {
    setTarget(target);
    m_onTouchEnded = handler;
}

void HXBase::setOnTouchCancelled(eng::Ref* target, HXMoveHandler handler) {
    setTarget(target);
    m_onTouchCancelled = handler;
}

void HXBase::setOnBeforeMoving(eng::Ref* target, HXTouchCheck handler) {
    setTarget(target);
    m_onBeforeMoving = handler;
}

void HXBase::setOnWillMoveTo(eng::Ref* target, HXMoveCheck handler) {
    setTarget(target);
    m_onWillMoveTo = handler;
}

// ---- settings

void HXBase::setCustomizeTouchRect(const eng::Rect& rect, bool inNodeSpace) {
    m_customizeTouchRect = rect;
    // A separate flag marks the rectangle as set, so even a zero-sized one counts until
    // cancelCustomizeTouchRect clears the flag.
    m_hasCustomizeTouchRect = true;
    m_customizeTouchRectInNode = inNodeSpace;
}

void HXBase::setNewTouchPriority(int priority) {
    // Stored even when no delegate is registered; the dispatcher is told only if it already holds
    // the delegate in its targeted or standard list.
    touchPriority = priority;
    auto* delegate = dynamic_cast<eng::TouchDelegateBase*>(nodeInstance());
    eng::TouchDispatcher* dispatcher = eng::Director::shared()->getTouchDispatcher();
    if (delegate && (dispatcher->hasTargetedDelegate(delegate) || dispatcher->hasStandardDelegate(delegate)))
        dispatcher->setPriority(priority, delegate);
}

void HXBase::noClickMoveEffect() {
    clickEffect = moveEffect = opacityEffect = colorEffect = false;
    // White and 255 are the neutral colour and full opacity, so the stored press values are plain
    // as well as switched off.
    pressColor = eng::Color3B::white();
    pressOpacity = 255;
}

void HXBase::defaultClickMoveEffect() {
    clickEffect = moveEffect = opacityEffect = colorEffect = true;
    pressColor = {166, 166, 166};
    // A new object starts with 200, so calling this on an untouched node still changes its press
    // opacity.
    pressOpacity = 180;
}

void HXBase::setSelectedSpriteSuffix(const char* suffix, const char* fileName, bool async) {
    // The optional keeps "no suffix" (null) apart from an empty suffix, which counts as set.
    m_selectedSpriteSuffix = suffix ? std::optional<std::string>(suffix) : std::nullopt;
    if (fileName) m_selectedFileName = fileName;
    m_selectedAsyncLoad = async;
}

// Also resets the async flag to false. With a null name the suffix still becomes "|" and the
// stored name stays.
void HXBase::setSelectedFileName(const char* fileName) { setSelectedSpriteSuffix("|", fileName, false); }

void HXBase::setDisabledSpriteSuffix(const char* suffix, const char* fileName) {
    m_disabledSpriteSuffix = suffix ? std::optional<std::string>(suffix) : std::nullopt;
    if (fileName) m_disabledFileName = fileName;
}

void HXBase::setDisabledFileName(const char* fileName) { setDisabledSpriteSuffix("|", fileName); }

// Null clears the name here, whereas the selected and disabled setters keep the old one.
void HXBase::setNormalFileName(const char* fileName) { m_normalFileName = fileName ? fileName : ""; }

// The pointer belongs to the stored string and is good only until the suffix is set again or the
// object dies.
const char* HXBase::getSelectedSpriteSuffix() const {
    return m_selectedSpriteSuffix ? m_selectedSpriteSuffix->c_str() : nullptr;
}

const char* HXBase::getDisabledSpriteSuffix() const {
    return m_disabledSpriteSuffix ? m_disabledSpriteSuffix->c_str() : nullptr;
}

// HXBase and Node are unrelated types, so this is a cast across the object, decided by its runtime
// class.
HXBase* HXBase::convertToHXBase(eng::Node* node) { return dynamic_cast<HXBase*>(node); }

int HXBase::nodeHXInstanceType(eng::Node* node) {
    HXBase* hx = convertToHXBase(node);
    return hx ? hx->hxInstanceType() : kInstanceNone;
}

int HXBase::getHXInstanceType() { return nodeHXInstanceType(nodeInstance()); }

// ---- saved state

void HXBase::saveCurrentPosition() { m_savedPosition = nodeInstance()->getPosition(); }

void HXBase::saveCurrentScale() {
    m_savedScaleX = nodeInstance()->getScaleX();
    m_savedScaleY = nodeInstance()->getScaleY();
}

void HXBase::saveCurrentZOrder() { m_savedZOrder = nodeInstance()->getZOrder(); }

// Without an earlier save this applies the initial value, 0.
void HXBase::restoreSavedZOrder() { nodeInstance()->setZOrder(m_savedZOrder); }

void HXBase::saveCurrentRotate() { m_savedRotate = nodeInstance()->getRotation(); }

// There is one slot per node, so a second save overwrites the first. The walk goes down only
// through children that carry the mix-in; whatever hangs below a plain node is not reached.
void HXBase::saveCurrentEnabled(bool recursive) {
    m_savedEnabled = m_enabled;
    if (recursive) forEachHXChild([](HXBase* child) { child->saveCurrentEnabled(true); });
}

// A child added after the save still has the initial m_savedEnabled of true, so a recursive
// restore enables it.
void HXBase::restoreSavedEnabled(bool recursive) {
    m_enabled = m_savedEnabled;
    if (recursive) forEachHXChild([](HXBase* child) { child->restoreSavedEnabled(true); });
}

void HXBase::setAutoRegisterTouchDelegate(bool value, bool recursive) {
    m_autoRegisterTouchDelegate = value;
    if (recursive) forEachHXChild([value](HXBase* child) { child->setAutoRegisterTouchDelegate(value, true); });
}

// ---- cloning

void HXBase::copyProperties(HXBase* source, HXBase* target, bool copyEvents) {
    // Null if the source's target has been destroyed; the setters below then replace the handlers
    // but leave the copy's own target in place.
    eng::Ref* sourceTarget = source->m_eventTarget.get();
    if (copyEvents) {
        target->setOnTouchAble(sourceTarget, source->m_onTouchAble);
        target->setOnClick(sourceTarget, source->m_onClick);
        target->setOnDblClick(sourceTarget, source->m_onDblClick);
        target->setOnMoveEnded(sourceTarget, source->m_onMoveEnded);
        target->setOnTouchEnded(sourceTarget, source->m_onTouchEnded);
        target->setOnMoving(sourceTarget, source->m_onMoving);
        target->setOnBeforeMoving(sourceTarget, source->m_onBeforeMoving);
        target->setOnWillMoveTo(sourceTarget, source->m_onWillMoveTo);
    }

    eng::Node* from = source->nodeInstance();
    eng::Node* to = target->nodeInstance();
    // Geometry is copied whatever copyEvents says. The position is relative to the parent, so both
    // nodes coincide only under equivalent parents.
    to->setScaleX(from->getScaleX());
    to->setScaleY(from->getScaleY());
    to->setRotation(from->getRotation());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setPosition(from->getPosition());
    to->setVisible(from->isVisible());

    // Must follow the setters above: with a live target they raise clickAble and moveAble even for
    // a null handler. A source with moveAble false would otherwise yield a draggable copy.
    if (copyEvents) {
        target->touchPriority = source->touchPriority;
        target->pressColor = source->pressColor;
        target->moveAble = source->moveAble;
        target->clickEffect = source->clickEffect;
        target->moveAbleX = source->moveAbleX;
        target->moveAbleY = source->moveAbleY;
        target->clickAble = source->clickAble;
        target->swallowsTouches = source->swallowsTouches;
        target->moveEffect = source->moveEffect;
        target->pressOpacity = source->pressOpacity;
        target->colorEffect = source->colorEffect;
        target->opacityEffect = source->opacityEffect;
    }

    // If the source has no custom rectangle, one already set on the target stays.
    if (source->m_hasCustomizeTouchRect)
        target->setCustomizeTouchRect(source->m_customizeTouchRect, source->m_customizeTouchRectInNode);

    target->toggleSelectAble = source->toggleSelectAble;
    target->singleSelection = source->singleSelection;
    target->selectedFrameEnabled = source->selectedFrameEnabled;
    // The selection settings come before setIsSelected, which acts on them. The last argument
    // makes the copy load synchronously, whatever the source uses.
    target->setSelectedSpriteSuffix(source->getSelectedSpriteSuffix(), source->m_selectedFileName.c_str(), false);
    target->setIsSelected(source->m_isSelected);

    if (copyEvents) {
        target->scaleAble = source->scaleAble;
        target->rotateAble = source->rotateAble;
        target->minScale = source->minScale;
        target->maxScale = source->maxScale;
        // Installed after setIsSelected above, so copying the selected state does not report
        // through the handler being copied.
        target->setOnSelected(sourceTarget, source->m_onSelected);
    }

    target->m_invisibleTouchAble = source->m_invisibleTouchAble;
    target->m_relativeMove = source->m_relativeMove;
    target->m_enabled = source->m_enabled;
    // The bare pointer is shared: both nodes now refer to the same data.
    target->m_userData2 = source->m_userData2;
    target->m_userTag = source->m_userTag;
}

// Clears the shared id only if it is this node's finger. Tracking 3 while the shared id is 5
// leaves 5 alone; with 3 in both, it becomes -1.
void HXBase::releaseGlobalTouch() {
    if (m_trackedTouchId != -1 && s_globalMovingTouchId == m_trackedTouchId) s_globalMovingTouchId = -1;
}

void HXBase::resetVariable() {
    // Has to run before m_trackedTouchId is reset below, or the comparison would fail and the
    // finger would stay claimed.
    releaseGlobalTouch();
    m_touchActive = false;
    m_multiTouched = false;
    m_pinching = false;
    m_trackedTouchId = -1;
    m_lastPinchDistance = 0;
    m_lastPinchAngle = 0;
}
