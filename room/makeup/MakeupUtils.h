#pragma once

#include <string>
#include <string_view>

#include "shell/save/MakeupType.h"

// How the game speaks about dress-up items and room decorations: an item's
// kind and zero-based index turn into its key (the kind's letter A, C, D, G
// or H and index + 1 in three digits, "G010") and back; icon files and heart
// prices come from the icon tables; heart locks, purchases and the items the
// princess wears go through the save data. Gloves have two slots: indexes 0
// to 4 (-1 none) and 5 to 9 (-2 none). Main thread only.
class MakeupUtils {
public:
    MakeupUtils() = delete;

    // ---- keys, kinds and menu categories (category n is kind n, 1 to 5)
    // The kind's key letter; empty for a type of no kind.
    static const char* getMakeupItemNamePrefix(makeup_type type);
    static std::string getMakeupItemKeyFromIndex(makeup_type type, int index);
    // The number after the first character, minus 1 ("H010" is 9).
    static int getMakeupItemIndexFromKey(std::string_view key);
    // The kind whose letter starts the key; makeup_none when none does.
    static makeup_type getMakeupItemTypeByKey(std::string_view key);
    // The number from the fourth character on: a menu tab is "Cat" + three digits.
    static int getCategoryIndexFromKey(std::string_view nodeName);
    // makeup_none for a category of no kind.
    static makeup_type getMakeupItemTypeByCategory(int category);
    // -1 for a type of no kind.
    static int getMakeupItemCategoryByType(makeup_type type);
    // The princess's skin for a hair item: "hair" + index + 1 in two digits.
    static std::string getHairSkinName(int index);

    // ---- the dress-up icon table; an item it does not hold has no icon
    // (empty text) and costs nothing
    static std::string getMakeupItemFileName(makeup_type type, int index);
    static int getMakeupItemPrice(makeup_type type, int index);

    // ---- heart locks and the worn items in the save data
    // Locked while its saved lock is above 0; an item without one is free.
    static bool isMakeupItemHeartLocked(makeup_type type, int index);
    // Buys the item when the hearts cover its price (exactly is enough): the
    // unlock is written and read back first, and only then are the hearts
    // taken, so a failed write costs nothing and answers false.
    static bool purchaseMakeupItem(makeup_type type, int index);
    // The saved index worn for the kind (the first slot for gloves); -1 for
    // no kind or a failed read.
    static int getSelectedItem(makeup_type type);
    // The second gloves slot, whatever the type.
    static int getSecondSelectedItem(makeup_type type);
    // Gloves -2 clear the second slot, others up to 4 (and -1) go to the
    // first slot, above 4 to the second; no kind saves nothing.
    static void saveSelectedItem(makeup_type type, int index);

    // ---- room decorations (keys such as "T001", "D003")
    static int getDecorationItemIndex(std::string_view key);
    static std::string getDecorationItemFileName(std::string_view key);
    static int getDecorationItemPrice(std::string_view key);
    // The decoration has a heart price; whether it was bought is the game
    // state's (GameManager::getDecorUnLock).
    static bool isDecorationItemHeartLocked(std::string_view key);
};
