// Reading property-list layouts onto a carrying node, and the lookups,
// replacements and menu conversion of its sub-sprites and rectangles.
#include "toolkit/plist/HXNodePList.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/containers/Dictionary.h"
#include "engine/containers/String.h"
#include "engine/containers/TextValues.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

void logPList(const char* operation, const std::string& what) {
    eng::logPrint(eng::LogPriority::Warn, "HXUtils", "%s: %s", operation, what.c_str());
}

// The value under the key, or null when it is missing or empty.
const char* valueOf(const eng::Dictionary* dict, const char* key) {
    // Missing and empty are treated alike, which lets setAttributesFromDict leave an attribute
    // untouched for either.
    const eng::String* value = dict->valueForKey(key);
    return value->length() ? value->getCString() : nullptr;
}

float number(const char* text) { return static_cast<float>(eng::textToDouble(text)); }

// A point text "{a,b}"; false, leaving `out` alone, without a comma.
bool pointOf(const eng::Dictionary* dict, const char* key, eng::Point& out) {
    const char* text = valueOf(dict, key);
    if (!text || !std::strchr(text, ',')) return false;
    HXUtils::parsePositionCString(text, out.x, out.y);
    return true;
}

// The entry's "index", else its place; -1 (logged) out of range or taken.
int entryIndex(const eng::Dictionary* entry, int place, std::vector<bool>& taken, const std::string& key,
               const char* operation) {
    const char* text = entry ? valueOf(entry, "index") : nullptr;
    const int index = text ? eng::textToInt(text) : place;
    const int count = static_cast<int>(taken.size());
    // Because each slot is given out once, a run without a refusal fills 0 to count - 1 exactly.
    // Explicit and implied indices share the slots: of three entries, if the first says index 2,
    // the third, having no index, falls back to its place 2 and is refused as taken.
    if (index < 0 || index >= count || taken[index]) {
        logPList(operation, "entry " + key + " has index " + std::to_string(index) + ", outside 0 to " +
                                std::to_string(count - 1) + " or taken");
        return -1;
    }
    taken[index] = true;
    return index;
}

}  // namespace

HXNodePList::HXNodePList() = default;

HXNodePList::~HXNodePList() = default;

int HXNodePList::getIndexByKey(const std::vector<std::string>& names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

eng::Node* HXNodePList::getSubNodeByIndex(int index) {
    if (index < 0 || index >= getSubNodeCount()) return nullptr;
    // A converted sub-sprite lives in the menu instead of on the carrying node, so the same tag is
    // tried there second.
    if (eng::Node* node = getNodeInstance()->getChildByTag(index)) return node;
    eng::Menu* menu = m_menu.get();
    return menu ? menu->getChildByTag(index) : nullptr;
}

// The cast also gives null for a sub-node of another kind, so callers must test the result even
// for a listed name.
HXSprite* HXNodePList::getSubSpriteByIndex(int index) { return dynamic_cast<HXSprite*>(getSubNodeByIndex(index)); }

const char* HXNodePList::getSubKeyByIndex(int index) const {
    return index >= 0 && index < getSubNodeCount() ? m_subNodeNames[index].c_str() : nullptr;
}

// Goes by the tag alone, so the node must be one of this layout's sub-nodes: an unrelated node
// tagged 1 would get the name at place 1.
const char* HXNodePList::getSubKeyByNode(const eng::Node* node) const {
    return node ? getSubKeyByIndex(node->getTag()) : nullptr;
}

bool HXNodePList::setSubNode(int index, eng::Node* node) {
    if (index < 0 || index >= getSubNodeCount()) {
        logPList("setSubNode", "no sub-node " + std::to_string(index));
        return false;
    }
    // The old node leaves first so that one tag never stands for two nodes. With a null `node` the
    // name stays listed over an empty slot, and the other indices do not shift.
    if (eng::Node* old = getSubNodeByIndex(index)) old->removeFromParentAndCleanup(true);
    if (node) getNodeInstance()->addChild(node, index, index);
    return true;
}

bool HXNodePList::setSubNode(const std::string& name, eng::Node* node) {
    const int index = getSubNodeIndexByKey(name);
    if (index >= 0) return setSubNode(index, node);
    addSubNode(name, node);
    return true;
}

void HXNodePList::addSubNode(const std::string& name, eng::Node* node) {
    // Refused before the name is stored, since a name without a node would use up an index.
    if (!node) {
        logPList("addSubNode", "no node for " + name);
        return;
    }
    // The name goes in first, so the new index is the last place: with three names already listed
    // the node gets tag and z-order 3. A repeated name is not looked for here; lookups would keep
    // finding the earlier one.
    m_subNodeNames.push_back(name);
    const int index = getSubNodeCount() - 1;
    getNodeInstance()->addChild(node, index, index);
}

void HXNodePList::setSubSpriteOnClick(std::string_view name, eng::Ref* target, HXTouchHandler callback,
                                      int touchPriority, const char* selectedSuffix, const char* selectedFile) {
    HXSprite* sprite = getSubSpriteByKey(name);
    if (!sprite) return;
    sprite->setOnClick(target, callback);
    sprite->touchPriority = touchPriority;
    sprite->swallowsTouches = true;
    sprite->setSelectedSpriteSuffix(selectedSuffix, selectedFile, false);
}

void HXNodePList::convertSpriteToMenuItem(std::string_view name, bool withSelected, bool withDisabled,
                                          eng::Ref* target, eng::SelMenuHandler selector, int menuTouchPriority) {
    const int index = getSubNodeIndexByKey(name);
    // An unknown name gives index -1, which comes back as a null sprite and ends the conversion
    // here.
    HXSprite* sprite = getSubSpriteByIndex(index);
    if (!sprite) return;
    const std::string& normal = sprite->getSpriteFileName();
    // The images come from the remembered file name, so a lazily loaded sprite can be converted
    // before its texture is there. For "play.png" the other two names are "play_selected.png" and
    // "play_disabled.png".
    eng::MenuItemImage* item = eng::MenuItemImage::create(
        normal, withSelected ? HXUtils::replace(normal.c_str(), ".png", "_selected.png") : std::string(),
        withDisabled ? HXUtils::replace(normal.c_str(), ".png", "_disabled.png") : std::string(), target, selector);
    // Nothing has been changed yet at this point, so on failure the sprite simply stays in place.
    if (!item) {
        logPList("convertSpriteToMenuItem", "no image " + normal);
        return;
    }
    eng::Menu* menu = m_menu.get();
    // One menu serves all conversions, so `menuTouchPriority` counts only in the call that creates
    // it.
    if (!menu) {
        menu = eng::Menu::create();
        // Anchor and position at zero make the menu's space match the carrying node's, so the
        // sprite's position can be copied to the item unchanged.
        menu->setIgnoreAnchorPointForPosition(false);
        menu->setAnchorPoint({0, 0});
        menu->setPosition(0, 0);
        menu->setTouchPriority(menuTouchPriority);
        getNodeInstance()->addChild(menu);
        // This is only a weak reference; being a child of the carrying node is what keeps the menu
        // alive.
        m_menu.reset(menu);
    }
    item->setScaleX(sprite->getScaleX());
    item->setScaleY(sprite->getScaleY());
    item->setRotation(sprite->getRotation());
    item->setAnchorPoint(sprite->getAnchorPoint());
    item->setPosition(sprite->getPosition());
    // This may free the sprite, so everything taken from it, including `normal`, which refers to
    // its own string, has to be used before this line. The name stays listed, and the item added
    // next under the same tag answers for it.
    setSubNode(index, nullptr);
    menu->addChild(item, index, index);
}

void HXNodePList::loadVisibleSpriteTexture(bool background) {
    for (int i = 0; i < getSubNodeCount(); ++i) {
        HXSprite* sprite = getSubSpriteByIndex(i);
        // Hidden sprites keep their placeholder; calling this again after showing them loads
        // theirs too. Sub-nodes that are not toolkit sprites are passed over.
        if (sprite && sprite->isVisible()) sprite->loadSpriteTexture(background);
    }
}

const eng::Rect* HXNodePList::getRectByIndex(int index) const {
    // Points into the vector, so it is valid only until the rectangles are loaded again.
    return index >= 0 && index < getRectsCount() ? &m_rects[index] : nullptr;
}

const char* HXNodePList::getRectKeyByIndex(int index) const {
    return index >= 0 && index < getRectsCount() ? m_rectNames[index].c_str() : nullptr;
}

// ---- reading

const eng::Dictionary* HXNodePList::readLayoutFile(const std::string& file) {
    const eng::Dictionary* dict = eng::Dictionary::createWithContentsOfFile(file);
    if (!dict) logPList("initFromPListFile", "cannot read " + file);
    return dict;
}

bool HXNodePList::loadSubNodesAndRects(const eng::Dictionary* dict, bool lazy) {
    const bool placed = loadSpritesFromDict(dict, lazy);
    loadRectsFromDict(dict);
    if (placed) return true;
    // Loading stops at the first entry that cannot be placed, with earlier ones already added;
    // clearing both sides keeps names and children in step. The rectangles read above stay.
    getNodeInstance()->removeAllChildrenWithCleanup(true);
    clearSubNodeNames();
    return false;
}

void HXNodePList::setAttributesFromDict(eng::Node* node, const eng::Dictionary* dict) {
    eng::Point point;
    if (pointOf(dict, "position", point)) node->setPosition(point);
    if (const char* scale = valueOf(dict, "scale")) node->setScale(number(scale));
    if (pointOf(dict, "anchorPoint", point)) node->setAnchorPoint(point);
    // Uses the position and content size the node has now, so it must follow "position" and
    // precedes "contentSize". With size 200 x 100, position (300,200) and {0,1}, x becomes 300 -
    // 0.5 x 200 = 200 and y becomes 200 + 0.5 x 100 = 250; unscaled and unrotated, the centre is
    // still at (300,200).
    if (pointOf(dict, "newAnchorPoint", point)) {
        node->setAnchorPoint(point);
        const eng::Point at = node->getPosition();
        const eng::Size& size = node->getContentSize();
        node->setPosition(at.x - (0.5f - point.x) * size.width, at.y - (0.5f - point.y) * size.height);
    }
    if (const char* rotation = valueOf(dict, "rotation")) node->setRotation(number(rotation));
    if (const char* visible = valueOf(dict, "visible")) {
        // This can only hide: "1" or "true" does not show a node that is already hidden.
        if (std::string_view(visible) == "0" || std::string_view(visible) == "false") node->setVisible(false);
    }
    if (pointOf(dict, "contentSize", point)) node->setContentSize({point.x, point.y});
    // Only the low eight bits count, so the text should lie within 0 to 255; 300 would give 44.
    if (const char* opacity = valueOf(dict, "opacity")) {
        if (auto* sprite = dynamic_cast<HXSprite*>(node))
            sprite->setOpacity2(static_cast<uint8_t>(eng::textToInt(opacity) & 0xFF));
    }
    // Saved last, so that the remembered position, rotation, scale and z-order are the ones the
    // layout has just set.
    if (HXBase* hx = HXBase::convertToHXBase(node)) {
        hx->saveCurrentPosition();
        hx->saveCurrentRotate();
        hx->saveCurrentScale();
        hx->saveCurrentZOrder();
    }
}

bool HXNodePList::loadSpriteFromDict(HXSprite* sprite, const eng::Dictionary* dict, bool lazy) {
    const char* file = valueOf(dict, "filename");
    if (file && !lazy && !sprite->initWithFile(file)) {
        // A failed load joins the lazy path below: the placeholder is shown, the file name is
        // still remembered, and the rest of the layout goes on loading.
        logPList("loadSpriteFromDict", std::string("no image ") + file + "; the placeholder shows");
        lazy = true;
    }
    if (!file || lazy) {
        sprite->loadLazySpriteTexture();
        if (file) sprite->setSpriteFileName(file);
    }
    // The image comes before the attributes because "newAnchorPoint" is worked out from the
    // content size.
    setAttributesFromDict(sprite, dict);
    return true;
}

bool HXNodePList::loadSpritesFromDict(const eng::Dictionary* dict, bool lazy) {
    const eng::Dictionary* sprites = dict->dictionaryForKey("subSprite");
    if (!sprites) return true;
    const std::vector<std::string> keys = sprites->keys();
    // Sized up front because entries may claim their slots in any order: "a" with index 1 read
    // before "b" with index 0 ends as b, a.
    m_subNodeNames.assign(keys.size(), std::string());
    std::vector<bool> taken(keys.size(), false);
    for (size_t i = 0; i < keys.size(); ++i) {
        const eng::Dictionary* entry = sprites->dictionaryForKey(keys[i]);
        const int index = entryIndex(entry, static_cast<int>(i), taken, keys[i], "loadSpritesFromDict");
        if (index < 0) return false;
        HXSprite* sprite = HXSprite::spriteWithoutLoad(nullptr);
        // Added before its attributes are read, since setAttributesFromDict saves the z-order,
        // which is given here. An entry without a dictionary still gets its bare sprite, so no
        // index is left without a node.
        getNodeInstance()->addChild(sprite, index, index);
        m_subNodeNames[index] = keys[i];
        if (entry) loadSpriteFromDict(sprite, entry, lazy);
    }
    return true;
}

bool HXNodePList::loadRectsFromDict(const eng::Dictionary* dict) {
    // Cleared even when the layout has no "rects", so rectangles of an earlier load do not linger.
    m_rectNames.clear();
    m_rects.clear();
    const eng::Dictionary* rects = dict->dictionaryForKey("rects");
    if (!rects) return true;
    const std::vector<std::string> keys = rects->keys();
    m_rectNames.assign(keys.size(), std::string());
    m_rects.assign(keys.size(), eng::Rect());
    std::vector<bool> taken(keys.size(), false);
    for (size_t i = 0; i < keys.size(); ++i) {
        const eng::Dictionary* entry = rects->dictionaryForKey(keys[i]);
        const int index = entryIndex(entry, static_cast<int>(i), taken, keys[i], "loadRectsFromDict");
        // Unlike a sub-sprite, a refused rectangle does not end the load: its entry is dropped,
        // and the slot nobody claimed keeps an empty name and a default rectangle, so the other
        // indices still hold.
        if (index < 0) continue;
        m_rectNames[index] = keys[i];
        if (!entry) continue;
        eng::Point point;
        if (pointOf(entry, "position", point)) m_rects[index].origin = point;
        if (pointOf(entry, "size", point)) m_rects[index].size = {point.x, point.y};
    }
    return true;
}
