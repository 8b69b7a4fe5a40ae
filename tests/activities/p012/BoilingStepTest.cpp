// The tea activity's boiling stage on its own: the layout inert until the
// curtain has gone, the two tools poured one at a time, a tool let go
// elsewhere flying home, the switch ignored before both tools, the fire,
// ripple, boiling and clock hand on their times from the click and the
// hand-over 10.15 s after it; every effect stopped through the keyed sound
// controller, and a ripple layer that cannot be made leaving the water as it is.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "shell/common/Common.h"
#include "shell/effects/RippleLayer.h"
#include "tests/activities/p012/TeaTest.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"

namespace activitytest {
namespace {

// Plays the boiling stage by touch while the tests step the time by hand, and reads the outcome
// from the stage, the layout's nodes and the record of played sounds. SetUp enters a new stage for
// the test and fails before the test body if none comes up, as the tests use the pointer
// unchecked. A test that plays the stage slides the tools in first, pours the tea box and then the
// kettle, and clicks the switch; the later effects are timed from that click. Steps add up, so
// changing one shifts the checks after it.
class BoilingStepTest : public TeaTest {
protected:
    void SetUp() override {
        TeaTest::SetUp();
        stage = enter<P012_001>();
        ASSERT_NE(stage, nullptr);
    }
    // Looks for the pulse action at this very moment, so a test has to ask at a time when a hint
    // would be running.
    bool pulses(int tag) const { return stage->tool(tag)->getActionByTag(PBase::kPulseActionTag) != nullptr; }

    P012_001* stage = nullptr;
};

// A plain TEST, because TeaTest::SetUp registers this same factory and the comparison would then
// hold whatever had been registered before.
TEST(TeaEntry, TheBoilingStageIsTheEntryOfSceneTwelve) {
    EXPECT_EQ(SceneManager::sceneFactory(SceneId::kTea), &P012_001::scene);
}

TEST_F(BoilingStepTest, EachToolPoursOnceInItsPlaceAndLeavesWhileTheOtherWaits) {
    slideIn();
    HXLayer* box = stage->tool(P012_001::kTeaBoxTag);
    HXLayer* kettle = stage->tool(P012_001::kKettleTag);
    const eng::Point kettleHome = kettle->getPosition();
    EXPECT_TRUE(shadowShows(stage, "teaBox"));
    carryToPot(stage, P012_001::kTeaBoxTag);
    EXPECT_EQ(keys->timesPlayed("Common:0002"), 1);
    EXPECT_TRUE(stage->isToolPlayingNow());
    // carryToPot returns at the release, so the box counts as used and loses its shadow before its
    // flight to the pot has ended.
    EXPECT_EQ(box->getUserTag(), P012_001::kUsedTag);
    EXPECT_FALSE(shadowShows(stage, "teaBox"));

    // The kettle cannot be taken while the tea box flies or pours.
    drag(centreOf(kettle), centreOf(kettle) + eng::Point(-200, 50));
    // The silence shows that the kettle was refused at the touch itself; a kettle taken and let go
    // would have sounded.
    EXPECT_EQ(keys->timesPlayed("Common:0042"), 0);
    EXPECT_TRUE(samePoint(kettle->getPosition(), kettleHome));

    stepTime(P012_001::kToPotSeconds + 0.05);
    EXPECT_FALSE(box->isVisible()) << "its skeleton pours in its place";
    EXPECT_EQ(keys->timesPlayed("P012:0001"), 1);
    // kPourAndLeave is reckoned from the drop and already holds the flight, so this step runs past
    // the skeleton's leaving by more than its own 0.1 s.
    stepTime(kPourAndLeave);
    EXPECT_FALSE(stage->isToolPlayingNow());
    EXPECT_EQ(stage->getUsedToolCount(), 1);
    EXPECT_TRUE(part(stage, "add_tea1")->isVisible());
    EXPECT_TRUE(part(stage, "add_tea2")->isVisible());
    EXPECT_FALSE(part(stage, "clock")->isVisible());

    carryToPot(stage, P012_001::kKettleTag);
    // Still one in all, so the refused drag above added nothing to the count.
    EXPECT_EQ(keys->timesPlayed("Common:0042"), 1);
    stepTime(kPourAndLeave);
    EXPECT_EQ(keys->timesPlayed("P012:0012"), 1);
    EXPECT_EQ(stage->getUsedToolCount(), 2);
    EXPECT_TRUE(part(stage, "add_water")->isVisible());
    EXPECT_TRUE(part(stage, "clock")->isVisible());
    ASSERT_NE(stage->getSwitchFinger(), nullptr);
    // With the same parent, the finger and the switch share one coordinate space.
    EXPECT_EQ(stage->getSwitchFinger()->getParent(), part(stage, "onOff")->getParent());
}

TEST_F(BoilingStepTest, AToolLetGoAwayFromThePotFliesHomeWithItsSoundAndCanBeTakenAgain) {
    slideIn();
    for (const int tag : {P012_001::kTeaBoxTag, P012_001::kKettleTag}) {
        SCOPED_TRACE(tag);
        HXLayer* tool = stage->tool(tag);
        const eng::Point home = tool->getPosition();
        const int zOrder = tool->getZOrder();
        drag(centreOf(tool), centreOf(tool) + eng::Point(tag == P012_001::kTeaBoxTag ? 150 : -150, 250));
        // The two tools have different sound keys, so one is the right count in both passes
        // without clearing the record.
        EXPECT_EQ(keys->timesPlayed(tag == P012_001::kKettleTag ? "Common:0043" : "Common:0003"), 1);
        EXPECT_FALSE(tool->moveAble) << "not while it flies";
        stepTime(P012_001::kHomeSeconds + 0.05);
        EXPECT_TRUE(samePoint(tool->getPosition(), home));
        EXPECT_TRUE(tool->moveAble);
        EXPECT_EQ(tool->getZOrder(), zOrder);
        EXPECT_TRUE(shadowShows(stage, tag == P012_001::kTeaBoxTag ? "teaBox" : "kettle"));
        EXPECT_FALSE(stage->isToolPlayingNow());
    }
    // Flights home must neither use a tool up nor leave it locked: the count starts from zero here
    // and reaches two.
    pourBoth(stage);
    EXPECT_EQ(stage->getUsedToolCount(), 2) << "both poured after their flights home";
}

TEST_F(BoilingStepTest, TheTipsPulseAnIdleToolButNeverWhileOnePoursOrOnceBothAreUsed) {
    slideIn();
    stepTime(P012_001::kTipSeconds + 0.05);
    // Either tool may be the one hinted at, so the test accepts both.
    EXPECT_TRUE(pulses(P012_001::kTeaBoxTag) || pulses(P012_001::kKettleTag)) << "idle: a hint";
    carryToPot(stage, P012_001::kTeaBoxTag);
    // Two looks half an interval apart cover a whole tip interval from the drop, so a tip timer
    // left running would come due within them.
    for (int i = 0; i < 2; ++i) {
        stepTime(P012_001::kTipSeconds / 2);
        EXPECT_FALSE(pulses(P012_001::kKettleTag)) << "pouring: none";
    }
    stepTime(kPourAndLeave);
    carryToPot(stage, P012_001::kKettleTag);
    stepTime(kPourAndLeave);
    // Two whole intervals after the last pouring give a tip that was still scheduled time to show.
    stepTime(2 * P012_001::kTipSeconds);
    EXPECT_FALSE(pulses(P012_001::kKettleTag));
    EXPECT_FALSE(pulses(P012_001::kTeaBoxTag));
}

TEST_F(BoilingStepTest, TheSwitchIsIgnoredUntilBothToolsHavePoured) {
    slideIn();
    HXSprite* onOff = sprite(stage, "onOff");
    // The passes build on each other: the first taps with no tool poured, the second with the tea
    // box alone, on the same stage.
    for (const int poured : {0, 1}) {
        SCOPED_TRACE(poured);
        if (poured == 1) {
            carryToPot(stage, P012_001::kTeaBoxTag);
            stepTime(kPourAndLeave);
        }
        tap(onOff);
        // Half a second lets anything the tap might have started show itself. The switch must also
        // stay clickable, or the real click below would be lost.
        stepTime(0.5);
        EXPECT_EQ(keys->timesPlayed("Common:0033"), 0);
        EXPECT_TRUE(onOff->clickAble);
        EXPECT_EQ(sprite(stage, "pointer")->numberOfRunningActions(), 0u);
    }
    carryToPot(stage, P012_001::kKettleTag);
    stepTime(kPourAndLeave);
    tap(onOff);
    EXPECT_EQ(keys->timesPlayed("Common:0033"), 1);
    EXPECT_FALSE(onOff->clickAble);
    tap(onOff);
    EXPECT_EQ(keys->timesPlayed("Common:0033"), 1) << "one click only";
}

TEST_F(BoilingStepTest, FromTheClickTheFireRippleBubblesAndClockHandRunOnTimeAndTheStageEndsAt10Point15) {
    slideIn();
    pourBoth(stage);
    tap(part(stage, "onOff"));
    auto* fire = dynamic_cast<HXSkeletonAnimation*>(part(stage, "fire"));
    ASSERT_NE(fire, nullptr);
    eng::Node* pot = part(stage, "pot01");
    HXSprite* water = sprite(stage, "add_water");
    // Taken in world space, because the water is about to change its parent and its local position
    // could not be compared across that.
    const eng::Point waterAt = at(water);

    // From here the steps straddle each moment by 0.05 s: one stops just before it, the next 0.1 s
    // ends just after it. The following step therefore subtracts 0.1, which is 0.05 already spent
    // and 0.05 to stop short. For the end at 10.15 s the looks fall at 10.10 and 10.20 s.
    stepTime(P012_001::kFireAt - 0.05);
    EXPECT_NE(fire->getAnimationName(0), "aniFire04");
    stepTime(0.1);
    EXPECT_EQ(fire->getAnimationName(0), "aniFire04");
    EXPECT_EQ(keys->timesPlayed("P012:0004"), 1);

    stepTime(P012_001::kRippleAt - P012_001::kFireAt - 0.1);
    EXPECT_EQ(stage->getRipple(), nullptr);
    stepTime(0.1);
    RippleLayer* ripple = stage->getRipple();
    ASSERT_NE(ripple, nullptr);
    EXPECT_TRUE(ripple->isPlaying());
    EXPECT_EQ(water->getParent(), ripple);
    EXPECT_EQ(stage->getRedWater()->getParent(), ripple);
    EXPECT_TRUE(samePoint(at(water), waterAt)) << "the water shimmers where it was";

    stepTime(P012_001::kBoilingAt - P012_001::kRippleAt - 0.1);
    EXPECT_EQ(pot->getChildByTag(P012_001::kBoilingTag), nullptr);
    stepTime(0.1);
    EXPECT_NE(dynamic_cast<eng::ParticleSystem*>(pot->getChildByTag(P012_001::kBoilingTag)), nullptr);
    // Strictly between 0 and 255 means the reddening is under way, neither waiting nor finished.
    const int reddening = stage->getRedWater()->getOpacity();
    EXPECT_GT(reddening, 0);
    EXPECT_LT(reddening, 255);

    stepTime(P012_001::kStepEndAt - P012_001::kBoilingAt - 0.1);
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::None);
    stepTime(0.1);
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::NextStage);
    EXPECT_FLOAT_EQ(sprite(stage, "pointer")->getRotation(), 360);
    const int stopped = stage->getRedWater()->getOpacity();
    EXPECT_LT(stopped, 255) << "the reddening stops where it is";
    // A second look after half a second tells a stopped fade from one still running.
    stepTime(0.5);
    EXPECT_EQ(stage->getRedWater()->getOpacity(), stopped);

    // The 0.55 s already spent since the stage's end is the margin for the delay and the fade.
    // Only the running scene is asked afterwards, not the old stage pointer.
    stepTime(P012_001::kNextStageDelay + P012_001::kNextStageFade);
    EXPECT_NE(runningStage<P012_002>(), nullptr);
}

TEST_F(BoilingStepTest, TheStageEndStopsEveryEffectThroughTheSoundControllerWhoseBookkeepingStaysTrue) {
    slideIn();
    pourBoth(stage);
    tap(part(stage, "onOff"));
    stepTime(P012_001::kStepEndAt + 0.05);
    // The device's call alone would not show that the controller took part, so the loop below also
    // checks the controller's own state for three of the sounds.
    const std::vector<std::string> calls = keys->device().callNames();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "stopAllEffects"), calls.end());
    for (const char* key : {"P012:0003", "P012:0004", "Common:0034"}) {
        SCOPED_TRACE(key);
        const auto* state = Common::sound.findConParam(key);
        ASSERT_NE(state, nullptr) << "played through the controller";
        EXPECT_EQ(state->effectId, RZAudioController::kNoEffect) << "no stopped id kept";
        EXPECT_FALSE(Common::sound.isPlaying(key));
    }
    // Playing a key again after the stop must store the new id, or the controller could not find
    // the running effect later.
    const unsigned again = Common::sound.play("P012:0003");
    EXPECT_NE(again, RZAudioController::kNoEffect);
    EXPECT_EQ(Common::sound.findConParam("P012:0003")->effectId, again) << "a new start is kept again";
}

TEST_F(BoilingStepTest, ARippleLayerThatCannotBeMadeLeavesTheWaterInThePotAndTheStageGoesOn) {
    expectErrorLine("cannot make a render texture");
    slideIn();
    pourBoth(stage);
    HXSprite* water = sprite(stage, "add_water");
    eng::Node* pot = part(stage, "pot01");
    // Zero width with the height kept makes the render texture impossible. It is set before the
    // click, so it is in place when the ripple is due.
    water->setContentSize({0, water->getContentSize().height});
    tap(part(stage, "onOff"));
    stepTime(P012_001::kRippleAt + 0.05);
    EXPECT_EQ(stage->getRipple(), nullptr);
    EXPECT_EQ(water->getParent(), pot);
    EXPECT_EQ(stage->getRedWater()->getParent(), pot);
    stepTime(1);
    EXPECT_GT(stage->getRedWater()->getOpacity(), 0) << "it reddens all the same";
    // The steps add up to kStepEndAt + 1.05 s from the click, so the stage has ended although the
    // ripple is missing.
    stepTime(P012_001::kStepEndAt - P012_001::kRippleAt);
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::NextStage);
}

TEST_F(BoilingStepTest, EnteredFromTheRoomTheLayoutTakesNoTouchUntilTheCurtainHasGone) {
    leaveRoomFor(SceneId::kTea);
    P012_001* fromRoom = runningStage<P012_001>();
    ASSERT_NE(fromRoom, nullptr);
    // SetUp's stage has been replaced by the one entered from the room, so the member must follow
    // it before the helpers use it.
    stage = fromRoom;
    EXPECT_FALSE(stage->getJsonLayer()->isEnabled());
    EXPECT_FALSE(stage->tool(P012_001::kTeaBoxTag)->isEnabled());
    slideIn();
    HXLayer* box = stage->tool(P012_001::kTeaBoxTag);
    EXPECT_TRUE(box->isEnabled()) << "the curtain is gone";
    // A real drag, since an enabled flag alone would not prove that touches reach the tool.
    carryToPot(stage, P012_001::kTeaBoxTag);
    EXPECT_TRUE(stage->isToolPlayingNow());
}

}  // namespace
}  // namespace activitytest
