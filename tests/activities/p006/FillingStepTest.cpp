// The sandwich scene's second step: the fillings' order with the plates and
// their variants, the drop distance, the carried copy (one per touch), and
// a layout whose sandwich lacks a filling for an item.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "tests/activities/p006/SandwichPlay.h"

namespace activitytest {
namespace {

// Plays the second step by simulated touch and reads the outcome back from the scene graph: which
// plate variant is visible, which children of "toast" are shown, and which carried copies hang on
// the stage. Every test here gets to the step by playing the whole toaster step first, so a break
// in that step shows up here too. The plate variants depend on the random seed, so a test that
// needs a certain one tries seeds until it appears. The tests with a changed layout write it
// before they enter the scene, since the scene reads it on the way to this step.
class FillingStepTest : public SandwichPlay {
protected:
    // Step 101 with its first plate risen.
    P006* atFillings() {
        // A null scene is passed on unplayed, so callers have to check the result before they use
        // it.
        P006* stage = enter();
        if (stage) playToaster(stage);
        return stage;
    }
    // The same, on the first seed whose first vegetable plate shows `variant`.
    P006* atFillingsWithFirstVariant(int variant) {
        // Seeds 1 to 39 are tried in turn, each with a fresh scene and a full toaster step. The
        // seed has to be fixed before the scene is entered, so that everything the scene draws
        // follows from it.
        for (unsigned seed = 1; seed < 40; ++seed) {
            HXUtils::fixRandomSeed(seed);
            P006* stage = atFillings();
            if (stage && node(stage, "plateVgtb" + std::to_string(variant))->isVisible()) return stage;
        }
        ADD_FAILURE() << "no seed shows vegetable variant " << variant << " first";
        return nullptr;
    }
    // The variant of the plate on show: 0, 1, or -1 for none or both.
    static int shownVariant(P006* stage, const char* plate) {
        const bool first = node(stage, std::string(plate) + "0")->isVisible();
        const bool second = node(stage, std::string(plate) + "1")->isVisible();
        // Equal flags mean that both variants are hidden or both are shown, and neither case names
        // one variant, hence -1.
        return first == second ? -1 : (first ? 0 : 1);
    }
    // Height alone decides here: a plate at -1 or lower counts as down, even if it is visible.
    static bool isUp(P006* stage, const char* plate) { return node(stage, plate)->getPositionY() > -1; }
    // The carried copies in the scene.
    static int copies(P006* stage) {
        int count = 0;
        for (eng::Node* child : stage->getChildren()) {
            // A copy is told from the stage's other children by its user object, which is itself a
            // sprite. A child without a user object counts as 0, because a cast of null gives
            // null.
            count += dynamic_cast<HXSprite*>(child) && dynamic_cast<HXSprite*>(child->getUserObject()) ? 1 : 0;
        }
        return count;
    }
    // The sandwich's shown fillings and slices, bottom up.
    static std::vector<int> stack(P006* stage) {
        // Pairs sort by z-order first, and by tag only where two z-orders are equal. So (12, 0)
        // and (11, 107) come out as the tags 107, 0.
        std::vector<std::pair<int, int>> shown;
        for (eng::Node* child : sprite(stage, "toast")->getChildren()) {
            if (child->isVisible()) shown.emplace_back(child->getZOrder(), child->getTag());
        }
        std::sort(shown.begin(), shown.end());
        std::vector<int> tags;
        for (const auto& [z, tag] : shown) tags.push_back(tag);
        return tags;
    }
    // The stand-in sandwich layout in the test's folder, ahead of the
    // stand-in set, with each named node's tag changed to the value given.
    void writeSandwichLayout(const std::vector<std::pair<std::string, std::string>>& retags) {
        // The text is read from the asset folder and not from the test's own, so each call starts
        // from the unchanged layout.
        std::ifstream in(std::string(GAME_ASSET_DIR) + "/game/json/p006_002.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string layout = text.str();
        for (const auto& [name, tag] : retags) {
            // The quotes are part of the search, so a name that is only the beginning of a longer
            // one does not match.
            const size_t at = layout.find("\"" + name + "\"");
            // A failed assertion leaves only this helper: no layout is written, and the calling
            // test goes on.
            ASSERT_NE(at, std::string::npos) << name;
            // Takes the first number after the first "tag" key that follows the name, so a node's
            // name must stand before its tag in the layout.
            const size_t value = layout.find_first_of("0123456789", layout.find("\"tag\":", at));
            // The whole run of digits is replaced, whatever its length: for filling107 the three
            // characters of 107 become 907.
            layout.replace(value, layout.find_first_not_of("0123456789", value) - value, tag);
        }
        std::filesystem::create_directories(dir.file("game/json"));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a scene can read it.
        std::ofstream(dir.file("game/json/p006_002.json")) << layout;
    }
};

TEST_F(FillingStepTest, FillingsComeVegetableMeatVegetableMeatAndTheSecondOfEachFromTheOtherVariant) {
    for (const int first : {0, 1}) {
        SCOPED_TRACE("first vegetable variant " + std::to_string(first));
        P006* stage = atFillingsWithFirstVariant(first);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->getFillingState(), P006::kFirstVegetable);
        ASSERT_TRUE(isUp(stage, "plateVgtb"));
        EXPECT_FALSE(isUp(stage, "plateMeat"));
        // The first vegetable is played inside a lambda so that the first meat variant can be a
        // constant. It is read only after 1.6 s, when the meat plate has had time to rise.
        const int firstMeat = [&] {
            HXSprite* vegetable = shownItem(stage, "vgtb");
            // The landing sound depends on the filling: tags 107 and 109 share one key, the other
            // vegetables use the second.
            const char* landed = vegetable->getTag() == 107 || vegetable->getTag() == 109 ? "P006:0006" : "P006:0005";
            const int before = keys->timesPlayed(landed);
            dropItem(stage, vegetable);
            EXPECT_EQ(keys->timesPlayed(landed), before + 1);
            stepTime(1.6);
            return shownVariant(stage, "plateMeat");
        }();
        EXPECT_EQ(stage->getFillingState(), P006::kFirstMeat);
        EXPECT_FALSE(isUp(stage, "plateVgtb"));
        EXPECT_TRUE(isUp(stage, "plateMeat"));
        ASSERT_NE(firstMeat, -1);
        // The play counts run on through both rounds of the loop and the seeds tried, so the test
        // compares with this starting value. The two meats still to come must add one each.
        const int slicesFlown = keys->timesPlayed("P006:0007");

        // Each row: the plate used, the state after, the slice that flies on,
        // the plate and variant that rise next.
        const struct {
            const char* stem;
            int state;
            int slice;  // the slices' tag 0, or none
            const char* next;
            // 1 - first turns 0 into 1 and 1 into 0, which is the variant not yet seen. The -1 of
            // the last row is not compared with anything, because no plate follows it.
            int variant;
        } rows[] = {
            {"meat", P006::kSecondVegetable, 0, "plateVgtb", 1 - first},
            {"vgtb", P006::kSecondMeat, -1, "plateMeat", 1 - firstMeat},
            {"meat", P006::kFillingsDone, 0, nullptr, -1},
        };
        // The rows build on each other in one scene, so their order matters. The stack grows from
        // 1 to 3 with the first meat and its slice, to 4 with the second vegetable, and to 6 with
        // the second meat and its slice.
        for (const auto& row : rows) {
            SCOPED_TRACE(row.stem);
            const size_t before = stack(stage).size();
            dropItem(stage, shownItem(stage, row.stem));
            EXPECT_EQ(stage->getFillingState(), row.state);
            stepTime(1.6);
            EXPECT_EQ(stack(stage).size(), before + (row.slice == 0 ? 2 : 1)) << "the filling, and a slice on a meat";
            // The last row has no next plate, and a null name could not be turned into a string
            // for the checks below.
            if (!row.next) continue;
            EXPECT_TRUE(isUp(stage, row.next));
            EXPECT_EQ(shownVariant(stage, row.next), row.variant);
        }
        // Bottom up: vegetable, meat, middle slice, vegetable, meat, top slice.
        const std::vector<int> built = stack(stage);
        // This has to stop the test on a wrong size, since the next lines read places 2 and 5.
        ASSERT_EQ(built.size(), 6u);
        EXPECT_EQ(built[2], 0);
        EXPECT_EQ(built[5], 0);
        HXSprite* top = sprite(stage, "toast4");
        // Pieces are numbered from 0 in z-order, so the sixth and last one lies 5 above the first
        // filling.
        EXPECT_EQ(top->getZOrder(), P006::kFirstFillingZOrder + 5);
        EXPECT_TRUE(samePoint(top->getPosition(), {top->getContentSize().width / 2, top->getContentSize().height / 2}));
        EXPECT_EQ(keys->timesPlayed("P006:0007"), slicesFlown + 2);
        // The change to the cutting step comes after the last landing, so it gets 0.2 s on top of
        // the row's 1.6 s.
        stepTime(0.2);
        EXPECT_EQ(stage->step, P006::kCuttingStep);
        EXPECT_FALSE(isUp(stage, "plateMeat"));
    }
}

TEST_F(FillingStepTest, ACopyDroppedAtOneHundredAndFiftyPointsOrMoreFliesBackAndTheItemNeverLeavesItsPlate) {
    const struct {
        // The pairs sit on both sides of 150 points. (-104, -104) is about 147 away in a straight
        // line and lands, though its two parts add up to 208, so the distance is not a sum of the
        // axes.
        eng::Point offset;  // from the sandwich's centre
        bool lands;
    } drops[] = {{{0, 148}, true}, {{-104, -104}, true}, {{0, 152}, false}, {{151, 0}, false}, {{-400, 100}, false}};
    for (const auto& drop : drops) {
        SCOPED_TRACE(std::to_string(drop.offset.x) + ", " + std::to_string(drop.offset.y));
        P006* stage = atFillings();
        ASSERT_NE(stage, nullptr);
        HXSprite* item = shownItem(stage, "vgtb");
        const eng::Point home = item->getPosition();
        const int flewBack = keys->timesPlayed("Common:0003");
        const eng::Point target = eng::worldPositionOf(sprite(stage, "toast")) + drop.offset;
        // The finger stays down, so that the copy and the item on the plate can both be looked at
        // in mid-drag.
        dragThrough({centreOf(item), target}, 6, false);
        ASSERT_NE(stage->getDraggedCopy(), nullptr);
        EXPECT_TRUE(samePoint(eng::worldPositionOf(stage->getDraggedCopy()), target)) << "the copy is under the finger";
        EXPECT_TRUE(samePoint(item->getPosition(), home)) << "the item stays on its plate";
        touchEnd(kDrag, target);
        // The stage lets go of its copy as soon as the finger lifts, but the sprite may still be
        // flying. That is why the copies in the scene are counted only after the 0.35 s below.
        EXPECT_EQ(stage->getDraggedCopy(), nullptr);
        EXPECT_EQ(stage->getFillingState(), drop.lands ? P006::kFirstMeat : P006::kFirstVegetable);
        EXPECT_EQ(keys->timesPlayed("Common:0003"), flewBack + (drop.lands ? 0 : 1));
        stepTime(0.35);
        EXPECT_EQ(copies(stage), 0) << "landed or flown home, the copy is gone";
        EXPECT_TRUE(samePoint(item->getPosition(), home));
        // After a landing the step has moved on to the meat, so only a copy that flew back leaves
        // the same item to be tried again.
        if (drop.lands) continue;
        EXPECT_TRUE(stack(stage).empty());
        dropItem(stage, item);
        EXPECT_EQ(stage->getFillingState(), P006::kFirstMeat) << "the item can be used again";
    }
}

TEST_F(FillingStepTest, TheCopiesOfTheHamAndTheBaconShowTheirHeldPictures) {
    // Variant 0 of the meat plate holds the ham (104), the bacon (105) and the egg (106).
    for (unsigned seed = 1; seed < 40; ++seed) {
        HXUtils::fixRandomSeed(seed);
        P006* stage = atFillings();
        ASSERT_NE(stage, nullptr);
        // The meat plate rises only after a vegetable has landed, so one is used up before the
        // variant can be read.
        dropItem(stage, shownItem(stage, "vgtb"));
        stepTime(1.6);
        if (shownVariant(stage, "plateMeat") != 0) continue;
        for (const auto& [name, picture] : {std::pair{"meat0", "item104_q.png"}, std::pair{"meat1", "item105_q.png"},
                                            std::pair{"meat2", "item106.png"}}) {
            HXSprite* item = sprite(stage, name);
            // The copy is carried 200 points up and let go there. This must not land a filling,
            // because the remaining items need the same plate still up.
            dragThrough({centreOf(item), centreOf(item) + eng::Point(0, 200)}, 6, false);
            ASSERT_NE(stage->getDraggedCopy(), nullptr) << name;
            EXPECT_EQ(stage->getDraggedCopy()->getSpriteFileName(), std::string("game/03_minigame/P006/") + picture);
            touchEnd(kDrag, centreOf(item) + eng::Point(0, 200));
            // Gives the copy time to fly home before the next item is picked up.
            stepTime(0.4);
        }
        // One seed with variant 0 is enough; the failure below is reached only when all 39 seeds
        // show the other one.
        return;
    }
    FAIL() << "no seed shows meat variant 0 first";
}

TEST_F(FillingStepTest, ASecondFingerNeverReplacesTheCopyInFlightNorLeavesOneBehind) {
    P006* stage = atFillings();
    ASSERT_NE(stage, nullptr);
    HXSprite* first = shownItem(stage, "vgtb");
    HXSprite* second = nullptr;
    // The loop has no upper bound of its own: it ends at the second visible item, or at the
    // assertion once the names run out.
    for (int i = 0; !second; ++i) {
        HXSprite* item = sprite(stage, "vgtb" + std::to_string(i));
        ASSERT_NE(item, nullptr);
        if (item != first && HXUtils::isVisibleInParent(item)) second = item;
    }
    // Where fingers are not kept apart by the toolkit, a second one reaches another item.
    for (HXSprite* item : {first, second}) item->exclusiveMovingTouch = false;
    constexpr int kOther = 9;
    const eng::Point sandwich = eng::worldPositionOf(sprite(stage, "toast"));
    // 250 points is beyond the drop distance, and the finger stays down, so the first copy hangs
    // in the air while the second finger acts.
    dragThrough({centreOf(first), sandwich + eng::Point(0, 250)}, 6, false);
    HXSprite* copy = stage->getDraggedCopy();
    ASSERT_NE(copy, nullptr);

    touchBegin(kOther, centreOf(second));
    stepFrames(1);
    EXPECT_EQ(stage->getDraggedCopy(), copy) << "the copy in flight stays";
    EXPECT_EQ(copies(stage), 1) << "no second copy";
    // The second finger goes right onto the sandwich, where lifting it would land a filling if it
    // had any hold on a copy.
    touchMove(kOther, sandwich);
    stepFrames(1);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(copy), sandwich + eng::Point(0, 250))) << "the other finger moves nothing";
    touchEnd(kOther, sandwich);
    stepFrames(1);
    EXPECT_EQ(stage->getDraggedCopy(), copy);
    EXPECT_EQ(stage->getFillingState(), P006::kFirstVegetable) << "nothing was dropped";

    touchMove(kDrag, sandwich);
    touchEnd(kDrag, sandwich);
    stepTime(0.4);
    EXPECT_EQ(stage->getFillingState(), P006::kFirstMeat);
    // Comparing the whole stack shows both things at once: the first item's filling is there, and
    // the second finger added none.
    EXPECT_EQ(stack(stage), std::vector<int>{first->getTag()}) << "the first finger's item landed";
    EXPECT_EQ(copies(stage), 0);
}

TEST_F(FillingStepTest, AnItemTheSandwichHasNoFillingForIsReportedAtTheSwapAndGreyedOut) {
    // The filling stays in the layout, but under tag 907, so a search for tag 107 finds nothing.
    writeSandwichLayout({{"filling107", "907"}});
    expectErrorLine("has no filling tagged 107 for \"vgtb0\"");
    HXUtils::fixRandomSeed(1);
    P006* stage = atFillingsWithFirstVariant(0);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->step, P006::kFillingStep);
    HXSprite* lettuce = sprite(stage, "vgtb0");
    // shownItem passes over items that cannot be moved, so this test names vgtb0 and vgtb1
    // directly.
    EXPECT_FALSE(lettuce->moveAble);
    EXPECT_EQ(lettuce->getColor2(), (eng::Color3B{166, 166, 166}));
    drag(centreOf(lettuce), eng::worldPositionOf(sprite(stage, "toast")));
    EXPECT_EQ(stage->getFillingState(), P006::kFirstVegetable) << "it cannot be carried";
    dropItem(stage, sprite(stage, "vgtb1"));
    EXPECT_EQ(stage->getFillingState(), P006::kFirstMeat) << "the others can";
}

TEST_F(FillingStepTest, APlateVariantWithNothingTheSandwichTakesLeadsBackToTheRoom) {
    // These are the three vegetables of variant 0, so that plate is left without a single usable
    // item, while the other variant keeps its fillings.
    writeSandwichLayout({{"filling107", "907"}, {"filling108", "908"}, {"filling109", "909"}});
    for (const char* line : {"tagged 107", "tagged 108", "tagged 109", "\"plateVgtb0\" offers nothing",
                             "the next stage cannot be built"})
        expectErrorLine(line);
    // No seed is fixed here, so the result must not depend on which variant would rise first.
    P006* stage = atFillings();
    // The scene itself is entered as usual; the layout fails only later, when the toaster step
    // hands over to this one.
    ASSERT_NE(stage, nullptr);
    stepTime(0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId);
}

}  // namespace
}  // namespace activitytest
