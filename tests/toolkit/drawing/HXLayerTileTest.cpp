/*
 * Checks how HXLayerTile lays out a grid of one picture and what sizes it reports. The fixture
 * writes a 64 x 32 picture, and a helper reads the tiles' boxes back through the layer's first
 * child, a sprite batch, so the tests compare geometry and not pixels. One test walks a table of
 * scales and counts; the other covers layers that have no tile to measure.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "tests/toolkit/support/HXImageTest.h"
#include "toolkit/drawing/HXLayerTile.h"

namespace {

using eng::Rect;
using hxtest::HXImageTest;

class HXLayerTileTest : public HXImageTest {
protected:
    void SetUp() override {
        HXImageTest::SetUp();
        image("tile.png", 64, 32);
    }
    // The bounding boxes of the tiles, in the layer's space, in order.
    static std::vector<Rect> tiles(const HXLayerTile* layer) {
        std::vector<Rect> boxes;
        // A layer without children gives an empty list, which keeps front() off an empty
        // container.
        if (layer->getChildrenCount() == 0) return boxes;
        const auto* batch = dynamic_cast<const eng::SpriteBatchNode*>(layer->getChildren().front());
        for (const eng::Node* tile : batch->getChildren()) boxes.push_back(tile->getBoundingBox());
        return boxes;
    }
};

TEST_F(HXLayerTileTest, TheGridHangsDownFromTheOrigin) {
    struct Case {
        const char* what;
        float scale;
        int columns, rows;
        std::vector<Rect> tiles;
        float width, height;
    };
    // At scale 2 a tile is 128 x 64, so the first row has its bottom at -64 and the second at
    // -128. Tiles are expected row by row, left to right.
    const Case cases[] = {
        {"3 x 2 at scale 2", 2, 3, 2,
         {{0, -64, 128, 64}, {128, -64, 128, 64}, {256, -64, 128, 64}, {0, -128, 128, 64}, {128, -128, 128, 64},
          {256, -128, 128, 64}},
         384, 128},
        {"no columns: the first tile only", 1, 0, 3, {{0, -32, 64, 32}}, 0, 96},
        {"no rows: the first tile only", 1, 2, 0, {{0, -32, 64, 32}}, 128, 0},
        {"a negative count counts as 0", 1, -2, 1, {{0, -32, 64, 32}}, 0, 32},
    };
    for (const Case& c : cases) {
        HXLayerTile* layer = HXLayerTile::create("tile.png", c.scale, c.columns, c.rows);
        ASSERT_NE(layer, nullptr) << c.what;
        EXPECT_EQ(tiles(layer), c.tiles) << c.what;
        EXPECT_EQ(layer->getOneTileWidth(), 64 * c.scale) << c.what;
        EXPECT_EQ(layer->getOneTileHeight(), 32 * c.scale) << c.what;
        // The total size follows the counts, not the tiles laid: 0 columns and 3 rows leave one
        // tile, yet the width is 0 and the height 3 * 32 = 96.
        EXPECT_EQ(layer->getTileWidth(), c.width) << c.what;
        EXPECT_EQ(layer->getTileHeight(), c.height) << c.what;
    }
}

TEST_F(HXLayerTileTest, SizesAreZeroUntilThereIsATile) {
    // Made by the constructor alone, without create(), so there is no tile to take a size from.
    HXLayerTile unmade("tile.png", 1, 2, 2);
    EXPECT_EQ(unmade.getOneTileWidth(), 0);
    EXPECT_EQ(unmade.getTileHeight(), 0);

    HXLayerTile* missing = HXLayerTile::create("missing.png", 1, 2, 2);
    ASSERT_NE(missing, nullptr) << "a layer without tiles";
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    EXPECT_EQ(missing->getTileWidth(), 0);
}

}  // namespace
