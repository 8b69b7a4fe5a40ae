// The guest at the drink table: its seat by model type, its answer to each
// choice touched (a smile or nod with thanks for a wish, a shake of the
// head for anything else), no new answer over a smile or shake still
// playing, no thanks for the last step or from a pet, and its resting loop
// going on under every answer.
#include <gtest/gtest.h>

#include <set>

#include "tests/activities/p002/DrinkTest.h"

namespace activitytest {
namespace {

class DrinkGuestTest : public DrinkTest {
protected:
    HXSkeletonAnimation* body() const { return guest()->getSkeleton(); }
    // The reaction track's animation, even one that has just ended.
    std::string lastReaction() const { return body()->getAnimationName(GuestModel::kReactionTrack); }
};

TEST_F(DrinkGuestTest, TheGuestSitsInThePlaceholdersPlaceRaisedOrLoweredByItsType) {
    struct Seat {
        int modelNo;
        eng::Point offset;
    };
    for (const Seat& seat : {Seat{2, {0, -102}}, Seat{3, {0, -102}}, Seat{5, {0, -85}}, Seat{7, {0, 80}}, Seat{8, {0, 80}}}) {
        SCOPED_TRACE(testing::Message() << "model " << seat.modelNo);
        // Where the placeholder stood, from the stand-in layout.
        HXLayerJson* layout = HXLayerJson::create("game/json/p002.json");
        ASSERT_NE(layout, nullptr);
        const eng::Point role = layout->getSubNodeByKey("role")->getPosition();
        ASSERT_NE(enter(seat.modelNo), nullptr);
        ASSERT_NE(guest(), nullptr);
        EXPECT_EQ(guest()->getModelNo(), seat.modelNo);
        EXPECT_EQ(guest()->getParent(), drink->getJsonLayer());
        EXPECT_EQ(guest()->getZOrder(), 1);
        EXPECT_TRUE(samePoint(guest()->getPosition(), role + seat.offset));
        EXPECT_EQ(node("role"), guest()) << "in the placeholder's place";
    }
    // Without a row for the guest being served: a boy.
    GameManager::sharedGameManager()->m_clickedModelKey = "nobody";
    drink = show<P002>(P002::scene());
    ASSERT_NE(drink, nullptr);
    EXPECT_EQ(guest()->getModelNo(), 2);
}

TEST_F(DrinkGuestTest, AWishedChoiceBringsASmileOrNodWithThanksAndAnyOtherAShakeOfTheHead) {
    struct Voices {
        int modelNo;
        const char* smile;
        int smilesHeard;  // the boys' and girls' smiles have no files
        int thanksHeard;  // a boy's or girl's thanks; none from a pet
        const char* shake;
    };
    const Voices voices[] = {{2, "Common:0014_boy", 0, 1, "Common:0020_boy"},
                             {5, "Common:0012_girl", 0, 1, "Common:0019_girl"},
                             {7, "Common:0017_dog", 1, 0, "Common:0021_dog"},
                             {8, "Common:0018_cat", 1, 0, "Common:0022_cat"}};
    for (const Voices& v : voices) {
        SCOPED_TRACE(testing::Message() << "model " << v.modelNo);
        keys->device().clearCalls();
        ASSERT_NE(enterReady(v.modelNo), nullptr);
        const auto thanks = [this] { return keys->timesPlayed("Common:0015_boy") + keys->timesPlayed("Common:0013_girl"); };

        tap(wished());
        const std::string smiled = guest()->playingReaction();
        EXPECT_TRUE(smiled == "aniSmile" || smiled == "aniNod") << smiled;
        EXPECT_EQ(keys->timesPlayed(v.smile), v.smilesHeard);
        stepTime(1.45);
        EXPECT_EQ(thanks(), 0) << "not yet";
        stepTime(0.1);
        EXPECT_EQ(thanks(), v.thanksHeard);
        stepTime(1.0);

        tap(unwished());
        const std::string shook = guest()->playingReaction();
        EXPECT_TRUE(shook == "aniShake" || shook == "aniSad") << shook;
        EXPECT_EQ(keys->timesPlayed(v.shake), 0);
        stepTime(0.12);
        EXPECT_EQ(keys->timesPlayed(v.shake), 1);
    }
}

TEST_F(DrinkGuestTest, ASmileOrShakeStillPlayingTakesNoNewAnswerAndANodOrSadLookDoes) {
    ASSERT_NE(enterReady(7), nullptr);
    struct Case {
        const char* playing;
        bool wishedTouched;
        bool answers;
    };
    for (const Case& c : {Case{"aniSmile", true, false}, Case{"aniNod", true, true}, Case{"aniShake", false, false},
                          Case{"aniSad", false, true}, Case{"aniSmile", false, true}, Case{"aniShake", true, true}}) {
        SCOPED_TRACE(testing::Message() << c.playing << (c.wishedTouched ? ", the wish touched" : ", another touched"));
        stepTime(2);
        guest()->playReaction(c.playing);
        stepFrames(2);
        const int voices = keys->timesPlayed("Common:0017_dog") + keys->timesPlayed("Common:0021_dog");
        tap(c.wishedTouched ? wished() : unwished());
        stepTime(0.15);
        EXPECT_EQ(keys->timesPlayed("Common:0017_dog") + keys->timesPlayed("Common:0021_dog"), voices + (c.answers ? 1 : 0));
        if (!c.answers) {
            EXPECT_EQ(lastReaction(), c.playing) << "not replaced";
        }
        stepTime(0.4);
    }
}

TEST_F(DrinkGuestTest, TheRestingLoopGoesOnUnderEveryAnswerAndShowsAgainWhenItEnds) {
    ASSERT_NE(enterReady(5), nullptr);
    EXPECT_EQ(body()->getPlayingAnimationName(0), "aniIdle");
    std::set<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        tap(i % 2 ? unwished() : wished());
        const std::string answer = guest()->playingReaction();
        ASSERT_FALSE(answer.empty());
        seen.insert(answer);
        EXPECT_EQ(body()->getPlayingAnimationName(0), "aniIdle") << "under " << answer;
        stepTime(body()->getAnimation(answer)->getDuration() + 0.1);
        EXPECT_TRUE(guest()->playingReaction().empty()) << answer << " has ended";
        EXPECT_EQ(body()->getPlayingAnimationName(0), "aniIdle") << "after " << answer;
        EXPECT_TRUE(body()->isAnimationLoop(0));
    }
    EXPECT_GE(seen.size(), 3u) << "the draws pick between both answers of each kind";
}

TEST_F(DrinkGuestTest, ThanksFollowASmileInTheCupAndMixtureStepsButNotForTheAccessory) {
    for (const int step : {P002::kCupStep, P002::kMixtureStep, P002::kAccessoryStep}) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        keys->device().clearCalls();
        ASSERT_NE(enterAt(step, 2), nullptr);
        stepTime(2);  // earlier answers played out
        const int thanks = keys->timesPlayed("Common:0015_boy");
        tap(wished());
        stepTime(1.6);
        EXPECT_EQ(keys->timesPlayed("Common:0015_boy"), thanks + (step == P002::kAccessoryStep ? 0 : 1));
    }
}

}  // namespace
}  // namespace activitytest
