// The random player's choices: what it finds touchable on screen, the
// input it makes of it at its pace, and draws of its own.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "host/RandomPlayer.h"
#include "tests/support/EngineTest.h"
#include "toolkit/touch/HXLayer.h"

namespace {

using host::InputEvent;
using host::RandomPlayer;
using Kind = InputEvent::Kind;

const eng::Rect kScreen(0, 0, 1363, 768);

// An event with the index of the frame whose nextFrame call returned it.
struct Played {
    long frame;
    InputEvent event;
};

class RandomPlayerTest : public testsupport::EngineTest {
protected:
    // A touch node of the size at the point (its bottom left corner) in the parent.
    static HXLayer* place(eng::Node* parent, float x, float y, float w, float h, const char* as) {
        HXLayer* node = HXLayer::create();
        node->setContentSize({w, h});
        node->setPosition(x, y);
        // A word other than these three, such as "none", leaves the flags as create() set them.
        if (std::string(as) == "click") node->clickAble = true;
        if (std::string(as) == "move") node->moveAble = true;
        if (std::string(as) == "touch") node->touchAble = true;
        parent->addChild(node);
        return node;
    }
    // Asks the player for its input frame by frame without stepping the engine or delivering the
    // events, so the scene stays as it was and the targets hold still for the whole run.
    static std::vector<Played> play(RandomPlayer& player, eng::Node* scene, long frames) {
        std::vector<Played> played;
        for (long frame = 0; frame < frames; ++frame) {
            for (const InputEvent& event : player.nextFrame(scene, kScreen)) played.push_back({frame, event});
        }
        return played;
    }
    // A room of one tap target, one movable thing and one touchable thing.
    eng::Scene* room() {
        // The three centres are (125,125), (640,320) and (1030,530); the drag checks below rely on
        // them, and on only one node being movable.
        eng::Scene* scene = runScene();
        place(scene, 100, 100, 50, 50, "click");
        place(scene, 600, 300, 80, 40, "move");
        place(scene, 1000, 500, 60, 60, "touch");
        stepFrames(1);
        return scene;
    }
};

TEST_F(RandomPlayerTest, ItFindsWhatIsRunningVisibleEnabledAndTouchableOnScreen) {
    eng::Scene* scene = runScene();
    place(scene, 10, 10, 50, 50, "click");
    place(scene, 100, 10, 50, 50, "move");
    place(scene, 200, 10, 50, 50, "touch");
    place(scene, 300, 10, 50, 50, "none");                       // nothing to touch
    place(scene, 400, 10, 50, 50, "click")->setEnabled(false, false);
    place(scene, 500, 10, 50, 50, "click")->setVisible(false);
    eng::Node* hidden = eng::Node::create();
    hidden->setVisible(false);
    scene->addChild(hidden);
    place(hidden, 600, 10, 50, 50, "click");                     // its parent hides it
    place(scene, 2000, 10, 50, 50, "click");                     // off screen
    // Clipped to the screen: x runs from -25 to 25 and keeps 0 to 25, y from 700 to 800 and keeps
    // 700 to 768, which leaves 25 by 68.
    place(scene, -25, 700, 50, 100, "click");                    // partly on screen
    eng::Node* shifted = eng::Node::create();
    shifted->setPosition(700, 0);
    scene->addChild(shifted);
    place(shifted, 10, 10, 50, 50, "move");                      // placed by its parent
    stepFrames(1);

    const std::vector<RandomPlayer::Target> found = RandomPlayer::targetsIn(scene, kScreen);
    // Compared by index, so the order counts as well: targets come in the order their nodes were
    // added, the one inside the shifted parent last, at 700 + 10 = 710.
    const std::vector<eng::Rect> expected = {{10, 10, 50, 50}, {100, 10, 50, 50}, {200, 10, 50, 50},
                                             {0, 700, 25, 68}, {710, 10, 50, 50}};
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].rect, expected[i]) << i;
    EXPECT_FALSE(found[0].movable);
    EXPECT_TRUE(found[1].movable);
    EXPECT_TRUE(found[4].movable);
    // Without a scene there are no targets, rather than a failure.
    EXPECT_TRUE(RandomPlayer::targetsIn(nullptr, kScreen).empty());
}

// Walks the recorded events once. Each finger down looks ahead to its own up and is classed as a
// tap or a drag, so the moves and ups met later by the outer loop are skipped.
TEST_F(RandomPlayerTest, AboutOnceASecondItTapsDragsPressesBackOrTapsAnywhere) {
    eng::Scene* scene = room();
    const std::vector<RandomPlayer::Target> targets = RandomPlayer::targetsIn(scene, kScreen);
    ASSERT_EQ(targets.size(), 3u);
    RandomPlayer player(7);
    // 7200 frames, two minutes at 60 a second. The fixed seed keeps the counts checked below the
    // same from run to run.
    const std::vector<Played> played = play(player, scene, 120 * 60);

    std::map<std::string, int> actions;
    std::map<size_t, int> tapsOn;
    // Lets an action on frame 0 pass the gap check.
    long lastStart = -RandomPlayer::kMinGap;
    for (size_t i = 0; i < played.size(); ++i) {
        const Played& p = played[i];
        EXPECT_TRUE(p.event.kind == Kind::KeyBack || kScreen.containsPoint(p.event.at)) << i;
        if (p.event.kind == Kind::KeyBack) {
            ++actions["back"];
        } else if (p.event.kind != Kind::FingerDown) {
            continue;
        }
        // The gap is measured from the start of one action to the start of the next, not from its
        // end.
        EXPECT_GE(p.frame - lastStart, RandomPlayer::kMinGap) << "at frame " << p.frame;
        lastStart = p.frame;
        if (p.event.kind == Kind::KeyBack) continue;
        // A down needs a following event to be classed, so the run must not end between the two.
        ASSERT_LT(i + 1, played.size());
        if (played[i + 1].event.kind == Kind::FingerUp) {
            EXPECT_EQ(played[i + 1].frame, p.frame + 1) << "a tap is down and up a frame later";
            EXPECT_EQ(played[i + 1].event.at, p.event.at);
            bool onTarget = false;
            for (size_t t = 0; t < targets.size(); ++t) {
                // A tap meant for anywhere that happens to land on a target counts as a tap on it.
                // The rectangles don't overlap, so one tap adds to one target at most.
                if (targets[t].rect.containsPoint(p.event.at)) ++tapsOn[t], onTarget = true;
            }
            ++actions[onTarget ? "tap" : "anywhere"];
            continue;
        }
        // A drag: from the movable thing's centre, a move a frame, then up where it ended.
        ++actions["drag"];
        EXPECT_EQ(p.event.at, eng::Point(640, 320));
        size_t j = i + 1;
        // The first comparison is with the down itself, so the first move has to come on the very
        // next frame.
        for (; j < played.size() && played[j].event.kind == Kind::FingerMove; ++j) {
            EXPECT_EQ(played[j].frame, played[j - 1].frame + 1);
        }
        ASSERT_LT(j, played.size());
        // The events strictly between down and up: with the down at index 10 and the up at 14,
        // three moves.
        const long moves = static_cast<long>(j - i - 1);
        EXPECT_GE(moves, RandomPlayer::kMinDragFrames);
        EXPECT_LE(moves, RandomPlayer::kMaxDragFrames);
        EXPECT_EQ(played[j].event.kind, Kind::FingerUp);
        EXPECT_EQ(played[j].event.at, played[j - 1].event.at);
        // The centres of the tap target and the touchable one. Such a drag is counted under "drag"
        // too, so the total below leaves this count out.
        if (played[j].event.at == eng::Point(125, 125) || played[j].event.at == eng::Point(1030, 530)) {
            ++actions["drag onto a target"];
        }
    }
    const int total = actions["tap"] + actions["anywhere"] + actions["drag"] + actions["back"];
    // Over 7200 frames, 80 to 240 actions mean one every 90 to 30 frames on average.
    EXPECT_GE(total, 80) << "two minutes at about one a second";
    EXPECT_LE(total, 240);
    for (const char* kind : {"tap", "anywhere", "drag", "back", "drag onto a target"}) EXPECT_GT(actions[kind], 0) << kind;
    EXPECT_GT(actions["tap"], actions["drag"]) << "taps are the most of it";
    for (size_t t = 0; t < targets.size(); ++t) EXPECT_GT(tapsOn[t], 0) << "target " << t;
}

TEST_F(RandomPlayerTest, WithNothingToTouchItTapsAnywhereOrPressesBack) {
    eng::Scene* scene = runScene();
    RandomPlayer player(3);
    std::map<Kind, int> kinds;
    for (const Played& p : play(player, scene, 60 * 60)) ++kinds[p.event.kind];
    EXPECT_EQ(kinds[Kind::FingerMove], 0) << "nothing to drag";
    EXPECT_GT(kinds[Kind::FingerDown], 0);
    // Holds only if the last tap's up also falls within the 3600 frames played.
    EXPECT_EQ(kinds[Kind::FingerUp], kinds[Kind::FingerDown]);
    EXPECT_GT(kinds[Kind::KeyBack], 0);
}

TEST_F(RandomPlayerTest, ItsDrawsFollowItsSeedAndLeaveTheGamesAlone) {
    eng::Scene* scene = room();
    // Builds a new player for each call, so runs start from the seed alone. The frame is part of
    // each text, which makes a difference in timing count as well as one in place or kind.
    const auto events = [&](uint32_t seed) {
        RandomPlayer player(seed);
        std::vector<std::string> out;
        for (const Played& p : play(player, scene, 30 * 60)) {
            out.push_back(std::to_string(p.frame) + " " + std::to_string(int(p.event.kind)) + " " +
                          std::to_string(p.event.at.x) + " " + std::to_string(p.event.at.y));
        }
        return out;
    };
    eng::Random::shared().seed(11);
    const std::vector<std::string> first = events(5);
    // Drawn after the player has run. The same seed drawn from again with no player in between
    // must give the same number, which it would not if the player had used the shared generator.
    const uint32_t gameDraw = eng::Random::shared().next();
    eng::Random::shared().seed(11);
    EXPECT_EQ(eng::Random::shared().next(), gameDraw) << "the player drew none of the game's numbers";
    // This run starts with the shared generator one draw further on than the first did, so equal
    // events also show that the player does not depend on its state.
    EXPECT_EQ(events(5), first);
    EXPECT_NE(events(6), first);
}

}  // namespace
