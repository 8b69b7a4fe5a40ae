/*
 * Holds the scene tree: a node keeps a reference to each child, stores the children in drawing
 * order and passes state down to them. Entering and leaving the running scene, cleanup, colour,
 * opacity and drawing travel from parent to child, while world-space conversions walk up through
 * m_parent. Placement setters only mark the matrix dirty, and nodeToParentTransform rebuilds it
 * when next asked. Actions and scheduled calls live in the director's managers, which are paused
 * and resumed for the node as it leaves and enters.
 */
#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/Touch.h"

namespace eng {
namespace {
unsigned g_globalOrderOfArrival = 1;
}

Node* Node::create() {
    auto* node = new Node();
    return autoreleasedIfInit(node, node->init());
}

Node::Node() = default;

Node::~Node() {
    // Entries left in the managers would name a freed node. A node may also outlive the director,
    // and then there is nothing to remove them from.
    Director* director = Director::sharedIfAlive();
    if (director) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
    }
    // Children held elsewhere come out parentless and can be added again.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
}

bool Node::init() { return true; }

// ---- tree

void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        logPrint(LogPriority::Error, "engine", "addChild: null child");
        return;
    }
    // A node has one parent at most. To move it, remove it first, with cleanup off if its actions
    // should survive.
    if (child->m_parent) {
        logPrint(LogPriority::Error, "engine", "addChild: %s already has a parent", child->describe().c_str());
        return;
    }
    if (child == this) {
        logPrint(LogPriority::Error, "engine", "addChild: a node cannot be its own child");
        return;
    }
    // Balanced by the release in detachChild or in the destructor.
    child->retain();
    child->m_tag = tag;
    insertChild(child, zOrder);
    // Set before the enter hooks run, so that the child's onEnter can already reach its parent.
    child->m_parent = this;
    // White and 255 are neutral: multiplying by them leaves the child's own values unchanged.
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::white());
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    // The parent has already entered and will not do so again for this child, so the child is
    // brought in here.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    // The list stays sorted by z-order because each insertion comes through here; drawing and the
    // menu's touch test rely on that. With orders 0, 0 and 5, a new 0 lands third, before the 5.
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = g_globalOrderOfArrival++;
    // After every child of the same or a lower z-order.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), zOrder,
                               [](int z, const Node* n) { return z < n->m_zOrder; });
    m_children.insert(at, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> hold(child);  // exit hooks may drop other references
    // The hooks run while the child is still in the tree, so they can reach its parent and
    // siblings.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Searched only now, as the hooks may have changed the list and made an earlier iterator
    // invalid.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;  // an exit hook removed it already
    m_children.erase(it);
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        logPrint(LogPriority::Debug, "engine", "removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// The list is read afresh on each round, so a hook may remove other children on the way.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.back(), cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // Only the pointer moves: the reference is kept and no exit hooks run. Even with an unchanged
    // z-order the child becomes the last of its equals and is drawn over them.
    m_children.erase(it);
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
    if (m_parent) {
        m_parent->reorderChild(this, zOrder);
    } else {
        m_zOrder = zOrder;
    }
}

// ---- placement

void Node::setPosition(const Point& position) {
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Point& anchor) {
    m_anchorPoint = anchor;
    // The anchor is a fraction of the size: 0.5, 0.5 on 200 by 100 gives 100, 50. setContentSize
    // does the same sum, so the two can be called in either order.
    m_anchorPointInPoints = {m_contentSize.width * anchor.x, m_contentSize.height * anchor.y};
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    m_anchorPointInPoints = {size.width * m_anchorPoint.x, size.height * m_anchorPoint.y};
    markTransformDirty();
}

void Node::setScale(float scale) {
    m_scaleX = m_scaleY = scale;
    markTransformDirty();
}

void Node::setScaleX(float scale) {
    m_scaleX = scale;
    markTransformDirty();
}

void Node::setScaleY(float scale) {
    m_scaleY = scale;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    markTransformDirty();
}

void Node::setVisible(bool visible) { m_visible = visible; }

// ---- colour and opacity

void Node::setColor(const Color3B& color) {
    m_color = color;
    const Color3B parent =
        m_parent && m_parent->m_cascadeColor ? m_parent->m_displayedColor : Color3B::white();
    updateDisplayedColor(parent);
}

void Node::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
    const uint8_t parent = m_parent && m_parent->m_cascadeOpacity ? m_parent->m_displayedOpacity : 255;
    updateDisplayedOpacity(parent);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Integer arithmetic rounds down: 200 under a parent's 128 gives 25600 / 255 = 100.
    m_displayedColor = {static_cast<uint8_t>(m_color.r * parentColor.r / 255),
                        static_cast<uint8_t>(m_color.g * parentColor.g / 255),
                        static_cast<uint8_t>(m_color.b * parentColor.b / 255)};
    if (m_cascadeColor) {
        for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
    }
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    m_displayedOpacity = static_cast<uint8_t>(m_opacity * parentOpacity / 255);
    // Without cascading, the children do not depend on this value, so the walk ends here.
    if (m_cascadeOpacity) {
        for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    m_cascadeColor = enabled;
    // The update methods skip the children once the flag is off, so the change is passed on here.
    for (Node* child : m_children) child->updateDisplayedColor(enabled ? m_displayedColor : Color3B::white());
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    m_cascadeOpacity = enabled;
    for (Node* child : m_children) child->updateDisplayedOpacity(enabled ? m_displayedOpacity : 255);
}

// ---- lifecycle

void Node::onEnter() {
    // Set before the children are walked: a node added by a hook meanwhile is entered by addChild,
    // and the test below keeps it from entering twice.
    m_running = true;
    resumeSchedulerAndActions();
    forEachChild([](Node* child) {
        if (!child->m_running) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChild([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChild([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    // Paused, not removed, so that a node that comes back can carry on where it stopped.
    pauseSchedulerAndActions();
    m_running = false;
    forEachChild([](Node* child) {
        if (child->m_running) child->onExit();
    });
}

void Node::cleanup() {
    // Unlike onExit this drops them for good, through the whole subtree, whether the node is
    // running or not.
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild([](Node* child) { child->cleanup(); });
}

// ---- actions

Action* Node::runAction(Action* action) {
    // Outside the running scene the action is added paused, and onEnter resumes it. The scheduling
    // calls below follow the same rule.
    getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

unsigned Node::numberOfRunningActions() const { return getActionManager()->numberOfRunningActionsInTarget(this); }

// ---- scheduled calls

Scheduler* Node::getScheduler() const { return Director::shared()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::shared()->getActionManager(); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdateForTarget(this, priority, !m_running);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdateForTarget(this); }

void Node::schedule(SelSchedule selector) { schedule(selector, 0); }

void Node::schedule(SelSchedule selector, float interval) {
    schedule(selector, interval, Scheduler::kRepeatForever, 0);
}

void Node::schedule(SelSchedule selector, float interval, unsigned repeat, float delay) {
    getScheduler()->scheduleSelector(selector, this, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(SelSchedule selector, float delay) { schedule(selector, 0, 0, delay); }

void Node::unschedule(SelSchedule selector) { getScheduler()->unscheduleSelector(selector, this); }

void Node::unscheduleAllSelectors() { getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(SelSchedule selector) const { return getScheduler()->isScheduled(selector, this); }

void Node::pauseSchedulerAndActions() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

// ---- spaces

AffineTransform Node::nodeToParentTransform() const {
    if (!m_transformDirty) return m_transform;
    // Content space: move the anchor to the origin, scale, skew, rotate
    // (clockwise), then move to the position.
    Point offset = m_position;
    // Cancels the anchor's shift, so the position places the lower-left corner while scale and
    // rotation still work about the anchor.
    if (m_ignoreAnchorPointForPosition) offset += m_anchorPointInPoints;
    // The left matrix applies first. With size 200 by 100, anchor 0.5, 0.5, scale 2 and position
    // 300, 200, the corner 0, 0 goes to -100, -50, then -200, -100, then 100, 100.
    AffineTransform t = AffineTransform::translation(-m_anchorPointInPoints.x, -m_anchorPointInPoints.y)
                            .concat(AffineTransform::scaling(m_scaleX, m_scaleY));
    if (m_skewX != 0 || m_skewY != 0) {
        const AffineTransform skew{1, std::tan(degreesToRadians(m_skewY)), std::tan(degreesToRadians(m_skewX)), 1, 0,
                                   0};
        t = t.concat(skew);
    }
    if (m_rotation != 0) t = t.concat(AffineTransform::rotation(-degreesToRadians(m_rotation)));
    m_transform = t.concat(AffineTransform::translation(offset.x, offset.y));
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverted(); }

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The node's own matrix comes first, then each ancestor's outward. m_worldTransform is not
    // used, as it dates from the last visit and may be stale.
    for (const Node* p = m_parent; p; p = p->m_parent) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    // Measured from the anchor: with the anchor at the centre of 200 by 100, the node point 100,
    // 50 becomes 0, 0.
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    // Only the node's own size counts; children that reach outside it are not included.
    return nodeToParentTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// ---- drawing

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!m_visible) return;
    // Must come before the children's visits, which take it as their parent's matrix.
    m_worldTransform = nodeToParentTransform().concat(parentToWorld);
    visitChildren(renderer, true);
    // A null renderer still walks the tree and updates the matrices, without drawing.
    if (renderer) draw(renderer, m_worldTransform);
    visitChildren(renderer, false);
}

void Node::visitChildren(Renderer* renderer, bool belowZero) {
    for (Node* child : m_children) {
        // Each visit makes two passes: children below zero go behind the node's own drawing, and
        // those at 0 or above go in front.
        if ((child->m_zOrder < 0) == belowZero) child->visit(renderer, m_worldTransform);
    }
}

void Node::draw(Renderer*, const AffineTransform&) {}

std::string Node::describe() const {
    char text[96];
    // Text longer than the buffer is cut and still ends with a null.
    std::snprintf(text, sizeof text, "<node tag %d at %.1f,%.1f>", m_tag, m_position.x, m_position.y);
    return text;
}

}  // namespace eng
