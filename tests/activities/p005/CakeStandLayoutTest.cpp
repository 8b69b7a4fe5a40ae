// The cake-stand scene's check of its layout when it loads: a node the
// phases look up that is missing, or a stand with more or fewer slots than
// it takes desserts, is reported and the scene is not built, so the player
// goes back to the room, the rack as it was, instead of a stand that never
// completes or stays partly empty.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/activities/p005/CakeStandPlay.h"
#include "tests/support/LayoutJson.h"

namespace activitytest {
namespace {

using Edit = std::function<void(cJSON* node, cJSON* parent)>;

class CakeStandLayoutTest : public CakeStandPlay {
protected:
    // The stand-in layout with the node `name` changed by `edit` (given the
    // node and its parent), written where the scene finds it first.
    void writeLayout(const std::string& name, const Edit& edit) {
        layoutjson::writeEditedLayout(std::string(GAME_ASSET_DIR) + "/" + P005::kLayout, dir.file(P005::kLayout), [&](cJSON* tree) {
            cJSON* parent = nullptr;
            cJSON* node = layoutjson::findNode(tree, name, &parent);
            ASSERT_TRUE(node) << name;
            edit(node, parent);
        });
    }
    static void remove(cJSON* node, cJSON* parent) {
        cJSON_Delete(cJSON_DetachItemViaPointer(cJSON_GetObjectItem(parent, "children"), node));
    }
    static void twice(cJSON* node, cJSON* parent) {
        cJSON_AddItemToArray(cJSON_GetObjectItem(parent, "children"), cJSON_Duplicate(node, true));
    }
};

TEST_F(CakeStandLayoutTest, ALayoutThePhasesCannotBePlayedOnIsReportedAndTheSceneIsNotBuilt) {
    struct Case {
        const char* node;
        Edit edit;
        const char* reported;
    };
    const Case cases[] = {
        {"placemat_ex", remove, "no node named \"placemat_ex\""},
        {"anrrow0", remove, "no node named \"anrrow0\""},
        {"cakeRack006", remove, "no node named \"cakeRack006\""},
        {"rack3slot5", remove, "the stand cakeRack003 has 4 slots, not 5"},
        {"rack1slot7", twice, "the stand cakeRack001 has 8 slots, not 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        writeLayout(c.node, c.edit);
        expectErrorLine(c.reported);
        EXPECT_EQ(P005::scene(), nullptr);
        bool reported = false;
        for (const auto& line : logLines().lines())
            reported = reported || line.text.find(c.reported) != std::string::npos;
        EXPECT_TRUE(reported) << c.reported;
    }
}

TEST_F(CakeStandLayoutTest, ARackWhoseSceneCannotBeBuiltLeadsBackToTheRoomAndStaysAsItWas) {
    writeLayout("rack2slot1", remove);
    expectErrorLine("the stand cakeRack002 has 6 slots, not 7");
    expectErrorLine("scene failed for id 5");
    expectErrorLine("back to the room from id");
    SceneManager::registerScene(SceneId::kCakeStand, P005::scene);
    leaveRoomFor(SceneId::kCakeStand);
    EXPECT_EQ(runningSceneTag(), kRoomId);
    EXPECT_EQ(GameManager::sharedGameManager()->getCakeRack(kRack), "R001");
    EXPECT_EQ(GameManager::sharedGameManager()->m_shelfCake2.get(), nullptr);
}

}  // namespace
}  // namespace activitytest
