#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Selectors.h"

namespace eng {

class Action;
class ActionManager;
class Renderer;
class Scheduler;
class Touch;

// A node of the scene graph. Children are kept sorted by z-order and, within
// one z-order, by the order they were added; they are visited in that order.
// Adding a child retains it, removing releases it. Positions are in the
// parent's space; rotation is in degrees, clockwise.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // ---- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);

    int getZOrder() const { return m_zOrder; }
    // Reorders within the parent.
    virtual void setZOrder(int zOrder);
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    unsigned getOrderOfArrival() const { return m_orderOfArrival; }
    void setOrderOfArrival(unsigned order) { m_orderOfArrival = order; }

    // ---- placement
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }

    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    const Point& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    // When set, the position places the node's lower-left corner, whatever
    // its anchor point (scenes and layers work this way).
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    // The uniform scale (the x scale when the two differ).
    float getScale() const { return m_scaleX; }
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }

    // ---- colour and opacity; children follow only with cascading switched on
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    // Called by the parent with its displayed values.
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // ---- user data: a raw pointer, and an object the node retains
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    Ref* getUserObject() const { return m_userObject.get(); }
    void setUserObject(Ref* object) { m_userObject.reset(object); }

    // ---- lifecycle; each reaches the whole subtree
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the actions and scheduled calls of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // ---- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    // The first running action with the tag.
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // ---- scheduled calls (they wait while the node is not running)
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SelSchedule selector);
    void schedule(SelSchedule selector, float interval);
    void schedule(SelSchedule selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SelSchedule selector, float delay);
    void unschedule(SelSchedule selector);
    void unscheduleAllSelectors();
    bool isScheduled(SelSchedule selector) const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

    // ---- spaces
    virtual AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The same, with points measured from the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rect in the parent's space.
    Rect getBoundingBox() const;

    // ---- drawing
    // Draws the node and its subtree: children below z-order 0 first, then
    // the node, then the others. A null renderer walks transforms only.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld);
    // The node-to-world transform of the last visit.
    const AffineTransform& getWorldTransform() const { return m_worldTransform; }

    // A short description for logs.
    virtual std::string describe() const;

protected:
    void markTransformDirty() { m_transformDirty = true; }
    // Runs `fn` on each child, tolerating children that leave during the walk.
    template <class Fn>
    void forEachChild(Fn fn);
    void visitChildren(Renderer* renderer, bool belowZero);

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    int m_tag = kInvalidTag;
    int m_zOrder = 0;
    unsigned m_orderOfArrival = 0;

    Point m_position;
    Point m_anchorPoint;
    Point m_anchorPointInPoints;
    Size m_contentSize;
    bool m_ignoreAnchorPointForPosition = false;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    float m_skewX = 0, m_skewY = 0;
    bool m_visible = true;
    bool m_running = false;

    Color3B m_color = Color3B::white();
    Color3B m_displayedColor = Color3B::white();
    uint8_t m_opacity = 255;
    uint8_t m_displayedOpacity = 255;
    bool m_cascadeColor = false;
    bool m_cascadeOpacity = false;

    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;

    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;
    AffineTransform m_worldTransform;

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
};

template <class Fn>
void Node::forEachChild(Fn fn) {
    if (m_children.empty()) return;
    std::vector<RefPtr<Node>> snapshot(m_children.begin(), m_children.end());
    for (auto& child : snapshot) fn(child.get());
}

}  // namespace eng
