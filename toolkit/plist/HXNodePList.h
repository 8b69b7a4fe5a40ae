#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "toolkit/touch/HXSelectors.h"

namespace eng {
class Dictionary;
class Menu;
class Node;
}  // namespace eng
class HXSprite;

// The property-list layout of a node group: named sub-sprites (sub-sprite i
// is the carrying node's child with tag and z-order i) and named
// rectangles, with their attributes. The second base of HXSpritePList and
// HXLayerPList, which carry the sub-sprites.
//
// The file is a dictionary: "filename" (the root sprite's image), the root's
// attributes, "subSprite" (name -> dictionary of "index", "filename" and
// attributes) and "rects" (name -> "index", "position", "size"). An entry
// without "index" takes its place in the file. Attributes: "position",
// "scale", "anchorPoint", "newAnchorPoint" (anchor set, position moved so a
// centre position stays the centre), "rotation", "visible" ("0" or "false"
// hide), "contentSize", "opacity" (toolkit sprites); an empty or missing
// value leaves the attribute as it is. Points are written {a,b}.
class HXNodePList {
public:
    virtual eng::Node* getNodeInstance() = 0;
    virtual ~HXNodePList();
    // Loads the texture of every visible sub-sprite (in the background or at once).
    virtual void loadVisibleSpriteTexture(bool background);

    int getSubNodeCount() const { return static_cast<int>(m_subNodeNames.size()); }
    // The first exact match, or -1.
    static int getIndexByKey(const std::vector<std::string>& names, std::string_view name);
    int getSubNodeIndexByKey(std::string_view name) const { return getIndexByKey(m_subNodeNames, name); }
    // The carrying node's child of that tag (or the menu's, once converted);
    // null out of range.
    eng::Node* getSubNodeByIndex(int index);
    eng::Node* getSubNodeByKey(std::string_view name) { return getSubNodeByIndex(getSubNodeIndexByKey(name)); }
    HXSprite* getSubSpriteByIndex(int index);
    HXSprite* getSubSpriteByKey(std::string_view name) { return getSubSpriteByIndex(getSubNodeIndexByKey(name)); }
    // Null out of range.
    const char* getSubKeyByIndex(int index) const;
    const char* getSubKeyByTag(int tag) const { return getSubKeyByIndex(tag); }
    const char* getSubKeyByNode(const eng::Node* node) const;
    // Replaces the sub-node at the index (removed with cleanup; the new one,
    // when given, added with tag and z-order = index); false out of range.
    bool setSubNode(int index, eng::Node* node);
    // The index form for a listed name; a new name is added.
    bool setSubNode(const std::string& name, eng::Node* node);
    // Appends the name and adds the node under the next index.
    void addSubNode(const std::string& name, eng::Node* node);
    // Click callback, touch priority, swallowing and press-image swap of the
    // named sub-sprite (none when both texts are null).
    void setSubSpriteOnClick(std::string_view name, eng::Ref* target, HXTouchHandler callback, int touchPriority,
                             const char* selectedSuffix, const char* selectedFile);
    // Replaces the named sub-sprite by an image menu item at its place (its
    // file name, with "_selected" and "_disabled" before ".png" when asked)
    // in one menu on the carrying node, made at the first conversion.
    void convertSpriteToMenuItem(std::string_view name, bool withSelected, bool withDisabled, eng::Ref* target,
                                 eng::SelMenuHandler selector, int menuTouchPriority);

    int getRectsCount() const { return static_cast<int>(m_rects.size()); }
    // Null out of range.
    const eng::Rect* getRectByIndex(int index) const;
    int getRectIndexByKey(std::string_view name) const { return getIndexByKey(m_rectNames, name); }
    const eng::Rect* getRectByKey(std::string_view name) const { return getRectByIndex(getRectIndexByKey(name)); }
    const char* getRectKeyByIndex(int index) const;

    // The attributes of the dictionary onto the node, then its saved values.
    static void setAttributesFromDict(eng::Node* node, const eng::Dictionary* dict);
    // The sprite's image ("filename"; lazily: remembered, the placeholder
    // shown) and attributes.
    static bool loadSpriteFromDict(HXSprite* sprite, const eng::Dictionary* dict, bool lazy);
    // All sub-sprites; false, with a log line, when an entry's index is out
    // of range or taken.
    bool loadSpritesFromDict(const eng::Dictionary* dict, bool lazy);
    bool loadRectsFromDict(const eng::Dictionary* dict);

protected:
    HXNodePList();
    void clearSubNodeNames() { m_subNodeNames.clear(); }
    // The layout file's dictionary, or null with a log line.
    static const eng::Dictionary* readLayoutFile(const std::string& file);
    // Sub-sprites and rectangles; when a sub-sprite cannot be placed the
    // carrying node is left without children or names, and false comes back.
    bool loadSubNodesAndRects(const eng::Dictionary* dict, bool lazy);

private:
    std::vector<std::string> m_subNodeNames;
    std::vector<std::string> m_rectNames;
    std::vector<eng::Rect> m_rects;
    eng::WeakRef<eng::Menu> m_menu;
};
