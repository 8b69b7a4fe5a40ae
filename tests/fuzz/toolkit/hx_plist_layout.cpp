// Fuzz target: property-list layouts (sprite and layer), with lookups,
// texture loading and the menu-item conversion of every sub-sprite.
#include "tests/fuzz/toolkit/ToolkitFuzz.h"
#include "toolkit/plist/HXLayerPList.h"
#include "toolkit/plist/HXSpritePList.h"

namespace {

void exercise(HXNodePList* node) {
    for (int i = 0; i < node->getSubNodeCount(); ++i) node->getSubNodeByIndex(i);
    for (int i = 0; i < node->getRectsCount(); ++i) node->getRectByKey(node->getRectKeyByIndex(i));
    node->loadVisibleSpriteTexture(false);
    // The count is asked for again on each turn, after the conversion of the sub-sprite before.
    for (int i = 0; i < node->getSubNodeCount(); ++i) {
        // The name is held as a string of its own, so the lookup after the conversion doesn't lean
        // on the node's storage.
        const std::string name = node->getSubKeyByIndex(i);
        node->convertSpriteToMenuItem(name, true, true, nullptr, nullptr, 0);
        node->getSubNodeByKey(name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = toolkitfuzz::writeInput("layout.plist", data, size);
    // The input's length picks the flag, so both values get covered: 10 bytes pass true, 11 pass
    // false. The layer below reads the same file.
    if (HXSpritePList* sprite = HXSpritePList::create(path, size % 2 == 0)) exercise(sprite);
    if (HXLayerPList* layer = HXLayerPList::create(path, true)) exercise(layer);
    toolkitfuzz::finishRun();
    return 0;
}
