/*
 * Checks the model, idle and guest tables through the lookups that ConfigDataTemplate offers for
 * each row type. The tests compare chosen rows field by field, then test properties of a whole
 * table, such as which models are animals or how many idle orders exist. Keys just outside the
 * expected ones must give a null pointer. The tests only read the tables, so they don't depend on
 * each other's order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "config/GuestTemplate.h"
#include "config/ModelTemplate.h"
#include "config/PlayIdleTemplate.h"
#include "tests/config/ConfigFixture.h"

namespace {

using Models = ConfigDataTemplate<ModelTemplate>;
using Idles = ConfigDataTemplate<PlayIdleTemplate>;

class CharacterTablesTest : public ConfigFixture {};

TEST_F(CharacterTablesTest, ModelRows) {
    // The values follow the field order of ModelTemplate, so reordering its members means
    // reordering every row here. Model 2 is left out because it is compared with model 3 below.
    // Type doesn't follow the number: model7 has type 5 and model8 type 4.
    const ModelTemplate rows[] = {
        {"model1", 1, 1, false, "game/skeleton/princess/princess.json", "game/skeleton/princess/princess.atlas",
         "hair10", "game/skeleton/mguest_walk/mguest_walk.json", "game/skeleton/mguest_walk/mguest_walk.atlas"},
        {"model3", 3, 2, false, "game/skeleton/mguest/mguest.json", "game/skeleton/mguest/mguest.atlas", "b",
         "game/skeleton/mguest_walk/mguest_walk.json", "game/skeleton/mguest_walk/mguest_walk.atlas"},
        {"model6", 6, 3, false, "game/skeleton/fguest/fguest4.json", "game/skeleton/fguest/fguest4.atlas", "c",
         "game/skeleton/fguest_walk/fguest.json", "game/skeleton/fguest_walk/fguest.atlas"},
        {"model7", 7, 5, true, "game/skeleton/dog/dog.json", "game/skeleton/dog/dog.atlas", "a",
         "game/skeleton/dog/cemian.json", "game/skeleton/dog/cemian.atlas"},
        {"model8", 8, 4, true, "game/skeleton/cat/cat.json", "game/skeleton/cat/cat.atlas", "a",
         "game/skeleton/cat/catwalk.json", "game/skeleton/cat/catwalk.atlas"},
    };
    for (const ModelTemplate& row : rows) {
        SCOPED_TRACE(row.key);
        const ModelTemplate* model = Models::find(row.key);
        // A missing row ends the whole test here, before the null pointer is read; the EXPECT
        // checks below let the remaining fields and rows go on.
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->modelNo, row.modelNo);
        EXPECT_EQ(model->modelType, row.modelType);
        EXPECT_EQ(model->isAnimal, row.isAnimal);
        EXPECT_EQ(model->skeletonJson, row.skeletonJson);
        EXPECT_EQ(model->skeletonAtlas, row.skeletonAtlas);
        EXPECT_EQ(model->skin, row.skin);
        EXPECT_EQ(model->walkJson, row.walkJson);
        EXPECT_EQ(model->walkAtlas, row.walkAtlas);
    }

    // Models 2 and 3 differ only in the skin.
    ModelTemplate two = *Models::find("model2");
    EXPECT_EQ(two.skin, "a");
    // two is a copy, so these changes don't touch the table. Once key, number and skin are set to
    // model 3's values, the other six fields must already agree.
    two.key = "model3";
    two.modelNo = 3;
    two.skin = "b";
    const ModelTemplate& three = *Models::find("model3");
    // Both ties must list the same fields in the same order. A field added to ModelTemplate goes
    // unchecked until it is added to both.
    EXPECT_EQ(std::tie(two.key, two.modelNo, two.modelType, two.isAnimal, two.skeletonJson, two.skeletonAtlas,
                       two.skin, two.walkJson, two.walkAtlas),
              std::tie(three.key, three.modelNo, three.modelType, three.isAnimal, three.skeletonJson,
                       three.skeletonAtlas, three.skin, three.walkJson, three.walkAtlas));

    EXPECT_EQ(keysWhere<ModelTemplate>([](const ModelTemplate& m) { return m.isAnimal; }),
              (std::vector<std::string>{"model7", "model8"}));
    EXPECT_EQ(Models::find("model0"), nullptr);
    EXPECT_EQ(Models::find("model9"), nullptr);
}

TEST_F(CharacterTablesTest, IdleChains) {
    const PlayIdleTemplate* chain = Idles::find("002");
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->idleAnim1, "aniIdle01");
    EXPECT_FLOAT_EQ(chain->idleTime1, 3.2f);
    EXPECT_EQ(chain->idleAnim2, "aniIdle03");
    EXPECT_FLOAT_EQ(chain->idleTime2, 3.5f);
    EXPECT_EQ(chain->idleAnim3, "aniIdle02");
    EXPECT_FLOAT_EQ(chain->idleTime3, 5.1f);
    // The chain lasts 3.2 + 3.5 + 5.1 = 11.8 seconds; the tolerance allows for rounding in the
    // float sums.
    EXPECT_NEAR(chain->idleTime1 + chain->idleTime2 + chain->idleTime3, 11.8f, 1e-5f);

    const PlayIdleTemplate* last = Idles::find("006");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(std::tie(last->idleAnim1, last->idleAnim2, last->idleAnim3),
              std::make_tuple("aniIdle03", "aniIdle02", "aniIdle01"));
    EXPECT_FLOAT_EQ(last->idleTime1, 2.8f);
    EXPECT_FLOAT_EQ(last->idleTime3, 3.4f);

    // Six chains, each a different order of the three animations.
    std::set<std::vector<std::string>> orders;
    for (const auto& [key, idle] : Idles::mapdata) {
        orders.insert({idle.idleAnim1, idle.idleAnim2, idle.idleAnim3});
        EXPECT_EQ(idle.refreshSeconds, 25) << key;
    }
    // The set drops repeated orders, and three animations can be ordered in 3 x 2 x 1 = 6 ways.
    // With the permutation check below, six entries mean that every possible order occurs.
    EXPECT_EQ(orders.size(), 6u);
    for (const auto& order : orders) {
        // This form of is_permutation takes its length from the first range, so the second must
        // hold at least three strings. The temporary vector lives until the call has finished.
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(),
                                        std::vector<std::string>{"aniIdle01", "aniIdle02", "aniIdle03"}.begin()));
    }
    EXPECT_EQ(Idles::find("007"), nullptr);
    // Keys are matched as text, not as numbers, so one without the leading zeros finds nothing.
    EXPECT_EQ(Idles::find("1"), nullptr);
}

TEST_F(CharacterTablesTest, GuestTiming) {
    const GuestTemplate* guest = ConfigDataTemplate<GuestTemplate>::find("guest");
    ASSERT_NE(guest, nullptr);
    EXPECT_FLOAT_EQ(guest->delay, 3.0f);
    EXPECT_FLOAT_EQ(guest->interval, 12.0f);
    // The lookup is case-sensitive.
    EXPECT_EQ(ConfigDataTemplate<GuestTemplate>::find("Guest"), nullptr);
}

}  // namespace
