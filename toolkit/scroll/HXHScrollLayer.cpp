/*
 * Restricts dragging to x and turns item lengths into negative scroll positions.
 */
#include "toolkit/scroll/HXHScrollLayer.h"

#include <algorithm>

HXHScrollLayer::HXHScrollLayer() {
    moveAbleX = true;
    moveAbleY = false;
}

// With a minimum of -500, a length of 300 gives -300 and one of 700 gives -500.
float HXHScrollLayer::getItemScrollPosition(int index) { return std::max(-lengthThrough(index), getMinPosition()); }
