/*
 * Checks how a folder name becomes scroll items. The file names come from the answer scripted for
 * the Java side, the sizes from pictures made on disk, so both have to agree. One factory makes
 * the sprite the item's content, the other puts it inside a layer.
 */
#include <gtest/gtest.h>

#include "tests/support/FakeJavaSide.h"
#include "tests/toolkit/scroll/HXScrollTest.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/touch/HXLayer.h"

namespace {

using hxtest::HXScrollTest;

// A packaged folder of two pictures of their own sizes, listed out of order
// by the Java side together with a file that is not a picture.
class HXScrollItemFolder : public HXScrollTest {
protected:
    void SetUp() override {
        HXScrollTest::SetUp();
        // The widths 30 and 20 tell the two sprites apart once they are sorted.
        image("cells/b.png", 30, 30);
        image("cells/a.png", 20, 20);
        // A bar follows each name, including the last.
        java.answer(HXAction::ListAssetFolder, "b.png|a.png|");
    }
    testsupport::FakeJavaSide java;
};

TEST_F(HXScrollItemFolder, SpritesOfAFolderComeInSortedOrder) {
    eng::Array* items = HXScrollItem::itemsSpriteWithFolder("cells", false, 10, 20, 2, 100, 50);
    // The request joins the folder and the wanted extension with a bar.
    EXPECT_EQ(java.textsFor(HXAction::ListAssetFolder), (std::vector<std::string>{"cells|.png"}));
    ASSERT_EQ(items->count(), 2u);
    for (unsigned i = 0; i < 2; ++i) {
        auto* item = static_cast<HXScrollItem*>(items->objectAtIndex(i));
        auto* sprite = dynamic_cast<HXSprite*>(item->getContentNode());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTag(), static_cast<int>(i));
        EXPECT_EQ(sprite->getContentSize().width, i == 0 ? 20 : 30) << "a.png first";
        EXPECT_EQ(sprite->getPosition(), eng::Point(10, 20));
        EXPECT_EQ(sprite->getScale(), 2);
        EXPECT_EQ(item->slotWidth, 100);
        EXPECT_EQ(item->slotHeight, 50);
    }
}

TEST_F(HXScrollItemFolder, LayersOfAFolderHoldOneSpriteEach) {
    eng::Array* items = HXScrollItem::itemsLayerWithFolder("cells", true, 10, 20, 1, 100, 50);
    ASSERT_EQ(items->count(), 2u);
    auto* item = static_cast<HXScrollItem*>(items->objectAtIndex(1));
    auto* layer = dynamic_cast<HXLayer*>(item->getContentNode());
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    // Inside its layer the sprite is tagged with the item's index, here 1.
    auto* sprite = dynamic_cast<HXSprite*>(layer->getChildByTag(1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isSpriteLoaded()) << "lazy sprites wait for the list";
    EXPECT_EQ(sprite->getSpriteFileName(), "cells/b.png");
}

TEST_F(HXScrollItemFolder, AnEmptyFolderGivesNoItems) {
    // This replaces the answer from SetUp; the result is an empty array and not null.
    java.answer(HXAction::ListAssetFolder, "");
    EXPECT_EQ(HXScrollItem::itemsSpriteWithFolder("cells", false, 0, 0, 1, 100, 100)->count(), 0u);
}

}  // namespace
