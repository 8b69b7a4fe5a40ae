/*
 * Checks the HXUtils conversions between design points and screen pixels, for positions under
 * three alignments and for widths and heights, on a view with a scale of 1.5 whose design area
 * overhangs the screen sideways.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "tests/support/EngineTest.h"
#include "toolkit/utils/HXUtils.h"

namespace {

class HXUtilsUnits : public testsupport::EngineTest {};

TEST_F(HXUtilsUnits, DesignToScreenForTheThreeAlignments) {
    // No border: 1.5 pixels per point, the design area 20 pixels past each side.
    eng::GLView* view = eng::Director::shared()->getOpenGLView();
    // The height sets the scale, 1152 / 768 = 1.5. The scaled width of 2044.5 is 40 wider than the
    // frame, split evenly over both sides.
    view->setFrameSize(1363 * 1.5f - 40, 768 * 1.5f);
    view->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::NoBorder);
    ASSERT_FLOAT_EQ(view->getScaleX(), 1.5f);
    ASSERT_FLOAT_EQ(view->getViewPortRect().origin.x, -20);
    ASSERT_FLOAT_EQ(view->getViewPortRect().origin.y, 0);
    const struct {
        HXAlignment alignment;
        int x;
    } cases[] = {
        {HXAlignmentViewport, 130},      // the offset once
        {HXAlignmentNoViewport, 150},    // not at all
        {HXAlignmentDoubleViewport, 110},  // twice
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HXUtils::design2RuntimeX(100, c.alignment), c.x) << c.alignment;
        EXPECT_EQ(HXUtils::design2RuntimeY(100, c.alignment), 150) << "no vertical offset";
    }
    // -1 * 1.5 - 20 = -21.5, where rounding down would give -22.
    EXPECT_EQ(HXUtils::design2RuntimeX(-1, HXAlignmentViewport), -21) << "truncated towards zero";
    EXPECT_EQ(HXUtils::design2RuntimeW(74), 111);
    EXPECT_EQ(HXUtils::design2RuntimeH(75), 112);
    // Truncation loses less than one pixel, or 1 / 1.5 of a point: 333 becomes 499.5, then 499,
    // and comes back as about 332.7.
    for (int w : {0, 1, 74, 333}) {
        EXPECT_NEAR(HXUtils::runtime2DesignW(HXUtils::design2RuntimeW(w)), w, 1 / 1.5f) << w;
        EXPECT_NEAR(HXUtils::runtime2DesignH(HXUtils::design2RuntimeH(w)), w, 1 / 1.5f) << w;
    }
}

}  // namespace
