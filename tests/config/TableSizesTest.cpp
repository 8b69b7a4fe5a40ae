/*
 * Builds each of the ten config tables and checks its number of records, that no key is empty, and
 * that each record carries the key it is stored under. Adding or removing a row in a table means
 * changing its count here.
 */
#include <gtest/gtest.h>

#include <functional>

#include "config/ClothTemplate.h"
#include "config/DecorationIconTemplate.h"
#include "config/DecorationTemplate.h"
#include "config/GoodsTemplate.h"
#include "config/GuestTemplate.h"
#include "config/MakeupIconTemplate.h"
#include "config/ModelTemplate.h"
#include "config/PlayIdleTemplate.h"
#include "config/SceneTemplate.h"
#include "config/SoundTemplate.h"
#include "tests/config/ConfigFixture.h"

namespace {

class TableSizesTest : public ConfigFixture {};

// The defaults suit a running check: one bad record flips a flag for good. An empty table leaves
// both flags as they should be, so only the count reveals it.
struct Shape {
    size_t records = 0;
    bool emptyKey = false;
    bool keyFieldsMatch = true;
};

template <class T>
Shape shapeOf() {
    // Needed first, because walking mapdata does not build or refresh the table.
    T::InitData();
    Shape shape;
    for (const auto& [key, record] : ConfigDataTemplate<T>::mapdata) {
        ++shape.records;
        shape.emptyKey |= key.empty();
        shape.keyFieldsMatch &= record.key == key;
    }
    return shape;
}

// Each table holds exactly its rows, every record under its own key.
TEST_F(TableSizesTest, EveryTableHoldsItsRows) {
    // Holds functions, not results, so each table is built inside the loop, under its own trace.
    const struct {
        const char* table;
        std::function<Shape()> shape;
        size_t records;
    } tables[] = {
        {"sound", shapeOf<SoundTemplate>, 287},
        {"scene", shapeOf<SceneTemplate>, 18},
        {"model", shapeOf<ModelTemplate>, 8},
        {"idle", shapeOf<PlayIdleTemplate>, 6},
        {"guest", shapeOf<GuestTemplate>, 1},
        {"makeup icon", shapeOf<MakeupIconTemplate>, 50},
        {"goods", shapeOf<GoodsTemplate>, 12},
        {"cloth", shapeOf<ClothTemplate>, 41},
        {"decoration icon", shapeOf<DecorationIconTemplate>, 67},
        {"decoration", shapeOf<DecorationTemplate>, 134},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        const Shape shape = t.shape();
        EXPECT_EQ(shape.records, t.records);
        EXPECT_FALSE(shape.emptyKey);
        EXPECT_TRUE(shape.keyFieldsMatch);
    }
}

}  // namespace
