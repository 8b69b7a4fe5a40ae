// The scene base's layout and the look-ups of its named nodes (see PBase.h).
#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "shell/bases/PBase.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// Loads the scene's layout, centres it in the window and looks up its nodes by name and kind. The
// look-ups read the layout that loadLayout put into jsonLayer, so it has to run first. A miss
// returns null, which callers must check, and is logged once per name until the next load.
constexpr const char* kTag = "PBase";
}  // namespace

HXLayerJson* PBase::loadLayout(const char* path, int zOrder) {
    // A new layout reports its own missing names, even those already logged for the one before.
    m_reportedMissing.clear();
    jsonLayer = path ? HXLayerJson::create(path) : nullptr;
    HXLayerJson* layout = jsonLayer.get();
    if (!layout) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no layout %s", path ? path : "");
        return nullptr;
    }
    // Together with the switched-off ignoring of the anchor, this makes the position below apply
    // to the layout's middle.
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setPosition(eng::winSize().width / 2, eng::winSize().height / 2);
    addChild(layout, zOrder);
    return layout;
}

// The name alone is the key: once missing as a sprite, it is not logged again as a layer.
void PBase::reportMissing(std::string_view name, const char* kind) const {
    if (m_reportedMissing.find(name) != m_reportedMissing.end()) return;
    m_reportedMissing.emplace(name);
    const HXLayerJson* layout = jsonLayer.get();
    // A string_view need not end in a zero, so its length is passed along with the text.
    eng::logPrint(eng::LogPriority::Error, kTag, "%s has no %s named \"%.*s\"",
                  layout ? layout->getJsonFileName().c_str() : "the scene without a layout", kind,
                  static_cast<int>(name.size()), name.data());
}

eng::Node* PBase::layoutNode(std::string_view name) const {
    eng::Node* node = jsonLayer ? jsonLayer->getSubNodeByKey(name) : nullptr;
    if (!node) reportMissing(name, "node");
    return node;
}

HXSprite* PBase::layoutSprite(std::string_view name) const {
    HXSprite* sprite = jsonLayer ? jsonLayer->getSubSpriteByKey(name) : nullptr;
    if (!sprite) reportMissing(name, "sprite");
    return sprite;
}

HXLayer* PBase::layoutLayer(std::string_view name) const {
    HXLayer* layer = jsonLayer ? jsonLayer->getSubLayerByKey(name) : nullptr;
    if (!layer) reportMissing(name, "layer");
    return layer;
}

HXSkeletonAnimation* PBase::layoutSkeleton(std::string_view name) const {
    HXSkeletonAnimation* skeleton = jsonLayer ? jsonLayer->getSubSkeletonByKey(name) : nullptr;
    if (!skeleton) reportMissing(name, "skeleton");
    return skeleton;
}

// The stem is copied into a string because stringAddInt is handed a C string, which must end in a
// zero.
HXSprite* PBase::layoutSprite(std::string_view stem, int number, int digits) const {
    return layoutSprite(HXUtils::stringAddInt(std::string(stem).c_str(), number, digits));
}

eng::Node* PBase::layoutNode(std::string_view stem, int number, int digits) const {
    return layoutNode(HXUtils::stringAddInt(std::string(stem).c_str(), number, digits));
}

bool PBase::layoutHas(std::initializer_list<std::string_view> names) const {
    bool all = true;
    // The look-up stands left of the &&, so it runs even after a miss: with two of three names
    // missing, both are logged in one go. An empty list gives true.
    for (const std::string_view name : names) all = layoutNode(name) != nullptr && all;
    return all;
}
