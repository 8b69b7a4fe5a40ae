/*
 * Compares sample goods rows by key, type and id, and checks that lookups need the exact spelling
 * of the table.
 */
#include "config/GoodsTemplate.h"

#include <gtest/gtest.h>

#include "tests/config/ConfigFixture.h"

namespace {

using Goods = ConfigDataTemplate<GoodsTemplate>;

class GoodsTemplateTest : public ConfigFixture {};

TEST_F(GoodsTemplateTest, RowsKeepTheirSpelling) {
    const GoodsTemplate rows[] = {
        {"cakeRack01", 1, 1}, {"cakeRack03", 1, 3}, {"plate01", 2, 4},  {"plate06", 2, 9},
        {"cofeepot", 3, 10},  {"teapot", 4, 11},    {"juicejug", 5, 12},
    };
    for (const GoodsTemplate& row : rows) {
        SCOPED_TRACE(row.key);
        const GoodsTemplate* good = Goods::find(row.key);
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->goodsType, row.goodsType);
        EXPECT_EQ(good->goodsId, row.goodsId);
    }
    // The table spells this key "cofeepot" with one f, so correcting the key in the table alone
    // would break lookups that use it.
    EXPECT_EQ(Goods::find("coffeepot"), nullptr);
    EXPECT_EQ(Goods::find("plate07"), nullptr);
    EXPECT_EQ(Goods::mapdata.size(), 12u);
}

}  // namespace
