/*
 * Checks angle, rectangle and point-list helpers on plain values, then the helpers that work on
 * nodes. The plain tests compare against results worked out by hand. The node tests build small
 * trees whose positions and scales make the expected world boxes easy to add up.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/node/Node.h"
#include "toolkit/utils/HXUtils.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::Node;
using eng::Point;
using eng::Rect;
constexpr float kPi = std::numbers::pi_v<float>;

TEST(HXUtilsGeometry, TwoPointRadianNormalCoversEveryQuadrant) {
    struct Case {
        Point p1;
        float expected;
    };
    // Angles run counter-clockwise from 0 up to but not including a full turn, so (1, -1) gives
    // 7/4 of pi and not a negative angle. Two equal points have no direction and yield pi.
    const Case cases[] = {
        {{1, 0}, 0},                {{1, 1}, kPi / 4},          {{0, 1}, kPi / 2},
        {{-1, 1}, 3 * kPi / 4},     {{-1, 0}, kPi},             {{-1, -1}, 5 * kPi / 4},
        {{0, -1}, 3 * kPi / 2},     {{1, -1}, 7 * kPi / 4},     {{0, 0}, kPi},
    };
    const Point origin;
    for (const Case& c : cases) {
        EXPECT_NEAR(HXUtils::twoPointRadianNormal(&c.p1, &origin), c.expected, 1e-6)
            << "p1 = (" << c.p1.x << ", " << c.p1.y << ")";
    }
}

TEST(HXUtilsGeometry, TwoPointRadianSpecialCases) {
    const Point a(3, 5), sameY(9, 5), sameX(3, -2);
    EXPECT_EQ(HXUtils::twoPointRadian(&a, &sameY), 0);
    // Points straight above or below each other give a quarter turn whatever the sign: here the
    // second point lies 7 lower and the result is still positive.
    EXPECT_FLOAT_EQ(HXUtils::twoPointRadian(&a, &sameX), 1.5707964f);
    EXPECT_EQ(HXUtils::twoPointRadian(&a, &a), 0) << "dy == 0 comes first";
}

TEST(HXUtilsGeometry, SubDegreeIsTheAngularDistance) {
    struct Case {
        float a, b, expected;
    };
    // The result does not depend on the order and takes the shorter way round: 10 and 350 differ
    // by 340, which becomes 360 - 340 = 20.
    const Case cases[] = {{10, 350, 20}, {350, 10, 20}, {90, 0, 90}, {0, 90, 90}, {0, 180, 180}, {270, 0, 90}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(HXUtils::subDegree(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

TEST(HXUtilsGeometry, DegreeConversionsUseSinglePrecisionConstants) {
    // The exact comparison fixes the constant down to its last bit; it is slightly below the
    // nearest float to 180 divided by pi, so a more precise constant would fail here.
    EXPECT_EQ(HXUtils::radianToDegree(1), 57.295776f);
    EXPECT_EQ(HXUtils::degreeToRadian(1), 0.017453292f);
    EXPECT_NEAR(HXUtils::radianToDegree(kPi), 180, 1e-4);
}

TEST(HXUtilsGeometry, ZoomRectScalesAboutTheCentre) {
    Rect r(0, 0, 100, 50);
    // The centre (50, 25) stays put: the width grows from 100 to 200, so x becomes 50 - 100 = -50.
    // The rectangle is changed in place, which is why halving it afterwards gives the start again.
    HXUtils::zoomRect(r, 2);
    EXPECT_EQ(r, Rect(-50, -25, 200, 100));
    HXUtils::zoomRect(r, 0.5f);
    EXPECT_EQ(r, Rect(0, 0, 100, 50));
}

TEST(HXUtilsGeometry, PointListsAreDeepCopies) {
    auto* points = new std::vector<Point*>{new Point(1, 2), new Point(3, 4)};
    // The copy has its own points and its own vector, so each list has to be released separately.
    std::vector<Point*>* copy = HXUtils::cloneCcpArray(points);
    ASSERT_EQ(copy->size(), 2u);
    EXPECT_NE((*copy)[0], (*points)[0]);
    EXPECT_EQ(*(*copy)[1], Point(3, 4));
    // Clearing empties the list but leaves the vector itself, which still has to be released.
    // Releasing null is allowed.
    HXUtils::clearCcpArray(points);
    EXPECT_TRUE(points->empty());
    HXUtils::releaseCcpArray(points);
    HXUtils::releaseCcpArray(copy);
    HXUtils::releaseCcpArray(nullptr);
    Point p(1, 1);
    HXUtils::ccpAdd(p, Point(2, 3));
    EXPECT_EQ(p, Point(3, 4));
}

using HXUtilsNodes = testsupport::EngineTest;

TEST_F(HXUtilsNodes, SetNodeAnchorPointKeepsTheNodeInPlace) {
    Node* node = Node::create();
    node->setContentSize({100, 40});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setScale(2);
    // Scaled by 2, the node covers 200 by 80 points around (300, 200), so its lower left corner is
    // at (200, 160). Moving the anchor there must move the position by the same amount to keep the
    // box.
    node->setPosition(300, 200);
    const Rect before = node->getBoundingBox();
    HXUtils::setNodeAnchorPoint(node, {0, 0});
    EXPECT_EQ(node->getPosition(), Point(200, 160));
    EXPECT_EQ(node->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(node->getBoundingBox(), before);
}

TEST_F(HXUtilsNodes, WorldBoxesAndVisibility) {
    Node* root = Node::create();
    root->setPosition(100, 50);
    Node* a = Node::create();
    a->setContentSize({10, 10});
    a->setPosition(5, 5);
    root->addChild(a);
    Node* b = Node::create();
    b->setContentSize({20, 30});
    b->setScale(2);
    b->setPosition(50, 0);
    root->addChild(b);

    EXPECT_EQ(HXUtils::calculateAABBInWorld(a), Rect(105, 55, 10, 10));
    EXPECT_EQ(HXUtils::calculateAABBInWorld(root), root->getBoundingBox()) << "no parent: the plain box";
    // Box a spans 105 to 115 and 55 to 65. Box b starts at (150, 50) and, scaled to 40 by 60,
    // reaches (190, 110). Together they run from (105, 50) to (190, 110), which is 85 by 60.
    EXPECT_EQ(HXUtils::combineAABBInWorld(HXUtils::calculateAABBInWorld(a), b), Rect(105, 50, 85, 60));
    // The node list has no count and ends at the first null, so the closing nullptr is required.
    EXPECT_EQ(HXUtils::combineAABBInWorld(a, b, nullptr), Rect(105, 50, 85, 60));
    EXPECT_EQ(HXUtils::combineAABBInWorld(a, nullptr, b), Rect(105, 55, 10, 10)) << "the list ends at a null";
    EXPECT_EQ(HXUtils::combineAABBInWorld(nullptr, a), Rect());

    EXPECT_TRUE(HXUtils::isVisibleInParent(a));
    EXPECT_TRUE(HXUtils::isVisibleInParent(nullptr));
    // Only the root is hidden; the child's own flag is untouched, yet it counts as invisible
    // because its ancestors are checked too.
    root->setVisible(false);
    EXPECT_FALSE(HXUtils::isVisibleInParent(a));
}

}  // namespace
