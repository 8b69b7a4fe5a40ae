/*
 * Builds the decoration shop's rows from a compact table. decorationIconRows walks kKinds and
 * turns each item index into a key, a price, a scroll position and an icon name, and InitData
 * passes that function on as the table's row builder. Rows come out in the order of kKinds and,
 * within a kind, by rising number.
 */
#include "config/DecorationIconTemplate.h"

#include <array>
#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/RowText.h"

namespace {

// Kinds in row order, with their items' heart prices from 001 on; the
// decoration sets also carry the room's scroll position per item.
struct Kind {
    char letter;
    int decorKind;
    const char* iconFolder;
    // Must not exceed 11, the size of both arrays. Raising it without adding a price makes the new
    // item free, since unlisted elements are 0.
    int itemCount;
    std::array<int, 11> prices;
    // An empty list fills the array with zeros, so kinds without positions give 0 for each item.
    std::array<int, 11> scrollPositions;
};

constexpr Kind kKinds[] = {
    {'T', 1, "game/04_UI/decoration/icon/tablecloth/", 8, {0, 2, 2, 3, 3, 5, 5, 7}, {}},
    {'C', 2, "game/04_UI/decoration/icon/chair/", 8, {0, 2, 3, 3, 5, 5, 8, 10}, {}},
    {'M', 3, "game/04_UI/decoration/icon/cupmat/", 8, {0, 2, 2, 3, 3, 5, 5, 8}, {}},
    {'J', 4, "game/04_UI/decoration/icon/juicejug/", 8, {0, 2, 3, 3, 3, 5, 5, 7}, {}},
    {'P', 5, "game/04_UI/decoration/icon/teapot/", 8, {0, 2, 3, 3, 5, 6, 7, 8}, {}},
    {'F', 6, "game/04_UI/decoration/icon/coffeepot/", 8, {0, 3, 3, 5, 5, 7, 7, 7}, {}},
    {'S', 7, "game/04_UI/decoration/icon/saucer/", 8, {0, 2, 3, 3, 4, 5, 7, 7}, {}},
    {'D', 8, "game/04_UI/decoration/icon/decorate/", 11, {0, 3, 3, 3, 5, 5, 5, 7, 9, 11, 15},
     {498, 3358, 2388, 1388, 888, 1888, 1088, 1588, 2188, 788, 3400}},
};

std::vector<DecorationIconTemplate> decorationIconRows() {
    std::vector<DecorationIconTemplate> rows;
    for (const Kind& kind : kKinds) {
        for (int i = 0; i < kind.itemCount; ++i) {
            // Indexes start at 0 but item numbers at 1: for 'T', i = 7 gives "008", so the row is
            // "T008" with price 7.
            const std::string digits = config::threeDigits(i + 1);
            const auto item = static_cast<size_t>(i);
            rows.push_back({kind.letter + digits, kind.decorKind, kind.scrollPositions[item], kind.prices[item],
                            kind.iconFolder, digits});
        }
    }
    return rows;
}

}  // namespace

void DecorationIconTemplate::InitData() {
    ConfigDataTemplate<DecorationIconTemplate>::ensureBuilt(decorationIconRows);
}
