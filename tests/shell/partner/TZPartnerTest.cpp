// The node utilities without drawing: placement between parents, search by
// tag, opacity, copies of toolkit sprites, bezier paths and the sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/containers/Array.h"
#include "engine/node/Layer.h"
#include "engine/node/NodeWorld.h"
#include "engine/sprites/Sprite.h"
#include "shell/partner/TZPartner.h"
#include "tests/shell/support/SoundKeys.h"
#include "tests/toolkit/support/HXBezierTest.h"
#include "tests/toolkit/support/HXImageTest.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using eng::Point;

// Checks the TZPartner helpers by reading node state after stepped frames, with no pixels
// involved. Placement tests hang nodes under parents with different positions and scales, so that
// world and local coordinates disagree and a mix-up changes the numbers. Sound tests share one
// list of played keys inside TZPartner and must clean it themselves. The bezier tests write small
// plists and compare the actions built from them step by step.
class TZPartnerTest : public hxtest::HXImageTest {
protected:
    // A layer at `at` scaled by `scale` in the scene, holding a node at `local`.
    eng::Node* nodeIn(const Point& at, float scale, const Point& local) {
        // The scene holds the parent and the parent holds the node. The node's world position is
        // at + scale x local, for example 400 + 2 x 5 = 410.
        eng::Node* parent = eng::Node::create();
        parent->setPosition(at);
        parent->setScale(scale);
        scene->addChild(parent);
        eng::Node* node = eng::Node::create();
        node->setPosition(local);
        parent->addChild(node);
        return node;
    }
};

TEST_F(TZPartnerTest, DistancesAndPlacementsCountInWorldSpace) {
    eng::Node* cup = nodeIn({100, 100}, 1, {10, 20});  // world (110, 120)
    eng::Node* dish = nodeIn({400, 0}, 2, {5, 60});    // world (410, 120)
    EXPECT_FLOAT_EQ(TZPartner::GetDistanceBetweenNodeAndAnotherOneIn(cup, dish), 300);

    // The offset counts in world units: (410, 120) + (0, 30) less the cup's parent at (100, 100)
    // gives (310, 50). In the dish's doubled space the 30 would have become 60.
    TZPartner::SetNodePositionDependOnAnoterOne(cup, dish, 0, Point(0, 30));
    EXPECT_EQ(cup->getPosition(), Point(310, 50)) << "at once: world (410, 150)";

    TZPartner::SetNodePositionDependOnAnoterOne(cup, dish, 0.5f, Point());
    EXPECT_EQ(cup->getPosition(), Point(310, 50)) << "a duration moves it by an action";
    // 0.25 s of 0.5 s, so y is half way from 50 to 20, at 35.
    stepFrames(5, 0.05);
    EXPECT_NEAR(cup->getPositionY(), 35, 0.01);
    // Six steps where five would do, so that rounding in the summed time cannot leave the action
    // just short of its end.
    stepFrames(6, 0.05);
    EXPECT_EQ(cup->getPosition(), Point(310, 20));
}

TEST_F(TZPartnerTest, ANodeChangesParentsWithoutAJumpAndKeepsItsActions) {
    eng::Node* cup = nodeIn({100, 100}, 1, {10, 20});  // world (110, 120)
    // Takes the parent, the node scaled by 2 at (400, 0), rather than the child made with it.
    eng::Node* dish = nodeIn({400, 0}, 2, {0, 0})->getParent();
    cup->runAction(eng::MoveBy::create(1, {100, 0}));
    stepFrames(5, 0.1);  // world (160, 120)
    eng::moveIntoParentKeepingPlace(cup, dish, 7);
    EXPECT_EQ(cup->getParent(), dish);
    EXPECT_EQ(cup->getZOrder(), 7);
    EXPECT_NEAR(eng::worldPositionOf(cup).x, 160, 0.01);
    EXPECT_NEAR(eng::worldPositionOf(cup).y, 120, 0.01);
    stepFrames(5, 0.1);
    // World x 160 is (160 - 400) / 2 = -120 in the dish. The remaining half of the move adds 50
    // there, giving -70, so it must build on the changed position and not on the one it started
    // from.
    EXPECT_NEAR(cup->getPositionX(), (160 - 400) / 2.0f + 50, 0.01) << "the move goes on in the new parent's space";
}

TEST_F(TZPartnerTest, SearchByTagIsDepthFirstAndTheNodeItselfComesFirst) {
    // root(7) [a(1) [a1(2) [a11(3)]], b(2) [b1(3)], c(3)]
    eng::Node* root = eng::Node::create();
    root->setTag(7);
    auto child = [](eng::Node* parent, int tag) {
        eng::Node* node = eng::Node::create();
        node->setTag(tag);
        parent->addChild(node);
        return node;
    };
    eng::Node* a = child(root, 1);
    eng::Node* a1 = child(a, 2);
    eng::Node* a11 = child(a1, 3);
    eng::Node* b = child(root, 2);
    child(b, 3);
    child(root, 3);
    // Repeats the root's tag, so that finding the root for 7 proves the node itself is looked at
    // before its children.
    child(root, 7);
    // Tag 2 separates the search orders: depth first meets a1 below a, while breadth first would
    // meet b. A tag nobody carries gives null.
    const struct {
        int tag;
        eng::Node* found;
    } cases[] = {{7, root}, {1, a}, {2, a1}, {3, a11}, {9, nullptr}};
    for (const auto& c : cases) EXPECT_EQ(TZPartner::childrenByTag(root, c.tag), c.found) << c.tag;
    EXPECT_EQ(TZPartner::childrenByTag(nullptr, 1), nullptr);
}

TEST_F(TZPartnerTest, OpacityReachesTheWholeTree) {
    eng::Node* sprite = eng::Sprite::create();
    // A plain node stands between the sprites, so the opacity has to pass through a node that is
    // no sprite to reach the deep one.
    eng::Node* plain = eng::Node::create();
    eng::Node* deep = eng::Sprite::create();
    sprite->addChild(plain);
    plain->addChild(deep);
    TZPartner::setSpriteOpacity(sprite, 90);
    for (eng::Node* node : {sprite, plain, deep}) EXPECT_EQ(node->getOpacity(), 90);
}

TEST_F(TZPartnerTest, CopiesTakeTheLookAndOnlyToolkitSpriteChildren) {
    image("cup.png", 30, 20);
    image("jam.png", 6, 4);
    HXSprite* cup = HXSprite::create("cup.png");
    // These values differ from a new sprite's defaults, so a property the copy forgets shows up
    // below.
    cup->setAnchorPoint({0, 1});
    cup->setPosition(50, 60);
    cup->setScaleX(2);
    cup->setScaleY(3);
    cup->setRotation(30);
    cup->setVisible(false);
    cup->setTag(303);
    cup->setUserTag(1010);
    HXSprite* jam = HXSprite::create("jam.png");
    jam->setPosition(4, 5);
    cup->addChild(jam, 8);
    cup->addChild(eng::Sprite::create(), 9);  // an engine sprite: not copied
    eng::Node* holder = nodeIn({100, 200}, 1, {});
    holder->addChild(cup);

    HXSprite* copy = TZPartner::cloneHXSprite(cup, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getSpriteFileName(), "cup.png");
    EXPECT_EQ(copy->getAnchorPoint(), Point(0, 1));
    EXPECT_EQ(copy->getPosition(), Point(50, 60));
    EXPECT_FLOAT_EQ(copy->getScaleX(), 2);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 3);
    EXPECT_FLOAT_EQ(copy->getRotation(), 30);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->getTag(), 303);
    EXPECT_FLOAT_EQ(copy->getUserTag(), 1010);
    // Two children went in and one comes out: the engine sprite is left behind and the toolkit
    // sprite keeps its order, 8.
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    auto* jamCopy = dynamic_cast<HXSprite*>(copy->getChildren()[0]);
    ASSERT_NE(jamCopy, nullptr);
    EXPECT_EQ(jamCopy->getSpriteFileName(), "jam.png");
    EXPECT_EQ(jamCopy->getZOrder(), 8);
    EXPECT_EQ(TZPartner::cloneHXSprite(cup, false)->getChildrenCount(), 0u);

    // The copy is placed in world space: the holder at (100, 200) plus the cup at (50, 60) is
    // (150, 260). Its user object leads back to the source.
    HXSprite* carried = TZPartner::cloneMoveableHXSprite(cup, false);
    EXPECT_EQ(carried->getPosition(), Point(150, 260)) << "the source's world position";
    EXPECT_EQ(carried->getSavedPosition(), Point(150, 260));
    EXPECT_TRUE(carried->moveAble);
    EXPECT_EQ(carried->getUserObject(), cup);
}

TEST_F(TZPartnerTest, OncePlayPlaysAKeyTextOnceUntilCleanedAndRandomPlayWithTwoNever) {
    shelltest::SoundKeys sound;
    // The list of played keys outlives a single test, so it is emptied before and after to keep
    // the tests independent.
    TZPartner::CleanAllSounds();
    std::string first = "Common:0006";
    // Equal text in a second buffer: the key must be recognised by its characters, not by its
    // address.
    const std::string second = "Common:0006";
    EXPECT_TRUE(TZPartner::OncePlay(first.c_str()));
    first = "Common:0002";  // the list holds its own copy
    EXPECT_FALSE(TZPartner::OncePlay(second.c_str()));
    EXPECT_EQ(sound.timesPlayed("Common:0006"), 1);
    TZPartner::CleanAllSounds();
    EXPECT_TRUE(TZPartner::OncePlay(second.c_str()));
    EXPECT_EQ(sound.timesPlayed("Common:0006"), 2);

    // With 2 or 0 nothing ever plays; these calls also add nothing to the count compared below.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(TZPartner::RandomPlay("Common:0002", 2));
        EXPECT_FALSE(TZPartner::RandomPlay("Common:0002", 0));
    }
    int played = 0;
    for (int i = 0; i < 300; ++i) played += TZPartner::RandomPlay("Common:0002", 3) ? 1 : 0;
    // The draw is random, so the bounds are wide. The exact check is the next one: the returned
    // true matches a sound really played.
    EXPECT_GT(played, 40);
    EXPECT_LT(played, 170);
    EXPECT_EQ(sound.timesPlayed("Common:0002"), played);
    TZPartner::CleanAllSounds();
}

class TZPartnerBezierTest : public hxtest::HXBezierTest {};

TEST_F(TZPartnerBezierTest, CurvesCloseOnPointZeroAndMayBeMovedToAnAnchor) {
    using hxtest::Step;
    // Anchor k at (100 k, 0), its in-handle 50 above, its out-handle 50 below.
    const std::string file = plist(strings("points", {"{0,0}|{0,50}|{0,-50}", "{100,0}|{100,50}|{100,-50}",
                                                      "{200,0}|{200,50}|{200,-50}"}) +
                                   strings("curves", {"0,1,2,3", "1", "0,1,7", "5,1", "0,4,1"}));
    // A step is either the start, with a place alone, or a move with its end and two control
    // points: the out-handle it leaves by and the in-handle it arrives by.
    auto at = [](float x, float y) { return Step{true, {x, y}, {}, {}}; };
    auto move = [](float x, float y, const Point& first, const Point& second) {
        return Step{false, {x, y}, first, second};
    };
    // The last index of a curve closes it on point 0 and need not exist, as 3 and 7 show. A
    // missing point before the last empties the path, and a lone index gives just the start. Both
    // closing moves leave by (200, -50), the out-handle of the file's last point.
    const std::vector<std::vector<Step>> expected = {
        {at(0, 0), move(100, 0, {0, -50}, {100, 50}), move(200, 0, {100, -50}, {200, 50}),
         move(0, 0, {200, -50}, {0, 50})},
        {at(100, 0)},
        {at(0, 0), move(100, 0, {0, -50}, {100, 50}), move(0, 0, {200, -50}, {0, 50})},
        {},  // no point 5
        {},  // no point 4 before the last
    };
    // With false the anchor (900, 900) has no effect and the points keep their own coordinates.
    eng::Array* paths = TZPartner::readBezierActionPlist(file.c_str(), 0.5f, Point(900, 900), false);
    ASSERT_EQ(paths->count(), expected.size());
    for (unsigned i = 0; i < expected.size(); ++i) EXPECT_EQ(steps(paths->objectAtIndex(i), 0.5f), expected[i]) << i;

    const std::string shifted = plist(strings("points", {"{10,20}|{10,70}|{10,-30}", "{110,20}|{110,70}|{110,-30}"}) +
                                      strings("curves", {"0,1,2"}));
    // The shift is (500, 400) - (10, 20) = (490, 380), applied to handles too: (10, -30) becomes
    // (500, 350).
    paths = TZPartner::readBezierActionPlist(shifted.c_str(), 0.5f, Point(500, 400), true);
    ASSERT_EQ(paths->count(), 1u);
    EXPECT_EQ(steps(paths->objectAtIndex(0), 0.5f),
              (std::vector<Step>{at(500, 400), move(600, 400, {500, 350}, {600, 450}),
                                 move(500, 400, {600, 350}, {500, 450})}))
        << "relative: point 0 lands on the anchor";
    // A plist that does not exist gives an empty array, not null, so callers can count it
    // directly.
    EXPECT_EQ(TZPartner::readBezierActionPlist(m_dir.file("none.plist").c_str(), 1, Point(), true)->count(), 0u);
}

}  // namespace
