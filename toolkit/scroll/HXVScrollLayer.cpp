/*
 * Sets up a list dragged only vertically and caps its item positions.
 */
#include "toolkit/scroll/HXVScrollLayer.h"

#include <algorithm>

HXVScrollLayer::HXVScrollLayer() {
    moveAbleX = false;
    moveAbleY = true;
}

float HXVScrollLayer::getItemScrollPosition(int index) { return std::min(lengthThrough(index), getMaxPosition()); }
