// The freezer stage on its own entry, built from cups of the test's own:
// the plate into the freezer within reach only, the button only with the
// plate in, the 5 s of freezing and the plate to the middle, each cup turned
// out once and the completion after the last settling, a cup on a slot
// tagged 6, places without a cup or a pudding left alone, no cup at all,
// and the tips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/scene/Middle.h"
#include "tests/activities/p011/PuddingPlay.h"

namespace activitytest {
namespace {

// Drives the freezer stage without playing the base or the cups first: the cups are made by
// filledCup, and the touches, waits and layout edits come from PuddingPlay. Each test builds its
// own stage, and most check the state just before and just after a time limit.
class PuddingFreezerTest : public PuddingPlay {
protected:
    // The stage from filled cups of the kinds on the slots tagged 0, 1, ...
    P011002* enterFreezer(const std::vector<eng::RefPtr<TrayChildLayer>>& cups) {
        // No room or cup stage runs before this one, so the clicked shelf and the scene numbers
        // are set by hand, and this has to happen before the scene is built.
        GameManager::sharedGameManager()->intoClickCakeShelf(1);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kPudding, -1);
        // The raw pointers only borrow the cups. The caller's RefPtrs must stay alive until the
        // scene is built; a temporary such as sixCups() lasts to the end of the calling statement,
        // which is long enough.
        std::vector<TrayChildLayer*> handed;
        for (const auto& cup : cups) handed.push_back(cup.get());
        return show<P011002>(P011002::scene(handed));
    }
    static std::vector<eng::RefPtr<TrayChildLayer>> sixCups() {
        std::vector<eng::RefPtr<TrayChildLayer>> cups;
        // Tags 0 to 5 give kinds 1, 2, 3, 4, 5 and 1 again, so the sixth cup repeats the first
        // kind, as in playCups.
        for (int tag = 0; tag < 6; ++tag) cups.push_back(filledCup(tag % 5 + 1, tag));
        return cups;
    }
    // The stage with its plate in the middle, ready for the taps.
    P011002* freezerAtTheMiddle(const std::vector<eng::RefPtr<TrayChildLayer>>& cups) {
        P011002* stage = enterFreezer(cups);
        // A stage that was not built is passed on as nullptr, so that the test's own ASSERT_NE
        // reports it instead of a crash in the steps below.
        if (!stage) return nullptr;
        // The order matters: the plate must have risen before it can be dragged, and the button
        // does nothing until the plate is inside.
        stepTime(kPlateInSeconds);
        pushIntoFreezer(stage);
        freeze(stage);
        return stage;
    }
    // Gives nullptr both when no child of the plate has the tag and when that child is not an
    // HXLayer.
    static HXLayer* cupTagged(P011002* stage, int tag) {
        return dynamic_cast<HXLayer*>(sprite(stage, "plate")->getChildByTag(tag));
    }
};

TEST_F(PuddingFreezerTest, ThePlateGoesIntoTheFreezerOnlyWithinReachAndStaysWhereItWasDroppedElse) {
    P011002* stage = enterFreezer(sixCups());
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->isSetToShowAds());
    HXSprite* plate = sprite(stage, "plate");
    stepTime(kPlateInSeconds);
    EXPECT_FLOAT_EQ(eng::worldPositionOf(plate).y, plate->getContentSize().height / 2) << "risen to the bottom";
    // Read once as a world point: it is the target of both drags and, further down, the place
    // where the plate must come to rest.
    const eng::Point inside = eng::worldPositionOf(sprite(stage, "freezer_inside"));

    // Let go 160 points short: it stays there, and waits again.
    const eng::Point shortOf(inside.x, inside.y - 160);
    drag(eng::worldPositionOf(plate), shortOf);
    stepFrames(1);
    EXPECT_EQ(stage->getCurrStatus(), P011002::kPlateStatusWaiting);
    EXPECT_TRUE(samePoint(eng::worldPositionOf(plate), shortOf));
    EXPECT_EQ(plate->getParent(), stage->getJsonLayer());

    // Within 150 points: in, at its place, the door shut.
    drag(shortOf, {inside.x, inside.y - 140});
    // Looked at before the glide is stepped: the plate changes parent on the drop itself, while
    // the status changes only once the glide and the door are done.
    EXPECT_EQ(plate->getParent(), sprite(stage, "freezer"));
    EXPECT_EQ(stage->getTipStatus(), P011002::kTipsStatusButton);
    EXPECT_EQ(keys->timesPlayed("P011:0006"), 1);
    stepTime(kIntoFreezerSeconds);
    EXPECT_EQ(stage->getCurrStatus(), P011002::kPlateStatusInFreezer);
    // Compared in world points, because the plate's own position now counts from the freezer and
    // no longer from the layer.
    EXPECT_TRUE(samePoint(eng::worldPositionOf(plate), inside));
    EXPECT_FLOAT_EQ(plate->getScaleX(), P011002::kFreezerScale);
    EXPECT_TRUE(sprite(stage, "freezer_close")->isVisible());
    EXPECT_FALSE(sprite(stage, "freezer_open")->isVisible());
    EXPECT_FALSE(plate->moveAble);
}

TEST_F(PuddingFreezerTest, TheButtonWorksOnlyWithThePlateInAndFreezesForFiveSeconds) {
    P011002* stage = enterFreezer(sixCups());
    ASSERT_NE(stage, nullptr);
    HXSprite* button = sprite(stage, "buttom");
    HXSprite* pointer = sprite(stage, "timebutton");
    stepTime(kPlateInSeconds);
    tap(button);
    // A full second passes so that a freezing started by mistake would show in the status and the
    // sound.
    stepTime(1);
    EXPECT_EQ(stage->getCurrStatus(), P011002::kPlateStatusWaiting) << "no plate inside";
    EXPECT_EQ(keys->timesPlayed("P011:0007"), 0);

    pushIntoFreezer(stage);
    tap(button);
    stepFrames(1);
    EXPECT_EQ(stage->getCurrStatus(), P011002::kPlateStatusFreezing);
    EXPECT_EQ(button->getSpriteFileName(), "game/03_minigame/P011/buttom_off.png");
    EXPECT_EQ(keys->timesPlayed("P011:0007"), 1);
    tap(button);
    // The two waits straddle the end of the freezing: 4.8 s leaves the pointer turned and the door
    // shut, and 0.3 s more makes 5.1 s, just past the 5 s.
    stepTime(P011002::kFreezeSeconds - 0.2);
    EXPECT_EQ(keys->timesPlayed("P011:0007"), 1) << "a second press does nothing";
    EXPECT_GT(pointer->getRotation(), 0);
    EXPECT_TRUE(sprite(stage, "freezer_close")->isVisible());
    stepTime(0.3);
    EXPECT_EQ(pointer->getRotation(), 0);
    EXPECT_TRUE(sprite(stage, "freezer_open")->isVisible());
    EXPECT_EQ(sprite(stage, "frost02")->getOpacity(), 255);
    EXPECT_EQ(keys->timesStopped("P011:0007"), 1);
    EXPECT_EQ(keys->timesPlayed("P011:0008"), 1);

    // kOutSeconds counts twice, once for the plate leaving the freezer and once for its way to the
    // middle.
    stepTime(P011002::kOpenDelay + 2 * P011002::kOutSeconds + 0.2);
    HXSprite* plate = sprite(stage, "plate");
    EXPECT_EQ(stage->getCurrStatus(), P011002::kPlateStatusMiddle);
    EXPECT_EQ(plate->getParent(), stage->getJsonLayer());
    EXPECT_TRUE(samePoint(plate->getPosition(), plate->getSavedPosition()));
    EXPECT_FLOAT_EQ(plate->getScaleX(), 1);
    EXPECT_TRUE(samePoint(sprite(stage, "plate_spine")->getPosition(), plate->getSavedPosition()));
    EXPECT_LT(eng::worldPositionOf(sprite(stage, "freezer")).x, 0) << "the freezer gone";
}

TEST_F(PuddingFreezerTest, EachCupTurnsOutOnceAndTheActivityCompletesAfterTheLastSettling) {
    P011002* stage = freezerAtTheMiddle(sixCups());
    ASSERT_NE(stage, nullptr);
    HXSprite* holder = sprite(stage, "plate_spine");
    EXPECT_FALSE(holder->isVisible());
    // A reference to the stage's own list, so later reads see the changes that the taps make.
    const auto& puddings = stage->getPuddings();
    ASSERT_EQ(puddings.size(), 6u);
    for (size_t i = 0; i < puddings.size(); ++i) {
        SCOPED_TRACE(i);
        HXLayer* cup = puddings[i].cup.get();
        tap(cup);
        stepFrames(1);
        EXPECT_TRUE(holder->isVisible()) << "shown at the first tap";
        EXPECT_FALSE(cup->isVisible());
        EXPECT_EQ(puddings[i].skeleton->getPlayingAnimationName(0), puddings[i].turnOut);
        tap(cup);
        stepFrames(1);
        EXPECT_EQ(keys->timesPlayed("P011:0009"), static_cast<int>(i + 1)) << "the second tap does nothing";
        // The last pudding is left out of this wait, because its turning out and settling are
        // timed separately below.
        if (i + 1 < puddings.size()) {
            stepTime(1.3);
            EXPECT_FALSE(stage->isCompleted());
            EXPECT_EQ(puddings[i].skeleton->getTag(), P011002::kSettledTag);
        }
    }
    // The last one turning out, then settling.
    stepTime(0.7);
    // The turning out plays on track 0 and the settling on track 1. The 0.7 s before this and the
    // 0.6 s after it make up the 1.3 s allowed to the other puddings.
    EXPECT_EQ(puddings.back().skeleton->getPlayingAnimationName(1), puddings.back().settle);
    EXPECT_FALSE(stage->isCompleted()) << "not before the settling ends";
    stepTime(0.6);
    EXPECT_TRUE(stage->isCompleted());
    EXPECT_EQ(keys->timesPlayed("Common:0045"), 1);
    EXPECT_EQ(GameManager::sharedGameManager()->m_lastCompletedScene, SceneId::kPudding);
}

TEST_F(PuddingFreezerTest, ACupOnASlotTaggedSixCanBeTurnedOutAndTheActivityEnds) {
    // The layout has to be rewritten before the stage is built from it. The last cup, tagged 5 by
    // sixCups, then gets the same new tag, since cup and slot are matched by tag.
    writeLayoutRetagging(P011002::kLayout, "place6", 6);
    std::vector<eng::RefPtr<TrayChildLayer>> cups = sixCups();
    cups.back()->setTag(6);
    P011002* stage = freezerAtTheMiddle(cups);
    ASSERT_NE(stage, nullptr);
    HXLayer* sixth = cupTagged(stage, 6);
    ASSERT_NE(stage->puddingOf(sixth), nullptr);
    turnOutAll(stage);
    EXPECT_TRUE(stage->puddingOf(sixth)->turnedOut);
    EXPECT_TRUE(stage->isCompleted());
}

TEST_F(PuddingFreezerTest, PlacesWithoutAHandedCupOrWithoutAPuddingAreLeftAsTheyAre) {
    // Cups on slots 0 to 3, the one on slot 2 filled with something else.
    std::vector<eng::RefPtr<TrayChildLayer>> cups;
    for (int tag = 0; tag < 4; ++tag) {
        // Only the cup tagged 2 gets another picture as its filling; the rest keep the pudding
        // picture of their kind, 1, 2 and 4.
        cups.push_back(filledCup(tag + 1, tag, tag == 2 ? "game/03_minigame/P011/water.png" : ""));
    }
    // Announced ahead of the building, during which the line is logged.
    expectErrorLine("the cup tagged 2 holds no pudding");
    P011002* stage = freezerAtTheMiddle(cups);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getPuddings().size(), 3u);
    HXLayer* other = cupTagged(stage, 2);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(stage->puddingOf(other), nullptr);
    // Tags 0 to 3 were handed over, so the child tagged 4 is still the layout's own node.
    eng::Node* placeholder = sprite(stage, "plate")->getChildByTag(4);
    ASSERT_NE(placeholder, nullptr) << "no cup came for it";
    EXPECT_EQ(stage->puddingOf(placeholder), nullptr);
    // Tapping them does nothing.
    tap(other);
    tap(placeholder);
    stepFrames(1);
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(keys->timesPlayed("P011:0009"), 0);
    // Taps only the cups listed by getPuddings, so completion here cannot depend on the cup tagged
    // 2 or on the empty places.
    turnOutAll(stage);
    EXPECT_TRUE(stage->isCompleted()) << "the three puddings are all there is";
    EXPECT_TRUE(other->isVisible());
}

TEST_F(PuddingFreezerTest, WithoutACupToTurnOutTheStageIsNotBuiltAndTheChainLeadsBackToTheRoom) {
    // Two ways to have nothing to turn out: an empty list, and a list whose only cup holds
    // something else.
    expectErrorLine("no cup with a pudding to turn out");
    EXPECT_EQ(P011002::scene({}), nullptr);
    expectErrorLine("holds no pudding");
    const eng::RefPtr<TrayChildLayer> other = filledCup(1, 0, "game/03_minigame/P011/water.png");
    EXPECT_EQ(P011002::scene({other.get()}), nullptr);

    // A cup stage that hands nothing over leads back to the room.
    P011001* cups = show<P011001>(P011001::scene());
    ASSERT_NE(cups, nullptr);
    expectErrorLine("the next stage cannot be built");
    // Called directly with no cup placed, so the next stage gets an empty list, cannot be built,
    // and the chain falls back to the room.
    cups->onGoToNextScene();
    stepTime(0.6 + Middle::kStaySeconds + 0.2);
    EXPECT_EQ(runningSceneTag(), kRoomId);
}

TEST_F(PuddingFreezerTest, TipsRunTheFingerToTheFreezerThenPulseTheButtonThenACupStillToTurnOut) {
    P011002* stage = enterFreezer(sixCups());
    ASSERT_NE(stage, nullptr);
    HXSprite* finger = stage->getFinger();
    // The finger is still hidden after 4.8 s of waiting and shown 0.3 s later, so the tip falls
    // between the two.
    stepTime(kPlateInSeconds + 4.8);
    EXPECT_FALSE(finger->isVisible());
    stepTime(0.3);
    EXPECT_TRUE(finger->isVisible()) << "from the plate to the freezer";
    stepTime(2);
    pushIntoFreezer(stage);
    // A count of exactly 1 also shows that the finger's tip before it did not play this sound.
    const int pulses = keys->timesPlayed("Common:0006");
    EXPECT_EQ(pulses, 1) << "the button pulses once the door is shut";
    stepTime(5.1);
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 2) << "and every 5 s";
    freeze(stage);
    // The freezing takes more than 5 s, yet the count rises by one only, so the button does not
    // pulse while the freezer runs.
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 3) << "a cup pulses at the middle";
    tap(cupTagged(stage, 0));
    stepTime(5.1);
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 4);
    HXLayer* next = cupTagged(stage, 1);
    // The scale is above its resting value only during a pulse, so it is read shortly after the 5
    // s mark. With cup 0 tapped, the tip has moved on to cup 1.
    EXPECT_GT(next->getScaleX(), P011002::kCupScale) << "the first cup still to turn out";
}

}  // namespace
}  // namespace activitytest
