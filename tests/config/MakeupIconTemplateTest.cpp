/*
 * Checks the makeup icon table through sample rows, the free items, the key range and the highest
 * price. Prices are strings here and an empty one means free, so code that compares prices has to
 * convert them and handle the empty case first.
 */
#include "config/MakeupIconTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/config/ConfigFixture.h"

namespace {

using Icons = ConfigDataTemplate<MakeupIconTemplate>;

class MakeupIconTemplateTest : public ConfigFixture {};

TEST_F(MakeupIconTemplateTest, SpotRows) {
    // The letter gives the category, from A as 1 to H as 5, and the digits give the icon name.
    const MakeupIconTemplate rows[] = {
        {"A001", 1, "2", "game/04_UI/makeUp/icon/acc/", "001"},
        {"A010", 1, "", "game/04_UI/makeUp/icon/acc/", "010"},
        {"C009", 2, "", "game/04_UI/makeUp/icon/crown/", "009"},
        {"C010", 2, "15", "game/04_UI/makeUp/icon/crown/", "010"},
        {"D002", 3, "", "game/04_UI/makeUp/icon/dress/", "002"},
        {"D010", 3, "20", "game/04_UI/makeUp/icon/dress/", "010"},
        {"G007", 4, "12", "game/04_UI/makeUp/icon/glove/", "007"},
        {"H009", 5, "25", "game/04_UI/makeUp/icon/hair/", "009"},
        {"H010", 5, "", "game/04_UI/makeUp/icon/hair/", "010"},
    };
    for (const MakeupIconTemplate& row : rows) {
        SCOPED_TRACE(row.key);
        const MakeupIconTemplate* icon = Icons::find(row.key);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->category, row.category);
        EXPECT_EQ(icon->heartPrice, row.heartPrice);
        EXPECT_EQ(icon->iconFolder, row.iconFolder);
        EXPECT_EQ(icon->iconName, row.iconName);
    }
    // The folder ends with a slash and the name has no extension, so a caller joins the two and
    // adds ".png".
    EXPECT_EQ(Icons::find("G007")->iconFolder + Icons::find("G007")->iconName + ".png",
              "game/04_UI/makeUp/icon/glove/007.png");
}

TEST_F(MakeupIconTemplateTest, FreeItemsAndKeyRange) {
    EXPECT_EQ(keysWhere<MakeupIconTemplate>([](const MakeupIconTemplate& m) { return m.heartPrice.empty(); }),
              (std::vector<std::string>{"A010", "C009", "D002", "H010"}));
    // A filter that accepts everything returns all keys in order. Five letters with ten items each
    // make 50, so index 10 is the first C key and index 39 the last G key.
    const std::vector<std::string> keys = keysWhere<MakeupIconTemplate>([](const MakeupIconTemplate&) { return true; });
    ASSERT_EQ(keys.size(), 50u);
    EXPECT_EQ(keys[0], "A001");
    EXPECT_EQ(keys[10], "C001");
    EXPECT_EQ(keys[39], "G010");
    EXPECT_EQ(keys[49], "H010");

    int dearest = 0;
    std::string dearestKey;
    for (const auto& [key, icon] : Icons::mapdata) {
        // std::stoi throws on an empty string, so free items are counted as 0 before any
        // conversion.
        const int price = icon.heartPrice.empty() ? 0 : std::stoi(icon.heartPrice);
        // The strict comparison keeps the first key in order when two prices are equal.
        if (price > dearest) dearest = price, dearestKey = key;
    }
    EXPECT_EQ(dearestKey, "H009");
    // Numbers just below and above the range of 001 to 010, and a letter that has no items.
    for (const char* absent : {"A000", "A011", "G000", "H011", "B001"}) EXPECT_EQ(Icons::find(absent), nullptr);
}

}  // namespace
