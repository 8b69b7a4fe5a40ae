/*
 * Checks a bar of page dots in which a highlight sprite takes the place of the dot at the selected
 * index. The fixture provides two 20 by 10 images and puts an empty bar into the scene; the tests
 * then give it images, a count and an index in varying order. Dots are children tagged from 0
 * upwards and the highlight is the child tagged -1, so the helpers read the outcome from the
 * children's visibility and position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/support/HXImageTest.h"
#include "toolkit/scroll/HXTrackBar.h"

namespace {

using eng::Point;
using hxtest::HXImageTest;

class HXTrackBarTest : public HXImageTest {
protected:
    void SetUp() override {
        HXImageTest::SetUp();
        image("dot.png", 20, 10);
        image("lit.png", 20, 10);
    }
    HXTrackBar* bar() {
        auto* made = eng::autoreleased(new HXTrackBar());
        made->init();
        scene->addChild(made);
        return made;
    }
    // Which dots show, and where the highlight stands (-1: hidden).
    static std::vector<bool> dotsShown(const HXTrackBar* bar) {
        std::vector<bool> shown;
        // The child is used without a null check, so call this once the images have built a dot
        // for each index below the count.
        for (int i = 0; i < bar->getCount(); ++i) shown.push_back(bar->getChildByTag(i)->isVisible());
        return shown;
    }
    static float highlightX(const HXTrackBar* bar) {
        const eng::Node* lit = bar->getChildByTag(-1);
        // -1 can stand for hidden because the positions expected in these tests start at 0.
        return lit && lit->isVisible() ? lit->getPositionX() : -1;
    }
};

TEST_F(HXTrackBarTest, DotsSitInARowPlacedByItsCentre) {
    HXTrackBar* dots = bar();
    EXPECT_EQ(dots->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_FALSE(dots->isIgnoreAnchorPointForPosition());
    dots->setSpriteFile("dot.png", "lit.png", 1, 10);
    dots->setCount(5);
    // Dots 20 wide with a gap of 10 stand 30 apart: 5 * 30 - 10 = 140, and dot 3 stands at 3 * 30
    // = 90.
    EXPECT_EQ(dots->getContentSize(), eng::Size(140, 10));
    EXPECT_EQ(dots->getChildByTag(3)->getPosition(), Point(90, 0));
    EXPECT_EQ(dots->getChildByTag(-1)->getZOrder(), 1);

    dots->setSpriteFile("dot.png", "lit.png", 2, 0);
    // Scale 2 makes a dot 40 by 20 and the gap is now 0, so the row is 5 * 40 = 200 wide. The
    // count of 5 survives the change of images.
    EXPECT_EQ(dots->getContentSize(), eng::Size(200, 20)) << "scaled dots";
    EXPECT_EQ(dots->getChildByTag(4)->getPosition(), Point(160, 0));
}

TEST_F(HXTrackBarTest, TheHighlightTakesThePlaceOfOneDot) {
    HXTrackBar* dots = bar();
    dots->setSpriteFile("dot.png", "lit.png", 1, 10);
    struct Step {
        const char* what;
        int count;   // setCount when not 0
        int select;  // setSelectIndex when not -9
        std::vector<bool> shown;
        float highlight;
    };
    // The steps share one bar and build on each other, so their order matters. The refused count
    // is -3 because 0 in that column means no call.
    const Step steps[] = {
        {"four dots highlight the second", 4, -9, {true, false, true, true}, 30},
        {"index 4 of 4 changes nothing", 0, 4, {true, false, true, true}, 30},
        {"a negative index changes nothing", 0, -1, {true, false, true, true}, 30},
        {"dot 0", 0, 0, {false, true, true, true}, 0},
        {"then dot 2 shows dot 0 again", 0, 2, {true, true, false, true}, 60},
        {"a count of 0 keeps the dots", -3, -9, {true, true, false, true}, 60},
        {"one dot: nothing highlighted", 1, -9, {true}, -1},
    };
    for (const Step& s : steps) {
        if (s.count != 0) dots->setCount(s.count);
        if (s.select != -9) dots->setSelectIndex(s.select);
        EXPECT_EQ(dotsShown(dots), s.shown) << s.what;
        EXPECT_EQ(highlightX(dots), s.highlight) << s.what;
    }
}

TEST_F(HXTrackBarTest, ACountAndIndexSetBeforeTheImagesAreKept) {
    HXTrackBar* dots = bar();
    dots->setCount(3);
    dots->setSelectIndex(2);
    EXPECT_EQ(dots->getChildrenCount(), 0u);
    EXPECT_EQ(dots->getSelectedIndex(), 2);
    dots->setSpriteFile("dot.png", "lit.png", 1, 0);
    EXPECT_EQ(dotsShown(dots), (std::vector<bool>{true, true, false}));
    // Index 2 with dots 20 wide and no gap: 2 * 20 = 40.
    EXPECT_EQ(highlightX(dots), 40);

    dots->setSpriteFile("missing.png", "lit.png", 1, 0);
    EXPECT_EQ(dots->getChildrenCount(), 1u) << "missing dots: the highlight alone";
    dots->setSpriteFile("dot.png", "missing.png", 1, 0);
    EXPECT_EQ(dots->getChildrenCount(), 0u) << "no highlight: no dots";
}

TEST_F(HXTrackBarTest, AClonePointsAtTheSamePage) {
    HXTrackBar* dots = bar();
    dots->setSpriteFile("dot.png", "lit.png", 1, 5);
    dots->setCount(5);
    dots->setSelectIndex(3);
    dots->setPosition(300, 40);
    auto* copy = static_cast<HXTrackBar*>(dots->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getSelectedIndex(), 3);
    EXPECT_EQ(dotsShown(copy), dotsShown(dots));
    // The copy keeps the gap of 5 as well: 3 * (20 + 5) = 75.
    EXPECT_EQ(highlightX(copy), 75);
    EXPECT_EQ(copy->getPosition(), Point(300, 40));
    EXPECT_EQ(copy->getContentSize(), dots->getContentSize());
}

}  // namespace
