// The batter stage on its own entry: one egg used and the box flying off
// with the rest, an egg's change of parent inside its own touch, the cover
// over every ingredient, the ingredients in any order stacking in the bowl,
// items let go away from the bowl, the stirring over several drags and its
// stage boundaries, the end at exactly eight seconds, the beater's loop
// sound, the idle tips and the hand-over to the iron.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "shell/scene/SceneManager.h"
#include "tests/activities/p009/WafflePlay.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"

namespace activitytest {
namespace {

// The factory is compared by its address; no scene is built, so the test needs no fixture.
TEST(WaffleEntry, TheBatterIsTheEntryOfSceneNine) {
    EXPECT_EQ(SceneManager::sceneFactory(SceneId::kWaffle), &P009_001::scene);
}

// Every test starts with the batter stage already entered and plays it with the finger kDrag.
// Sprites are looked up by name through `batter`, so a test that enters the stage again must
// assign the new pointer before it calls part(), and after the hand-over to the iron the tests ask
// runningStage instead.
class BatterTest : public WafflePlay {
protected:
    void SetUp() override {
        WafflePlay::SetUp();
        batter = enterBatter();
        // A fatal failure in SetUp makes gtest skip the test's body, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(batter, nullptr);
    }
    HXSprite* part(const std::string& name) const { return sprite(batter, name); }
    // A container whose world y is at or above this height has left over the top of the screen.
    static float top() { return eng::Director::shared()->getVisibleSize().height; }
    // The number of the bowl's pictures that have actions running.
    int turningPictures() const {
        // Any running action counts, a fade as well as a turn, so the tests rely on this only to
        // show that everything has stopped.
        int turning = 0;
        for (const char* name : {"egg", "flour", "milk", "sugar", "mix01", "mix02", "mix03", "mix04"}) {
            turning += part(name)->numberOfRunningActions() > 0 ? 1 : 0;
        }
        return turning;
    }
    // How far the picture turns in `seconds`.
    double turnOver(const char* name, double seconds) const {
        // The two rotations are subtracted as they are, so a picture set back to a smaller angle
        // in between would give a wrong turn. The call also moves the stage's clock on: with the
        // beater in the bowl, measuring uses up stir time.
        const float before = part(name)->getRotation();
        stepTime(seconds);
        return part(name)->getRotation() - before;
    }

    // Another finger than the drags' dragged 200 points down from `from`.
    static void secondFingerDrag(const eng::Point& from) {
        // A touch id of its own lets this finger go down while kDrag is still holding an item.
        touchBegin(kDrag + 1, from);
        stepFrames(1);
        touchMove(kDrag + 1, from + eng::Point(0, -100));
        stepFrames(1);
        touchMove(kDrag + 1, from + eng::Point(0, -200));
        touchEnd(kDrag + 1, from + eng::Point(0, -200));
        stepFrames(1);
    }

    P009_001* batter = nullptr;
};

TEST_F(BatterTest, TheContainersDropInAndOnlyOneEggIsUsed) {
    EXPECT_TRUE(batter->isSetToShowAds());
    EXPECT_EQ(batter->getPhase(), 1);
    EXPECT_EQ(keys->timesPlayed("P009:0008"), 1);
    for (const char* name : {"eggBox", "flourBox", "milkBox", "sugarPot"}) {
        EXPECT_TRUE(samePoint(part(name)->getPosition(), part(name)->getSavedPosition())) << name << " is home";
    }
    EXPECT_TRUE(part("flourBoxShowdown")->isVisible() && part("milkBoxShowdown")->isVisible());

    HXSprite* egg = part("egg01");
    dropInto(at(batter, "egg01"), bowlCentre(batter));
    // The egg counts as added from its release, before the pour has played, so this flag alone
    // does not mean that its picture is in the bowl.
    EXPECT_TRUE(batter->isAdded(P009_001::kEgg));
    EXPECT_TRUE(batter->getCover().isShown()) << "while it pours";
    stepTime(kIngredientSeconds);
    EXPECT_FALSE(egg->isVisible());
    EXPECT_EQ(part("egg")->getOpacity(), 255);
    EXPECT_EQ(part("egg")->getZOrder(), 1);
    EXPECT_EQ(batter->getEggSkeleton(), nullptr) << "the pour's skeleton is gone";
    EXPECT_FALSE(batter->getCover().isShown());
    // The box flew off with the other three.
    HXSprite* box = part("eggBox");
    EXPECT_GE(eng::worldPositionOf(box).y, top());
    for (int n = 2; n <= P009_001::kEggCount; ++n) EXPECT_EQ(part(P009_001::eggName(n))->getParent(), box);
    // The used egg had to leave the box to be dragged; as a child of the box it would have been
    // carried off the screen with it.
    EXPECT_NE(egg->getParent(), box);
    EXPECT_EQ(batter->numStuffFinished(), 1);
}

TEST_F(BatterTest, AnEggKeepsItsDragOutOfTheBoxAndGoesBackIntoItAfterItsReturn) {
    HXSprite* egg = part("egg02");
    HXSprite* box = part("eggBox");
    // This position is relative to the box, while `from` and `away` are world points. It can only
    // be compared again once the egg is back in the box.
    const eng::Point home = egg->getPosition();
    const eng::Point from = at(batter, "egg02");
    const eng::Point away = from + eng::Point(300, -120);
    // The last argument, false, leaves the finger down, so the checks that follow see the egg
    // while it is held.
    drag(from, away, 6, false);
    EXPECT_EQ(egg->getParent(), batter) << "taken into the scene in its touch";
    EXPECT_EQ(egg->getZOrder(), P009_001::kHeldZOrder);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(egg), away)) << "and still under the finger";
    EXPECT_TRUE(batter->getCover().isShown());
    touchEnd(kDrag, away);
    // The return ends somewhere between 0.3 s and 0.6 s after the release. At the first check the
    // egg is still the scene's child and covered; by the second it has its old parent and
    // position, and the cover is gone.
    stepTime(0.3);
    EXPECT_EQ(egg->getParent(), batter) << "on its way back";
    EXPECT_TRUE(batter->getCover().isShown());
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 0);
    stepTime(0.3);
    EXPECT_EQ(egg->getParent(), box);
    EXPECT_TRUE(samePoint(egg->getPosition(), home));
    EXPECT_FALSE(batter->getCover().isShown());
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
    EXPECT_FALSE(batter->isAdded(P009_001::kEgg));
    EXPECT_TRUE(batter->areTipsOn()) << "the idle timer starts again";
}

TEST_F(BatterTest, TheCoverSwallowsTouchesFromEachIngredientsTouchUntilItsContainerHasLeft) {
    // Each row names an item, the flag its drop sets, and another item that is still at home for
    // the second finger to try.
    const struct {
        const char* item;
        P009_001::Stuff stuff;
        const char* other;
    } cases[] = {{"egg01", P009_001::kEgg, "flourBox"},
                 {"flourBox", P009_001::kFlour, "milkBox"},
                 {"milkBox", P009_001::kMilk, "sugarPot"},
                 {"sugarPot", P009_001::kSugar, "egg01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // A new stage for each round keeps the other item in its place and the number of finished
        // ingredients at exactly 1.
        batter = enterBatter();
        ASSERT_NE(batter, nullptr);
        // The sugar is let go 30 points left of and below the bowl's centre and still has to count
        // as dropped in.
        const eng::Point to = c.stuff == P009_001::kSugar ? bowlCentre(batter) - eng::Point(30, 30) : bowlCentre(batter);
        drag(at(batter, c.item), to, 6, false);
        EXPECT_TRUE(batter->getCover().isShown()) << "held";
        // A second finger on another item takes nothing.
        HXSprite* other = part(c.other);
        const eng::Point otherHome = eng::worldPositionOf(other);
        secondFingerDrag(otherHome);
        EXPECT_TRUE(samePoint(eng::worldPositionOf(other), otherHome));
        touchEnd(kDrag, to);
        // After 0.6 s the pour is still running, so the second finger tries again in the middle of
        // it; the cover must last beyond the release.
        stepTime(0.6);
        EXPECT_TRUE(batter->isAdded(c.stuff));
        EXPECT_TRUE(batter->getCover().isShown()) << "pouring";
        secondFingerDrag(otherHome);
        EXPECT_TRUE(samePoint(eng::worldPositionOf(other), otherHome));
        stepTime(kIngredientSeconds);
        EXPECT_FALSE(batter->getCover().isShown()) << "gone once it has settled";
        EXPECT_EQ(batter->numStuffFinished(), 1);
    }
}

TEST_F(BatterTest, IngredientsComeInAnyOrderStackingInTheBowlByArrival) {
    HXSprite* beater = part("beater01");
    // Both x positions are taken before the last ingredient, because the beater and the bowl move
    // once all four are in.
    const float beaterFrom = beater->getPositionX();
    const float bowlFrom = part("bowl01")->getPositionX();
    addSugar(batter);
    addBox(batter, "milkBox");
    addEgg(batter, 3);
    // Three of four ingredients must not be enough to change the phase.
    EXPECT_EQ(batter->getPhase(), 1);
    addBox(batter, "flourBox");
    // The z-order follows the arrival and not the kind of ingredient: sugar, milk, egg, flour were
    // added in this order and get 1, 2, 3, 4.
    EXPECT_EQ(part("sugar")->getZOrder(), 1);
    EXPECT_EQ(part("milk")->getZOrder(), 2);
    EXPECT_EQ(part("egg")->getZOrder(), 3);
    EXPECT_EQ(part("flour")->getZOrder(), 4);
    for (const char* name : {"egg", "flour", "milk", "sugar"}) EXPECT_EQ(part(name)->getOpacity(), 255) << name;
    // Every container has gone: the boxes hidden where they poured, the others off the top.
    EXPECT_FALSE(part("flourBox")->isVisible());
    EXPECT_FALSE(part("milkBox")->isVisible());
    EXPECT_GE(eng::worldPositionOf(part("eggBox")).y, top());
    EXPECT_GE(eng::worldPositionOf(part("sugarPot")).y, top());
    for (HXSkeletonAnimation* pour : {batter->getEggSkeleton(), batter->getFlourSkeleton(), batter->getMilkSkeleton(),
                                      batter->getSugarSkeleton()}) {
        EXPECT_EQ(pour, nullptr);
    }

    // The beater slides in, the bowl aside.
    EXPECT_EQ(batter->getPhase(), 2);
    stepTime(1.1);
    EXPECT_FLOAT_EQ(beater->getPositionX(), beaterFrom - P009_001::kBeaterShift);
    EXPECT_FLOAT_EQ(part("bowl01")->getPositionX(), bowlFrom - P009_001::kBowlShift);
    EXPECT_TRUE(beater->isEnabled());
    EXPECT_TRUE(part("beaterShowdown")->isVisible());
}

TEST_F(BatterTest, ItemsLetGoAwayFromTheBowlGoBack) {
    // The flour box back home, its shadow shown and its panel at its own z-order.
    HXSprite* flour = part("flourBox");
    eng::Node* panel = flour->getParent();
    // The box is lifted by raising its panel's z-order, where an egg changes its parent instead.
    // The old value is kept here to show that the return restores it.
    const int panelZ = panel->getZOrder();
    const eng::Point from = at(batter, "flourBox");
    drag(from, from + eng::Point(400, 0), 6, false);
    EXPECT_EQ(panel->getZOrder(), P009_001::kHeldZOrder);
    EXPECT_FALSE(part("flourBoxShowdown")->isVisible());
    touchEnd(kDrag, from + eng::Point(400, 0));
    stepTime(0.6);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(flour), from));
    EXPECT_EQ(panel->getZOrder(), panelZ);
    EXPECT_TRUE(part("flourBoxShowdown")->isVisible());
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
    EXPECT_FALSE(batter->isAdded(P009_001::kFlour));

    // The spoon goes home and hides; the cover goes a second after the release.
    HXSprite* spoon = batter->getSpoon();
    // The drag starts on the pot, but it is the spoon that comes out and is put away again, with a
    // return sound different from the box's.
    const eng::Point pot = at(batter, "sugarPot");
    drag(pot, pot + eng::Point(300, -100), 4, false);
    EXPECT_TRUE(spoon->isVisible());
    touchEnd(kDrag, pot + eng::Point(300, -100));
    stepTime(0.6);
    EXPECT_FALSE(spoon->isVisible());
    EXPECT_EQ(keys->timesPlayed("Common:0037"), 1);
    // The two checks bracket the second: the cover is still there 0.6 s after the release, though
    // the spoon is already home, and gone at 1.1 s.
    EXPECT_TRUE(batter->getCover().isShown());
    stepTime(0.5);
    EXPECT_FALSE(batter->getCover().isShown());
    EXPECT_FALSE(batter->isAdded(P009_001::kSugar));
}

TEST_F(BatterTest, EightSecondsOfStirringOverSeveralDragsEndTheStageAndTheIronFollows) {
    addAll(batter);
    stir(batter, 3);
    EXPECT_NEAR(batter->getStirTime(), 3, 0.05);
    EXPECT_FALSE(batter->isStirring());
    EXPECT_EQ(turningPictures(), 0) << "lifting the finger stops every picture";
    // The stage drops to 0 as soon as the stirring stops, while the stir time keeps its 3 s.
    // Progress is therefore held in the time, and the next pass finds its stage from it.
    EXPECT_EQ(batter->getStirStage(), 0);
    // Three seconds is one second past the boundary at two, where mix01 and mix02 stand halfway
    // through their change: half of 255 is about 127.
    EXPECT_NEAR(part("mix01")->getOpacity(), 127, 4);
    EXPECT_NEAR(part("mix02")->getOpacity(), 127, 4);
    // The beater needs this time to get home before the next drag picks it up.
    stepTime(0.6);

    // Out of the bowl mid-drag: the stir time holds, and resumes at the next pass.
    stir(batter, 2, false);
    EXPECT_TRUE(batter->isStirring());
    touchMove(kDrag, at(batter, "beater01") + eng::Point(500, 0));
    stepFrames(1);
    // The target is measured from where the beater stands after the move before, so this is a
    // nudge of 10 points outside and not a return to the bowl.
    touchMove(kDrag, at(batter, "beater01") + eng::Point(10, 0));
    stepFrames(1);
    EXPECT_FALSE(batter->isStirring());
    EXPECT_EQ(turningPictures(), 0);
    // 3 s from the first drag and 2 s from this one make about 5; a further second outside the
    // bowl must add nothing.
    const float held = batter->getStirTime();
    EXPECT_NEAR(held, 5, 0.1);
    stepTime(1);
    EXPECT_FLOAT_EQ(batter->getStirTime(), held);
    touchEnd(kDrag, at(batter, "beater01"));
    stepTime(0.6);

    // With about 5 s held this stirs for 2.7 s and stops at 7.7, just short of the end. The 0.4 s
    // after it carry the time past 8 with the finger still down, so the stage ends without a
    // release.
    stir(batter, 8 - held - 0.3, false);
    EXPECT_EQ(batter->getStageEnd(), PBase::StageEnd::None);
    stepTime(0.4);
    EXPECT_EQ(batter->getStageEnd(), PBase::StageEnd::NextStage);
    EXPECT_EQ(part("mix04")->getOpacity(), 255);
    EXPECT_EQ(part("mix03")->getOpacity(), 0);
    EXPECT_EQ(keys->timesPlayed("Common:0045"), 1);
    touchEnd(kDrag, at(batter, "beater01"));
    // The end came about 0.1 s before this wait, so the check falls about 0.4 s before the delay
    // runs out. The next step covers the rest of the delay and the fade.
    stepTime(P009_001::kNextStageDelay - 0.5);
    EXPECT_EQ(runningStage<P009_002>(), nullptr) << "not before the step end's delay";
    stepTime(0.5 + P009_001::kNextStageFade + 0.1);
    EXPECT_NE(runningStage<P009_002>(), nullptr);
}

TEST_F(BatterTest, StagesStartTheirPicturesAtOneTurnASecondOnEntryAndOneInTwoAtABoundary) {
    addAll(batter);
    stir(batter, 1.5, false);
    EXPECT_EQ(batter->getStirStage(), 1);
    // A quarter of a second at 360 degrees a second is 90 degrees. The measurements use up stir
    // time as they go: 1.5 s becomes 1.75, then 1.85, and the 0.3 s step reaches 2.15, so another
    // step put in here would shift the boundary.
    EXPECT_NEAR(turnOver("mix01", 0.25), 90, 1) << "into the bowl: a turn a second";
    EXPECT_NEAR(turnOver("egg", 0.1), 36, 1);
    stepTime(0.3);  // past two seconds
    EXPECT_EQ(batter->getStirStage(), 2);
    EXPECT_EQ(part("egg")->numberOfRunningActions(), 0) << "the ingredients stop";
    // mix02 was started by the boundary and turns at 180 degrees a second, 90 in half a second.
    // mix01 has been turning since the entry and keeps its 360, so a boundary leaves running
    // pictures at their speed.
    EXPECT_NEAR(turnOver("mix02", 0.5), 90, 1) << "across a boundary: a turn in two seconds";
    EXPECT_NEAR(turnOver("mix01", 0.25), 90, 1);
    touchEnd(kDrag, stirPoint(batter));
    stepTime(0.6);

    // In again inside stage 2: both of its pictures at a turn a second.
    stir(batter, 0.1, false);
    EXPECT_EQ(batter->getStirStage(), 2);
    EXPECT_NEAR(turnOver("mix02", 0.25), 90, 1);
    EXPECT_NEAR(turnOver("mix01", 0.25), 90, 1);
    touchEnd(kDrag, stirPoint(batter));
    stepFrames(1);
}

TEST_F(BatterTest, StirringEndsAtExactlyEightSeconds) {
    // Frames of exactly 1/16 s add up to exactly 8: the stage ends there
    // rather than stirring for ever short of the end.
    addAll(batter);
    const eng::Point over = stirPoint(batter);
    drag(at(batter, "beater01"), over, 2, false);
    // No frame is stepped between this move and the loop, so from here on the stir time grows by
    // sixteenths only.
    touchMove(kDrag, over + eng::Point(1, 0));
    // 1/16 has an exact binary form, so 128 such frames add up to 8 without rounding. The limit of
    // 200 frames, 12.5 s, keeps a stage that never ends from hanging the test.
    for (int frame = 0; frame < 200 && batter->getStageEnd() == PBase::StageEnd::None; ++frame) stepFrames(1, 1.0 / 16);
    // The comparison is exact on purpose; a tolerance would hide a time that stops just short of
    // the end or runs past it.
    EXPECT_EQ(batter->getStirTime(), P009_001::kStirSeconds);
    EXPECT_EQ(batter->getStageEnd(), PBase::StageEnd::NextStage);
    EXPECT_FALSE(batter->isStirring());
    touchEnd(kDrag, over);
    stepFrames(1);
}

TEST_F(BatterTest, TheBeatersLoopPlaysFromTheTouchToTheReleaseOverTheBowlOrNot) {
    addAll(batter);
    const eng::Point from = at(batter, "beater01");
    // The beater is held 100 points below its place and not over the bowl, which separates what
    // the touch starts, the sound and the skeleton, from what the bowl starts, the stirring.
    drag(from, from + eng::Point(0, -100), 4, false);
    EXPECT_FALSE(batter->isStirring());
    EXPECT_EQ(keys->timesPlayed("P009:0001"), 1);
    EXPECT_FALSE(part("beater01")->isVisible()) << "the skeleton stirs in its place";
    ASSERT_NE(batter->getBeaterSkeleton(), nullptr);
    EXPECT_TRUE(batter->getBeaterSkeleton()->isVisible());
    EXPECT_EQ(keys->timesStopped("P009:0001"), 0);
    touchEnd(kDrag, from + eng::Point(0, -100));
    stepFrames(1);
    // The sound must stop at the release itself: only one frame has passed and the beater is still
    // on its way back.
    EXPECT_EQ(keys->timesStopped("P009:0001"), 1);
    EXPECT_FALSE(batter->getBeaterSkeleton()->isVisible());
    stepTime(0.6);
    EXPECT_TRUE(samePoint(at(batter, "beater01"), from)) << "back where it was taken";
    EXPECT_TRUE(part("beater01")->isVisible() && part("beater01")->isEnabled());
    // Holding the beater with its sound running adds no stir time; only stirring in the bowl does.
    EXPECT_FLOAT_EQ(batter->getStirTime(), 0);
}

TEST_F(BatterTest, TheIdleTipPulsesTheNextContainerOnScreenThenTheBeater) {
    // Three seconds after the start: the egg box, pulsing around its scale.
    HXSprite* box = part("eggBox");
    // One second is enough because entering the stage has already used the rest of the three.
    stepTime(1.0);
    EXPECT_EQ(batter->getTipNode(), box);
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 1);
    stepTime(0.2);
    // The scale is read 0.2 s into the pulse, when the box is smaller than its saved size; the
    // check after the touch asks for exactly that size again.
    EXPECT_LT(box->getScaleX(), box->getSavedScaleX());
    addEgg(batter);
    EXPECT_FLOAT_EQ(box->getScaleX(), box->getSavedScaleX()) << "a touch ends the pulse";

    // The box has flown off: the flour next, with its shadow.
    const struct {
        // The rows stand in the order in which the tips come. Each round waits for the tip, then
        // adds the tipped item so that the next round's container is up.
        const char* tipped;
        void (*add)(P009_001*);
    } steps[] = {{"flourBox", [](P009_001* b) { addBox(b, "flourBox"); }},
                 {"milkBox", [](P009_001* b) { addBox(b, "milkBox"); }},
                 {"sugarPot", [](P009_001* b) { addSugar(b); }}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tipped);
        stepTime(P009_001::kTipIdleSeconds);
        EXPECT_EQ(batter->getTipNode(), part(s.tipped));
        s.add(batter);
    }
    // The sugar was the last ingredient, so the beater's slide of up to 1.1 s comes before the
    // idle time is waited out.
    stepTime(1.1 + P009_001::kTipIdleSeconds);
    EXPECT_EQ(batter->getTipNode(), part("beater01"));
}

}  // namespace
}  // namespace activitytest
