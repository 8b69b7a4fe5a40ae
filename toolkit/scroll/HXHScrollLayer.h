#pragma once

#include "toolkit/scroll/HXScrollLayer.h"

// The scroll list that moves along x: items in a row from the window's left
// edge, the next page to the left of the finger.
class HXHScrollLayer : public HXScrollLayer {
public:
    HXHScrollLayer();
    bool isHScrollbox() const override { return true; }
    // Minus the length of items 0 to `index`, no lower than the minimum.
    float getItemScrollPosition(int index) override;
};
