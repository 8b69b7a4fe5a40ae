/*
 * Checks the clothes table by reducing a row to the layers it fills and comparing that with an
 * expected map from slot to image path. One test does this for sample pieces of each kind, and the
 * other looks at the table as a whole: who uses slot 8, which keys must be missing and how many
 * rows there are. Both rely on the slot order of layerImages, which kLayerNames names in parallel.
 */
#include "config/ClothTemplate.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/config/ConfigFixture.h"

namespace {

using Clothes = ConfigDataTemplate<ClothTemplate>;

class ClothTemplateTest : public ConfigFixture {};

// The layers a piece dresses, slot by image.
std::map<size_t, std::string> setLayers(const ClothTemplate& cloth) {
    // Empty slots are left out, so comparing whole maps catches an extra image as well as a
    // missing or wrong one. D003 gives only slots 7 and 9, and an image in slot 8 would make it
    // fail.
    std::map<size_t, std::string> set;
    for (size_t slot = 0; slot < cloth.layerImages.size(); ++slot) {
        if (!cloth.layerImages[slot].empty()) set[slot] = cloth.layerImages[slot];
    }
    return set;
}

TEST_F(ClothTemplateTest, SpotRows) {
    using Layers = std::map<size_t, std::string>;
    const struct {
        const char* key;
        Layers layers;
    } rows[] = {
        {"A005", {{0, "game/02_main/makeup/clothes/acc/005.png"}}},
        {"A011", {{0, "game/02_main/makeup/clothes/acc/011.png"}}},
        {"C010", {{1, "game/02_main/makeup/clothes/crown/010.png"}}},
        {"D003",
         {{7, "game/02_main/makeup/clothes/dress06/003.png"}, {9, "game/02_main/makeup/clothes/dress08/003.png"}}},
        {"D009",
         {{5, "game/02_main/makeup/clothes/dress04/009.png"},
          {6, "game/02_main/makeup/clothes/dress05/009.png"},
          {7, "game/02_main/makeup/clothes/dress06/009.png"},
          {8, "game/02_main/makeup/clothes/dress07/009.png"},
          {9, "game/02_main/makeup/clothes/dress08/009.png"}}},
        {"D010",
         {{2, "game/02_main/makeup/clothes/dress01/010.png"},
          {3, "game/02_main/makeup/clothes/dress02/010.png"},
          {4, "game/02_main/makeup/clothes/dress03/010.png"},
          {5, "game/02_main/makeup/clothes/dress04/010.png"},
          {6, "game/02_main/makeup/clothes/dress05/010.png"},
          {7, "game/02_main/makeup/clothes/dress06/010.png"},
          {9, "game/02_main/makeup/clothes/dress08/010.png"}}},
        {"G005",
         {{10, "game/02_main/makeup/clothes/glove01/005.png"},
          {11, "game/02_main/makeup/clothes/glove02/005.png"},
          {12, "game/02_main/makeup/clothes/glove03/005.png"},
          {13, "game/02_main/makeup/clothes/glove04/005.png"}}},
        {"G006",
         {{14, "game/02_main/makeup/clothes/glove05/006.png"}, {15, "game/02_main/makeup/clothes/glove06/006.png"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const ClothTemplate* cloth = Clothes::find(row.key);
        ASSERT_NE(cloth, nullptr);
        EXPECT_EQ(setLayers(*cloth), row.layers);
    }
    // Slots 0 and 1 hold acc and crown, so a dress layer's number is its slot minus 1 (8 gives
    // dress07) and a glove layer's is its slot minus 9 (15 gives glove06). Inserting a layer
    // shifts these and the slot numbers in the rows above.
    EXPECT_STREQ(ClothTemplate::kLayerNames[8], "dress07");
    EXPECT_STREQ(ClothTemplate::kLayerNames[15], "glove06");
}

TEST_F(ClothTemplateTest, OnlyD009WearsDress07AndAbsentPiecesStayAbsent) {
    EXPECT_EQ(keysWhere<ClothTemplate>([](const ClothTemplate& c) { return !c.layerImages[8].empty(); }),
              std::vector<std::string>{"D009"});
    // These keys lie just outside the number ranges, such as A000 and A012 around the A pieces, or
    // use the letter H.
    for (const char* absent : {"A000", "C000", "D000", "G000", "H001", "H010", "C011", "D011", "G011", "A012"}) {
        EXPECT_EQ(Clothes::find(absent), nullptr) << absent;
    }
    // The total fits 11 A pieces and 10 each for C, D and G: 11 + 30 = 41. Adding a piece means
    // raising it.
    EXPECT_EQ(Clothes::mapdata.size(), 41u);
}

}  // namespace
