/*
 * Parses the generated layout files and checks the structure that other code relies on: parent
 * groups, tags, child counts and picture variants. The room tests share one tree, which the
 * fixture reads once before the first of them and frees after the last; the menu tests each read
 * their own files. Nodes sit in one flat list, where parent and children are indexes into it, so a
 * parent is checked to be non-negative before it is used as an index.
 */
#include <gtest/gtest.h>

#include <set>

#include "config/RowText.h"
#include "tests/assets/GeneratedSet.h"
#include "tests/assets/manifest/LayoutTree.h"

// What the room, the shop and the dress-up menu need of their layouts
// beyond the names: the pot groups, the fountain's jets, the radio's note
// point, the racks' touch area and the picture variants the code swaps in.
namespace {

using assettest::inSet;
using assettest::LayoutNode;
using assettest::LayoutTree;
using assettest::readLayout;
using assettest::setPath;

class RoomLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_room = new LayoutTree(readLayout(setPath("game/json/main.json"))); }
    static void TearDownTestSuite() { delete s_room; }
    static const LayoutTree& room() { return *s_room; }
    // A missing name records a failure and yields an empty static node, so callers can go on
    // reading fields without a null check. ASSERT_NE can't be used here, because it returns void
    // from the function. The reference points into the shared tree and ends with it.
    static const LayoutNode& node(const std::string& name) {
        static const LayoutNode none;
        const LayoutNode* found = room().find(name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : none;
    }
    static LayoutTree* s_room;
};
LayoutTree* RoomLayoutTest::s_room = nullptr;

// The file with "suffix" put before ".png".
std::string variant(const std::string& image, const std::string& suffix) {
    // Cuts the last four characters, so the name must end in a three-letter extension:
    // "frame009.png" with "_l" becomes "frame009_l.png".
    return image.substr(0, image.size() - 4) + suffix + ".png";
}

TEST_F(RoomLayoutTest, TheRoomIs4096PointsWide) {
    ASSERT_TRUE(room().parsed);
    EXPECT_EQ(room().width, 4096);
    EXPECT_EQ(room().height, 768);
}

TEST_F(RoomLayoutTest, EachPotSharesItsParentWithItsTwoCupsTaggedTwoAndThree) {
    std::set<int> parents;
    for (const std::string pot : {"teapot", "cofeepot", "juicejug"}) {
        const LayoutNode& jug = node(pot + "01");
        // The pot must not carry a cup's tag itself, or a look-up by tag in the group could return
        // the pot.
        EXPECT_NE(jug.tag, 2) << pot;
        EXPECT_NE(jug.tag, 3) << pot;
        ASSERT_GE(jug.parent, 0) << pot << " needs a group of its own";
        // insert reports false when an earlier pot already had this parent index. With a shared
        // group, tags 2 and 3 would no longer tell whose cup is meant.
        EXPECT_TRUE(parents.insert(jug.parent).second) << pot << " shares its group with another pot";
        // For "teapot" this expects teapot02 with tag 2 and teapot03 with tag 3, both under the
        // parent of teapot01.
        for (const auto& [cup, tag] : {std::pair{"02", 2}, std::pair{"03", 3}}) {
            EXPECT_EQ(node(pot + cup).parent, jug.parent) << pot << cup;
            EXPECT_EQ(node(pot + cup).tag, tag) << pot << cup;
        }
        // A tag look-up finds the first child that carries it: the cup.
        for (int sibling : room().nodes[static_cast<size_t>(jug.parent)].children) {
            const LayoutNode& other = room().nodes[static_cast<size_t>(sibling)];
            if (other.tag == 2 || other.tag == 3) {
                EXPECT_EQ(other.name.substr(0, pot.size()), pot) << other.name;
            }
        }
    }
}

TEST_F(RoomLayoutTest, TheFountainHasFiveJetsAndTheRadioItsNotePoint) {
    // Five is the lower limit; further children are accepted.
    EXPECT_GE(node("water").children.size(), 5u);
    ASSERT_GE(node("radio_pos").parent, 0);
    EXPECT_EQ(room().nodes[static_cast<size_t>(node("radio_pos").parent)].name, "radio");
}

TEST_F(RoomLayoutTest, CakeRackPicturesCoverTheirTouchArea) {
    // A rack takes touches in (30, 0, 220, 370) of its own space.
    for (const char* rack : {"cakeRack01", "cakeRack02"}) {
        const auto [width, height] = assettest::pngSize(node(rack).image);
        // The touch area starts at x = 30 and is 220 wide, so it ends at 30 + 220 = 250;
        // vertically it runs from 0 to 370.
        EXPECT_GE(width, 250) << rack;
        EXPECT_GE(height, 370) << rack;
    }
}

TEST_F(RoomLayoutTest, DecorateItemsAreClickablePicturesAndTheLampsHaveTheirLight) {
    for (int item = 1; item <= 11; ++item) {
        const std::string name = "D" + config::threeDigits(item);
        const LayoutNode& panel = node(name);
        // Without this check a panel with no children would skip the loop below and pass.
        ASSERT_FALSE(panel.children.empty()) << name;
        for (int child : panel.children) {
            const LayoutNode& picture = room().nodes[static_cast<size_t>(child)];
            EXPECT_EQ(picture.className, "ImageView") << name;
            EXPECT_TRUE(inSet(picture.image)) << name;
            // Items 5 and 6 are the lamps: each of their pictures needs a second file with "_a"
            // before the extension.
            if (item == 5 || item == 6) {
                EXPECT_TRUE(inSet(variant(picture.image, "_a"))) << name;
            }
        }
    }
}

TEST_F(RoomLayoutTest, TheCloudAnimationIsThere) {
    EXPECT_NE(std::find(room().animations.begin(), room().animations.end(), "cloudAnimation"), room().animations.end());
}

TEST(MenuLayoutTest, TabsHaveTheirPressedPicturesAndFramesTheirHighlight) {
    const LayoutTree shop = readLayout(setPath("game/json/decoration.json"));
    for (int tab = 1; tab <= 8; ++tab) {
        // Each tab number is looked up under two node names, the three-digit form and the plain
        // number, and both sprites need a pressed picture.
        for (const std::string& name : {config::threeDigits(tab), std::to_string(tab)}) {
            const LayoutNode* sprite = shop.find(name);
            ASSERT_NE(sprite, nullptr) << name;
            EXPECT_TRUE(inSet(variant(sprite->image, "_p"))) << name;
        }
    }
    const LayoutTree menu = readLayout(setPath("game/json/makeup.json"));
    for (int tab = 1; tab <= 5; ++tab) {
        // The fixed "Cat00" leaves room for one digit only, which suits tabs 1 to 5.
        const LayoutNode* sprite = menu.find("Cat00" + std::to_string(tab));
        ASSERT_NE(sprite, nullptr) << tab;
        EXPECT_TRUE(inSet(variant(sprite->image, "_p"))) << sprite->name;
    }
    for (const char* frame : {"game/04_UI/decoration/frame009.png", "game/04_UI/makeUp/frame009.png"}) {
        EXPECT_TRUE(inSet(frame));
        EXPECT_TRUE(inSet(variant(frame, "_l"))) << frame;
    }
}

TEST(MenuLayoutTest, TheDressUpListSitsInItsFrameAndThePrincessHasAHeight) {
    const LayoutTree menu = readLayout(setPath("game/json/makeup.json"));
    const LayoutNode* list = menu.find("layer01");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->parent, 0);
    EXPECT_EQ(menu.nodes[static_cast<size_t>(list->parent)].name, "frame01");
    const LayoutTree scene = readLayout(setPath("game/json/makeup01.json"));
    ASSERT_NE(scene.find("princess"), nullptr);
    EXPECT_GT(scene.find("princess")->height, 0);
}

TEST(MenuLayoutTest, FilledRacksHoldTreatsOnTheirShelf) {
    for (int design = 1; design <= 6; ++design) {
        const std::string file = "game/json/cakeRack" + config::threeDigits(design) + ".json";
        const LayoutTree rack = readLayout(setPath(file));
        ASSERT_NE(rack.find("shelf"), nullptr) << file;
        EXPECT_FALSE(rack.find("shelf")->children.empty()) << file << ": the shelf holds no treats";
    }
}

}  // namespace
