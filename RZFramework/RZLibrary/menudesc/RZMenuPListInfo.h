#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/containers/Dictionary.h"

// The description of a menu in a property-list file: under "menuItems" a
// list of items, each with a "name" (also its folder's name beside the
// file), a "count" (an integer in a string), optional "subItems" and an
// optional "back" flag (a boolean in a string). Answers questions about the
// items by index or by name; builds no nodes. A file that cannot be read, or
// has no "menuItems", describes a menu without items; an index outside the
// list reads as an item without entries.
class RZMenuPListInfo {
public:
    explicit RZMenuPListInfo(const char* path);
    virtual ~RZMenuPListInfo();
    RZMenuPListInfo(const RZMenuPListInfo&) = delete;
    RZMenuPListInfo& operator=(const RZMenuPListInfo&) = delete;

    // The file's folder with its last "/"; empty without one.
    std::string getMenuPath() const;
    int getMenuCount() const;
    // Null outside the list.
    eng::Dictionary* getMenuItemInfo(int index) const;

    std::string getMenuItemName(const eng::Dictionary* item) const;
    std::string getMenuItemName(int index) const;
    // The item's folder beside the description: menu path + name + "/".
    std::string getMenuItemPath(const eng::Dictionary* item) const;
    std::string getMenuItemPath(int index) const;
    int getMenuItemCount(const eng::Dictionary* item) const;
    int getMenuItemCount(int index) const;
    // The first item of exactly that name; -1 when none has it.
    int getMenuItemIndexByName(const char* name) const;
    // The item's "subItems", or null.
    eng::Ref* getSubMenuItemsInfo(int index) const;
    bool haveSubMenuItems(int index) const;
    // False without a "back" entry or with an empty one.
    bool haveBackButton(const eng::Dictionary* item) const;
    bool haveBackButton(int index) const;

private:
    eng::Array* menuItems() const;

    std::string m_menuPath;
    eng::RefPtr<eng::Dictionary> m_menuDictionary;
};
