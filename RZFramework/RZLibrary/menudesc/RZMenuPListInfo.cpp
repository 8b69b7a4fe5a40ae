/*
 * Loads a menu's property list once, at construction, and answers later questions from the
 * dictionary in memory. Lookups by index resolve the item through getMenuItemInfo, which yields
 * null outside the list, and hand it to the overloads that take an item. Those read their texts
 * through textOf, where null becomes an empty string, so a bad index needs no check on the way.
 */
#include "RZFramework/RZLibrary/menudesc/RZMenuPListInfo.h"

#include "engine/containers/Array.h"
#include "engine/containers/String.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// The text under the key, empty when there is none.
std::string textOf(const eng::Dictionary* item, const char* key) {
    // The cast makes an entry of another type count as missing: a "count" stored as anything but a
    // string reads as empty.
    const auto* value = item ? dynamic_cast<const eng::String*>(item->objectForKey(key)) : nullptr;
    return value ? value->getString() : std::string();
}
}  // namespace

// m_menuPath is declared before m_menuDictionary, so the path is ready when the file is read from
// it.
RZMenuPListInfo::RZMenuPListInfo(const char* path)
    : m_menuPath(path ? path : ""), m_menuDictionary(eng::Dictionary::createWithContentsOfFile(m_menuPath)) {}

RZMenuPListInfo::~RZMenuPListInfo() = default;

eng::Array* RZMenuPListInfo::menuItems() const {
    return m_menuDictionary ? m_menuDictionary->arrayForKey("menuItems") : nullptr;
}

std::string RZMenuPListInfo::getMenuPath() const { return HXUtils::getFilePath(m_menuPath.c_str()); }

int RZMenuPListInfo::getMenuCount() const {
    const eng::Array* items = menuItems();
    return items ? static_cast<int>(items->count()) : 0;
}

eng::Dictionary* RZMenuPListInfo::getMenuItemInfo(int index) const {
    // Without "menuItems" the count is 0 and every index stops here, so the list below is not
    // null.
    if (index < 0 || index >= getMenuCount()) return nullptr;
    return dynamic_cast<eng::Dictionary*>(menuItems()->objectAtIndex(static_cast<unsigned>(index)));
}

std::string RZMenuPListInfo::getMenuItemName(const eng::Dictionary* item) const { return textOf(item, "name"); }

std::string RZMenuPListInfo::getMenuItemName(int index) const { return getMenuItemName(getMenuItemInfo(index)); }

std::string RZMenuPListInfo::getMenuItemPath(const eng::Dictionary* item) const {
    return getMenuPath() + getMenuItemName(item) + "/";
}

std::string RZMenuPListInfo::getMenuItemPath(int index) const { return getMenuItemPath(getMenuItemInfo(index)); }

int RZMenuPListInfo::getMenuItemCount(const eng::Dictionary* item) const {
    return eng::String(textOf(item, "count")).intValue();
}

int RZMenuPListInfo::getMenuItemCount(int index) const { return getMenuItemCount(getMenuItemInfo(index)); }

int RZMenuPListInfo::getMenuItemIndexByName(const char* name) const {
    // A null name searches for "", which finds the first item with an empty or missing name;
    // entries that are no dictionaries are skipped, not matched.
    const std::string wanted = name ? name : "";
    for (int i = 0; i < getMenuCount(); ++i) {
        if (const eng::Dictionary* item = getMenuItemInfo(i); item && getMenuItemName(item) == wanted) return i;
    }
    return -1;
}

eng::Ref* RZMenuPListInfo::getSubMenuItemsInfo(int index) const {
    const eng::Dictionary* item = getMenuItemInfo(index);
    return item ? item->objectForKey("subItems") : nullptr;
}

bool RZMenuPListInfo::haveSubMenuItems(int index) const { return getSubMenuItemsInfo(index) != nullptr; }

bool RZMenuPListInfo::haveBackButton(const eng::Dictionary* item) const {
    // An absent or empty entry is settled before boolValue sees it.
    const std::string back = textOf(item, "back");
    return !back.empty() && eng::String(back).boolValue();
}

bool RZMenuPListInfo::haveBackButton(int index) const { return haveBackButton(getMenuItemInfo(index)); }
