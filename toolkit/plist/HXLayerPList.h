#pragma once

#include <string>

#include "toolkit/plist/HXNodePList.h"
#include "toolkit/touch/HXLayer.h"

// A touchable layer whose attributes, sub-sprites (its children) and
// rectangles come from a property-list layout (see HXNodePList).
class HXLayerPList : public HXLayer, public HXNodePList {
public:
    // Autoreleased; null, with a log line, when the file cannot be read or
    // a sub-sprite's index is out of range.
    static HXLayerPList* create(const std::string& file, bool lazy);

    eng::Node* getNodeInstance() override { return this; }
    virtual bool initFromPListFile(const std::string& file, bool lazy);
};
