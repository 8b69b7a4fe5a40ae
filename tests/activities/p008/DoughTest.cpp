// The scone dough stage on its own entry: the three ingredients (the egg
// not sent home), one at a time; the arrows' swipes; the kneaded dough and
// the bowl set aside; the cuts, never twice on a place; the scones onto
// the tray's places in placing order; one stage end and the hand-over.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "tests/activities/p008/SconePlay.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"

namespace activitytest {
namespace {

// Plays the dough stage by touch and checks its counters, tags, positions and sounds once enough
// time has been stepped for each move. The stage goes from ingredients to arrow swipes, cuts and
// scones on the tray, so a test for a late phase first plays the earlier ones, with kneaded()
// leading as far as the cutters. Two tests put an ArrowLayer straight into the running scene to
// try it without the stage. While isToolBusy() is true, another tool must not be picked up.
class DoughTest : public SconePlay {
protected:
    // Looks at direct children only, so a skeleton deeper in the tree is not counted. The cast
    // gives null for other nodes, which counts as false.
    static int skeletonsIn(const eng::Node* parent) {
        return static_cast<int>(std::count_if(parent->getChildren().begin(), parent->getChildren().end(),
                                              [](eng::Node* child) { return dynamic_cast<HXSkeletonAnimation*>(child); }));
    }
    // The stage with its ingredients in and its dough kneaded, the cutters in.
    static P008_002* kneaded() {
        P008_002* dough = enterDough();
        // The ingredients must come first, since the first arrow to swipe appears only after the
        // third one is in.
        addAllIngredients(dough);
        knead();
        return dough;
    }
    static HXSprite* cutter(const P008_002* dough, int n) { return sprite(dough, HXUtils::stringAddInt("die", n, 3)); }
    static HXSprite* scone(const P008_002* dough, int n) { return sprite(dough, HXUtils::stringAddInt("dieDone_", n, 3)); }
};

// Counts the completions an arrow reports.
class ArrowListener : public eng::Ref {
public:
    void onCompleted(ArrowLayer*) { ++calls; }
    int calls = 0;
};

TEST_F(DoughTest, TheThreeIngredientsGoInInAnyOrderTheEggStaysInTheBowlAndThenTheBowlComesForward) {
    // The egg comes last in one order and first in the other, because it is the ingredient that is
    // treated differently.
    for (const auto& order : {std::vector<const char*>{"milk", "cream", "egg"}, {"egg", "cream", "milk"}}) {
        SCOPED_TRACE(std::string("first ") + order.front());
        P008_002* dough = enterDough();
        ASSERT_NE(dough, nullptr);
        HXSprite* bowl = sprite(dough, "bowl");
        // Read before any ingredient goes in, since the third one makes the bowl move and grow.
        const eng::Point bowlHome = bowl->getPosition();
        for (size_t i = 0; i < order.size(); ++i) {
            const std::string tool = order[i];
            SCOPED_TRACE(tool);
            HXSprite* node = sprite(dough, tool);
            addIngredient(dough, tool.c_str());
            EXPECT_EQ(dough->getIngredientsDone(), static_cast<int>(i + 1));
            EXPECT_FALSE(dough->isToolBusy());
            EXPECT_TRUE(sprite(dough, "mix_" + tool)->isVisible());
            EXPECT_EQ(skeletonsIn(node->getParent()), 0) << "the pour's skeleton removed in its own completion";
            if (tool == "egg") {
                EXPECT_FALSE(node->isVisible()) << "its shell is gone";
                // The egg keeps kUnusedTag even after it has gone in, so the tag alone does not
                // tell which ingredients are done. The counter does include it.
                EXPECT_EQ(node->getUserTag(), P008_002::kUnusedTag);
            } else {
                EXPECT_TRUE(node->isVisible());
                EXPECT_EQ(node->getUserTag(), P008_002::kUsedTag);
                if (i + 1 < order.size()) {
                    EXPECT_TRUE(samePoint(node->getPosition(), node->getSavedPosition()));
                }
            }
        }
        stepTime(kBowlForwardSeconds);
        EXPECT_TRUE(samePoint(bowl->getPosition(), bowlHome - eng::Point(0, 30)));
        EXPECT_FLOAT_EQ(bowl->getScaleX(), 1.5f * bowl->getSavedScaleX());
        ASSERT_NE(dough->getArrow(), nullptr) << "the first arrow";
        EXPECT_EQ(dough->getArrow()->getArrowType(), 1);
        // As a child of the bowl, the arrow follows the bowl's position and scale.
        EXPECT_EQ(dough->getArrow()->getParent(), bowl);
    }
}

TEST_F(DoughTest, WhileOneIngredientPoursTheOthersAreNotPickedUpAndLettingGoDoesNothing) {
    P008_002* dough = enterDough();
    dropIntoDoughBowl(dough, "milk");
    stepFrames(2);
    ASSERT_TRUE(dough->isToolBusy());
    HXSprite* cream = sprite(dough, "cream");
    const eng::Point home = cream->getPosition();
    const int pickUps = keys->timesPlayed("Common:0002");
    // Both counts are taken after the milk was picked up, so only sounds from the cream's drag can
    // change them. In the dry mix stage a tool let go during a pour still plays the going-home
    // sound; here it must not.
    const int backs = keys->timesPlayed("Common:0003");
    drag(eng::worldPositionOf(cream), centreOf(layer(dough, "check")));
    stepTime(0.4);
    EXPECT_TRUE(samePoint(cream->getPosition(), home));
    EXPECT_EQ(keys->timesPlayed("Common:0002"), pickUps);
    EXPECT_EQ(keys->timesPlayed("Common:0003"), backs) << "letting go does nothing";
    stepTime(kMilkSeconds);
    EXPECT_EQ(dough->getIngredientsDone(), 1);
    EXPECT_EQ(cream->getUserTag(), P008_002::kUnusedTag);
}

TEST_F(DoughTest, AnArrowCompletesOnMoreThanFifteenPointsInItsDirectionOnly) {
    struct Case {
        int type;
        eng::Point by;
        bool completes;
    };
    // Types 1, 2 and 3 want left, right and down. For each, 16 points pass and 15 fail, and a long
    // swipe the opposite way or across fails. The last row shows that movement on the other axis
    // does not matter: (-30, 300) goes mostly up, yet its 30 points to the left complete type 1.
    const Case cases[] = {
        {1, {-16, 0}, true},  {1, {-15, 0}, false}, {1, {40, 0}, false},  {1, {0, -40}, false},
        {2, {16, 0}, true},   {2, {15, 0}, false},  {2, {-40, 0}, false}, {2, {0, 40}, false},
        {3, {0, -16}, true},  {3, {0, -15}, false}, {3, {0, 40}, false},  {3, {-40, 0}, false},
        {1, {-30, 300}, true}, {3, {200, -20}, true},
    };
    eng::Scene* scene = eng::Director::shared()->getRunningScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " by " << c.by.x << ", " << c.by.y);
        ArrowLayer* arrow = ArrowLayer::creat(c.type);
        ASSERT_NE(arrow, nullptr);
        arrow->setPosition(680, 380);
        scene->addChild(arrow);
        // Far from the arrow: it takes a finger anywhere.
        const eng::Point from(100, 600);
        drag(from, from + c.by, 4);
        stepFrames(1);
        EXPECT_EQ(arrow->getIsCompleted(), c.completes);
        EXPECT_TRUE(samePoint(arrow->getPosition(), {680, 380})) << "the arrow never moves";
        // An arrow takes a finger anywhere, so one left in the scene would react to the next
        // case's drag as well.
        arrow->removeFromParentAndCleanup(true);
    }
    // Types outside 1 to 3 give no arrow, so callers must be ready for null.
    EXPECT_EQ(ArrowLayer::creat(0), nullptr);
    EXPECT_EQ(ArrowLayer::creat(4), nullptr);
}

TEST_F(DoughTest, ASecondRecognitionOfAnArrowIsIgnored) {
    eng::Scene* scene = eng::Director::shared()->getRunningScene();
    // The RefPtr takes over the reference that new creates and holds the listener to the end of
    // the test, past the delayed callback.
    const auto listener = eng::RefPtr<ArrowListener>::adopt(new ArrowListener());
    ArrowLayer* arrow = ArrowLayer::creat(2);
    arrow->setOnCompletedCallBack(listener.get(), ARROW_COMPLETED_HANDLER(ArrowListener::onCompleted));
    scene->addChild(arrow);
    // One long swipe passes the mark many times, then a second swipe.
    drag({300, 300}, {600, 300}, 10);
    stepFrames(1);
    drag({300, 300}, {600, 300}, 10);
    // The callback comes only after a delay, so the wait must outlast it before the count can show
    // that no second call follows.
    stepTime(ArrowLayer::kCallbackDelay + 0.1);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(keys->timesPlayed("P008:0008"), 1);
    EXPECT_FALSE(arrow->moveAble);
    // A direct call on an arrow already completed must be ignored just as a second swipe is.
    arrow->setCompleted();
    stepTime(ArrowLayer::kCallbackDelay + 0.1);
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(DoughTest, ThreeSwipesLeftRightAndDownKneadTheDoughAndSetTheBowlAsideForTheCutters) {
    P008_002* dough = enterDough();
    addAllIngredients(dough);
    const ArrowLayer::Direction directions[] = {ArrowLayer::kLeft, ArrowLayer::kRight, ArrowLayer::kDown};
    for (int type = 1; type <= 3; ++type) {
        ArrowLayer* arrow = dough->getArrow();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getArrowType(), type);
        // A swipe the wrong way leaves it waiting.
        swipe(directions[type % 3]);
        EXPECT_EQ(dough->getArrow(), arrow);
        swipe(directions[type - 1]);
        EXPECT_TRUE(sprite(dough, std::to_string(type))->isVisible()) << "the dough after swipe " << type;
        // After the third swipe no arrow follows, which is checked as null below the loop.
        if (type < 3) {
            EXPECT_NE(dough->getArrow(), arrow);
        }
    }
    EXPECT_EQ(dough->getArrow(), nullptr);
    stepTime(kKneadedSeconds);
    EXPECT_TRUE(sprite(dough, "6")->isVisible());
    EXPECT_EQ(sprite(dough, "6")->getOpacity(), 255);
    EXPECT_EQ(sprite(dough, "4")->getOpacity(), 0);
    EXPECT_EQ(sprite(dough, "5")->getOpacity(), 0);
    HXSprite* bowl = sprite(dough, "bowl");
    EXPECT_TRUE(samePoint(bowl->getPosition(), sprite(dough, "bowl_2")->getPosition()));
    // Back at its saved scale, which undoes the enlargement to 1.5 made when the bowl came
    // forward.
    EXPECT_FLOAT_EQ(bowl->getScaleX(), bowl->getSavedScaleX());
    EXPECT_EQ(sprite(dough, "dough")->getSpriteFileName(), "game/03_minigame/P008/mixstep2/dough_f.png");
    EXPECT_EQ(keys->timesPlayed("P008:0008"), 3);
}

TEST_F(DoughTest, ACutterOverAPlaceAlreadyCutDoesNothingAndThePlacesShowOnlyWhileACutterIsHeld) {
    P008_002* dough = kneaded();
    for (int n = 1; n <= P008_002::kCuts; ++n) EXPECT_FALSE(dough->place(n)->isVisible());
    // The first number is the cutter and the second the place.
    cut(dough, 1, 1);
    EXPECT_EQ(dough->getCutsDone(), 1);
    EXPECT_EQ(dough->place(1)->getUserTag(), P008_002::kUsedTag);
    EXPECT_EQ(cutter(dough, 1), nullptr) << "flown off and gone";
    EXPECT_EQ(skeletonsIn(sprite(dough, "bowl")), 1) << "the cut's circle stays";

    // Cutter 2 held over the cut place: only the places not yet cut show, and nothing is cut.
    HXSprite* second = cutter(dough, 2);
    holdCutterOver(dough, 2, 1);
    EXPECT_FALSE(dough->place(1)->isVisible());
    EXPECT_TRUE(dough->place(2)->isVisible());
    EXPECT_TRUE(dough->place(3)->isVisible());
    EXPECT_EQ(dough->getCutsDone(), 1);
    EXPECT_TRUE(second->moveAble);
    // Let go over a place already cut, the cutter goes home as if it had missed, and it stays
    // usable for the next cut.
    touchEnd(kDrag, centreOf(dough->place(1)));
    stepTime(P008_002::kMoveBackSeconds + 0.05);
    EXPECT_TRUE(samePoint(second->getPosition(), second->getSavedPosition())) << "home";
    for (int n = 1; n <= P008_002::kCuts; ++n) EXPECT_FALSE(dough->place(n)->isVisible());

    // Cutter 2 goes to place 3 and leaves place 2 uncut, so a cutter is not bound to the place
    // with its own number.
    cut(dough, 2, 3);
    EXPECT_EQ(dough->getCutsDone(), 2);
    EXPECT_EQ(dough->place(3)->getUserTag(), P008_002::kUsedTag);
    EXPECT_EQ(dough->place(2)->getUserTag(), P008_002::kUnusedTag);
    // One sound for each real cut; holding cutter 2 over the used place added none.
    EXPECT_EQ(keys->timesPlayed("P008:0010"), 2);
}

TEST_F(DoughTest, WhileACutRunsTheOtherCuttersAreNotPickedUp) {
    P008_002* dough = kneaded();
    holdCutterOver(dough, 1, 1);
    touchEnd(kDrag, centreOf(dough->place(1)));
    stepFrames(2);
    ASSERT_TRUE(dough->isToolBusy());
    HXSprite* other = cutter(dough, 2);
    const eng::Point home = other->getPosition();
    const int pickUps = keys->timesPlayed("Common:0002");
    drag(eng::worldPositionOf(other), centreOf(dough->place(2)));
    EXPECT_TRUE(samePoint(other->getPosition(), home));
    EXPECT_EQ(keys->timesPlayed("Common:0002"), pickUps);
    // The cut is counted before its full time has been waited out, so a higher count does not mean
    // that the tools are free again. That is what isToolBusy() tells.
    EXPECT_EQ(dough->getCutsDone(), 1);
    stepTime(kCutSeconds);
    EXPECT_FALSE(dough->isToolBusy());
}

TEST_F(DoughTest, TheSconesFillTheTrayPlacesInPlacingOrderAndTheStageEndsOnce) {
    P008_002* dough = kneaded();
    cutAll(dough);
    // Placed 3, 1, 2, all within 3 s of each other.
    const int order[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        placeScone(dough, order[i]);
        EXPECT_EQ(dough->getSconesPlaced(), i + 1);
        HXSprite* placed = scone(dough, order[i]);
        EXPECT_FALSE(placed->moveAble);
        // Places are given by arrival and not by the scone's number: scone 3 lands on place 1,
        // scone 1 on place 2 and scone 2 on place 3.
        EXPECT_TRUE(samePoint(eng::worldPositionOf(placed), at(dough, HXUtils::stringAddInt("sconePut_", i + 1, 3))))
            << "scone " << order[i] << " on place " << i + 1;
    }
    EXPECT_EQ(dough->getStageEnd(), PBase::StageEnd::None);
    stepTime(P008_002::kSconeSettleSeconds);
    EXPECT_EQ(dough->getStageEnd(), PBase::StageEnd::NextStage);
    // The counter is back at 0 once the stage has ended, so it cannot be read as a total
    // afterwards.
    EXPECT_EQ(dough->getSconesPlaced(), 0);
    // The extra second gives a repeated stage end time to play its sound, which the count would
    // then show.
    stepTime(1);
    EXPECT_EQ(keys->timesPlayed("Common:0001"), 1) << "one stage end";
    stepTime(kHandOverSeconds);
    EXPECT_NE(runningStage<P008_003>(), nullptr);
}

TEST_F(DoughTest, ASconeLetGoOffTheTrayGoesHome) {
    P008_002* dough = kneaded();
    cutAll(dough);
    HXSprite* first = scone(dough, 1);
    drag(eng::worldPositionOf(first), eng::worldPositionOf(first) + eng::Point(0, 120));
    stepTime(P008_002::kMoveBackSeconds + 0.05);
    EXPECT_TRUE(samePoint(first->getPosition(), first->getSavedPosition()));
    // A scone that missed must stay movable, unlike one placed on the tray, or the stage could not
    // be finished.
    EXPECT_TRUE(first->moveAble);
    EXPECT_EQ(dough->getSconesPlaced(), 0);
}

}  // namespace
}  // namespace activitytest
