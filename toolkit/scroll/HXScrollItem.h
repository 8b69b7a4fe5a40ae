#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"

namespace eng {
class Array;
}
class HXBase;

// One entry of a scroll list: a touchable node and the size of the slot it
// takes in the list (along and across the list's axis). The item does not
// keep its node alive: the list holds the node as its child, and an item
// whose node has gone reads null.
class HXScrollItem : public eng::Ref {
public:
    static HXScrollItem* create(HXBase* content, float slotWidth, float slotHeight);
    static HXScrollItem* itemWithHXBase(HXBase* content, float slotWidth, float slotHeight);

    HXBase* getContentHXBase() const;
    eng::Node* getContentNode() const { return m_content.get(); }
    void setContent(HXBase* content);

    // ---- builders; each gives an autoreleased array of items
    // One touchable sprite per file (lazy: shown once the list loads it),
    // tagged with its index, at (x, y) with the scale. Files that cannot be
    // loaded are left out, with a log line.
    static eng::Array* itemsSpriteWithFileArray(const char* const* files, int count, bool lazy, float x, float y,
                                                float scale, float slotWidth, float slotHeight);
    static eng::Array* itemsSpriteWithFileVector(const std::vector<std::string>& files, bool lazy, float x, float y,
                                                 float scale, float slotWidth, float slotHeight);
    // The same, each sprite wrapped in a layer of its own.
    static eng::Array* itemsLayerWithFileArray(const char* const* files, int count, bool lazy, float x, float y,
                                               float scale, float slotWidth, float slotHeight);
    static eng::Array* itemsLayerWithFileVector(const std::vector<std::string>& files, bool lazy, float x, float y,
                                                float scale, float slotWidth, float slotHeight);
    // The same for the ".png" files of a folder, in sorted order
    // (HXUtils::getFolderFiles lists it).
    static eng::Array* itemsSpriteWithFolder(const char* folder, bool lazy, float x, float y, float scale,
                                             float slotWidth, float slotHeight);
    static eng::Array* itemsLayerWithFolder(const char* folder, bool lazy, float x, float y, float scale,
                                            float slotWidth, float slotHeight);
    // Wraps each item's node in a new layer at (0, 0), the node moved to
    // (x, y) inside it (z-order 0, tag = index); the layer becomes the item's node.
    static eng::Array* itemsSpriteToLayer(eng::Array* items, float x, float y);
    // One item per touchable node of the array, all in slots of one size;
    // objects without the touch mix-in are left out.
    static eng::Array* itemsWithHXBaseArray(eng::Array* nodes, float slotWidth, float slotHeight);

    float slotWidth = 0;
    float slotHeight = 0;

private:
    HXScrollItem(HXBase* content, float slotWidth, float slotHeight);

    eng::RefPtr<eng::Node> m_content;
};
