// The jam step: the two wished jars, their bounce and pour, the wrong mark
// of a jar not wished for, one jar at a time, and the hand-over of the dish
// to the completion, once.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "room/models/GuestModel.h"
#include "tests/activities/p001/DessertsAndJamTest.h"
#include "toolkit/touch/HXSpriteAni.h"

namespace activitytest {
namespace {

// The helpers search the children of jamslef, because the marks and pour frames come and go while
// the step runs. A mark is recognised by its picture, the frames by their type.
class JamStepTest : public DessertsAndJamTest {
protected:
    // The wrong marks beside the jars.
    int wrongMarks() const {
        int count = 0;
        for (eng::Node* child : part("jamslef")->getChildren()) {
            const auto* sprite = dynamic_cast<const HXSprite*>(child);
            // A child of another type casts to null and adds 0; a mark that has faded still counts
            // until it is removed from the shelf.
            count += sprite && sprite->getSpriteFileName() == "game/03_minigame/P001/wrong.png";
        }
        return count;
    }
    // Null before the pour and after it. Returning the first match is enough because only one jar
    // is handled at a time.
    HXSpriteAni* pourFrames() const {
        for (eng::Node* child : part("jamslef")->getChildren()) {
            if (auto* frames = dynamic_cast<HXSpriteAni*>(child)) return frames;
        }
        return nullptr;
    }
};

TEST_F(JamStepTest, TheTwoWishedJarsAlwaysDifferAndTheBubbleShowsBoth) {
    std::set<std::pair<int, int>> seen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        HXUtils::fixRandomSeed(seed);
        enter();
        // Called directly to skip the two desserts; the two jams are drawn here, so the seed has
        // to be set beforehand.
        stage->onPlayShowJam();
        const int first = stage->getWishedJam1(), second = stage->getWishedJam2();
        EXPECT_NE(first, second) << "seed " << seed;
        EXPECT_TRUE(first >= 1 && first <= 3 && second >= 1 && second <= 3) << first << " " << second;
        EXPECT_EQ(part("jam1")->getSpriteFileName(), jar(first)->getSpriteFileName());
        EXPECT_EQ(part("jam2")->getSpriteFileName(), jar(second)->getSpriteFileName());
        seen.insert({first, second});
    }
    // Three jars give 3 * 2 = 6 ordered pairs of different jars, so a draw that always favoured
    // one order would fall short.
    EXPECT_EQ(seen.size(), 6u) << "every ordered pair comes up";
}

TEST_F(JamStepTest, AWishedJarBouncesPoursAndPlaysItsJamOnTheDishThatMovedUnderIt) {
    enter();
    reachTheJamStep();
    const int number = stage->getWishedJam1();
    const int other = stage->getWishedJam2();
    HXSprite* poured = jar(number);
    HXSprite* jamDish = part("dish002");
    tap(poured);
    EXPECT_TRUE(stage->isJarBusy());
    EXPECT_EQ(keys->timesPlayed("P001:0003"), 2) << "the request and the click";
    stepTime(0.2);
    // The dish shifts sideways to suit the jar being poured. Jar 1 leaves it in place and jar 3
    // moves it by 119. Jar 2 depends on the other wish: 34 if that is jar 1, 88 if it is jar 3.
    const float offsets[] = {0, other == 1 ? 34.0f : 88.0f, 119};
    EXPECT_FLOAT_EQ(jamDish->getPositionX() - jamDish->getSavedPosition().x, offsets[number - 1]);
    EXPECT_GT(poured->getPositionY(), poured->getSavedPosition().y) << "bouncing";

    // 1.3 s after the tap: the bounce is over and the frames are running, but the jam has not
    // started.
    stepTime(1.1);
    EXPECT_FALSE(poured->isVisible()) << "the pour frames stand in for it";
    ASSERT_NE(pourFrames(), nullptr);
    EXPECT_TRUE(samePoint(pourFrames()->getPosition(), poured->getPosition()));
    EXPECT_TRUE(jams().empty());

    stepTime(0.55);
    ASSERT_EQ(jams().size(), 1u);
    // Animation numbers don't follow jar numbers: jar 2 plays aniJam3 and jar 3 plays aniJam2.
    const char* animations[] = {"aniJam1", "aniJam3", "aniJam2"};
    EXPECT_EQ(jams()[0]->getAnimationName(0), animations[number - 1]);
    // Until now the tag was the jar's own number. The new one marks the jar as spent, which is why
    // the tap at the end of this test has no effect.
    EXPECT_EQ(poured->getUserTag(), P001_002::kUsedJarTag);
    EXPECT_EQ(keys->timesPlayed("P001:0001"), 1);

    // The jar is released by the end of its jam animation, so the wait is read from the skeleton
    // and not written as a fixed time.
    stepTime(jams()[0]->getAnimation(animations[number - 1])->getDuration());
    EXPECT_EQ(stage->getJamsDone(), 1);
    EXPECT_FALSE(stage->isJarBusy());
    EXPECT_TRUE(poured->isVisible());
    EXPECT_EQ(pourFrames(), nullptr);
    EXPECT_EQ(jams().size(), 1u) << "the jam stays on the dish";

    // A used jar takes no more clicks.
    tap(poured);
    EXPECT_FALSE(stage->isJarBusy());
    EXPECT_EQ(keys->timesPlayed("P001:0003"), 2);
}

TEST_F(JamStepTest, WhileAJarIsHandledEveryOtherJarClickIsIgnored) {
    enter();
    reachTheJamStep();
    const int number = stage->getWishedJam1();
    tap(jar(number));
    // During the bounce, the pour frames and the jam: neither the other wished jar nor the third one.
    for (const float wait : {0.3f, 1.2f, 0.5f}) {
        stepTime(wait);
        tap(jar(stage->getWishedJam2()));
        tap(jar(unwishedJar()));
        tap(jar(number));
        // Still the request and the first jar's click. An ignored tap must play neither this sound
        // nor the wrong one.
        EXPECT_EQ(keys->timesPlayed("P001:0003"), 2);
        EXPECT_EQ(keys->timesPlayed("Common:0048"), 0);
        EXPECT_EQ(wrongMarks(), 0);
    }
    EXPECT_LE(jams().size(), 1u);
    stepTime(1.5);
    EXPECT_EQ(stage->getJamsDone(), 1);
    EXPECT_EQ(jar(stage->getWishedJam2())->getUserTag(), stage->getWishedJam2()) << "still to be used";

    // And the wrong mark keeps the wished jars waiting too.
    tap(jar(unwishedJar()));
    tap(jar(stage->getWishedJam2()));
    EXPECT_EQ(keys->timesPlayed("P001:0003"), 2);
}

TEST_F(JamStepTest, AJarNotWishedShowsTheWrongMarkAboveItAndCanBeClickedAgainAfterwards) {
    enter();
    reachTheJamStep();
    HXSprite* wrong = jar(unwishedJar());
    tap(wrong);
    EXPECT_EQ(keys->timesPlayed("Common:0048"), 1);
    ASSERT_EQ(wrongMarks(), 1);
    EXPECT_FALSE(wrong->clickAble);
    HXSprite* mark = nullptr;
    for (eng::Node* child : part("jamslef")->getChildren()) {
        auto* sprite = dynamic_cast<HXSprite*>(child);
        if (sprite && sprite->getSpriteFileName() == "game/03_minigame/P001/wrong.png") mark = sprite;
    }
    ASSERT_NE(mark, nullptr);
    // Half the jar's height plus 25 above its position: for a jar 100 high the mark would sit 75
    // above it.
    EXPECT_TRUE(samePoint(mark->getPosition(),
                            wrong->getPosition() + eng::Point(0, wrong->getContentSize().height * 0.5f + 25)));

    stepTime(0.55);
    EXPECT_EQ(mark->getOpacity(), 255) << "faded in";
    tap(wrong);
    EXPECT_EQ(keys->timesPlayed("Common:0048"), 1) << "not while its mark shows";
    // 1.6 s after the tap the stage is still busy, and 0.2 s later it is free again, so the whole
    // mark takes between 1.6 and 1.8 s.
    stepTime(1.05);
    EXPECT_TRUE(stage->isJarBusy()) << "the mark is still fading";
    stepTime(0.2);
    EXPECT_FALSE(stage->isJarBusy());
    EXPECT_TRUE(wrong->clickAble);
    EXPECT_FALSE(mark->isVisible());
    tap(wrong);
    EXPECT_EQ(keys->timesPlayed("Common:0048"), 2) << "clicked again, marked again";
    stepTime(3);
    EXPECT_EQ(wrongMarks(), 0) << "the marks remove themselves";

    // Before the jam step no jar is wished for.
    ShellTest::resetGameState();
    enter();
    // The handler is called directly because this stage is still at its dessert step. With no jam
    // drawn, even jar 1 counts as wrong, and its sound is the third after the two above.
    stage->onClickJamSprite(jar(1), nullptr);
    EXPECT_EQ(keys->timesPlayed("Common:0048"), 3);
    EXPECT_TRUE(stage->isJarBusy());
}

TEST_F(JamStepTest, TheSecondJamHandsTheDishWithBothDessertsToTheCompletionOnce) {
    enter();
    reachTheJamStep();
    GameManager* game = GameManager::sharedGameManager();
    game->m_playMode = 1;
    HXSprite* shelf = part("jamslef");
    HXSprite* jamDish = part("dish002");
    pour(stage->getWishedJam1());
    EXPECT_FALSE(stage->isCompleted());
    const float shelfY = shelf->getPositionY();

    tap(jar(stage->getWishedJam2()));
    stepTime(P001_002::kPourSeconds + 0.05);
    HXSkeletonAnimation* last = jams().back();
    // The jam is already 0.05 s in, so this stops 0.05 s before its end; the 0.15 s below then
    // carry it 0.1 s past.
    stepTime(last->getAnimation(last->getAnimationName(0))->getDuration() - 0.1);
    EXPECT_FALSE(stage->isCompleted()) << "not before the second jam has ended";
    stepTime(0.15);
    EXPECT_EQ(stage->getJamsDone(), 2);
    EXPECT_EQ(jamDish->getParent(), stage->getJsonLayer()) << "the jam dish joins the dessert dish";
    stepTime(0.5);
    EXPECT_FLOAT_EQ(shelf->getPositionY(), shelfY - 600);
    EXPECT_TRUE(samePoint(jamDish->getPosition(), dish()->getPosition() + eng::Point(0, -60)));
    EXPECT_FALSE(stage->isCompleted());
    // The shelf has gone and the dishes are in place 0.6 s after the jam, yet completion is still
    // to come; it must have happened by 0.85 s.
    stepTime(0.25);
    ASSERT_TRUE(stage->isCompleted());
    EXPECT_EQ(game->m_foodNode.get(), dish()) << "the treat is the dish";
    // Placed desserts keep their number as tag, so the range from 1 to kDessertCount picks them
    // out from whatever else is on the dish.
    int desserts = 0;
    for (eng::Node* child : dish()->getChildren()) {
        const auto* food = dynamic_cast<const HXSprite*>(child);
        desserts += food && food->getUserTag() >= 1 && food->getUserTag() <= P001_002::kDessertCount;
    }
    EXPECT_EQ(desserts, 2);
    EXPECT_EQ(guestState(guestKey), 1) << "served";
    EXPECT_EQ(game->m_lastCompletedScene, 1);
    EXPECT_EQ(game->m_completedCount, 1);

    // A completion reported again, or a third jam, changes nothing.
    stage->onSkeletonCompleted(last, 0);
    stage->onSkeletonCompleted(jams().front(), 0);
    stage->setCompletedGame();
    // Once the game is completed, even a jar that was not wished for gets no wrong sound.
    tap(jar(unwishedJar()));
    stepTime(1);
    EXPECT_EQ(stage->getJamsDone(), 2);
    EXPECT_FLOAT_EQ(shelf->getPositionY(), shelfY - 600);
    EXPECT_EQ(game->m_completedCount, 1);
    EXPECT_EQ(keys->timesPlayed("Common:0048"), 0);
}

}  // namespace
}  // namespace activitytest
