/*
 * Checks how a loaded JSON layout finds nodes by name and index, and how entries are removed,
 * replaced, added and given click handlers. The names sit in a flat list beside the node tree, and
 * a lookup takes the first match. List and tree can differ: adding touches the list alone, and an
 * entry can outlive its node and then reads as null. A removed node is destroyed once a frame is
 * stepped, so pointers to it are read before that.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/support/HXLayoutTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using hxtest::HXLayoutTest;

class HXLayerJsonNamesTest : public HXLayoutTest {
protected:
    // A panel holding a "plate01" and a "cup", then a top-level "plate01"
    // button, an image "bowl" and a label.
    HXLayerJson* table() {
        // The list becomes shelf 0, plate01 1, cup 2, plate01 3, bowl 4, title 5. The two plates
        // differ in kind and tag, so a test can tell which one answered.
        return load(rootWith(node("Panel", R"("name": "shelf")",
                                  node("ImageView", R"("name": "plate01", "tag": 1)") + "," +
                                      node("ImageView", R"("name": "cup")")) +
                             "," + node("Button", R"("name": "plate01", "tag": 2)") + "," +
                             node("ImageView", R"("name": "bowl")") + "," + node("Label", R"("name": "title")")));
    }
};

// A node is listed before its children, and they before its next sibling, so the plate inside the
// shelf wins over the top-level button.
TEST_F(HXLayerJsonNamesTest, NamesRegisterDepthFirstAndTheFirstWins) {
    HXLayerJson* layer = table();
    ASSERT_TRUE(layer);
    std::vector<std::string> names;
    for (int i = 0; i < layer->getSubNodeCount(); ++i) names.push_back(layer->getSubKeyByIndex(i));
    EXPECT_EQ(names, (std::vector<std::string>{"shelf", "plate01", "cup", "plate01", "bowl", "title"}));

    eng::Node* inPanel = layer->getSubNodeByKey("plate01");
    ASSERT_TRUE(inPanel);
    EXPECT_EQ(inPanel->getTag(), 1);
    EXPECT_EQ(inPanel->getParent(), layer->getSubNodeByKey("shelf"));
    EXPECT_EQ(layer->getSubKeyByNode(inPanel), std::string("plate01"));
    // A lookup by name does not reach the second plate, yet its key can be read back from the
    // node.
    EXPECT_EQ(layer->getSubKeyByNode(layer->getSubNodeByIndex(3)), std::string("plate01"));
    // The layout is not an entry of its own list. The lookups after this show that a key must
    // match whole and by case.
    EXPECT_EQ(layer->getSubKeyByNode(layer), nullptr);
    EXPECT_EQ(layer->getSubNodeByKey("Plate01"), nullptr);
    EXPECT_EQ(layer->getSubNodeByKey("plate0"), nullptr);
    EXPECT_EQ(layer->getSubNodeIndexByKey("bowl"), 4);
    EXPECT_EQ(layer->getSubNodeIndexByKey("spoon"), -1);
    EXPECT_EQ(layer->getSubNodeByIndex(-1), nullptr);
    EXPECT_EQ(layer->getSubNodeByIndex(layer->getSubNodeCount()), nullptr);
    EXPECT_EQ(layer->getSubKeyByIndex(6), nullptr);
}

// The name is resolved first and the class checked after, with no search for a better match:
// asking for a button "plate01" gives null although one sits at index 3.
TEST_F(HXLayerJsonNamesTest, TypedLookupsAnswerOnlyTheirClass) {
    HXLayerJson* layer = table();
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->getSubSpriteByKey("bowl"));
    EXPECT_EQ(layer->getSubButtonByKey("bowl"), nullptr);
    // The first "plate01" is an image; a button is a sprite too.
    EXPECT_EQ(layer->getSubButtonByKey("plate01"), nullptr);
    EXPECT_TRUE(layer->getSubSpriteByKey("plate01"));
    EXPECT_EQ(layer->getSubSpriteByKey("shelf"), nullptr);
    EXPECT_TRUE(layer->getSubLayerByKey("shelf"));
    EXPECT_TRUE(layer->getSubLabelByKey("title"));
    EXPECT_EQ(layer->getSubLabelByKey("bowl"), nullptr);
    EXPECT_EQ(layer->getSubSkeletonByKey("bowl"), nullptr);
    EXPECT_EQ(layer->getSubLabelBMFontByKey("title"), nullptr);
    EXPECT_EQ(layer->getSubScrollLayerByKey("shelf"), nullptr);
}

// Removing takes out the first match alone, so the count goes from 6 to 5, bowl moves from 4 to 3,
// and the name now finds the second plate. An unknown name changes nothing.
TEST_F(HXLayerJsonNamesTest, RemovingShiftsTheLaterEntries) {
    HXLayerJson* layer = table();
    ASSERT_TRUE(layer);
    eng::Node* second = layer->getSubNodeByIndex(3);
    layer->removeSubNode("plate01", true);
    EXPECT_EQ(layer->getSubNodeCount(), 5);
    EXPECT_EQ(layer->getSubNodeIndexByKey("bowl"), 3);
    EXPECT_EQ(layer->getSubNodeByKey("plate01"), second);
    stepFrames(1);  // the removed node is gone for good now
    layer->removeSubNode("spoon", true);
    EXPECT_EQ(layer->getSubNodeCount(), 5);
}

// Parent, z-order, tag and list index pass to the new node whatever the flag says; copyTransform
// decides whether position and rotation do too.
TEST_F(HXLayerJsonNamesTest, ReplacingTakesThePlaceZOrderAndTag) {
    HXLayerJson* layer = load(rootWith(node("Panel", R"("name": "shelf")",
                                            node("ImageView", R"("name": "cup", "x": 30, "y": 40, "ZOrder": 3,
                                                                  "tag": 8, "scaleX": 2, "scaleY": 2, "rotation": 15)") +
                                                "," + node("ImageView", R"("name": "saucer")"))));
    ASSERT_TRUE(layer);
    eng::Node* shelf = layer->getSubNodeByKey("shelf");
    // The second pass replaces the sprite the first one put in, so z-order 3 and tag 8 have to
    // survive two handovers.
    for (bool copyTransform : {true, false}) {
        SCOPED_TRACE(copyTransform);
        eng::Node* old = layer->getSubNodeByKey("cup");
        const eng::Point oldPosition = old->getPosition();
        HXSprite* fresh = HXSprite::create();
        fresh->setPosition(5, 6);
        // Saved before the replacement, to show that the saved position stays (5, 6) even when the
        // current one is overwritten.
        fresh->saveCurrentPosition();
        layer->replaceSubNode("cup", fresh, copyTransform);
        EXPECT_EQ(layer->getSubNodeByKey("cup"), fresh);
        EXPECT_EQ(old->getParent(), nullptr);
        EXPECT_EQ(fresh->getParent(), shelf);
        EXPECT_EQ(fresh->getZOrder(), 3);
        EXPECT_EQ(fresh->getTag(), 8);
        EXPECT_EQ(fresh->getPosition(), copyTransform ? oldPosition : eng::Point(5, 6));
        EXPECT_EQ(fresh->getRotation(), copyTransform ? 15.0f : 0.0f);
        EXPECT_EQ(fresh->getSavedPosition(), eng::Point(5, 6));
        EXPECT_EQ(layer->getSubKeyByIndex(1), std::string("cup"));
    }
    eng::Node* saucer = layer->getSubNodeByKey("saucer");
    // Replacing a node with itself leaves it where it is, and an unknown name adds no entry:
    // shelf, cup and saucer remain.
    layer->replaceSubNode("saucer", saucer, true);
    layer->replaceSubNode("spoon", HXSprite::create(), true);
    EXPECT_EQ(saucer->getParent(), shelf);
    EXPECT_EQ(layer->getSubNodeCount(), 3);

    // An entry whose node went with its removed parent reads as null.
    layer->removeSubNode("shelf", true);
    // The saucer is destroyed with its parent once this frame has passed, and its entry turns null
    // instead of dangling.
    stepFrames(1);
    EXPECT_EQ(layer->getSubNodeByKey("saucer"), nullptr);
}

// A stage hands its bowl, fruits and all, to the next stage's layout: the
// bowl leaves the layout it was in and takes the named node's place.
TEST_F(HXLayerJsonNamesTest, ANodeOfAnotherLayoutMovesInWithItsChildren) {
    HXLayerJson* picking = load(rootWith(node("Panel", R"("name": "glassbowl", "x": 200, "y": 10)",
                                              node("ImageView", R"("name": "fruit", "tag": 200)"))),
                                "picking.json");
    // This layout is created but not put into the scene, so the bowl goes from a running tree to
    // one that is not.
    HXLayerJson* juicer = HXLayerJson::create(write(
        "juicer.json", rootWith(node("ImageView", R"("name": "glassBowl", "x": 30, "y": 40, "ZOrder": 3, "tag": 8)"))));
    ASSERT_TRUE(picking && juicer);
    eng::Node* bowl = picking->getSubNodeByKey("glassbowl");
    eng::Node* fruit = picking->getSubNodeByKey("fruit");
    eng::Node* old = juicer->getSubNodeByKey("glassBowl");
    eng::Node* place = old->getParent();
    const eng::Point oldPosition = old->getPosition();
    // A weak reference does not keep the node alive, so it can show when the replaced image is
    // destroyed.
    const eng::WeakRef<eng::Node> oldWeak(old);
    // No parent holds this layout, so it needs a reference of its own to outlast the stepped
    // frame; the release at the end balances it.
    juicer->retain();
    juicer->replaceSubNode("glassBowl", bowl, true);
    EXPECT_EQ(juicer->getSubNodeByKey("glassBowl"), bowl);
    EXPECT_EQ(bowl->getParent(), place);
    EXPECT_EQ(bowl->getPosition(), oldPosition);
    EXPECT_EQ(bowl->getZOrder(), 3);
    EXPECT_EQ(bowl->getTag(), 8);
    EXPECT_EQ(fruit->getParent(), bowl) << "the fruits come along";
    EXPECT_EQ(fruit->getTag(), 200);
    EXPECT_FALSE(bowl->isRunning()) << "it left the running layout for one not yet shown";
    stepFrames(1);
    EXPECT_FALSE(oldWeak) << "the node it replaced is gone";
    juicer->release();
}

TEST_F(HXLayerJsonNamesTest, AddingAndClickSetupByName) {
    HXLayerJson* layer = table();
    ASSERT_TRUE(layer);
    HXSprite* spoon = HXSprite::create();
    // This enters the name in the list and attaches nothing to the tree, so the caller still has
    // to place the node.
    layer->addSubNode("spoon", spoon);
    EXPECT_EQ(layer->getSubNodeByKey("spoon"), spoon);
    EXPECT_EQ(spoon->getParent(), nullptr);

    HXSprite* bowl = layer->getSubSpriteByKey("bowl");
    // The last three arguments are the click effect, the touch priority and whether touches are
    // swallowed.
    layer->setSubNodeOnClick("bowl", recorder, HX_TOUCH_HANDLER(hxtest::Recorder::onClick), 1, -5, false);
    EXPECT_TRUE(bowl->clickAble);
    EXPECT_TRUE(bowl->clickEffect);
    EXPECT_EQ(bowl->touchPriority, -5);
    EXPECT_FALSE(bowl->swallowsTouches);
    layer->setSubNodeOnClick("title", recorder, HX_TOUCH_HANDLER(hxtest::Recorder::onClick), 0, 1, true);  // no mix-in
    // The spoon has no parent yet, but its list entry is enough for the setup to find it.
    layer->setSubNodeOnClick("spoon", recorder, HX_TOUCH_HANDLER(hxtest::Recorder::onClick), 0, 1, true);
    EXPECT_FALSE(spoon->clickEffect);
    EXPECT_TRUE(spoon->swallowsTouches);
}

}  // namespace
