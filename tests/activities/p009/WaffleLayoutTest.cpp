// A waffle stage whose layout lacks names its steps look up is not built:
// each missing name is logged with the layout's file, and the entry answers
// null (which leads back to the room) instead of a stage that would read a
// missing node later.
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/activities/p009/WafflePlay.h"
#include "tests/support/TestSupport.h"

namespace activitytest {
namespace {

class WaffleLayoutTest : public WafflePlay {
protected:
    void TearDown() override {
        P009_003::s_SelectedWaffle = 0;
        WafflePlay::TearDown();
    }
    // The set's layout without the named nodes (and what they hold), over
    // the set in the test's folder.
    void writeLayoutWithout(const char* layout, const std::set<std::string>& names) {
        cJSON* root = cJSON_Parse(testsupport::readFile(std::string(GAME_ASSET_DIR) + "/" + layout).c_str());
        ASSERT_NE(root, nullptr);
        removeNamed(cJSON_GetObjectItem(root, "widgetTree"), names);
        char* text = cJSON_PrintUnformatted(root);
        testsupport::writeFile(dir.file(layout), text);
        cJSON_free(text);
        cJSON_Delete(root);
    }
    static void removeNamed(cJSON* node, const std::set<std::string>& names) {
        cJSON* children = cJSON_GetObjectItem(node, "children");
        for (int i = cJSON_GetArraySize(children) - 1; i >= 0; --i) {
            cJSON* child = cJSON_GetArrayItem(children, i);
            const cJSON* name = cJSON_GetObjectItem(cJSON_GetObjectItem(child, "options"), "name");
            if (cJSON_IsString(name) && names.count(name->valuestring)) {
                cJSON_DeleteItemFromArray(children, i);
            } else {
                removeNamed(child, names);
            }
        }
    }
};

TEST_F(WaffleLayoutTest, AStageWhoseLayoutLacksALookedUpNameIsNotBuilt) {
    const struct {
        const char* layout;
        std::set<std::string> removed;
        std::vector<std::string> logged;
        std::function<eng::Scene*()> entry;
    } cases[] = {
        {P009_001::kLayout, {"mix03", "milkPanel"}, {"sprite named \"mix03\"", "sprite named \"milkBox\""}, P009_001::scene},
        {P009_002::kLayout, {"potT", "Image03_002"}, {"sprite named \"potT\"", "sprite named \"Image03_002\""},
         P009_002::scene},
        {P009_003::kLayout, {"shadow004", "Waffle002"}, {"sprite named \"shadow004\"", "layer named \"Waffle002\""},
         P009_003::scene},
    };
    P009_003::s_SelectedWaffle = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        writeLayoutWithout(c.layout, c.removed);
        for (const std::string& line : c.logged) expectErrorLine(std::string(c.layout) + " has no " + line);
        EXPECT_EQ(c.entry(), nullptr);
        for (const std::string& line : c.logged) {
            EXPECT_TRUE(logLines().contains(std::string(c.layout) + " has no " + line)) << line;
        }
    }
}

}  // namespace
}  // namespace activitytest
