// The kettle and needle stage on its own, from its entry to its hand-over:
// the needle's zones, its three phases of fire and steam, a stop in the
// good zone handing over, a stop outside it or the run-out at 8 s resetting
// with the switch inert for the needle's 0.5 s return, and the pointer hint.
#include <gtest/gtest.h>

#include "tests/activities/p014/CoffeeTest.h"

namespace activitytest {
namespace {

// Checks the zone limits as plain arithmetic, then plays the kettle stage by pressing one switch
// node on and off while simulated time turns the needle. The good zone includes 41 and excludes
// 122 degrees, which the needle reaches about 2 s and 6 s after the press. Outcomes are read from
// the stage end, the needle's turn, the particles in the fire and steam layers, and the recorded
// sounds. SetUp clears those recordings after entry, so each fixture test counts from zero. Stops
// are timed with heatFor, or placed at an exact angle with stopAt.
TEST(NeedleZones, TheGoodZoneRunsFrom41UpTo122Degrees) {
    const struct {
        float turn;
        int zone;
    } cases[] = {{0, P014_002::kTooEarly},    {40.99f, P014_002::kTooEarly}, {41, P014_002::kGoodZone},
                 {90, P014_002::kGoodZone},   {121.99f, P014_002::kGoodZone}, {122, P014_002::kTooLate},
                 {157, P014_002::kTooLate}};
    for (const auto& c : cases) EXPECT_EQ(P014_002::checkNeedleProgress(c.turn), c.zone) << c.turn;
}

class KettleStageTest : public CoffeeTest {
protected:
    void SetUp() override {
        CoffeeTest::SetUp();
        stage = enter<P014_002>();
        ASSERT_NE(stage, nullptr);
        keys->device().clearCalls();
    }
    // The particles the stage keeps in the layer.
    int particlesIn(const char* layer) const {
        int count = 0;
        // Adds 1 for a child with the particle tag and 0 for any other, so the layer's own nodes
        // do not enter the count.
        for (eng::Node* child : part(stage, layer)->getChildren()) count += child->getTag() == P014_002::kParticleTag;
        return count;
    }
    eng::Node* switchOn() const { return part(stage, "switch_on"); }
    // The needle stopped at exactly `turn` degrees and the switch pressed off.
    void stopAt(float turn) {
        tap(switchOn());
        stepTime(1);
        HXSprite* needle = sprite(stage, "hand");
        // The turning action has to stop first, or it could move the needle off the angle set
        // next. No frame passes before the switch is pressed off, so the stage judges exactly this
        // turn.
        needle->stopAllActions();
        // Zones are measured from the needle's starting rotation, so the turn is added to
        // kNeedleStart.
        needle->setRotation(P014_002::kNeedleStart + turn);
        tap(switchOn());
    }
    P014_002* stage = nullptr;
};

TEST_F(KettleStageTest, TheNeedleTurnsThroughThreePhasesOfGrowingFireAndSteam) {
    tap(switchOn());
    EXPECT_TRUE(stage->isHeating());
    EXPECT_FALSE(part(stage, "switch_off")->isVisible());
    stepTime(1);
    EXPECT_EQ(particlesIn("fire"), 3) << "a flame at each marker";
    EXPECT_EQ(particlesIn("stream"), 0);
    EXPECT_EQ(keys->timesPlayed("P014:0008"), 1);
    // At 2.02 s the needle is just past the first limit; the 0.5 degree tolerance covers the extra
    // 0.02 s of turning.
    stepTime(1.02);
    EXPECT_NEAR(stage->needleTurn(), 41, 0.5);
    stepTime(0.5);
    EXPECT_EQ(particlesIn("fire"), 3) << "the middle flames in the small ones' places";
    EXPECT_EQ(particlesIn("stream"), 1);
    EXPECT_EQ(keys->timesStopped("P014:0008"), 1);
    EXPECT_EQ(keys->timesPlayed("P014:0009"), 1);
    EXPECT_TRUE(stage->getArrow()->isVisible()) << "the pointer blinks: now";
    // Brings the total to 6.02 s, where the good zone ends; the next half second lets the third
    // phase appear.
    stepTime(3.5);
    EXPECT_NEAR(stage->needleTurn(), 122, 0.5);
    stepTime(0.5);
    EXPECT_EQ(keys->timesPlayed("P014:0010"), 1);
    EXPECT_EQ(keys->timesPlayed("P014:0011"), 1);
    // Exactly one steam particle must be there, otherwise the loop below could pass without
    // checking a scale.
    ASSERT_EQ(particlesIn("stream"), 1);
    for (eng::Node* child : part(stage, "stream")->getChildren()) {
        if (child->getTag() == P014_002::kParticleTag) {
            EXPECT_FLOAT_EQ(child->getScale(), 0.5f) << "the dark steam";
        }
    }
}

TEST_F(KettleStageTest, AStopInTheGoodZoneHandsOverToTheBrewing) {
    // 3 s falls between the limits at about 2 s and 6 s, so the needle stops inside the good zone.
    heatFor(stage, 3);
    EXPECT_FALSE(stage->isHeating());
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::NextStage);
    EXPECT_EQ(particlesIn("fire"), 0);
    EXPECT_EQ(particlesIn("stream"), 0);
    EXPECT_FALSE(stage->hasFailedOnce());
    tap(switchOn());
    EXPECT_FALSE(stage->isHeating()) << "the switch is done with";
    // Its voice shares files with the stage end's own.
    const int voices = keys->timesPlayed("P014:0021");
    stepTime(0.6);
    EXPECT_EQ(keys->timesPlayed("P014:0021"), voices + 1) << "half a second after the stop";
    EXPECT_NE(CoffeeTest::handedOverTo<P014_003>(), nullptr);
}

TEST_F(KettleStageTest, AStopAtExactly41WinsAndOneAtExactly122Loses) {
    stopAt(41);
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::NextStage);
    // The first stop has already ended its stage, so the losing limit needs a new one, whose stage
    // end and failure flag are unset.
    stage = enter<P014_002>();
    ASSERT_NE(stage, nullptr);
    stopAt(122);
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::None);
    EXPECT_TRUE(stage->hasFailedOnce());
}

TEST_F(KettleStageTest, AMissOrTheRunOutResetsWithTheSwitchInertForTheNeedlesReturn) {
    // One stop before 41 degrees, one after 122, and one run-out. The rounds share a stage, so
    // each also shows that the reset before it left the switch usable.
    for (const double heating : {1.0, 6.5, 8.2}) {
        SCOPED_TRACE(heating);
        tap(switchOn());
        stepTime(heating);
        // Beyond 8 s the needle ran out by itself.
        if (heating < 8) {
            tap(switchOn());
        }
        EXPECT_FALSE(stage->isHeating());
        EXPECT_TRUE(stage->hasFailedOnce());
        EXPECT_EQ(particlesIn("fire"), 0);
        EXPECT_EQ(particlesIn("stream"), 0);
        EXPECT_TRUE(part(stage, "switch_off")->isVisible());
        // After the run-out round about 0.2 s of the return has already passed, so this tap comes
        // at about 0.4 s, still inside the 0.5 s.
        stepTime(0.2);
        tap(switchOn());
        EXPECT_FALSE(stage->isHeating()) << "inert while the needle goes back";
        // Makes 0.55 s since the press in the first two rounds, just past the needle's return.
        stepTime(0.35);
        EXPECT_NEAR(stage->needleTurn(), 0, 0.01);
        EXPECT_TRUE(stage->getArrow()->isVisible()) << "the pointer pulses at the switch";
        // Longer than the pulses of an ordinary hint, so a pointer that hid itself after three
        // would be caught.
        stepTime(6);
        EXPECT_TRUE(stage->getArrow()->isVisible()) << "until the switch is pressed";
        EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::None);
    }
    for (const char* key : {"P014:0008", "P014:0009", "P014:0011"})
        EXPECT_GE(keys->timesStopped(key), keys->timesPlayed(key)) << key << ": no heating sound outlasts a reset";

    // A fourth try on the same stage, with the earlier failure still recorded, must win like a
    // first one.
    heatFor(stage, 3);
    EXPECT_FALSE(stage->getArrow()->isVisible());
    EXPECT_EQ(stage->getStageEnd(), PBase::StageEnd::NextStage) << "a miss is tried again";
}

TEST_F(KettleStageTest, TheFirstHintWaitsThreeSecondsAndTheNextFive) {
    HXSprite* arrow = stage->getArrow();
    ASSERT_NE(arrow, nullptr);
    stepTime(2.9);
    EXPECT_FALSE(arrow->isVisible());
    stepTime(0.15);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 1);
    // Three pulses of 0.5 s, hidden, 0.5 s, then 5 s idle.
    stepTime(1.5 + 0.5 + 4.9);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 1);
    stepTime(0.2);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(keys->timesPlayed("Common:0006"), 2);
}

}  // namespace
}  // namespace activitytest
