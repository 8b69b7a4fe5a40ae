/*
 * Expands a compact table of numbered ranges into one record per piece, with an image path for
 * each layer it dresses. InitData hands clothRows to ensureBuilt, which runs it only when the
 * table is unbuilt or the language name has changed. The paths do not depend on the language.
 */
#include "config/ClothTemplate.h"

#include <string_view>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/RowText.h"

namespace {

// Items first .. last of one kind and the layers each of them dresses.
struct Pieces {
    char letter;
    int first;
    int last;
    const char* layers;
};

// Ranges of one letter must not overlap: the first row of a key stands.
constexpr Pieces kPieces[] = {
    {'A', 1, 11, "acc"},
    {'C', 1, 10, "crown"},
    {'D', 1, 1, "dress04 dress05 dress06 dress08"},
    {'D', 2, 2, "dress01 dress02 dress03 dress06 dress08"},
    {'D', 3, 4, "dress06 dress08"},
    {'D', 5, 5, "dress04 dress05 dress06 dress08"},
    {'D', 6, 6, "dress01 dress02 dress03 dress06 dress08"},
    {'D', 7, 7, "dress04 dress05 dress06 dress08"},
    {'D', 8, 8, "dress06 dress08"},
    {'D', 9, 9, "dress04 dress05 dress06 dress07 dress08"},
    {'D', 10, 10, "dress01 dress02 dress03 dress04 dress05 dress06 dress08"},
    {'G', 1, 5, "glove01 glove02 glove03 glove04"},
    {'G', 6, 10, "glove05 glove06"},
};

// An unknown layer gives 16, the array's size, so the caller's at() throws.
size_t slotOf(std::string_view layer) {
    size_t slot = 0;
    while (slot < ClothTemplate::kLayerNames.size() && layer != ClothTemplate::kLayerNames[slot]) ++slot;
    return slot;
}

std::vector<ClothTemplate> clothRows() {
    std::vector<ClothTemplate> rows;
    for (const Pieces& pieces : kPieces) {
        for (int number = pieces.first; number <= pieces.last; ++number) {
            const std::string digits = config::threeDigits(number);
            ClothTemplate row;
            // D and 2 give "D002", whose dress01 image goes in slot 2.
            row.key = pieces.letter + digits;
            for (std::string_view layer : config::words(pieces.layers)) {
                row.layerImages.at(slotOf(layer)) =
                    "game/02_main/makeup/clothes/" + std::string(layer) + "/" + digits + ".png";
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace

void ClothTemplate::InitData() { ConfigDataTemplate<ClothTemplate>::ensureBuilt(clothRows); }
