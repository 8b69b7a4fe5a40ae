// The scone oven on its own entry: the finger on the start button, the two
// buttons that never start it, the start, the browning, the door and the
// completion 7 s after the start with no result node, for a guest and for
// a cake rack.
#include <gtest/gtest.h>

#include "shell/state/GameManager.h"
#include "tests/activities/p008/SconePlay.h"

namespace activitytest {
namespace {

// Every test here begins at enterOven, which steps no time of its own after showing the stage, so
// the times below count from there. The tests share no oven: one that needs a guest or a tapped
// rack has to set it up before entering.
class OvenTest : public SconePlay {
protected:
    // Both conditions matter, since a finger faded out to opacity 0 can still count as visible.
    static bool tipShowing(const P008_003* oven) {
        const HXSprite* finger = oven->getFinger();
        return finger->isVisible() && finger->getOpacity() > 0;
    }
};

TEST_F(OvenTest, TheFingerShowsTheStartButton3sAfterTheFadeInAndAgain3sAfterEachShowing) {
    P008_003* oven = enterOven();
    ASSERT_NE(oven, nullptr);
    // The two steps bracket the moment the tip is due: first 0.2 s before it, then, after 0.5 s
    // more, 0.3 s into the showing.
    stepTime(P008_003::kTipDelay - 0.2);
    EXPECT_FALSE(tipShowing(oven));
    stepTime(0.5);
    EXPECT_TRUE(tipShowing(oven));
    EXPECT_TRUE(samePoint(oven->getFinger()->getPosition(),
                          sprite(oven, "buttom002")->getPosition() + eng::Point(25, 5)));
    // The showing takes 2.8 s, the next comes 3 s after it.
    stepTime(2.8 - 0.3 + 0.1);
    EXPECT_FALSE(tipShowing(oven));
    // The finger went 0.1 s ago, so this wait ends 0.2 s before the next showing, and the 0.5 s
    // after it reaches 0.3 s into that one.
    stepTime(P008_003::kTipDelay - 0.3);
    EXPECT_FALSE(tipShowing(oven));
    stepTime(0.5);
    EXPECT_TRUE(tipShowing(oven));
}

TEST_F(OvenTest, ButtonsOneAndThreeNeverStartTheOvenAndShowTheFingerAtOnce) {
    for (const int button : {1, 3}) {
        SCOPED_TRACE(button);
        P008_003* oven = enterOven();
        // The count is read anew in each round because the check asks for one more click sound,
        // whatever the round before has played.
        const int clicks = keys->timesPlayed("P008:0011");
        pressButton(oven, button);
        stepFrames(2);
        EXPECT_FALSE(oven->isStarted());
        EXPECT_TRUE(tipShowing(oven)) << "the finger at once";
        EXPECT_EQ(keys->timesPlayed("P008:0011"), clicks + 1);
        // Waiting longer than a whole baking also catches an oven that starts late: the dial, the
        // light and the scones would each give it away.
        stepTime(P008_003::kBakingSeconds + 1);
        EXPECT_FALSE(oven->isStarted());
        EXPECT_FALSE(oven->isCompleted());
        EXPECT_FLOAT_EQ(oven->getDial()->getRotation(), 0);
        EXPECT_TRUE(sprite(oven, "light_off")->isVisible());
        EXPECT_EQ(sprite(oven, "scone_b")->getOpacity(), 0);
    }
    EXPECT_EQ(keys->timesPlayed("P008:0012"), 0);
}

TEST_F(OvenTest, TheStartBakesTheSconesInTwoStepsOpensTheDoorAndCompletes7sLaterWithNoNode) {
    // The guest has to be served before the oven is entered; the key finds the same guest again
    // after the completion.
    const std::string key = serveNewGuest("P008", 3);
    P008_003* oven = enterOven();
    HXSprite* start = sprite(oven, "buttom002");
    pressButton(oven, P008_003::kStartButton);
    stepFrames(1);
    EXPECT_TRUE(oven->isStarted());
    EXPECT_FALSE(start->clickAble);
    EXPECT_EQ(start->getSpriteFileName(), sprite(oven, "buttom002_click")->getSpriteFileName());
    EXPECT_FALSE(sprite(oven, "light_off")->isVisible()) << "the light on";
    EXPECT_EQ(keys->timesPlayed("P008:0012"), 1);
    EXPECT_EQ(keys->timesPlayed("P008:0013"), 1);

    // At the game's 60 frames a second: the browning ticks come every other frame.
    const auto frames = [](double seconds) { stepFrames(static_cast<int>(seconds * 60 + 0.5)); };
    HXSprite* brown = sprite(oven, "scone_b");
    HXSprite* browner = sprite(oven, "scone_c");
    frames(P008_003::kHalfTurnSeconds);
    // A frame has already been stepped since the press, so the half turn is checked with a
    // tolerance. The full turn below can be exact because the dial stops at 360.
    EXPECT_NEAR(oven->getDial()->getRotation(), 180, 2.5) << "half a turn";
    EXPECT_GT(brown->getOpacity(), 0) << "the first browning under way";
    EXPECT_EQ(browner->getOpacity(), 0);
    frames(P008_003::kHalfTurnSeconds);
    EXPECT_FLOAT_EQ(oven->getDial()->getRotation(), 360);
    EXPECT_EQ(brown->getOpacity(), 255) << "the first browning, full";
    EXPECT_GT(browner->getOpacity(), 0);
    EXPECT_TRUE(sprite(oven, "oven_shut")->isVisible());

    frames(P008_003::kBakedWait);
    // Two spare frames let a browning tick that falls on the other frame still come before the
    // checks.
    stepFrames(2);
    EXPECT_EQ(brown->getOpacity(), 255) << "the browning stays";
    EXPECT_EQ(browner->getOpacity(), 255);
    EXPECT_FALSE(oven->isScheduled(ENG_SCHEDULE(P008_003::onTimeSpriteHalfTimer))) << "its timer ends itself";
    EXPECT_FALSE(oven->isScheduled(ENG_SCHEDULE(P008_003::onTimeSpriteHalfEndedTimer)));
    EXPECT_FALSE(sprite(oven, "oven_shut")->isVisible()) << "the door open";
    EXPECT_TRUE(sprite(oven, "oven_open")->isVisible());
    EXPECT_TRUE(sprite(oven, "light_off")->isVisible());
    EXPECT_FALSE(sprite(oven, "ovenin_red")->isVisible());
    EXPECT_EQ(keys->timesPlayed("P008:0014"), 1);
    EXPECT_FALSE(tipShowing(oven)) << "no tip after the start";

    // The start button takes no more clicks.
    pressButton(oven, P008_003::kStartButton);
    EXPECT_EQ(keys->timesPlayed("P008:0012"), 1);
    // The 0.1 s margin is 6 frames, and the frames stepped for the presses and the spare ones
    // above already use up part of it. Further steps added before this point could bring the
    // completion ahead of the check.
    frames(P008_003::kDoorSoundDelay + P008_003::kCompletionDelay - 0.1);
    EXPECT_FALSE(oven->isCompleted()) << "before 7 s";
    EXPECT_EQ(keys->timesPlayed("P008:0016"), 1);
    // The helper rounds to whole frames: 0.1 * 60 + 0.5 is 6.5, cut to 6.
    frames(0.1);
    ASSERT_TRUE(oven->isCompleted()) << "7 s after the start";
    EXPECT_EQ(keys->timesPlayed("P008:0019"), 1);
    EXPECT_EQ(guestState(key), GuestRowState::kServed);
    auto* treat = dynamic_cast<HXSprite*>(GameManager::sharedGameManager()->m_foodNode.get());
    ASSERT_NE(treat, nullptr) << "the scone picture, as no node was handed over";
    EXPECT_EQ(treat->getSpriteFileName(), "game/02_main/dessert/scone.png");
}

TEST_F(OvenTest, FromACakeRackTheCompletionFillsTheTappedRackWithScones) {
    GameManager* game = GameManager::sharedGameManager();
    // Tapping the rack first is what makes the completion fill a rack; the number 2 picks
    // m_shelfCake2, and m_shelfCake1 must stay empty.
    game->intoClickCakeShelf(2);
    P008_003* oven = enterOven();
    bake(oven);
    ASSERT_TRUE(oven->isCompleted());
    ASSERT_TRUE(game->m_shelfCake2);
    EXPECT_FALSE(game->m_shelfCake1);
    // The loop checks nothing on a rack without children, so the count is needed to make an empty
    // rack fail.
    int scones = 0;
    for (eng::Node* child : game->m_shelfCake2->getChildren()) {
        auto* place = dynamic_cast<HXSprite*>(child);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->getSpriteFileName(), "game/02_main/dessert/scone.png");
        ++scones;
    }
    EXPECT_GT(scones, 0);
}

}  // namespace
}  // namespace activitytest
