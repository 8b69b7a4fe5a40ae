/*
 * Wraps toolkit nodes in slots of a given size and builds arrays of such items from file names,
 * folders or ready nodes. The folder and C-array forms only gather names;
 * itemsSpriteWithFileVector makes the sprites for all of them. The layer forms then pass the
 * finished array through itemsSpriteToLayer, which changes its items in place. An item stores its
 * content as an engine node and converts it back when the toolkit side is asked for.
 */
#include "toolkit/scroll/HXScrollItem.h"

#include "engine/base/Log.h"
#include "engine/containers/Array.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

HXScrollItem::HXScrollItem(HXBase* content, float slotWidth, float slotHeight)
    : slotWidth(slotWidth), slotHeight(slotHeight) {
    setContent(content);
}

HXScrollItem* HXScrollItem::create(HXBase* content, float slotWidth, float slotHeight) {
    return eng::autoreleased(new HXScrollItem(content, slotWidth, slotHeight));
}

HXScrollItem* HXScrollItem::itemWithHXBase(HXBase* content, float slotWidth, float slotHeight) {
    return create(content, slotWidth, slotHeight);
}

HXBase* HXScrollItem::getContentHXBase() const { return HXBase::convertToHXBase(m_content.get()); }

void HXScrollItem::setContent(HXBase* content) { m_content.reset(content ? content->nodeInstance() : nullptr); }

eng::Array* HXScrollItem::itemsSpriteWithFileVector(const std::vector<std::string>& files, bool lazy, float x,
                                                    float y, float scale, float slotWidth, float slotHeight) {
    eng::Array* items = eng::Array::createWithCapacity(static_cast<unsigned>(files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        HXSprite* sprite = lazy ? HXSprite::spriteWithoutLoad(files[i].c_str()) : HXSprite::spriteWithFile(files[i]);
        // A file that gives no sprite is left out, so the array can be shorter than the list.
        if (!sprite) {
            eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "scroll item left out", files[i].c_str());
            continue;
        }
        // The tag is the place in the file list, not in the array: if the second of three files is
        // left out, the two items carry tags 0 and 2.
        sprite->setTag(static_cast<int>(i));
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        items->addObject(create(sprite, slotWidth, slotHeight));
    }
    return items;
}

eng::Array* HXScrollItem::itemsSpriteWithFileArray(const char* const* files, int count, bool lazy, float x, float y,
                                                   float scale, float slotWidth, float slotHeight) {
    std::vector<std::string> names;
    // A null entry is kept as an empty name instead of being skipped, so the files after it keep
    // tags equal to their places. A null `files` gives no names whatever the count.
    for (int i = 0; files && i < count; ++i) names.emplace_back(files[i] ? files[i] : "");
    return itemsSpriteWithFileVector(names, lazy, x, y, scale, slotWidth, slotHeight);
}

eng::Array* HXScrollItem::itemsLayerWithFileArray(const char* const* files, int count, bool lazy, float x, float y,
                                                  float scale, float slotWidth, float slotHeight) {
    return itemsSpriteToLayer(itemsSpriteWithFileArray(files, count, lazy, x, y, scale, slotWidth, slotHeight), x, y);
}

eng::Array* HXScrollItem::itemsLayerWithFileVector(const std::vector<std::string>& files, bool lazy, float x,
                                                   float y, float scale, float slotWidth, float slotHeight) {
    return itemsSpriteToLayer(itemsSpriteWithFileVector(files, lazy, x, y, scale, slotWidth, slotHeight), x, y);
}

namespace {
std::vector<std::string> pngFilesOf(const char* folder) {
    std::vector<std::string> files;
    HXUtils::getFolderFiles(folder, files, ".png", 1);
    return files;
}
}  // namespace

eng::Array* HXScrollItem::itemsSpriteWithFolder(const char* folder, bool lazy, float x, float y, float scale,
                                                float slotWidth, float slotHeight) {
    return itemsSpriteWithFileVector(pngFilesOf(folder), lazy, x, y, scale, slotWidth, slotHeight);
}

eng::Array* HXScrollItem::itemsLayerWithFolder(const char* folder, bool lazy, float x, float y, float scale,
                                               float slotWidth, float slotHeight) {
    return itemsLayerWithFileVector(pngFilesOf(folder), lazy, x, y, scale, slotWidth, slotHeight);
}

eng::Array* HXScrollItem::itemsSpriteToLayer(eng::Array* items, float x, float y) {
    if (!items) return nullptr;
    for (unsigned i = 0; i < items->count(); ++i) {
        auto* item = dynamic_cast<HXScrollItem*>(items->objectAtIndex(i));
        HXBase* content = item ? item->getContentHXBase() : nullptr;
        HXLayer* layer = content ? HXLayer::create() : nullptr;
        // Entries that are not scroll items, or have no toolkit content, stay in the array as they
        // were.
        if (!layer) continue;
        layer->setPosition(0, 0);
        eng::Node* node = content->nodeInstance();
        // A node can have only one parent, so it leaves the old one first, without cleanup because
        // it is used again at once.
        node->removeFromParentAndCleanup(false);
        node->setPosition(x, y);
        // The layer takes the content before setContent makes the item let go of it; the other way
        // round the sprite could lose its last holder. The number passed is the place in the
        // array, which after left-out files can be lower than the place in the file list.
        layer->addChild2(content, 0, static_cast<int>(i));
        item->setContent(layer);
    }
    return items;
}

eng::Array* HXScrollItem::itemsWithHXBaseArray(eng::Array* nodes, float slotWidth, float slotHeight) {
    eng::Array* items = eng::Array::create();
    // No nodes gives an empty array, whereas itemsSpriteToLayer answers null with null.
    if (!nodes) return items;
    for (eng::Ref* object : *nodes) {
        // Objects that are not toolkit nodes are dropped, so an item's place can be lower than its
        // node's place in `nodes`.
        if (HXBase* content = dynamic_cast<HXBase*>(object)) items->addObject(create(content, slotWidth, slotHeight));
    }
    return items;
}
