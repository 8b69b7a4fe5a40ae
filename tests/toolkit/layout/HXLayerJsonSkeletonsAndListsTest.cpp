/*
 * Loads layouts with skeleton nodes and scrolling lists and checks what their nodes share, own and
 * move. Skeleton tests build nodes over one common pair of data files, then compare addresses and
 * reference counts to see whose data each node uses. List tests run tables of class name and
 * direction, since those two together decide the scroll class, the paging and whether items are
 * shifted.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/toolkit/support/HXLayoutTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/scroll/HXHScrollLayer.h"
#include "toolkit/scroll/HXVScrollLayer.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using hxtest::HXLayoutTest;

// Adds a builder for skeleton nodes, whose settings sit one JSON level deeper than other options.
class HXLayerJsonSkeletonsAndListsTest : public HXLayoutTest {
protected:
    // A skeleton node over the test skeleton, with more settings.
    std::string spine(const std::string& name, const std::string& settings = "", const std::string& options = "") {
        // The settings are JSON inside a JSON string, so their quotes must arrive escaped. Text in
        // "settings" has to begin with a comma, as it follows the atlas member.
        std::string property = R"({\"JsonFile\": \")" + json() + R"(\", \"AtlasFile\": \")" + atlas() + R"(\")" +
                               settings + "}";
        // The added quote closes the "customProperty" string; "options" then continues the outer
        // object, so it too begins with a comma but uses plain quotes.
        return node("RZSpineView", R"("name": ")" + name + R"(", "customProperty": ")" + property + "\"" + options);
    }
};

// Nodes naming the same files share one set of data, while animation and skin remain each node's
// own.
TEST_F(HXLayerJsonSkeletonsAndListsTest, SkeletonsOfOneFileReadItOnceAndShareIt) {
    HXLayerJson* layer = load(rootWith(spine("a", R"(, \"Animation\": \"swing\", \"AniLoop\": true)") + "," +
                                       spine("b", R"(, \"Skin\": \"big\")") + "," + spine("c")));
    ASSERT_TRUE(layer);
    HXSkeletonAnimation* a = layer->getSubSkeletonByKey("a");
    HXSkeletonAnimation* b = layer->getSubSkeletonByKey("b");
    HXSkeletonAnimation* c = layer->getSubSkeletonByKey("c");
    ASSERT_TRUE(a && b && c);
    // Compares addresses: equal contents read twice would not pass.
    EXPECT_EQ(&b->getSkeletonData(), &a->getSkeletonData());
    EXPECT_EQ(&c->getSkeletonData(), &a->getSkeletonData());
    // A node using shared data still knows the file it came from.
    EXPECT_EQ(b->getSkeletonDataFile(), json());
    EXPECT_EQ(a->getPlayingAnimationName(0), "swing");
    EXPECT_TRUE(a->isAnimationLoop(0));
    EXPECT_EQ(b->getSkeleton().getSkin()->getName(), "big");
    EXPECT_FALSE(a->clickEffect);
    // The layout does not fill the cache.
    EXPECT_EQ(HXSkeletonDataCache::getInstance()->getSkeletonData(json()), nullptr);

    // The first node going leaves the data to the others.
    b->playAnimation("wave", true, 0);
    layer->removeSubNode("a", true);
    stepFrames(40);
    EXPECT_EQ(b->getPlayingAnimationName(0), "wave");
}

// When the cache already holds the file, the node must use that entry instead of reading the file
// again.
TEST_F(HXLayerJsonSkeletonsAndListsTest, SkeletonsOverCachedDataAndTheirTouchArea) {
    HXSkeletonData* cached = HXSkeletonDataCache::getInstance()->addSkeletonData(json(), atlas());
    ASSERT_TRUE(cached);
    HXLayerJson* layer = load(rootWith(
        spine("guest", "", R"(, "x": 50, "y": 60, "ignoreSize": false, "width": 100, "height": 50,
                              "anchorPointX": 0.5, "anchorPointY": 0)")));
    ASSERT_TRUE(layer);
    HXSkeletonAnimation* guest = layer->getSubSkeletonByKey("guest");
    ASSERT_TRUE(guest);
    EXPECT_EQ(&guest->getSkeletonData(), cached->getSkeletonData());
    // A count of 2 fits one hold by the cache and one by the node, which keeps the data alive for
    // as long as either needs it.
    EXPECT_EQ(cached->getReferenceCount(), 2u);
    // The touch area is the layout's box seen from the node's origin: x is -0.5 * 100 = -50, y is
    // -0 * 50 = 0, and the size stays 100 x 50.
    EXPECT_EQ(guest->getCustomizeTouchRect(), eng::Rect(-50, 0, 100, 50));
    EXPECT_EQ(guest->getSavedPosition(), eng::Point(50, 60));

    // Files that cannot be read leave the node out, once per file.
    eng::LogCapture log;
    // Neither file exists. The atlas is the one named in the log line expected below.
    const std::string missing = R"({\"JsonFile\": \"nope.json\", \"AtlasFile\": \"nope.atlas\"})";
    const std::string gone = node("RZSpineView", R"("name": "x", "customProperty": ")" + missing + "\"");
    HXLayerJson* broken = load(rootWith(gone + "," + gone + "," + node("ImageView", R"("name": "after")")));
    ASSERT_TRUE(broken);
    // Both broken nodes are dropped, and the image view after them is still built.
    EXPECT_EQ(broken->getSubNodeCount(), 1);
    EXPECT_EQ(log.count("cannot read \"nope.atlas\""), 1u);
}

TEST_F(HXLayerJsonSkeletonsAndListsTest, ListKindsAndDirections) {
    struct Case {
        const char* classname;
        int direction;
        bool horizontal, pages;
    };
    // Direction 1 scrolls vertically; 2 and also 0 scroll horizontally. Paging depends on the
    // class alone, so a page view pages in both directions.
    const Case cases[] = {
        {"ScrollView", 1, false, false}, {"ScrollView", 2, true, false}, {"ListView", 0, true, false},
        {"PageView", 1, false, true},    {"PageView", 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classname) + " " + std::to_string(c.direction));
        // Lists turn clipping on through "editorClipAble".
        HXLayerJson* layer = load(rootWith(node(c.classname, R"("name": "list", "width": 200, "height": 100,
                                                  "editorClipAble": true, "direction": )" +
                                                                 std::to_string(c.direction),
                                                node("ImageView", R"("name": "item")"))));
        ASSERT_TRUE(layer);
        HXScrollLayer* list = layer->getSubScrollLayerByKey("list");
        ASSERT_TRUE(list);
        EXPECT_EQ(list->isHScrollbox(), c.horizontal);
        // The class must agree with the flag, since code may cast on the strength of
        // isHScrollbox().
        EXPECT_EQ(dynamic_cast<HXHScrollLayer*>(list) != nullptr, c.horizontal);
        EXPECT_EQ(list->pageMode, c.pages);
        EXPECT_EQ(list->getContentSize(), eng::Size(200, 100));
        EXPECT_TRUE(list->isClipAreaEnabled());
        EXPECT_EQ(layer->getSubLayerByKey("list"), list);
        // An item inside the list is found from the outer layer by its key.
        EXPECT_TRUE(layer->getSubSpriteByKey("item"));
    }
}

// A vertical list view whose first item reaches above its top moves all
// its items down by the excess; other lists keep them where they are.
TEST_F(HXLayerJsonSkeletonsAndListsTest, VerticalListViewMovesItemsBelowItsTop) {
    // The height of 100 matters: with the anchor at its centre, an item reaches 50 above its "y".
    image("item.png", 40, 100);
    const std::string items = node("ImageView", R"("name": "first", "y": 280, "fileNameData": {"path": "item.png"})") +
                              "," + node("ImageView", R"("name": "second", "y": 150, "fileNameData": {"path": "item.png"})");
    struct Case {
        const char* classname;
        int direction;
        float firstY;
        float shift;
    };
    // The first item's top is 280 + 50 = 330, which is 30 over the list's height, so 280 becomes
    // 250 and 150 becomes 120. At 240 the top is 290 and nothing moves.
    const Case cases[] = {
        {"ListView", 1, 280, 30},   // top 330 on a height of 300
        {"ListView", 2, 280, 0},    // horizontal
        {"ScrollView", 1, 280, 0},  // not a list view
        {"ListView", 1, 240, 0},    // top 290 stays inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classname) + " " + std::to_string(c.direction) + " " + std::to_string(c.firstY));
        std::string shifted = items;
        // Replaces the first "280" in the text, which is the first item's "y". The cast to int
        // keeps the number free of a decimal part.
        shifted.replace(shifted.find("280"), 3, std::to_string(static_cast<int>(c.firstY)));
        // The list's anchor is set to (0, 0) so that it adds nothing to the items' positions, and
        // any difference found is the shift alone.
        HXLayerJson* layer = load(rootWith(node(c.classname, R"("name": "list", "width": 100, "height": 300,
                                                  "anchorPointX": 0, "anchorPointY": 0, "direction": )" +
                                                                 std::to_string(c.direction),
                                                shifted)));
        ASSERT_TRUE(layer);
        EXPECT_FLOAT_EQ(layer->getSubSpriteByKey("first")->getPositionY(), c.firstY - c.shift);
        // The second item lies well inside the list but moves by the same amount, which keeps the
        // spacing between the two.
        EXPECT_FLOAT_EQ(layer->getSubSpriteByKey("second")->getPositionY(), 150 - c.shift);
        // The saved position has to move too, or an item put back to it would return to its
        // unshifted place.
        EXPECT_FLOAT_EQ(layer->getSubSpriteByKey("second")->getSavedPosition().y, 150 - c.shift);
    }
}

}  // namespace
