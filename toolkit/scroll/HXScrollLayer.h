#pragma once

// STAND-IN, to be replaced by the scroll lists' own header when they land:
// only what the layout loader calls of them (the classes, their creation,
// the list's axis, page mode and initWithSubNodes).

#include "toolkit/touch/HXLayer.h"

class HXScrollLayer : public HXLayer {
public:
    ~HXScrollLayer() override;
    // Makes the current touchable children the items.
    void initWithSubNodes(bool clip);
    virtual bool isHScrollbox() const = 0;
    bool pageMode = true;  // false: free scrolling

protected:
    HXScrollLayer();
};
