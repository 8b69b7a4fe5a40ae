/*
 * Expands one price string per category into menu rows. config::words splits the string and the
 * position of each word becomes the item number, so the price text alone decides how many items a
 * category has.
 */
#include "config/MakeupIconTemplate.h"

#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/RowText.h"

namespace {

// Categories in row order, each with its items' prices for 001 to 010 ("-": free).
struct Category {
    char letter;
    int category;
    const char* iconFolder;
    const char* prices;
};

constexpr Category kCategories[] = {
    {'A', 1, "game/04_UI/makeUp/icon/acc/", "2 3 5 8 8 10 10 12 15 -"},
    {'C', 2, "game/04_UI/makeUp/icon/crown/", "3 3 5 5 7 7 12 12 - 15"},
    {'D', 3, "game/04_UI/makeUp/icon/dress/", "10 - 10 12 12 15 15 17 17 20"},
    {'G', 4, "game/04_UI/makeUp/icon/glove/", "5 5 7 7 9 9 12 12 15 15"},
    {'H', 5, "game/04_UI/makeUp/icon/hair/", "10 10 12 12 15 15 17 17 25 -"},
};

std::vector<MakeupIconTemplate> makeupIconRows() {
    std::vector<MakeupIconTemplate> rows;
    for (const Category& category : kCategories) {
        int number = 1;
        // The words are views into the literals of kCategories, which live as long as the program,
        // so nothing here can dangle.
        for (std::string_view price : config::words(category.prices)) {
            const std::string digits = config::threeDigits(number++);
            // A "-" becomes empty text rather than "0": in 'D' the first word gives D001 the price
            // "10" and the second leaves D002 without one.
            rows.push_back({category.letter + digits, category.category,
                            price == "-" ? std::string() : std::string(price), category.iconFolder, digits});
        }
    }
    return rows;
}

}  // namespace

void MakeupIconTemplate::InitData() { ConfigDataTemplate<MakeupIconTemplate>::ensureBuilt(makeupIconRows); }
