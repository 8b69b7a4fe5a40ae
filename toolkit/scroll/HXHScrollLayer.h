#pragma once

// STAND-IN, to be replaced by the scroll lists' own header when they land.

#include "toolkit/scroll/HXScrollLayer.h"

class HXHScrollLayer : public HXScrollLayer {
public:
    HXHScrollLayer();
    bool isHScrollbox() const override { return true; }
};
