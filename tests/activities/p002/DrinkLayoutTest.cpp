// The drink scene's layout checked as the scene is built: a layout whose
// steps a wish could leave unwinnable, or whose cup names no drink the room
// serves, is a logged layout error and leads back to the room with the
// guest still waiting; a bubble draws its wish among the pictures it has.
#include <gtest/gtest.h>

#include <set>

#include "tests/activities/p002/DrinkTest.h"

namespace activitytest {
namespace {

class DrinkLayoutTest : public DrinkTest {
protected:
    void SetUp() override {
        DrinkTest::SetUp();
        SceneManager::registerScene(SceneId::kDrink, P002::scene);
    }
    static void setTag(cJSON* tree, const std::string& node, int tag) {
        setOption(tree, node, "tag", cJSON_CreateNumber(tag));
    }
    static void rename(cJSON* tree, const std::string& node, const std::string& name) {
        setOption(tree, node, "name", cJSON_CreateString(name.c_str()));
    }
};

TEST_F(DrinkLayoutTest, ALayoutThatWouldLeaveAStepUnwinnableLeadsBackToTheRoomWithTheGuestWaiting) {
    struct Fault {
        const char* what;
        Edit edit;
        const char* logged;
    };
    const Fault faults[] = {
        {"a bubble without pictures",
         [](cJSON* tree) {
             cJSON_ReplaceItemInObject(layoutjson::findNode(tree, "tip_step_two101"), "children", cJSON_CreateArray());
         },
         "tip_step_two101 has no wish picture"},
        {"a wished cup no cup on the plate carries", [](cJSON* tree) { setTag(tree, "tip_step_one3", 104); },
         "tip_step_one wishes for 104, which no choice of its plate carries"},
        {"a wished cup of no kind",
         [](cJSON* tree) {
             setTag(tree, "tip_step_one3", 104);
             setTag(tree, "choiceCup3", 104);
         },
         "the cup tagged 104 is no drink kind"},
        {"a cup on the dish naming no drink", [](cJSON* tree) { setTag(tree, "cup103", 331); },
         "cup103 is tagged 331, not a drink the room serves"},
        {"a wished mixture that never reaches the cup",
         [](cJSON* tree) {
             setTag(tree, "tip_step_two1000", 106);
             setTag(tree, "mixture1000", 106);
         },
         "tip_step_two100 wishes for 106, which never reaches the cup"},
        {"a wished accessory no choice carries", [](cJSON* tree) { setTag(tree, "tip_step_thr1022", 209); },
         "tip_step_thr102 wishes for 209, which no choice of its plate carries"},
        {"a wish without its picture in the cup", [](cJSON* tree) { rename(tree, "cup101102", "tea sugar"); },
         "has no sprite named \"cup101102\""},
        {"no milk skeleton", [](cJSON* tree) { rename(tree, "animaMilk", "milk"); },
         "has no skeleton named \"animaMilk\""},
    };
    expectErrorLine("scene failed for id 2");
    expectErrorLine("back to the room from id 2");
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        expectErrorLine(f.logged);
        editLayout(f.edit);
        const std::string guest = serveNewGuest("P002", 5);
        const size_t before = logLines().count(f.logged);
        leaveRoomFor(SceneId::kDrink);
        EXPECT_EQ(logLines().count(f.logged), before + 1);
        EXPECT_EQ(runningSceneTag(), kRoomId) << "back in the room";
        EXPECT_EQ(guestState(guest), GuestRowState::kWaiting);
    }

    // Without its layout at all.
    expectErrorLine("is not a JSON object");
    expectErrorLine("no layout game/json/p002.json");
    testsupport::writeFile(dir.file("game/json/p002.json"), "{ not a layout");
    leaveRoomFor(SceneId::kDrink);
    EXPECT_EQ(runningSceneTag(), kRoomId);
}

TEST_F(DrinkLayoutTest, ABubbleDrawsItsWishAmongThePicturesItHas) {
    // The tea cup's picture renamed out of the sequence: the bubble has four
    // children and the pictures 0, 2 and 3.
    editLayout([](cJSON* tree) { setOption(tree, "tip_step_one1", "name", cJSON_CreateString("the tea cup")); });
    std::set<int> wished;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        HXUtils::fixRandomSeed(seed);
        ASSERT_NE(enterReady(), nullptr);
        wished.insert(wishedTag());
    }
    EXPECT_EQ(wished, (std::set<int>{100, 102, 103}));
}

}  // namespace
}  // namespace activitytest
