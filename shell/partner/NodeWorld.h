#pragma once

#include "engine/base/Geometry.h"
#include "engine/node/Node.h"

// The node's position in world space (through its parent); a node without
// a parent stands where its position says.
inline eng::Point worldPositionOf(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}
