#pragma once

#include <string>

#include "toolkit/plist/HXNodePList.h"
#include "toolkit/touch/HXSprite.h"

// A touchable sprite whose own image, attributes, sub-sprites (its children)
// and rectangles come from a property-list layout (see HXNodePList).
class HXSpritePList : public HXSprite, public HXNodePList {
public:
    // Autoreleased; null, with a log line, when the file cannot be read or
    // a sub-sprite's index is out of range. With `lazy` the images are
    // remembered and loaded later (loadVisibleSpriteTexture).
    static HXSpritePList* create(const std::string& file, bool lazy);

    eng::Node* getNodeInstance() override { return this; }
    virtual bool initFromPListFile(const std::string& file, bool lazy);
    // Its own image first, visible or not, then the visible sub-sprites'.
    void loadVisibleSpriteTexture(bool background) override;
};
