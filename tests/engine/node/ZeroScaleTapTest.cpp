/*
 * Verifies that something scaled flat cannot be tapped, first in the transform arithmetic and then
 * through real touches on a menu item. A flattening transform sends many points to one, so there
 * is no way back from a touch to a local point, and the inverse must give a result that no rect
 * contains. The second test depends on that rule for the item's own scale as well as for its
 * menu's.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/node/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::AffineTransform;
using eng::Point;

// A transform flattens when a * d - b * c is 0. In the last entry neither axis is zero, yet 1 * 4
// - 2 * 2 = 0.
TEST(AffineTransform, AFlatteningTransformHasNoInverseAndMapsNothingIntoARect) {
    const AffineTransform flat[] = {
        AffineTransform::scaling(0, 0),
        AffineTransform::scaling(0, 2).translated(50, 50),
        AffineTransform::scaling(3, 0).translated(50, 50),
        {1, 2, 2, 4, 10, 10},  // both axes onto one line
    };
    // Reaches a million units each way, so a miss cannot come from a mapped point landing just
    // outside a small rect.
    const eng::Rect everywhere(-1e6f, -1e6f, 2e6f, 2e6f);
    for (const AffineTransform& t : flat) {
        SCOPED_TRACE(testing::Message() << t.a << " " << t.b << " " << t.c << " " << t.d);
        for (const Point& p : {Point(0, 0), Point(50, 50), Point(-7, 300)}) {
            EXPECT_FALSE(everywhere.containsPoint(t.inverted().apply(p)));
        }
    }
}

class Presses : public eng::Ref {
public:
    void pressed(eng::Ref*) { ++count; }
    int count = 0;
};

using ZeroScaleTap = testsupport::EngineTest;

// A 100 x 100 item centred at (50, 50): a flattened transform maps every
// point onto that centre, inside the item's own box.
TEST_F(ZeroScaleTap, AnItemScaledToNothingTakesNoTaps) {
    // The first row is the control: it shows that the touches reach a visible item, so the zeros
    // below mean a refusal.
    struct Case {
        const char* what;
        float scaleX, scaleY, menuScale;
        int presses;
    } cases[] = {
        {"shown", 1, 1, 1, 1},
        {"scaled to 0", 0, 0, 1, 0},
        {"flattened across", 0, 1, 1, 0},
        {"flattened along", 1, 0, 1, 0},
        {"in a menu scaled to 0", 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Scene* scene = runScene();
        eng::RefPtr<Presses> presses = eng::RefPtr<Presses>::adopt(new Presses());
        eng::MenuItem* item = eng::MenuItem::create(presses.get(), ENG_MENU(Presses::pressed));
        item->setContentSize({100, 100});
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(50, 50);
        item->setScaleX(c.scaleX);
        item->setScaleY(c.scaleY);
        eng::Menu* menu = eng::Menu::createWithItems({item});
        menu->setPosition(0, 0);
        menu->setScale(c.menuScale);
        scene->addChild(menu);
        // One touch is on the item and one far outside its box, so the visible item counts 1. The
        // far one matters for flattened items, where a wrong inverse could bring it onto the
        // centre too.
        for (const Point& at : {Point(50, 50), Point(700, 500)}) {
            touchBegin(1, at);
            touchEnd(1, at);
        }
        EXPECT_EQ(presses->count, c.presses);
        // Ends the pass, so the next case starts its own scene.
        eng::Director::shared()->reset();
    }
}

}  // namespace
