// The fruit stage of the juice activity: copies of the table fruits into
// the basket (a fruit picked as often as wished, the table fruit never
// moving), the release with and without a move, the slide to the sink, the
// washes filling the bowl's slots 1, 3, 0, 4, 2 whatever the order, a
// fruit let go beside the sink, the idle finger and the hand-over of the
// bowl to the juicer stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAnimationNode.h"
#include "tests/activities/p013/JuicePlay.h"

namespace activitytest {
namespace {

// Plays the fruit stage through its steps: drags from the table put copies into the basket, the
// fifth copy brings the slide to the sink, and each wash moves a fruit from the basket to the
// bowl, which then goes to the juicer stage as the same node. The fruit count serves twice, for
// the picks and, from 0 again, for the washes. Washing therefore needs pickFive() first. The waits
// come from the timing constants of JuicePlay, and the cover tells whether the stage is still
// busy.
class FruitStageTest : public JuicePlay {
protected:
    void SetUp() override {
        JuicePlay::SetUp();
        stage = show<P013_001>(P013_001::scene());
        ASSERT_NE(stage, nullptr);
        stepTime(0.2);
    }
    // The bowl slot a washed fruit lies in, from where it lies across the bowl's picture.
    int bowlSlotOf(HXSprite* fruit) const {
        const eng::Rect frame = stage->layoutSprite("glassbowl01")->getContentRectInWorld();
        // Turns the slot formula around: a slot's point lies at 0.22 + 0.14 * slot across the
        // picture, plus jitter. At 0.52 this gives 0.30 / 0.14 = 2.14, so slot 2. A jitter of up
        // to 0.05 is less than half a slot's width and rounds away.
        const float across = (eng::worldPositionOf(fruit).x - frame.getMinX()) / frame.size.width;
        return static_cast<int>(std::lround((across - 0.22f) / 0.14f));
    }

    P013_001* stage = nullptr;
};

TEST_F(FruitStageTest, OneTableFruitGivesFiveCopiesIntoFiveSlotsAndThenTheViewSlidesToTheSink) {
    HXLayer* fruit = stage->tableFruit(2);
    const eng::Point home = fruit->getPosition();
    HXLayer* basket = stage->layoutLayer("smallBasket");
    // Both places are noted before the first drop, since the slide moves the basket and the
    // layout.
    const float basketOnScreen = eng::worldPositionOf(basket).x;
    const float layoutStart = stage->getJsonLayer()->getPositionX();
    for (int drop = 1; drop <= P013_001::kFruitsToPick; ++drop) {
        drag(centreOf(fruit), basketAt(stage));
        EXPECT_TRUE(stage->getCover().isShown()) << "drop " << drop << ": the copy settles under the cover";
        stepTime(kSettles);
        EXPECT_TRUE(samePoint(fruit->getPosition(), home)) << "drop " << drop;
        EXPECT_EQ(basketFruits(stage).size(), static_cast<size_t>(drop));
        // The fifth drop is left out because it leads on to the slide, after which the count is
        // back at 0.
        if (drop < P013_001::kFruitsToPick) {
            EXPECT_EQ(stage->getFruitCount(), drop);
            EXPECT_FALSE(stage->getCover().isShown()) << "drop " << drop;
        }
    }
    EXPECT_EQ(keys->timesPlayed("P013:0002"), P013_001::kFruitsToPick);
    for (const bool taken : stage->getBasketSlots()) EXPECT_TRUE(taken);
    for (HXSprite* copy : basketFruits(stage)) {
        // The ending _z marks the unwashed picture, so the copies must still be dirty in the
        // basket.
        EXPECT_EQ(copy->getSpriteFileName(), "game/03_minigame/P013/fruit002_z.png");
        EXPECT_NEAR(copy->getContentRectInWorld().size.width, P013_001::kCopyWidth, 0.5f);
    }

    stepTime(P013_001::kSlideSeconds + 0.05);
    EXPECT_EQ(stage->getStep(), P013_001::kWashing);
    EXPECT_EQ(stage->getFruitCount(), 0);
    EXPECT_FALSE(stage->getCover().isShown());
    // Table fruits that stayed enabled could still be picked while the washing counts its own
    // five.
    for (int number = 1; number <= P013_001::kTableFruitCount; ++number) EXPECT_FALSE(stage->tableFruit(number)->isEnabled());
    // Measured on the screen, because the json layer moves in the same slide and a local position
    // would not show the sum.
    EXPECT_NEAR(eng::worldPositionOf(basket).x, basketOnScreen - P013_001::kBasketShift, 0.5f);
    // The sink table stands centred on the screen.
    const eng::Rect table = stage->layoutLayer("table_02")->getContentRectInWorld();
    EXPECT_NEAR(table.getMidX(), eng::winSize().width / 2, 0.5f);
    EXPECT_LT(stage->getJsonLayer()->getPositionX(), layoutStart);
    for (HXSprite* inBasket : basketFruits(stage)) EXPECT_TRUE(inBasket->moveAble);
}

// A copy made over the basket and let go without a move (a table fruit
// beside the basket) drops there; one let go away from the basket goes
// back. Either way the cover goes.
TEST_F(FruitStageTest, ATouchEndingWithoutAMoveDropsItsCopyOverTheBasketOrSendsItBackAndTheCoverGoes) {
    // inBasket is both the number of fruits expected in the basket and the expected count; settles
    // is how long the copy needs to drop or to fly back.
    struct Case {
        const char* what;
        bool besideTheBasket;
        size_t inBasket;
        double settles;
    };
    for (const Case& c : {Case{"beside the basket", true, 1, kSettles},
                          Case{"on the table", false, 0, P013_001::kReturnSeconds + 0.1}}) {
        SCOPED_TRACE(c.what);
        // A new stage for each case, so a fruit dropped or a panel moved in one does not count in
        // the next.
        stage = show<P013_001>(P013_001::scene());
        ASSERT_NE(stage, nullptr);
        stepTime(0.2);
        HXLayer* fruit = stage->tableFruit(1);
        const eng::Rect basket = stage->layoutSprite("smallbasket02")->getContentRectInWorld();
        // The fruit's panel half over the basket's left edge.
        if (c.besideTheBasket) {
            fruit->setPosition(fruit->getParent()->convertToNodeSpace({basket.getMinX() - 60, basket.getMidY() - 50}));
        }
        // 5 points inside the basket's edge and (65, 50) from the panel's position, so one touch
        // can pick the fruit and already be over the basket.
        const eng::Point at = c.besideTheBasket ? eng::Point(basket.getMinX() + 5, basket.getMidY()) : centreOf(fruit);
        touchBegin(kDrag, at);
        stepFrames(1);
        EXPECT_TRUE(stage->getCover().isShown());
        // Ends at the point where it began, with no touchMove between, so the release has to
        // settle the copy by itself.
        touchEnd(kDrag, at);
        stepTime(c.settles);
        EXPECT_EQ(basketFruits(stage).size(), c.inBasket);
        EXPECT_EQ(stage->getFruitCount(), static_cast<int>(c.inBasket));
        EXPECT_FALSE(stage->getCover().isShown());
        EXPECT_TRUE(stage->areTipsOn());
        EXPECT_TRUE(fruit->moveAble) << "the table fruit can be picked again";
    }
}

TEST_F(FruitStageTest, ACopyLetGoAwayFromTheBasketGoesBackAndIsGone) {
    HXLayer* fruit = stage->tableFruit(6);
    const eng::Point from = centreOf(fruit);
    drag(from, from + eng::Point(150, 120));
    // A weak reference watches the copy without keeping it alive, so it turns empty once the stage
    // lets the copy go.
    const eng::WeakRef<HXSprite> copy(stage->getDraggedCopy());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(stage->getCover().isShown());
    // Half of the flight, then the other half with a margin: the cover must last until the copy is
    // home and no longer.
    stepTime(P013_001::kReturnSeconds / 2);
    EXPECT_TRUE(stage->getCover().isShown()) << "while it flies back";
    stepTime(P013_001::kReturnSeconds / 2 + 0.1);
    EXPECT_FALSE(copy) << "the copy is gone";
    EXPECT_FALSE(stage->getCover().isShown());
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
    EXPECT_EQ(stage->getFruitCount(), 0);
    EXPECT_TRUE(basketFruits(stage).empty());
}

// Whichever fruit is washed first, the washes fill the bowl's slots 1, 3,
// 0, 4, 2 in turn, the first two in front.
TEST_F(FruitStageTest, TheWashesFillTheBowlsSlotsInTheirOrderWhateverTheOrderOfWashing) {
    struct Order {
        const char* what;
        bool fromTheRight;
    };
    for (const Order& order : {Order{"from the left", false}, Order{"from the right", true}}) {
        SCOPED_TRACE(order.what);
        stage = show<P013_001>(P013_001::scene());
        ASSERT_NE(stage, nullptr);
        stepTime(0.2);
        pickFive(stage);
        // Drops the sounds of the picking and of the round before, so the water is counted for
        // these five washes alone.
        keys->device().clearCalls();

        std::vector<HXSprite*> washed;
        for (int n = 0; n < P013_001::kFruitsToPick; ++n) {
            // Read again for each wash, since the basket has one fruit fewer and another one is at
            // its end.
            const std::vector<HXSprite*> left = basketFruits(stage);
            ASSERT_FALSE(left.empty());
            // The outer edge of the end fruit, clear of its neighbour.
            HXSprite* end = order.fromTheRight ? left.back() : left.front();
            // The fruits overlap and the one on top takes the touch, so the drag starts 45 points
            // outward from the centre of the end fruit.
            const eng::Point edge(order.fromTheRight ? 45 : -45, 0);
            drag(eng::worldPositionOf(end) + edge, sinkAt(stage));
            EXPECT_EQ(stage->getFruitCount(), n + 1);
            stepTime(kWashes);
            washed.push_back(end);
            ASSERT_EQ(end->getParent(), stage->layoutLayer("glassbowl")) << "wash " << n + 1;
        }
        for (size_t k = 0; k < washed.size(); ++k) {
            HXSprite* fruit = washed[k];
            // The place follows from the number of the wash and not from the fruit: the first one
            // washed lies in slot 1, whether it came from the left or the right end of the basket.
            EXPECT_EQ(bowlSlotOf(fruit), P013_001::kBowlOrder[k]) << "wash " << k + 1;
            EXPECT_EQ(fruit->getZOrder(), k < 2 ? 15 : 10) << "wash " << k + 1;
            EXPECT_EQ(fruit->getTag(), P013_001::kFruitTag);
            EXPECT_EQ(fruit->getSpriteFileName().find("_z"), std::string::npos) << "washed clean";
            EXPECT_EQ(fruit->getChildrenCount(), 2u) << "two drops of water";
        }
        EXPECT_EQ(keys->timesPlayed("P013:0006"), P013_001::kFruitsToPick);
        // A lower limit, as the water may be stopped more than once for a wash.
        EXPECT_GE(keys->timesStopped("P013:0006"), P013_001::kFruitsToPick) << "each running water stopped";
        EXPECT_TRUE(stage->getCover().isShown()) << "the cover stays until the stage is left";
        EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::NextStage);
    }
}

TEST_F(FruitStageTest, ABasketFruitLetGoBesideTheSinkComesBackAsItWas) {
    pickFive(stage);
    HXSprite* fruit = basketFruits(stage).back();
    // Place, scale and z-order are noted before the touch, because holding a fruit changes its
    // z-order and lets it grow.
    const eng::Point place = fruit->getPosition();
    const float scale = fruit->getScaleX();
    const int z = fruit->getZOrder();
    const eng::Point edge(45, 0);
    // Let go while it still grows.
    drag(eng::worldPositionOf(fruit) + edge, eng::worldPositionOf(fruit) + edge + eng::Point(0, 250), 3);
    // Still raised right after the release; the old z-order is due at the end of the way back.
    EXPECT_EQ(fruit->getZOrder(), P013_001::kHeldZOrder);
    stepTime(P013_001::kReturnSeconds + 0.1);
    EXPECT_TRUE(samePoint(fruit->getPosition(), place));
    EXPECT_FLOAT_EQ(fruit->getScaleX(), scale);
    EXPECT_EQ(fruit->getZOrder(), z);
    EXPECT_FALSE(stage->getCover().isShown());
    // Washes are counted from the drop on the sink, so a fruit that returns leaves the count
    // alone.
    EXPECT_EQ(stage->getFruitCount(), 0);
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
}

TEST_F(FruitStageTest, TheRunningWaterIsMadeAtTheFirstWashAndKeptHiddenBetweenWashes) {
    pickFive(stage);
    washFruitAt(stage, basketFruits(stage).front());
    // The first wash is over here, so the skeleton has to outlive it, hidden, with the still
    // pictures of the sink shown again.
    const eng::WeakRef<HXSkeletonAnimation> water(stage->getWater());
    ASSERT_TRUE(water);
    EXPECT_FALSE(water->isVisible());
    EXPECT_TRUE(stage->layoutSprite("scullery03")->isVisible());
    EXPECT_TRUE(stage->layoutSprite("off")->isVisible());

    drag(eng::worldPositionOf(basketFruits(stage).front()), sinkAt(stage));
    // Follows the first terms of kWashes but stops about 0.1 s into the running water, before the
    // fruit rises.
    stepTime(0.05 + P013_001::kToSinkSeconds + 0.05 + 0.1);
    // The same pointer as after the first wash shows that the node was used again and not made
    // anew.
    EXPECT_EQ(stage->getWater(), water.get()) << "one water skeleton";
    EXPECT_TRUE(water->isVisible());
    EXPECT_EQ(water->getParent(), stage->layoutSprite("scullery01"));
    EXPECT_FALSE(stage->layoutSprite("scullery03")->isVisible());
    EXPECT_FALSE(stage->layoutSprite("off")->isVisible());
    EXPECT_TRUE(stage->getCover().isShown()) << "a wash runs under the cover";
}

TEST_F(FruitStageTest, TheIdleFingerPointsFromTheTableToTheBasketThenFromTheBasketToTheSink) {
    HXSprite* finger = stage->getFinger();
    ASSERT_NE(finger, nullptr);
    // SetUp() has already run 0.2 s, so this ends 0.2 s before the idle time is over and the next
    // step 0.1 s after it: 2.8 s and 3.1 s for an idle time of 3 s.
    stepTime(P013_001::kIdleSeconds - 0.4);
    EXPECT_FALSE(finger->isVisible());
    stepTime(0.3);
    ASSERT_TRUE(finger->isVisible()) << "3 s after the start";
    HXLayer* first = stage->tableFruit(1);
    EXPECT_TRUE(samePoint(finger->getPosition(),
                          first->getParent()->convertToWorldSpace(first->getPosition() + eng::Point(100, 50))));
    touchBegin(kDrag, centreOf(stage->tableFruit(3)));
    stepFrames(1);
    EXPECT_FALSE(finger->isVisible()) << "a touch hides it";
    // Held for longer than the idle time, so a clock that ran on during the touch would bring the
    // finger up.
    stepTime(P013_001::kIdleSeconds + 1);
    EXPECT_FALSE(finger->isVisible()) << "never while a fruit is held";
    touchEnd(kDrag, centreOf(stage->tableFruit(3)));
    stepTime(P013_001::kReturnSeconds + 0.1);

    pickFive(stage);
    // pickFive() has already let kSlides pass since its last pick, so that is taken off; together
    // they make the idle time plus 0.1 s.
    stepTime(P013_001::kIdleSeconds - kSlides + 0.1);
    ASSERT_TRUE(finger->isVisible());
    // The finger is moving by now, so it is looked for on the line between the two places and not
    // at one point.
    EXPECT_TRUE(onTheWay(finger->getPosition(), basketAt(stage), sinkAt(stage)));
}

TEST_F(FruitStageTest, TheFifthWashHandsTheBowlWithItsFruitsToTheJuicerWhichWakesThemOnlyOnceShown) {
    pickFive(stage);
    const eng::WeakRef<HXLayer> bowl(stage->layoutLayer("glassbowl"));
    for (int n = 0; n < P013_001::kFruitsToPick; ++n) washFruitAt(stage, basketFruits(stage).front());
    // Stops in the middle of the fade, when the bowl must still exist and its fruits must not
    // answer a touch yet.
    stepTime(P013_001::kNextStageDelay + P013_001::kNextStageFade / 2);
    ASSERT_TRUE(bowl);
    std::vector<HXSprite*> fruits;
    for (eng::Node* child : bowl->getChildren()) {
        // The bowl may have other children; the tag picks out the fruits.
        if (child->getTag() == P013_001::kFruitTag) fruits.push_back(dynamic_cast<HXSprite*>(child));
    }
    ASSERT_EQ(fruits.size(), 5u);
    for (HXSprite* fruit : fruits) {
        EXPECT_FALSE(fruit->touchAble);
        EXPECT_FALSE(fruit->moveAble);
    }
    EXPECT_EQ(stage->getStep(), P013_001::kLeaving);

    stepTime(P013_001::kNextStageFade + 0.3);
    P013_002* juicer = runningStage<P013_002>();
    ASSERT_NE(juicer, nullptr);
    EXPECT_EQ(juicer->layoutLayer("glassBowl"), bowl.get()) << "the name finds the bowl";
    // These pointers were gathered before the change of stage, so the very same sprites must have
    // come along in the bowl.
    for (HXSprite* fruit : fruits) {
        EXPECT_TRUE(fruit->touchAble);
        EXPECT_TRUE(fruit->moveAble);
    }
}

}  // namespace
}  // namespace activitytest
