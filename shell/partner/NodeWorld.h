#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"

// The node's position in world space (through its parent); a node without
// a parent stands where its position says.
inline eng::Point worldPositionOf(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Moves the node under `parent` at `zOrder` without a jump on screen: its
// world position is kept (its actions go on); the node is kept alive
// across the move.
inline void moveIntoParentKeepingPlace(eng::Node* node, eng::Node* parent, int zOrder) {
    const eng::Point world = worldPositionOf(node);
    const eng::RefPtr<eng::Node> keep(node);
    node->removeFromParentAndCleanup(false);
    node->setPosition(parent->convertToNodeSpace(world));
    parent->addChild(node, zOrder);
}
