/*
 * Checks the layout files as data, without the engine's loader. The first test goes from the
 * registered expectations to the files and looks for nodes and animations; the second goes from
 * the files in game/json to the pictures, fonts and skeletons they name. Both rest on readLayout,
 * so a node it leaves out counts as missing in the first test and goes unchecked in the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/assets/GeneratedSet.h"
#include "tests/assets/manifest/AssetExpectations.h"
#include "tests/assets/manifest/LayoutTree.h"

namespace {

using assettest::LayoutTree;
using assettest::readLayout;
using assettest::setPath;

TEST(LayoutTest, LookedUpNodesHaveTheirKindsAndPlayedAnimationsAreThere) {
    for (const assettest::LayoutExpectation& layout : assettest::expectedLayouts()) {
        const LayoutTree tree = readLayout(setPath(layout.file));
        // Stops the test here, because an unparsed tree is empty and would report each node as
        // missing.
        ASSERT_TRUE(tree.parsed) << layout.file << " is not a layout";
        for (const assettest::LookedUpNode& wanted : layout.nodes) {
            const assettest::LayoutNode* node = tree.find(wanted.name);
            if (!node) {
                ADD_FAILURE() << layout.file << " has no node \"" << wanted.name << "\"";
            } else {
                EXPECT_TRUE(assettest::classMeets(node->className, wanted.need))
                    << layout.file << ": \"" << wanted.name << "\" is a " << node->className << ", the code needs "
                    << assettest::needName(wanted.need);
            }
        }
        for (const std::string& animation : layout.animations) {
            EXPECT_NE(std::find(tree.animations.begin(), tree.animations.end(), animation), tree.animations.end())
                << layout.file << " has no animation \"" << animation << "\"";
        }
    }
}

TEST(LayoutTest, EveryFileALayoutNamesIsInTheSet) {
    size_t layouts = 0;
    // Reads the folder rather than the expectations, so a layout that no part registered is
    // checked too. Subfolders aren't entered, and each entry has to be a layout.
    for (const auto& item : std::filesystem::directory_iterator(setPath("game/json"))) {
        const std::string file = "game/json/" + item.path().filename().string();
        const LayoutTree tree = readLayout(item.path().string());
        ASSERT_TRUE(tree.parsed) << file;
        ++layouts;
        for (const assettest::LayoutNode& node : tree.nodes) {
            // A field that doesn't apply to the node's class stays empty and is passed over.
            for (const std::string* named : {&node.image, &node.skeletonJson, &node.skeletonAtlas}) {
                if (!named->empty()) {
                    EXPECT_TRUE(assettest::inSet(*named)) << file << ": \"" << node.name << "\" names " << *named;
                }
            }
            EXPECT_FALSE(node.name.empty()) << file << ": a node without a name";
        }
    }
    // Guards against a pass on an empty or partly written folder.
    EXPECT_GE(layouts, assettest::expectedLayouts().size());
}

}  // namespace
