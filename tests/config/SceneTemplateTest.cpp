/*
 * Checks the scene table and the two finders built on it, one from name to id and one from id to
 * type. Sample rows are compared field by field, then the key order and the guest wishes over the
 * whole table. The finders answer -1 for an unknown scene and must leave the table as it was.
 */
#include "config/SceneTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/config/ConfigFixture.h"

namespace {

using Scenes = ConfigDataTemplate<SceneTemplate>;

class SceneTemplateTest : public ConfigFixture {};

TEST_F(SceneTemplateTest, SpotRows) {
    // Dessert images are not uniform: "P006" names a complete PNG file, while "P007" and "P011"
    // stop before any extension. A caller cannot treat them all as ready file paths.
    const SceneTemplate rows[] = {
        {"P001", 4, true, 1, "", "game/04_UI/tip/tip_001.png"},
        {"P003", 4, false, 3, "", "game/04_UI/tip/tip_003.png"},
        {"P006", 4, true, 6, "game/02_main/dessert/sandwich.png", "game/04_UI/tip/tip_006.png"},
        {"P007", 4, true, 7, "game/02_main/dessert/macaron", "game/04_UI/tip/tip_007.png"},
        {"P011", 4, true, 11, "game/02_main/dessert/pudding", "game/04_UI/tip/tip_011.png"},
        {"P014", 4, true, 14, "", "game/04_UI/tip/tip_014.png"},
        {"P015", 4, false, 15, "", "game/04_UI/tip/tip_cloth.png"},
        {"welcome", 1, false, 16, "", ""},
        {"middle", 2, false, 17, "", ""},
        {"completed", 3, false, 18, "", ""},
    };
    for (const SceneTemplate& row : rows) {
        SCOPED_TRACE(row.key);
        const SceneTemplate* scene = Scenes::find(row.key);
        // The field checks need a record, so a missing scene ends the test here.
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->sceneType, row.sceneType);
        EXPECT_EQ(scene->guestWish, row.guestWish);
        EXPECT_EQ(scene->sceneId, row.sceneId);
        EXPECT_EQ(scene->dessertImage, row.dessertImage);
        EXPECT_EQ(scene->tipImage, row.tipImage);
    }
}

TEST_F(SceneTemplateTest, KeyOrderAndGuestWishes) {
    const std::vector<std::string> all = keysWhere<SceneTemplate>([](const SceneTemplate&) { return true; });
    // Keys sort by byte value, so the capital P comes before the lowercase names. Those three
    // follow the alphabet and not their ids, which run 18, 17, 16 here.
    EXPECT_EQ(all, (std::vector<std::string>{"P001", "P002", "P003", "P004", "P005", "P006", "P007", "P008", "P009",
                                             "P010", "P011", "P012", "P013", "P014", "P015", "completed", "middle",
                                             "welcome"}));
    // "P003", "P004", "P005" and "P015" are the numbered scenes without a guest wish.
    EXPECT_EQ(keysWhere<SceneTemplate>([](const SceneTemplate& s) { return s.guestWish; }),
              (std::vector<std::string>{"P001", "P002", "P006", "P007", "P008", "P009", "P010", "P011", "P012",
                                        "P013", "P014"}));
}

TEST_F(SceneTemplateTest, FindersAnswerMinusOneAndAddNothingForUnknownScenes) {
    // Names are matched with case, so "Welcome" and "p001" are as unknown as "P016" or an empty
    // name.
    const struct {
        const char* name;
        int id;
    } names[] = {{"P001", 1}, {"P012", 12}, {"P015", 15}, {"welcome", 16}, {"middle", 17}, {"completed", 18},
                 {"Welcome", -1}, {"p001", -1}, {"P016", -1}, {"", -1}};
    for (const auto& c : names) EXPECT_EQ(SceneTemplate::getSceneIdFromName(c.name), c.id) << c.name;

    // Valid ids run from 1 to 18; 0 and 19 test both edges. An id of -1, which the name finder
    // returns for an unknown name, gives -1 again and so can be passed on.
    const struct {
        int id;
        int type;
    } ids[] = {{1, 4}, {5, 4}, {15, 4}, {16, 1}, {17, 2}, {18, 3}, {0, -1}, {-1, -1}, {19, -1}};
    for (const auto& c : ids) EXPECT_EQ(SceneTemplate::getSceneTypeFromId(c.id), c.type) << c.id;

    // Read after the failed searches, so a finder that inserted a record for an unknown scene
    // would raise the count above 18.
    EXPECT_EQ(Scenes::mapdata.size(), 18u);
}

}  // namespace
