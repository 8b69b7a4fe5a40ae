// A layer built from a property-list layout over HXNodePList.
#include "toolkit/plist/HXLayerPList.h"

HXLayerPList* HXLayerPList::create(const std::string& file, bool lazy) {
    auto* layer = new HXLayerPList();
    return eng::autoreleasedIfInit(layer, layer->initFromPListFile(file, lazy));
}

bool HXLayerPList::initFromPListFile(const std::string& file, bool lazy) {
    // Old names and children go before the file is read, so a repeated load cannot mix the tags of
    // two layouts; an unreadable file leaves the layer empty.
    clearSubNodeNames();
    removeAllChildrenWithCleanup(true);
    const eng::Dictionary* dict = readLayoutFile(file);
    if (!dict) return false;
    setAttributesFromDict(this, dict);
    return loadSubNodesAndRects(dict, lazy);
}
