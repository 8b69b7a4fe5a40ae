// The sandwich scene's first step: the switch that works once, the slices
// that rise only straight up until they clear their markers, the drop on
// the dish or back into the toaster, and the step's end with both slices
// on the dish in either order.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "shell/hints/TZTips.h"
#include "tests/activities/p006/SandwichPlay.h"
#include "toolkit/touch/HXButton.h"

namespace activitytest {
namespace {

// Plays the toaster step by touch: the switch has to be tapped before a slice can move, and both
// slices have to reach the dish before the next layout comes in. The tests step the clock by set
// amounts and look at the scene between the steps, so the waits are part of what they check.
// Sounds are compared with a count taken earlier wherever one test enters several scenes. The last
// test breaks the layout on purpose and expects no scene at all.
class ToasterStepTest : public SandwichPlay {
protected:
    static int stepEndSparkles(P006* stage) {
        int count = 0;
        for (eng::Node* child : stage->getChildren()) count += dynamic_cast<eng::ParticleSystem*>(child) != nullptr;
        return count;
    }
};

TEST_F(ToasterStepTest, TheSwitchPopsBothSlicesOnceAndThenDoesNothing) {
    P006* stage = enter();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->step, P006::kToasterStep);
    EXPECT_EQ(keys->timesPlayed("P006:0011"), 1) << "the opening voice";
    HXSprite* power = sprite(stage, "switch_off");
    HXSprite* slice = sprite(stage, "toast001_a");
    const float before = slice->getPositionY();
    // This drag comes before the switch is tapped, so it shows that the slices are locked at first
    // and not only after their return.
    drag(centreOf(slice), centreOf(slice) + eng::Point(0, 150));
    EXPECT_FLOAT_EQ(slice->getPositionY(), before) << "a slice in a cold toaster does not move";
    // Just past the 3 s after which the hints start.
    stepTime(3.1);
    EXPECT_NE(power->getActionByTag(TZTips::kShowingActionTag), nullptr) << "the switch pulses after 3 s";
    EXPECT_NE(sprite(stage, "finger_0")->getActionByTag(TZTips::kShowingActionTag), nullptr) << "the finger blinks";

    tap(power);
    // The tap must clear both hints at once, the switch's and the finger's, as no time is stepped
    // in between.
    EXPECT_EQ(stage->getTipSlot(0), nullptr);
    EXPECT_EQ(stage->getTipSlot(2), nullptr);
    EXPECT_FALSE(power->clickAble);
    EXPECT_TRUE(node(stage, "switch_on")->isVisible());
    EXPECT_FALSE(node(stage, "light_off")->isVisible());
    stepTime(1.1);
    EXPECT_TRUE(stage->getIsBreadPopped());
    // Both slices rise by a third of the slice's height: one 150 points high would come up by 50.
    const float rise = slice->getContentSize().height / 3;
    EXPECT_FLOAT_EQ(slice->getPositionY(), before + rise);
    EXPECT_FLOAT_EQ(sprite(stage, "toast001_b")->getPositionY(), before + rise);
    EXPECT_TRUE(samePoint(sprite(stage, "toaster_c")->getPosition(), node(stage, "toaster_c_e")->getPosition()));
    // Together with the 1.1 s above this makes 1.7 s, the same wait that switchOn uses before a
    // slice is dragged.
    stepTime(0.6);
    EXPECT_FALSE(node(stage, "switch_on")->isVisible()) << "the toaster is off again";
    EXPECT_TRUE(node(stage, "light_off")->isVisible());
    EXPECT_TRUE(slice->moveAble);

    tap(power);
    // Calling the handler directly goes past the clickAble flag, so the handler has to refuse a
    // second run by itself. The sound counts below would be 2 if it did not.
    stage->onClickSwitch(power, nullptr);
    stepTime(1.6);
    for (const char* key : {"P006:0002", "P006:0003", "P006:0004"}) EXPECT_EQ(keys->timesPlayed(key), 1) << key;
    EXPECT_FALSE(node(stage, "switch_on")->isVisible());
    EXPECT_FLOAT_EQ(slice->getPositionY(), before + rise);
}

TEST_F(ToasterStepTest, ASliceRisesStraightUpUntilItClearsItsMarkerAndNeverSinksBelowWhereItPoppedUp) {
    const struct {
        const char* what;
        std::vector<eng::Point> moves;  // from the slice's centre
        // While the slice is locked, the sideways part is dropped and the height cannot go below
        // home: (150, 60) gives (0, 60), and (0, -80) gives (0, 0).
        eng::Point expected;            // its move from home, finger still down
        bool free;
    } cases[] = {
        {"sideways and a little up", {{150, 60}}, {0, 60}, false},
        {"down into the toaster", {{0, -80}}, {0, 0}, false},
        {"down and sideways", {{-120, -40}}, {0, 0}, false},
        {"up past its marker, then sideways", {{0, kOutOfToaster}, {250, kOutOfToaster}}, {250, kOutOfToaster}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        P006* stage = enter();
        ASSERT_NE(stage, nullptr);
        switchOn(stage);
        HXSprite* slice = sprite(stage, "toast001_b");
        const eng::Point home = slice->getPosition();
        const int homeZ = slice->getZOrder();
        std::vector<eng::Point> path{centreOf(slice)};
        // Every move is measured from the starting point, not from the one before. The last case
        // therefore goes 200 up and then 250 across at that height, ending at (250, 200).
        for (const eng::Point& move : c.moves) path.push_back(path.front() + move);
        dragThrough(path, 6, false);
        EXPECT_TRUE(samePoint(slice->getPosition(), home + c.expected));
        // Sideways movement is unlocked only once the slice has cleared its marker, so this flag
        // tells whether it got free.
        EXPECT_EQ(slice->moveAbleX, c.free);
        // A free slice gets the highest possible z-order, so no sibling is drawn over it while it
        // is carried; the lift must put the old value back.
        EXPECT_EQ(slice->getZOrder(), c.free ? INT_MAX : homeZ);

        const int missed = keys->timesPlayed("Common:0003");
        touchEnd(kDrag, path.back());
        // No time is stepped after the lift, so the slice has to be home at once, without a
        // flight.
        EXPECT_TRUE(samePoint(slice->getPosition(), home)) << "dropped off the dish: straight back";
        EXPECT_FALSE(slice->moveAbleX) << "locked to rising again";
        EXPECT_EQ(slice->getZOrder(), homeZ);
        EXPECT_EQ(keys->timesPlayed("Common:0003"), missed + 1);
        EXPECT_TRUE(slice->isVisible());
    }
}

TEST_F(ToasterStepTest, BothSlicesOnTheDishInEitherOrderEndTheStepAndTheSandwichLayoutComesIn) {
    const std::vector<std::vector<const char*>> orders = {{"toast001_a", "toast001_b"}, {"toast001_b", "toast001_a"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front());
        P006* stage = enter();
        ASSERT_NE(stage, nullptr);
        switchOn(stage);
        stepTime(3.1);
        ASSERT_TRUE(sprite(stage, "finger")->isVisible()) << "the finger shows the way up";
        // A weak reference does not keep the button alive, so it turns empty when the layout
        // change destroys the button.
        const eng::WeakRef<HXButton> firstButton(stage->getBackButton());
        const int placed = keys->timesPlayed("P006:0005");
        const int ended = keys->timesPlayed("Common:0045");

        sliceOntoDish(stage, order[0]);
        EXPECT_EQ(stage->getTipSlot(3), nullptr) << "the finger goes at the first touch";
        EXPECT_FALSE(sprite(stage, order[0])->isVisible());
        EXPECT_FALSE(sprite(stage, order[0])->moveAble);
        EXPECT_TRUE(node(stage, "toast100")->isVisible());
        EXPECT_FALSE(node(stage, "toast101")->isVisible());
        // The counter belongs to the dish, not to a slice: the first one placed shows toast100 and
        // moves it to 101, so the second shows toast101 whichever slice it is.
        EXPECT_EQ(stage->getToastCounter(), 101);
        // Longer than the 0.55 s in which the step ends after the second slice, so an end set off
        // by one slice would be seen.
        stepTime(1.0);
        EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::None) << "one slice is not enough";

        sliceOntoDish(stage, order[1]);
        EXPECT_TRUE(node(stage, "toast101")->isVisible());
        EXPECT_EQ(keys->timesPlayed("P006:0005"), placed + 2);
        stepTime(0.55);
        EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::NextStage);
        EXPECT_EQ(stepEndSparkles(stage), 1);
        EXPECT_EQ(keys->timesPlayed("Common:0045"), ended + 1);

        // The swap follows the step's end, so this wait comes on top of the 0.55 s above.
        stepTime(0.8);
        EXPECT_EQ(stage->step, P006::kFillingStep);
        EXPECT_EQ(stage->getJsonLayer()->getJsonFileName(), "game/json/p006_002.json");
        EXPECT_EQ(stage->getJsonLayer()->getParent(), stage);
        EXPECT_FALSE(firstButton) << "the step's back button was replaced";
        EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::None) << "the scene goes on";
        EXPECT_TRUE(stage->getBackButton()->isVisible());
        EXPECT_TRUE(stage->getBackButton()->isEnabled());
        int layouts = 0;
        // Exactly one layout may remain: 2 would mean that the old one was left behind, 0 that the
        // new one was not added.
        for (eng::Node* child : stage->getChildren()) layouts += dynamic_cast<HXLayerJson*>(child) != nullptr;
        EXPECT_EQ(layouts, 1) << "the toaster's layout is gone";
    }
}

TEST_F(ToasterStepTest, AToasterLayoutLackingWhatTheStepLooksUpIsReportedAndTheSceneIsNotBuilt) {
    const struct {
        const char* name;
        const char* error;
    } gaps[] = {
        {"dish", "has no sprite named \"dish\""},
        {"bread2", "has no node named \"bread2\""},
        {"toast101", "has no node named \"toast101\""},
    };
    std::ifstream in(std::string(GAME_ASSET_DIR) + "/game/json/p006_001.json");
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::create_directories(dir.file("game/json"));
    for (const auto& gap : gaps) {
        SCOPED_TRACE(gap.name);
        // Each round starts from a fresh copy of the text, so just one name is missing at a time
        // and the error can be tied to it.
        std::string layout = text.str();
        const std::string quoted = std::string("\"") + gap.name + "\"";
        const size_t at = layout.find(quoted);
        ASSERT_NE(at, std::string::npos);
        // Only the name is changed. The node stays in the layout, but a lookup under its old name
        // finds nothing.
        layout.replace(at, quoted.size(), "\"renamed\"");
        // Opening the file for writing empties it first, so the layout of the round before is
        // gone.
        std::ofstream(dir.file("game/json/p006_001.json")) << layout;
        expectErrorLine(gap.error);
        // The scene function is called directly, since the failure has to show as a null result
        // before anything is put on show.
        EXPECT_EQ(P006::scene(), nullptr);
    }
}

}  // namespace
}  // namespace activitytest
