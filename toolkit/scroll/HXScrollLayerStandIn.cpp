// STAND-IN for the scroll lists while they are built elsewhere: delete this
// file when their sources land. It keeps the layout loader's list nodes
// buildable: a list node that clips to its bounds and holds its children.
#include "toolkit/scroll/HXHScrollLayer.h"
#include "toolkit/scroll/HXVScrollLayer.h"

HXScrollLayer::HXScrollLayer() { swallowsTouches = true; }

HXScrollLayer::~HXScrollLayer() = default;

void HXScrollLayer::initWithSubNodes(bool clip) {
    if (clip) setClipArea(getBoundingBox(), true);
}

HXHScrollLayer::HXHScrollLayer() = default;

HXVScrollLayer::HXVScrollLayer() = default;
