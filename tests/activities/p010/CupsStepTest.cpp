// Step 101 of the cupcake scene, entered on its own: cup copies snapping
// onto free tray places within 60 points, a placed copy never taking a
// second place, the shelf, bowl and tray moving on, the spoon pouring only
// into cups without batter through its states, the hints and the hand-over
// to step 102.
#include <gtest/gtest.h>

#include "shell/hints/TZTips.h"
#include "shell/skeleton/TZSkeletonAnimationHelper.h"
#include "tests/activities/p010/CupcakeTest.h"

namespace activitytest {
namespace {

// Plays the cup-filling step with synthetic touches and simulated time, then checks positions,
// tags, sounds and hints. SetUp jumps past the mixing with toStepTwo and waits until the shelf is
// up, so a test starts with cups that can be taken. Tests about the spoon fill the tray first,
// since there is no spoon while a place is free. The tray node holds the place markers and later
// the settled copies, and a placement destroys its marker, so tests read a marker's position
// before the drag and look the free places up again afterwards.
class CupsStepTest : public CupcakeTest {
protected:
    void SetUp() override {
        CupcakeTest::SetUp();
        stage = enterCupcake();
        ASSERT_NE(stage, nullptr);
        stage->toStepTwo();
        ASSERT_EQ(stage->step, P010::kStepCups);
        stepTime(kShelfUp);
    }
    eng::Node* tray() const { return part(stage, "plate"); }
    // Picks by child order without a bounds check, so the number has to stay within 0 to 2.
    HXSprite* shelfCup(int number) const { return spritesIn(part(stage, "plateLong"))[static_cast<size_t>(number)]; }
    std::vector<HXSprite*> freePlaces() const {
        std::vector<HXSprite*> places;
        // A settled copy is a child of the tray just as a marker is, so the user tag tells them
        // apart: with one of three places taken the tray still has three sprites, of which two are
        // free.
        for (HXSprite* place : spritesIn(tray())) {
            if (place->getUserTag() != P010::kTakenTag) places.push_back(place);
        }
        return places;
    }
    int sceneChildren() const { return static_cast<int>(stage->getChildrenCount()); }
    // The tray full, the tray aside and the spoon ready.
    void fillTheTray() { placeCups(stage); }
    // Null when the cup has no child with the batter tag. The tests dereference the result
    // directly, so they pass cups standing on the tray.
    static HXSprite* batterOf(eng::Node* cup) { return dynamic_cast<HXSprite*>(cup->getChildByTag(P010::kBatterTag)); }
    // The spoon held and carried so that it hangs at `point`, the finger still down.
    void holdSpoonAt(const eng::Point& point) {
        const eng::Point from = at(stage->getSpoon());
        touchBegin(kDrag, from);
        stepFrames(1);
        // The target is worked out while the spoon is held, from the content size it has then. The
        // route climbs to y 740, crosses and comes down, so the spoon meets no other cup on its
        // way. Unlike pourInto this leaves the finger down, and the caller has to lift it.
        const eng::Point to = fingerForSpoonAt(stage, point);
        moveThrough(from, {{from.x, 740}, {to.x, 740}, to});
    }

    P010* stage = nullptr;
};

TEST_F(CupsStepTest, ACupCopyTakesAFreePlaceWithinSixtyPointsAndSettlesSmallerHalfAPlaceAboveIt) {
    const struct {
        float offset;
        // 59 and 61 enclose the 60-point limit. The two placed cases use up two of the three
        // places, so freePlaces().front() still finds one for the two refused cases.
        bool placed;
    } cases[] = {{0, true}, {59, true}, {61, false}, {200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        HXSprite* place = freePlaces().front();
        // Position and height are copied now because the marker is destroyed when the cup is
        // placed, after which the pointer to it must not be used.
        const eng::Point placeAt = place->getPosition();
        const float placeHeight = place->getContentSize().height;
        HXSprite* cup = shelfCup(1);
        const eng::Point cupHome = cup->getPosition();
        const size_t freeBefore = freePlaces().size();
        const int childrenBefore = sceneChildren();
        const eng::Point to = at(place) + eng::Point(0, c.offset);

        // A weak reference does not keep the marker alive, so it turns empty when the placement
        // removes the marker.
        const eng::WeakRef<HXSprite> marker(place);
        // A single move puts the finger straight on the offset. More steps could touch a point
        // within 60 on the way and place a copy that should be refused. The finger stays down, so
        // the checks below show that placing happens during the carry, not at the release.
        drag(at(cup), to, 1, false);
        EXPECT_EQ(!marker, c.placed) << "a taken place's marker goes";
        for (HXSprite* free : freePlaces()) EXPECT_TRUE(free->isVisible()) << "the free places show while a cup is carried";
        HXSprite* copy = stage->getCupClone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getParent() == tray(), c.placed);
        touchEnd(kDrag, to);
        stepTime(0.35);
        EXPECT_TRUE(samePoint(cup->getPosition(), cupHome)) << "the shelf cup never moves";
        EXPECT_EQ(stage->getCupClone(), nullptr);
        // The copy may be dereferenced only in this branch, where the tray owns it; a refused copy
        // is gone by now.
        if (c.placed) {
            EXPECT_EQ(freePlaces().size(), freeBefore - 1) << "the place's marker is gone";
            EXPECT_EQ(keys->timesPlayed("P010:0005"), 1);
            EXPECT_FLOAT_EQ(copy->getScale(), P010::kOnTrayScale);
            // The expected point is half the marker's height above its position: a marker 80 high
            // at y 100 gives a cup at y 140.
            EXPECT_TRUE(samePoint(copy->getPosition(), placeAt + eng::Point(0, placeHeight / 2)));
            EXPECT_EQ(copy->getUserTag(), P010::kTakenTag);
        } else {
            EXPECT_EQ(freePlaces().size(), freeBefore);
            EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
            EXPECT_EQ(sceneChildren(), childrenBefore) << "the copy flew home and went";
        }
        for (HXSprite* free : freePlaces()) EXPECT_FALSE(free->isVisible()) << "hidden again";
        // The sound counts start again at zero, so each case can expect exactly one.
        keys->device().clearCalls();
    }
}

TEST_F(CupsStepTest, APlacedCopyNeverTakesASecondPlaceWhileTheFingerCarriesOn) {
    const std::vector<HXSprite*> places = freePlaces();
    ASSERT_GE(places.size(), 2u);
    // A second place just above the first: the copy settles within 60 of it.
    places[1]->setPosition(places[0]->getPosition() + eng::Point(0, 60));
    const eng::Point first = at(places[0]);
    drag(at(shelfCup(0)), first, 6, false);
    HXSprite* copy = stage->getCupClone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), tray());
    // The finger goes on moving while the copy settles.
    for (int i = 1; i <= 30; ++i) {
        // The x offset alternates between 1 and 0, so each of the 30 frames brings a real move
        // while the finger stays practically on the first place.
        touchMove(kDrag, first + eng::Point(static_cast<float>(i % 2), 0));
        stepFrames(1);
    }
    // Guards the test itself: if the copy settled out of reach of the second place, the checks
    // below would pass without proving anything.
    EXPECT_LT(at(copy).distance(at(places[1])), P010::kPlaceDistance) << "close enough to take it";
    touchEnd(kDrag, first);
    stepTime(0.35);
    EXPECT_EQ(keys->timesPlayed("P010:0005"), 1);
    EXPECT_EQ(freePlaces().size(), places.size() - 1);
    EXPECT_EQ(freePlaces().front(), places[1]) << "the second place is still free";
}

TEST_F(CupsStepTest, AFullTraySendsTheShelfDownBringsTheBowlAndMovesTheTrayAside) {
    eng::Node* shelf = part(stage, "plateLong");
    const eng::Point shelfUp = shelf->getPosition();
    const eng::Point trayAt = tray()->getPosition();
    // The count is fixed before the loop because freePlaces() shrinks with each cup; comparing
    // against it live would end the loop early.
    const size_t places = freePlaces().size();
    for (size_t i = 0; i < places; ++i) {
        EXPECT_EQ(stage->getSpoon(), nullptr);
        carryCup(stage, static_cast<int>(i), freePlaces().front());
    }
    stepTime(0.1);
    // The shelf sinks by its own height, so one 200 high at y 150 ends at y -50.
    EXPECT_TRUE(samePoint(shelf->getPosition(), shelfUp - eng::Point(0, shelf->getContentSize().height)));
    for (HXSprite* cup : spritesIn(shelf)) EXPECT_FALSE(cup->moveAble);
    EXPECT_TRUE(samePoint(part(stage, "bowl")->getPosition(), part(stage, "bowl_pos")->getPosition()));
    EXPECT_TRUE(samePoint(tray()->getPosition(), trayAt + eng::Point(-200, -100)));
    ASSERT_NE(stage->getSpoon(), nullptr);
    EXPECT_EQ(stage->getSpoon()->getTag(), P010::kSpoonReady);
    EXPECT_TRUE(stage->getSpoon()->moveAble);
    ASSERT_NE(stage->getTipSlot(P010::kPulseSlot), nullptr);
    EXPECT_EQ(stage->getTipSlot(P010::kPulseSlot)->getTipTarget(), spritesIn(tray()).front());
}

TEST_F(CupsStepTest, TheSpoonPoursOnlyIntoACupWithoutBatterAndGoesThroughItsStates) {
    fillTheTray();
    HXSprite* spoon = stage->getSpoon();
    const std::vector<HXSprite*> cups = spritesIn(tray());
    ASSERT_EQ(cups.size(), 3u);
    const eng::Point home = spoon->getPosition();

    // Held: the full spoon's picture, hanging below and left of the finger.
    touchBegin(kDrag, at(spoon));
    EXPECT_EQ(spoon->getTag(), P010::kSpoonHeld);
    EXPECT_EQ(spoon->getSpriteFileName(), "game/03_minigame/P010/spoon.png");
    EXPECT_EQ(keys->timesPlayed("Common:0036"), 1);
    // Let go away from every cup: home with its resting picture.
    touchEnd(kDrag, at(spoon));
    stepTime(0.35);
    EXPECT_TRUE(samePoint(spoon->getPosition(), home));
    EXPECT_EQ(spoon->getSpriteFileName(), "game/03_minigame/P010/spoon_h.png");
    EXPECT_EQ(keys->timesPlayed("Common:0037"), 1);

    // Over the first cup: it pours there.
    holdSpoonAt(at(cups[0]));
    // The pour begins while the finger is still down. From here the spoon cannot be dragged, and
    // its user object remembers the cup that gets the batter.
    EXPECT_EQ(spoon->getTag(), P010::kSpoonPouring);
    EXPECT_FALSE(spoon->moveAble);
    EXPECT_EQ(spoon->getUserObject(), cups[0]);
    touchEnd(kDrag, at(spoon));
    // pourInto counts 0.2 s before the pour itself, so 0.25 s lands just inside it: the animation
    // runs, the spoon is hidden and the batter is not shown yet.
    stepTime(0.25);
    EXPECT_EQ(keys->timesPlayed("P010:0006"), 1);
    EXPECT_TRUE(stage->skAnimation("spoonflour")->isPlaying());
    EXPECT_FALSE(spoon->isVisible()) << "the pour plays in its place";
    EXPECT_FALSE(batterOf(cups[0])->isVisible());
    stepTime(P010::kPourSeconds);
    // Poured: the used picture on its way home, where no drag moves it.
    EXPECT_EQ(spoon->getTag(), P010::kSpoonPoured);
    EXPECT_TRUE(spoon->isVisible());
    EXPECT_EQ(spoon->getSpriteFileName(), "game/03_minigame/P010/spoon_paste.png");
    EXPECT_TRUE(batterOf(cups[0])->isVisible());
    // The drag starts exactly where the spoon is on its flight, so it is the spoon's state that
    // refuses the touch and not a miss.
    const eng::Point returning = at(spoon);
    drag(returning, returning + eng::Point(-200, 0), 3);
    EXPECT_EQ(spoon->getTag(), P010::kSpoonPoured) << "not taken while it returns";
    stepTime(0.35);
    EXPECT_TRUE(samePoint(spoon->getPosition(), home));
    EXPECT_FLOAT_EQ(batterOf(cups[0])->getScale(), 1);
    EXPECT_EQ(spoon->getSpriteFileName(), "game/03_minigame/P010/spoon_h.png");
    EXPECT_EQ(keys->timesPlayed("Common:0037"), 2);
    EXPECT_EQ(stage->getTipSlot(P010::kPulseSlot)->getTipTarget(), cups[1]) << "the next cup to fill";

    // Nearer the filled cup than the empty one, within 100 of both: the empty one.
    const eng::Point between = at(cups[0]) + (at(cups[1]) - at(cups[0])) * 0.45f;
    ASSERT_LT(between.distance(at(cups[0])), between.distance(at(cups[1])));
    ASSERT_LT(between.distance(at(cups[1])), P010::kPourDistance);
    holdSpoonAt(between);
    EXPECT_EQ(spoon->getTag(), P010::kSpoonPouring);
    EXPECT_EQ(spoon->getUserObject(), cups[1]);
    touchEnd(kDrag, at(spoon));
    stepTime(0.2 + P010::kPourSeconds + 0.4);
    EXPECT_TRUE(batterOf(cups[1])->isVisible());
    EXPECT_FALSE(batterOf(cups[2])->isVisible());
    EXPECT_EQ(keys->timesPlayed("P010:0006"), 2);
    EXPECT_EQ(stage->step, P010::kStepCups);
}

TEST_F(CupsStepTest, WhenEveryCupShowsBatterTheBowlLeavesAndStep102TakesTheTray) {
    fillTheTray();
    eng::Node* bowl = part(stage, "bowl");
    fillCups(stage);
    for (HXSprite* cup : spritesIn(tray())) EXPECT_TRUE(P010::isPuffShow(cup));
    stepTime(0.1);
    EXPECT_TRUE(samePoint(bowl->getPosition(), sprite(stage, "bowl")->getSavedPosition()));
    EXPECT_EQ(keys->timesPlayed("Common:0045"), 1);
    // Taken before the swap, because afterwards names are looked up in the next layout. The same
    // pointer in getPlate() proves that the tray was moved over and not built anew.
    HXSprite* filled = sprite(stage, "plate");
    stepTime(P010::kStepDelay);
    EXPECT_EQ(stage->step, P010::kStepOven);
    EXPECT_EQ(stage->getPlate(), filled);
    EXPECT_EQ(spritesIn(filled).size(), 3u) << "with its cups";
}

TEST_F(CupsStepTest, TheFingerAndACupsPulseWaitTogetherAndATouchOnACupDropsBoth) {
    eng::Node* finger = part(stage, "finger");
    const eng::Point start = finger->getPosition();
    ASSERT_NE(stage->getTipSlot(P010::kPulseSlot), nullptr);
    EXPECT_EQ(stage->getTipSlot(P010::kPulseSlot)->getTipTarget(), shelfCup(0));
    // The finger once after 3 s (the shelf's 1.35 s are gone), the pulse after 5 s.
    stepTime(3 - kShelfUp + 0.8 + 0.5 + 0.15);
    EXPECT_TRUE(finger->isVisible());
    EXPECT_TRUE(samePoint(finger->getPosition(), start + eng::Point(300, 200)));
    stepTime(5 - 3 - 0.8 - 0.5 + 0.2);
    EXPECT_NE(shelfCup(0)->getScale(), 1.0f) << "pulsing";

    // The third cup is taken while the first one pulses, which shows that the touched cup need not
    // be the hinted one.
    drag(at(shelfCup(2)), at(shelfCup(2)) + eng::Point(0, 150), 2, false);
    EXPECT_EQ(stage->getTipSlot(P010::kFingerSlot), nullptr);
    EXPECT_EQ(stage->getTipSlot(P010::kPulseSlot), nullptr);
    EXPECT_FALSE(finger->isVisible());
    EXPECT_FLOAT_EQ(shelfCup(0)->getScale(), 1);
    touchEnd(kDrag, at(shelfCup(2)) + eng::Point(0, 150));
    ASSERT_NE(stage->getTipSlot(P010::kPulseSlot), nullptr);
    EXPECT_EQ(stage->getTipSlot(P010::kPulseSlot)->getTipTarget(), shelfCup(2)) << "on the cup let go";
}

}  // namespace
}  // namespace activitytest
