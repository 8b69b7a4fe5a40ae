/*
 * Checks which picture file belongs to each part of a decoration. A key joins an item and a part,
 * as in "J002:second", and several items may share one file, so the file number can differ from
 * the item number. Sample rows test the sharing, and counts and absent keys test which parts
 * exist.
 */
#include "config/DecorationTemplate.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/config/ConfigFixture.h"

namespace {

using Pictures = ConfigDataTemplate<DecorationTemplate>;

class DecorationTemplateTest : public ConfigFixture {};

// Shared pictures and the ends of each sharing group are where the file
// rules are easiest to get wrong.
TEST_F(DecorationTemplateTest, SpotRows) {
    // For example, "J002:second" shows the glass numbered 001 and "J005:firstwater" the picture
    // numbered 003, while "J006:firstwater" has its own 006. "P008:secondwater" falls back to 007,
    // and the R row takes its file from a minigame folder.
    const DecorationTemplate rows[] = {
        {"T003:first", 1, "game/02_main/decoration/tablecloth/", "003.png"},
        {"T003:second", 1, "game/02_main/decoration/tablecloth/", "003_p.png"},
        {"C002:first", 2, "game/02_main/decoration/chair/", "002.png"},
        {"M008:first", 3, "game/02_main/decoration/cupmat/", "008.png"},
        {"J002:first", 4, "game/02_main/decoration/juicejug/", "002.png"},
        {"J002:second", 4, "game/02_main/decoration/juicejug/", "001_juiceglass.png"},
        {"J005:firstwater", 4, "game/02_main/decoration/juicejug/", "003_q.png"},
        {"J006:firstwater", 4, "game/02_main/decoration/juicejug/", "006_q.png"},
        {"J007:secondwater", 4, "game/02_main/decoration/juicejug/", "006_juiceglass01.png"},
        {"J008:second", 4, "game/02_main/decoration/juicejug/", "008_juiceglass.png"},
        {"P002:second", 5, "game/02_main/decoration/teapot/", "002_cup.png"},
        {"P002:secondwater", 5, "game/02_main/decoration/teapot/", "001_cup01.png"},
        {"P005:secondwater", 5, "game/02_main/decoration/teapot/", "005_cup01.png"},
        {"P006:secondwater", 5, "game/02_main/decoration/teapot/", "006_cup01.png"},
        {"P008:secondwater", 5, "game/02_main/decoration/teapot/", "007_cup01.png"},
        {"F003:second", 6, "game/02_main/decoration/coffeepot/", "003_coffeecup.png"},
        {"F003:firstwater", 6, "game/02_main/decoration/coffeepot/", "001_q.png"},
        {"F004:firstwater", 6, "game/02_main/decoration/coffeepot/", "004_q.png"},
        {"F005:secondwater", 6, "game/02_main/decoration/coffeepot/", "004_coffeecup01.png"},
        {"F008:secondwater", 6, "game/02_main/decoration/coffeepot/", "006_coffeecup01.png"},
        {"S008:first", 7, "game/02_main/decoration/saucer/", "008.png"},
        {"R004:first", 9, "game/03_minigame/P005/", "cakeRack004.png"},
    };
    for (const DecorationTemplate& row : rows) {
        SCOPED_TRACE(row.key);
        const DecorationTemplate* picture = Pictures::find(row.key);
        // A missing key ends the test here, before the pointer is used.
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->decorKind, row.decorKind);
        EXPECT_EQ(picture->folder, row.folder);
        EXPECT_EQ(picture->fileName, row.fileName);
    }
}

TEST_F(DecorationTemplateTest, RowsPerKindAndMissingParts) {
    // Walking mapdata does not build the table, so it has to be built first; otherwise the counts
    // could come from an empty table.
    DecorationTemplate::InitData();
    std::map<char, int> rowsPerLetter;
    for (const auto& [key, picture] : Pictures::mapdata) ++rowsPerLetter[key[0]];
    // Comparing whole maps also catches a letter that should not be there. The counts add up to
    // 134, the size that the table size test expects.
    EXPECT_EQ(rowsPerLetter, (std::map<char, int>{{'C', 8}, {'F', 32}, {'J', 32}, {'M', 8}, {'P', 24}, {'R', 6},
                                                  {'S', 8}, {'T', 16}}));
    // Kind 5 is the P rows. The search goes through the whole table, so it covers more than the
    // single absent key "P001:firstwater" below.
    EXPECT_TRUE(keysWhere<DecorationTemplate>([](const DecorationTemplate& d) {
                    return d.key.ends_with(":firstwater") && d.decorKind == 5;
                }).empty());
    // The absent keys cover a part that the item lacks, a letter without pictures, a number past
    // the six R rows, and an item without its part.
    for (const char* absent : {"P001:firstwater", "T001:firstwater", "C001:second", "D001:first", "R007:first",
                               "R001:second", "T001"}) {
        EXPECT_EQ(Pictures::find(absent), nullptr) << absent;
    }
}

}  // namespace
