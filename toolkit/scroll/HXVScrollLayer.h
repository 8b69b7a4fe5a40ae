#pragma once

#include "toolkit/scroll/HXScrollLayer.h"

// The scroll list that moves along y: items in a column from the window's
// top edge down, the next page below.
class HXVScrollLayer : public HXScrollLayer {
public:
    HXVScrollLayer();
    bool isHScrollbox() const override { return false; }
    // The length of items 0 to `index`, no higher than the maximum.
    float getItemScrollPosition(int index) override;
};
