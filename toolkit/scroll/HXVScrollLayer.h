#pragma once

// STAND-IN, to be replaced by the scroll lists' own header when they land.

#include "toolkit/scroll/HXScrollLayer.h"

class HXVScrollLayer : public HXScrollLayer {
public:
    HXVScrollLayer();
    bool isHScrollbox() const override { return false; }
};
