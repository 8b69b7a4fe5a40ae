// Step 100 of the cupcake scene: an ingredient taken within 250 points of
// the bowl mid-drag, one at a time; the eggs as one ingredient; the beater
// inert until it has slid in; mixing only over the bowl, 51 frames a
// picture; the scene's own sounds; the sugar carried from its bowl; the
// hand-over to step 101.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/skeleton/TZSkeletonAnimationHelper.h"
#include "shell/hints/TZTips.h"
#include "tests/activities/p010/CupcakeTest.h"

namespace activitytest {
namespace {

class BowlStepTest : public CupcakeTest {
protected:
    void SetUp() override {
        CupcakeTest::SetUp();
        stage = enterCupcake();
        ASSERT_NE(stage, nullptr);
    }
    eng::Point bowl() const { return at(part(stage, "bowl01")); }
    // Whether the item would take a touch now.
    static bool live(HXSprite* item) { return item->moveAble && item->isEnabled(); }
    // Every item but those listed is inert, and so is the sugar bowl.
    ::testing::AssertionResult othersInert(std::initializer_list<int> except) const {
        for (int number = 0; number < P010::kStuffCount; ++number) {
            if (std::find(except.begin(), except.end(), number) != except.end()) continue;
            if (live(stage->stuff(number))) return ::testing::AssertionFailure() << "stuff" << number << " answers";
        }
        if (live(sprite(stage, "suger_bowl"))) return ::testing::AssertionFailure() << "the sugar bowl answers";
        return ::testing::AssertionSuccess();
    }
    // The four ingredients in and gone, and the beater slid in.
    void bringTheBeater() {
        addIngredients(stage);
        stepTime(P010::kLiveAgainSeconds + P010::kBeaterInSeconds + 0.05);
    }
    // Whether an effect of the key was started with a file that was preloaded before.
    bool preloaded(const std::string& key) const {
        for (const auto& call : keys->device().calls()) {
            if (call.what != "preloadEffect") continue;
            for (const std::string& file : shelltest::SoundKeys::filesOf(key)) {
                if (!file.empty() && call.path.ends_with(file)) return true;
            }
        }
        return false;
    }
    int stopsOfTheNotFoundId() const {
        int stops = 0;
        for (const auto& call : keys->device().calls()) stops += call.what == "stopEffect" && call.id == HXUtils::kNoEffect;
        return stops;
    }

    P010* stage = nullptr;
};

TEST_F(BowlStepTest, AnIngredientIsTakenAsSoonAsADragStepBringsItWithin250PointsOfTheBowl) {
    const struct {
        float distance;
        bool taken;
    } cases[] = {{0, true}, {249, true}, {251, false}, {400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        stage = enterCupcake();
        HXSprite* flour = stage->stuff(4);
        const eng::Point home = flour->getPosition();
        const eng::Point to = bowl() + eng::Point(0, c.distance);
        // One drag step straight there, the finger still down.
        drag(at(flour), to, 1, false);
        EXPECT_EQ(flour->getUserTag() == P010::kUsedTag, c.taken);
        EXPECT_EQ(flour->moveAble, !c.taken);
        touchEnd(kDrag, to);
        stepTime(0.35);
        if (c.taken) {
            EXPECT_EQ(keys->timesPlayed("Common:0003"), 0) << "a taken ingredient is not let go";
            EXPECT_TRUE(othersInert({}));
        } else {
            EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
            EXPECT_TRUE(samePoint(flour->getPosition(), home)) << "back home in 0.3 s";
            EXPECT_TRUE(live(flour));
        }
        keys->device().clearCalls();
    }
}

TEST_F(BowlStepTest, EachIngredientPlaysItsQueueFillsTheBowlAndLeavesAndOnlyThenDoTheOthersAnswer) {
    const struct {
        int number;
        const char* sound;
    } cases[] = {{1, "Common:0030"}, {4, "P010:0011"}, {5, "P010:0010"}, {6, "P010:0009"}};
    for (const auto& c : cases) {
        stage = enterCupcake();
        HXSprite* item = stage->stuff(c.number);
        const int tag = item->getTag();
        SCOPED_TRACE(tag);
        eng::Node* container = item->getParent();
        eng::Node* picture = part(stage, "material" + std::to_string(tag));
        carryIn(stage, item);
        EXPECT_TRUE(othersInert({}));
        // Moved to its pour point, then its skeleton plays in its place.
        stepTime(P010::kToPourSeconds + 0.05);
        EXPECT_FALSE(item->isVisible()) << "the queue stands in for it";
        EXPECT_EQ(keys->timesPlayed(c.sound), 1);
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(picture->getZOrder(), P010::kFirstBatterZ);
        EXPECT_EQ(stage->getZCounter(), P010::kFirstBatterZ + 1);

        stepTime(outTime(tag) - P010::kLiveAgainSeconds - P010::kToPourSeconds);
        EXPECT_EQ(keys->timesPlayed("Common:0011"), 1) << "out";
        EXPECT_TRUE(othersInert({}));
        stepTime(P010::kLiveAgainSeconds - 0.15);
        EXPECT_TRUE(othersInert({})) << "still on its way out";
        stepTime(0.25);
        EXPECT_EQ(stage->getIngredientsOut(), 1);
        // Somewhere above the screen.
        EXPECT_GE(container->getPositionX(), -1000);
        EXPECT_LT(container->getPositionX(), 1000);
        EXPECT_GE(container->getPositionY(), 1000);
        EXPECT_LT(container->getPositionY(), 3000);
        EXPECT_TRUE(item->isVisible());
        for (int other : {0, 4, 5, 7}) {
            HXSprite* next = stage->stuff(other);
            if (next->getTag() == tag || next->getTag() == P010::kBeaterTag) {
                EXPECT_FALSE(live(next)) << "stuff" << other;
            } else {
                EXPECT_TRUE(live(next)) << "stuff" << other;
            }
        }
        EXPECT_EQ(live(sprite(stage, "suger_bowl")), tag != P010::kSugarTag);
        stepTime(1.5);
        EXPECT_EQ(picture->getOpacity(), 255) << "its picture has filled in";
        keys->device().clearCalls();
    }
}

TEST_F(BowlStepTest, TheFourEggsAreOneIngredientAndNoneAnswersAgainOnceOneHasGoneIn) {
    carryIn(stage, stage->stuff(2));
    stepTime(outTime(P010::kEggTag) + 0.1);
    for (int egg = 0; egg < P010::kEggCount; ++egg) {
        EXPECT_FALSE(live(stage->stuff(egg))) << egg;
        EXPECT_EQ(stage->stuff(egg)->getUserTag(), P010::kUsedTag);
    }
    EXPECT_TRUE(live(stage->stuff(4)));
    EXPECT_EQ(stage->getIngredientsOut(), 1);
}

TEST_F(BowlStepTest, AnItemOnItsWayHomeWhenAnotherIsTakenStaysInertUntilThatOneHasLeft) {
    HXSprite* flour = stage->stuff(4);
    HXSprite* oil = stage->stuff(5);
    const eng::Point home = flour->getPosition();
    // The flour let go away from the bowl; the oil taken while it flies home.
    drag(at(flour), at(flour) + eng::Point(150, 0), 2);
    carryIn(stage, oil);
    stepTime(0.35);
    EXPECT_TRUE(samePoint(flour->getPosition(), home));
    EXPECT_FALSE(live(flour)) << "home, but not to be taken yet";
    // A finger on it moves nothing.
    drag(at(flour), at(flour) + eng::Point(0, 200), 3);
    EXPECT_TRUE(samePoint(flour->getPosition(), home));
    stepTime(outTime(P010::kOilTag));
    EXPECT_TRUE(live(flour));
    EXPECT_TRUE(samePoint(flour->getSavedPosition(), home)) << "its home is where it was";
}

TEST_F(BowlStepTest, TheBeaterIsInertUntilItSlidesInAfterTheFourthIngredientSoStirringEarlyFinishesNothing) {
    HXSprite* beater = stage->stuff(7);
    eng::Node* box = part(stage, "beater");
    // It peeks in at the right edge: a finger there moves nothing.
    const eng::Point peek(1350, at(beater).y);
    for (int round = 0; round < 2; ++round) {
        drag(peek, bowl(), 6, false);
        stepFrames(200);
        touchEnd(kDrag, bowl());
        EXPECT_EQ(stage->getMixingBeater(), nullptr);
        EXPECT_EQ(part(stage, "material104")->getOpacity(), 0) << "no batter";
        EXPECT_EQ(keys->timesPlayed("P009:0001"), 0);
        EXPECT_FALSE(live(beater));
        // Three of the four in, and it is still waiting.
        if (round == 0) {
            for (int number : {0, 4, 5}) {
                carryIn(stage, stage->stuff(number));
                stepTime(outTime(stage->stuff(number)->getTag()) + 0.05);
            }
        }
    }
    const eng::Point bowlBefore = bowl();
    carryIn(stage, stage->stuff(6));
    stepTime(outTime(P010::kSugarTag) + 0.05);
    EXPECT_EQ(stage->getIngredientsOut(), P010::kIngredients);
    EXPECT_FALSE(live(beater)) << "on its way";
    stepTime(P010::kBeaterInSeconds + 0.05);
    EXPECT_TRUE(stage->hasBeaterArrived());
    EXPECT_TRUE(samePoint(box->getPosition(), part(stage, "beater_e")->getPosition()));
    EXPECT_TRUE(samePoint(bowl(), bowlBefore + eng::Point(-250, 0))) << "the bowl made room";
    EXPECT_TRUE(live(beater));
    ASSERT_NE(stage->getTipSlot(P010::kPulseSlot), nullptr);
    EXPECT_EQ(stage->getTipSlot(P010::kPulseSlot)->getTipTarget(), box) << "a pulse on the beater";
}

TEST_F(BowlStepTest, MixingRunsOnlyWhileTheBeaterIsOverTheBowlAndFillsEachPictureIn51Frames) {
    bringTheBeater();
    HXSprite* beater = stage->stuff(7);
    eng::Node* first = part(stage, "material104");
    eng::Node* second = part(stage, "batter002");
    TZSkeletonAnimationHelper* queue = stage->skAnimation("beater");
    ASSERT_NE(queue, nullptr);

    // Held beside the bowl: it turns but mixes nothing.
    const eng::Point beside = bowl() + eng::Point(260, 0);
    drag(at(beater), beside, 6, false);
    EXPECT_TRUE(queue->isPlaying());
    EXPECT_FALSE(beater->isVisible()) << "the skeleton turns in its place";
    EXPECT_EQ(keys->timesPlayed("P009:0001"), 1);
    stepFrames(10);
    EXPECT_EQ(first->getOpacity(), 0);

    // Over the bowl: 5 a frame and 10 degrees.
    touchMove(kDrag, bowl());
    stepFrames(10);
    EXPECT_EQ(stage->getMixingBeater(), beater);
    EXPECT_TRUE(samePoint(queue->getPosition(), beater->getPosition())) << "the skeleton follows";
    const int afterTen = first->getOpacity();
    EXPECT_GE(afterTen, 45);
    EXPECT_LE(afterTen, 55);
    EXPECT_FLOAT_EQ(first->getRotation(), afterTen / 5 * 10.0f);

    // Lifted away it pauses; let go it stops and goes home.
    touchMove(kDrag, beside);
    stepFrames(10);
    EXPECT_EQ(stage->getMixingBeater(), nullptr);
    EXPECT_EQ(first->getOpacity(), afterTen);
    touchEnd(kDrag, beside);
    EXPECT_FALSE(queue->isPlaying());
    EXPECT_EQ(keys->timesStopped("P009:0001"), 1);
    EXPECT_EQ(stage->getBeaterSound(), HXUtils::kNoEffect);
    stepTime(0.35);
    EXPECT_TRUE(samePoint(beater->getPosition(), beater->getSavedPosition()));
    EXPECT_TRUE(beater->isVisible());

    // Held again it goes on with the same picture: 51 frames each from 0.
    drag(at(beater), bowl(), 6, false);
    const int framesLeft = (255 - first->getOpacity()) / 5;
    stepFrames(framesLeft - 1);
    EXPECT_LT(first->getOpacity(), 255);
    EXPECT_EQ(second->getOpacity(), 0);
    stepFrames(1);
    EXPECT_EQ(first->getOpacity(), 255);
    stepFrames(51);
    EXPECT_EQ(second->getOpacity(), 255);
    EXPECT_EQ(stage->step, P010::kStepBowl);
    stepFrames(52);
    // The batter is done: the beater leaves, the step ends.
    EXPECT_EQ(part(stage, "batter003")->getOpacity(), 255);
    EXPECT_EQ(stage->getMixingBeater(), nullptr);
    EXPECT_FALSE(beater->moveAble);
    EXPECT_FALSE(queue->isPlaying());
    touchEnd(kDrag, bowl());
    stepTime(P010::kOutSeconds + 0.05);
    EXPECT_GE(beater->getPositionY(), 1000);
    EXPECT_EQ(keys->timesPlayed("Common:0045"), 1) << "the step's sparkles";
    stepTime(P010::kStepDelay);
    EXPECT_EQ(stage->step, P010::kStepCups);
}

TEST_F(BowlStepTest, TheScenesSoundsAreItsOwnAndTheNotFoundIdIsNeverStopped) {
    EXPECT_EQ(stage->getBeaterSound(), HXUtils::kNoEffect);
    EXPECT_FALSE(stage->isItemReturned());
    // Another group's sound the scene plays is loaded with its own.
    EXPECT_TRUE(preloaded("P008:0016"));
    EXPECT_TRUE(preloaded("P009:0001"));
    stepTime(0.15);
    EXPECT_EQ(keys->timesPlayed("P010:0008"), 1) << "the greeting";

    // Each ingredient's way out stops the beater's sound, and none is playing.
    bringTheBeater();
    EXPECT_EQ(stopsOfTheNotFoundId(), 0);
    // The beater let go marks an item returned, in this scene.
    P010* earlier = stage;
    drag(at(stage->stuff(7)), bowl(), 6, false);
    const unsigned playing = stage->getBeaterSound();
    EXPECT_EQ(keys->device().effectState(playing), eng::EffectState::Playing);
    touchEnd(kDrag, bowl() + eng::Point(400, 300));
    EXPECT_EQ(keys->device().effectState(playing), eng::EffectState::None);
    EXPECT_TRUE(earlier->isItemReturned());

    // A new scene starts afresh.
    stage = enterCupcake();
    EXPECT_EQ(stage->getBeaterSound(), HXUtils::kNoEffect);
    EXPECT_FALSE(stage->isItemReturned());

    // Leaving with the beater turning silences it.
    bringTheBeater();
    const eng::Point held = bowl();
    drag(at(stage->stuff(7)), held, 6, false);
    const unsigned turning = stage->getBeaterSound();
    EXPECT_EQ(keys->device().effectState(turning), eng::EffectState::Playing);
    eng::Director::shared()->replaceScene(eng::Scene::create());
    stepFrames(2);
    stage = nullptr;
    EXPECT_EQ(keys->device().effectState(turning), eng::EffectState::None);
    touchEnd(kDrag, held);
    EXPECT_EQ(stopsOfTheNotFoundId(), 0);
}

TEST_F(BowlStepTest, TheSugarIsCarriedFromItsBowlWhichStaysPut) {
    HXSprite* bowlOfSugar = sprite(stage, "suger_bowl");
    HXSprite* sugar = stage->stuff(6);
    const eng::Point bowlAt = at(bowlOfSugar);
    const eng::Point away = bowlAt + eng::Point(-100, -150);
    drag(bowlAt, away, 6, false);
    EXPECT_TRUE(sugar->isVisible());
    EXPECT_EQ(keys->timesPlayed("Common:0032"), 1);
    EXPECT_TRUE(samePoint(at(sugar), away)) << "the sugar follows the finger";
    EXPECT_TRUE(samePoint(at(bowlOfSugar), bowlAt)) << "its bowl stays";
    touchEnd(kDrag, away);
    EXPECT_FALSE(bowlOfSugar->moveAble) << "not while the sugar goes back";
    stepTime(0.35);
    EXPECT_FALSE(sugar->isVisible());
    EXPECT_TRUE(samePoint(at(sugar), bowlAt + eng::Point(0, 30)));
    EXPECT_EQ(keys->timesPlayed("Common:0037"), 1) << "put back";
    EXPECT_TRUE(live(bowlOfSugar));

    carryIn(stage, sugar);
    EXPECT_EQ(sugar->getUserTag(), P010::kUsedTag);
    stepTime(outTime(P010::kSugarTag) + 0.05);
    EXPECT_FALSE(live(bowlOfSugar)) << "gone with its sugar";
    EXPECT_TRUE(live(stage->stuff(4)));
}

TEST_F(BowlStepTest, TheFingerHintShowsOnceAfterFiveSecondsAndATouchDropsIt) {
    eng::Node* finger = part(stage, "finger");
    const eng::Point start = finger->getPosition();
    EXPECT_FALSE(finger->isVisible());
    stepTime(4.9);
    EXPECT_FALSE(finger->isVisible());
    stepTime(0.2 + 0.8 + 0.5);
    EXPECT_TRUE(samePoint(finger->getPosition(), start + eng::Point(-100, -200)));
    drag(at(stage->stuff(4)), at(stage->stuff(4)) + eng::Point(30, 0), 2, false);
    EXPECT_EQ(stage->getTipSlot(P010::kFingerSlot), nullptr);
    EXPECT_FALSE(finger->isVisible());
    EXPECT_TRUE(samePoint(finger->getPosition(), start));
    touchEnd(kDrag, at(stage->stuff(4)));
}

}  // namespace
}  // namespace activitytest
