#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"

namespace eng {

// The node's position in world space (through its parent); a node without
// a parent stands where its position says.
inline Point worldPositionOf(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Whether a node's running actions go on or stop when it changes parents.
enum class KeepActions { Yes, No };

// Moves the node under `parent` at `zOrder` without a jump on screen: its
// world position is kept and the node is kept alive across the move; its
// actions go on unless `actions` says No. A node without a parent is simply
// added.
inline void moveIntoParentKeepingPlace(Node* node, Node* parent, int zOrder, KeepActions actions = KeepActions::Yes) {
    const Point world = worldPositionOf(node);
    const RefPtr<Node> keep(node);
    node->removeFromParentAndCleanup(actions == KeepActions::No);
    node->setPosition(parent->convertToNodeSpace(world));
    parent->addChild(node, zOrder);
}

}  // namespace eng
