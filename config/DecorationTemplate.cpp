#include "config/DecorationTemplate.h"

#include <array>
#include <string_view>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/RowText.h"

namespace {

// A part's file name pattern: "NNN" stands for the item's own three digits,
// "SSS" for those of the item whose picture it shares.
struct Part {
    const char* name;
    const char* file;
};

// Kinds in row order; the parts of one item are created one after the other.
struct Kind {
    char letter;
    int decorKind;
    const char* folder;
    std::array<Part, 4> parts;  // up to four; a null name ends the list
    std::array<int, 8> sharedWith;  // per item, the number that "SSS" stands for
    int itemCount;
};

constexpr Kind kKinds[] = {
    {'T', 1, "game/02_main/decoration/tablecloth/", {{{"first", "NNN.png"}, {"second", "NNN_p.png"}}}, {}, 8},
    {'C', 2, "game/02_main/decoration/chair/", {{{"first", "NNN.png"}}}, {}, 8},
    {'M', 3, "game/02_main/decoration/cupmat/", {{{"first", "NNN.png"}}}, {}, 8},
    {'J', 4, "game/02_main/decoration/juicejug/",
     {{{"first", "NNN.png"}, {"firstwater", "SSS_q.png"}, {"second", "SSS_juiceglass.png"},
       {"secondwater", "SSS_juiceglass01.png"}}},
     {1, 1, 3, 3, 3, 6, 6, 8}, 8},
    // Teapots have no filled form of their own, only of their cup.
    {'P', 5, "game/02_main/decoration/teapot/",
     {{{"first", "NNN.png"}, {"second", "NNN_cup.png"}, {"secondwater", "SSS_cup01.png"}}},
     {1, 1, 3, 3, 5, 6, 7, 7}, 8},
    {'F', 6, "game/02_main/decoration/coffeepot/",
     {{{"first", "NNN.png"}, {"firstwater", "SSS_q.png"}, {"second", "NNN_coffeecup.png"},
       {"secondwater", "SSS_coffeecup01.png"}}},
     {1, 1, 1, 4, 4, 6, 6, 6}, 8},
    {'S', 7, "game/02_main/decoration/saucer/", {{{"first", "NNN.png"}}}, {}, 8},
    {'R', 9, "game/03_minigame/P005/", {{{"first", "cakeRackNNN.png"}}}, {}, 6},
};

std::string fileName(std::string_view pattern, const std::string& own, const std::string& shared) {
    std::string name(pattern);
    for (const auto& [placeholder, digits] : {std::pair{"NNN", &own}, std::pair{"SSS", &shared}}) {
        const size_t at = name.find(placeholder);
        if (at != std::string::npos) name.replace(at, 3, *digits);
    }
    return name;
}

std::vector<DecorationTemplate> decorationRows() {
    std::vector<DecorationTemplate> rows;
    for (const Kind& kind : kKinds) {
        for (int number = 1; number <= kind.itemCount; ++number) {
            const std::string own = config::threeDigits(number);
            const std::string shared = config::threeDigits(kind.sharedWith[static_cast<size_t>(number - 1)]);
            for (const Part& part : kind.parts) {
                if (!part.name) break;
                rows.push_back({kind.letter + own + ":" + part.name, kind.decorKind, kind.folder,
                                fileName(part.file, own, shared)});
            }
        }
    }
    return rows;
}

}  // namespace

void DecorationTemplate::InitData() { ConfigDataTemplate<DecorationTemplate>::ensureBuilt(decorationRows); }
