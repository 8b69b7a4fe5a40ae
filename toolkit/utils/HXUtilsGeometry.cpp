/*
 * Converts and compares angles, scales rectangles, manages lists of heap-allocated points and
 * works out node boxes in world space. The functions keep no state and build on each other: the
 * full-circle direction corrects the plain slope angle, and the combining functions start from the
 * world box of a single node. Point lists own their points, so a cloned list has to be given back
 * through the release function.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/node/Node.h"
#include "toolkit/utils/HXUtils.h"

float HXUtils::radianToDegree(float r) { return r * 57.295776f; }

float HXUtils::degreeToRadian(float d) { return d * 0.017453292f; }

// Gives the slope of the line, from -pi/2 to pi/2, so swapping the points changes nothing. The dy
// test comes first, which makes two equal points give 0 rather than pi/2.
float HXUtils::twoPointRadian(const eng::Point* p1, const eng::Point* p2) {
    const float dy = p1->y - p2->y;
    const float dx = p1->x - p2->x;
    if (dy == 0) return 0;
    if (dx == 0) return std::numbers::pi_v<float> / 2;
    return std::atan(dy / dx);
}

// Turns the slope into the direction from p2 to p1, from 0 to 2 pi. With p2 at (0,0), p1 at (-1,1)
// has slope -pi/4 and gives 3 pi/4.
float HXUtils::twoPointRadianNormal(const eng::Point* p1, const eng::Point* p2) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float r = twoPointRadian(p1, p2);
    const bool right = p1->x > p2->x;
    const bool above = p1->y > p2->y;
    if (right && !above) return r < 0 ? r + 2 * pi : r;
    if (!right && !above) return r + pi;
    // Straight up already has pi/2 and must not be turned, hence the test for a negative slope.
    if (!right && above && r < 0) return r + pi;
    return r;
}

// Gives the smaller angle between two directions: 350 and 10 differ by 340, which becomes 20. The
// inputs must lie within 360 of each other.
float HXUtils::subDegree(float a, float b) {
    const float d = a - b;
    if (d < -180) return d + 360;
    if (d < 0) return -d;
    if (d > 180) return 360 - d;
    return d;
}

void HXUtils::ccpAdd(eng::Point& a, const eng::Point& b) { a += b; }

// Scales about the centre: x 0 and width 10 with factor 2 become x -5 and width 20.
void HXUtils::zoomRect(eng::Rect& r, float factor) {
    const eng::Size old = r.size;
    r.origin.x -= (factor - 1) / 2 * old.width;
    r.origin.y -= (factor - 1) / 2 * old.height;
    r.size = {old.width * factor, old.height * factor};
}

// Copies the points as well as the list. The result is not null even for null input, and the
// caller owns it.
std::vector<eng::Point*>* HXUtils::cloneCcpArray(const std::vector<eng::Point*>* points) {
    auto* copy = new std::vector<eng::Point*>();
    if (!points) return copy;
    copy->reserve(points->size());
    for (const eng::Point* p : *points) copy->push_back(new eng::Point(*p));
    return copy;
}

// Deletes the points but keeps the vector for reuse. A pointer may occur only once in the list, or
// it would be deleted twice.
void HXUtils::clearCcpArray(std::vector<eng::Point*>* points) {
    if (!points) return;
    for (eng::Point* p : *points) delete p;
    points->clear();
}

void HXUtils::releaseCcpArray(std::vector<eng::Point*>* points) {
    clearCcpArray(points);
    delete points;
}

// The bounding box is in the parent's coordinates, so the parent's transform is applied, not the
// node's own; without a parent the box is taken as it is.
eng::Rect HXUtils::calculateAABBInWorld(const eng::Node* node) {
    const eng::Rect box = node->getBoundingBox();
    const eng::Node* parent = node->getParent();
    return parent ? parent->nodeToWorldTransform().applyToRect(box) : box;
}

// An empty rectangle still counts and would pull the result towards its origin, so the list form
// starts from the first node's box.
eng::Rect HXUtils::combineAABBInWorld(const eng::Rect& r, const eng::Node* node) {
    const eng::Rect box = calculateAABBInWorld(node);
    const float minX = std::min(r.getMinX(), box.getMinX());
    const float minY = std::min(r.getMinY(), box.getMinY());
    const float maxX = std::max(r.getMaxX(), box.getMaxX());
    const float maxY = std::max(r.getMaxY(), box.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

// The first null entry ends the list, even when `count` goes further.
eng::Rect HXUtils::combineAABBInWorld(const eng::Node* const* nodes, size_t count) {
    if (count == 0 || !nodes[0]) return {};
    eng::Rect box = calculateAABBInWorld(nodes[0]);
    for (size_t i = 1; i < count && nodes[i]; ++i) box = combineAABBInWorld(box, nodes[i]);
    return box;
}

// Shifts the position so that the node stays in place on screen: anchor x from 0 to 0.5 at width
// 100 and scale 1 moves x by +50.
void HXUtils::setNodeAnchorPoint(eng::Node* node, const eng::Point& anchor) {
    const eng::Point old = node->getAnchorPoint();
    const eng::Size& size = node->getContentSize();
    eng::Point position = node->getPosition();
    position.x -= (old.x - anchor.x) * size.width * node->getScaleX();
    position.y -= (old.y - anchor.y) * size.height * node->getScaleY();
    node->setPosition(position);
    node->setAnchorPoint(anchor);
}

// One hidden ancestor is enough for false; a null node gives true.
bool HXUtils::isVisibleInParent(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}
