/*
 * Checks the decoration icon table by comparing sample rows field by field, then filtering the
 * whole table for free items and scroll positions. The expected key lists are in key order,
 * because keysWhere walks the table in that order.
 */
#include "config/DecorationIconTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/config/ConfigFixture.h"

namespace {

using Icons = ConfigDataTemplate<DecorationIconTemplate>;

class DecorationIconTemplateTest : public ConfigFixture {};

TEST_F(DecorationIconTemplateTest, SpotRows) {
    // In these rows the letter of the key goes with the kind, from T as 1 to D as 8, and its
    // digits are the icon name. "C008" is thus kind 2 with icon "008" in the chair folder.
    const DecorationIconTemplate rows[] = {
        {"T001", 1, 0, 0, "game/04_UI/decoration/icon/tablecloth/", "001"},
        {"T008", 1, 0, 7, "game/04_UI/decoration/icon/tablecloth/", "008"},
        {"C008", 2, 0, 10, "game/04_UI/decoration/icon/chair/", "008"},
        {"M008", 3, 0, 8, "game/04_UI/decoration/icon/cupmat/", "008"},
        {"J005", 4, 0, 3, "game/04_UI/decoration/icon/juicejug/", "005"},
        {"P006", 5, 0, 6, "game/04_UI/decoration/icon/teapot/", "006"},
        {"F002", 6, 0, 3, "game/04_UI/decoration/icon/coffeepot/", "002"},
        {"S005", 7, 0, 4, "game/04_UI/decoration/icon/saucer/", "005"},
        {"D001", 8, 498, 0, "game/04_UI/decoration/icon/decorate/", "001"},
        {"D005", 8, 888, 5, "game/04_UI/decoration/icon/decorate/", "005"},
        {"D010", 8, 788, 11, "game/04_UI/decoration/icon/decorate/", "010"},
        {"D011", 8, 3400, 15, "game/04_UI/decoration/icon/decorate/", "011"},
    };
    for (const DecorationIconTemplate& row : rows) {
        SCOPED_TRACE(row.key);
        const DecorationIconTemplate* icon = Icons::find(row.key);
        // Stops the test at a missing row, since the checks below dereference the pointer.
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->decorKind, row.decorKind);
        EXPECT_EQ(icon->roomScrollX, row.roomScrollX);
        EXPECT_EQ(icon->heartPrice, row.heartPrice);
        EXPECT_EQ(icon->iconFolder, row.iconFolder);
        EXPECT_EQ(icon->iconName, row.iconName);
    }
}

TEST_F(DecorationIconTemplateTest, FreeItemsAndScrollPositions) {
    // One item of each of the eight letters is free, the one numbered 001.
    EXPECT_EQ(keysWhere<DecorationIconTemplate>([](const DecorationIconTemplate& d) { return d.heartPrice == 0; }),
              (std::vector<std::string>{"C001", "D001", "F001", "J001", "M001", "P001", "S001", "T001"}));
    // Only D rows have a scroll position; for the other kinds it stays 0.
    EXPECT_EQ(keysWhere<DecorationIconTemplate>([](const DecorationIconTemplate& d) { return d.roomScrollX != 0; }),
              (std::vector<std::string>{"D001", "D002", "D003", "D004", "D005", "D006", "D007", "D008", "D009",
                                        "D010", "D011"}));
    // These keys lie just outside the numbering or use a letter without icons; "R001" has none,
    // although the decoration pictures include R rows.
    for (const char* absent : {"T009", "D012", "R001", "T000"}) EXPECT_EQ(Icons::find(absent), nullptr) << absent;
}

}  // namespace
