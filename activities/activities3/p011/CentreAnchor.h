#pragma once

#include "engine/node/Node.h"

// The pudding stages turn the cups, the plate slots and their placeholders
// around their middles and measure distances between middles: each such node
// gets its anchor at its centre, counting for positioning, without moving
// on screen (whatever its anchor and scale were, and whether or not its
// anchor counted before, as a layer's does not).
inline void centreAnchorInPlace(eng::Node* node) {
    eng::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return;
    const eng::Size size = node->getContentSize();
    const eng::Point centre = parent->convertToNodeSpace(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(centre);
}
