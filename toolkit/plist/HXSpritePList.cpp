// A sprite built from a property-list layout over HXNodePList.
#include "toolkit/plist/HXSpritePList.h"

HXSpritePList* HXSpritePList::create(const std::string& file, bool lazy) {
    auto* sprite = new HXSpritePList();
    return eng::autoreleasedIfInit(sprite, sprite->initFromPListFile(file, lazy));
}

bool HXSpritePList::initFromPListFile(const std::string& file, bool lazy) {
    clearSubNodeNames();
    const eng::Dictionary* dict = readLayoutFile(file);
    if (!dict) return false;
    // The result is not needed: a missing image falls back to the placeholder, so only an
    // unreadable file or a misplaced sub-sprite fails the load.
    loadSpriteFromDict(this, dict, lazy);
    return loadSubNodesAndRects(dict, lazy);
}

void HXSpritePList::loadVisibleSpriteTexture(bool background) {
    loadSpriteTexture(background);
    // Must stay qualified; a plain call would come back here without end.
    HXNodePList::loadVisibleSpriteTexture(background);
}
