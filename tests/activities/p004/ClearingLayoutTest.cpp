// The clearing scene's check of its layout when it loads: a node the steps
// will look up that is missing or of another kind, or a tableware set whose
// rack cannot take its items, is reported and the scene is not built, so
// the player goes back to the room instead of meeting a step that cannot
// be finished.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/activities/p004/ClearingPlay.h"
#include "tests/support/LayoutJson.h"

namespace activitytest {
namespace {

class ClearingLayoutTest : public ClearingPlay {
protected:
    // The stand-in layout with the node `name` changed by `edit` (given the
    // node and its parent), written where the scene finds it first.
    void writeLayout(const std::string& name, const std::function<void(cJSON* node, cJSON* parent)>& edit) {
        layoutjson::writeEditedLayout(std::string(GAME_ASSET_DIR) + "/" + P004::kLayout, dir.file(P004::kLayout), [&](cJSON* tree) {
            cJSON* parent = nullptr;
            cJSON* node = layoutjson::findNode(tree, name, &parent);
            ASSERT_TRUE(node) << name;
            edit(node, parent);
        });
    }
};

TEST_F(ClearingLayoutTest, ALayoutTheStepsCannotBePlayedOnIsReportedAndTheSceneIsNotBuilt) {
    const auto remove = [](cJSON* node, cJSON* parent) {
        cJSON_Delete(cJSON_DetachItemViaPointer(cJSON_GetObjectItem(parent, "children"), node));
    };
    const auto retag = [](int tag) {
        return [tag](cJSON* node, cJSON*) {
            cJSON_ReplaceItemInObject(cJSON_GetObjectItem(node, "options"), "tag", cJSON_CreateNumber(tag));
        };
    };
    const auto reclass = [](cJSON* node, cJSON*) {
        cJSON_ReplaceItemInObject(node, "classname", cJSON_CreateString("Panel"));
    };
    struct Case {
        const char* node;
        std::function<void(cJSON*, cJSON*)> edit;
        const char* reported;
    };
    const Case cases[] = {
        {"dustbin", remove, "no sprite named \"dustbin\""},
        // Nested in the plate, and looked up only in step 101.
        {"bounder_pos2", remove, "no node named \"bounder_pos2\""},
        {"rag", reclass, "no sprite named \"rag\""},
        // A set drawn on a third of the entries only.
        {"plate_tableware2", remove, "no sprite named \"plate_tableware2\""},
        {"set1_bowl", retag(109), "plate_tableware1 has 1 slot(s) of tag 108 without an item in tableware1"},
        {"rack0_glass", remove, "tableware0 has 1 item(s) of tag 105 without a slot in plate_tableware0"},
    };
    for (const Case& c : cases) {
        writeLayout(c.node, c.edit);
        expectErrorLine(c.reported);
        EXPECT_EQ(P004::scene(), nullptr) << c.node;
        bool reported = false;
        for (const auto& line : logLines().lines())
            reported = reported || line.text.find(c.reported) != std::string::npos;
        EXPECT_TRUE(reported) << c.reported;
    }
}

TEST_F(ClearingLayoutTest, ADirtyPlateWhoseSceneCannotBeBuiltLeadsBackToTheRoom) {
    writeLayout("perfume_pos", [](cJSON* node, cJSON* parent) {
        cJSON_Delete(cJSON_DetachItemViaPointer(cJSON_GetObjectItem(parent, "children"), node));
    });
    expectErrorLine("no sprite named \"perfume_pos\"");
    expectErrorLine("scene failed for id 4");
    expectErrorLine("back to the room from id");
    SceneManager::registerScene(SceneId::kClearing, P004::scene);
    markDirtyPlateTapped();
    leaveRoomFor(SceneId::kClearing);
    EXPECT_EQ(runningSceneTag(), kRoomId);
    int plate = -1;
    ASSERT_EQ(DataPortal::getInstance()->getPlateValue(kPlate, &plate), 0);
    EXPECT_EQ(plate, 2) << "still dirty";
}

}  // namespace
}  // namespace activitytest
