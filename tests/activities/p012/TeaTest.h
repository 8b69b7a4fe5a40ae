#pragma once

#include <cmath>
#include <initializer_list>
#include <string>

#include "activities/activities3/p012/P012_001.h"
#include "activities/activities3/p012/P012_002.h"
#include "activities/activities3/p012/P012_003.h"
#include "engine/node/NodeWorld.h"
#include "shell/scene/SceneIds.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The tea activity's three stages on the stand-in set, each entered on its
// own, and their steps played by touch as the player plays them, for the
// tests of each stage and of the whole activity. The scene manager's ids
// say activity 12, as the room leaves them.
class TeaTest : public ActivityTest {
public:
    void SetUp() override {
        ActivityTest::SetUp();
        SceneManager::registerScene(SceneId::kTea, P012_001::scene);
    }

    // How long a tool takes from its drop over the pot to its skeleton off
    // the screen (the stand-in pourings last at most 1.3 s).
    static constexpr float kPourAndLeave = P012_001::kToPotSeconds + 1.3f + P012_001::kTurnBackSeconds +
                                           P012_001::kLeaveSeconds + 0.1f;

    static void enterActivity() { SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kTea, -1); }
    template <class S>
    static S* enter() {
        enterActivity();
        S* stage = show<S>(S::scene());
        EXPECT_NE(stage, nullptr);
        return stage;
    }
    static eng::Node* part(PBase* stage, const std::string& name) {
        return stage && stage->getJsonLayer() ? stage->getJsonLayer()->getSubNodeByKey(name) : nullptr;
    }
    static HXSprite* sprite(PBase* stage, const std::string& name) { return dynamic_cast<HXSprite*>(part(stage, name)); }
    static HXLayer* layer(PBase* stage, const std::string& name) { return dynamic_cast<HXLayer*>(part(stage, name)); }
    static eng::Point at(const eng::Node* node) { return eng::worldPositionOf(node); }
    static bool shadowShows(PBase* stage, const std::string& tool) { return part(stage, tool + "_shadow")->isVisible(); }

    // The finger down at `from`, through each point a frame apart in
    // `steps` moves each, and lifted at the last unless `lift` is false.
    static void dragThrough(const eng::Point& from, std::initializer_list<eng::Point> points, int steps = 6,
                            bool lift = true) {
        touchBegin(kDrag, from);
        stepFrames(1);
        eng::Point now = from;
        for (const eng::Point& to : points) {
            for (int i = 1; i <= steps; ++i) {
                touchMove(kDrag, now + (to - now) * (static_cast<float>(i) / static_cast<float>(steps)));
                stepFrames(1);
            }
            now = to;
        }
        if (lift) touchEnd(kDrag, now);
    }

    // The seconds in frames of 1/60 s, as the game runs: a slide-in played
    // by the layout ends before the stage takes the tools' homes.
    static void stepSmoothly(double seconds) { stepFrames(static_cast<int>(std::ceil(seconds * 60))); }

    // ---- boiling
    // The pot, tea box and kettle slid in, the tools ready.
    static void slideIn() { stepSmoothly(P012_001::kMoveInDelay + P012_001::kShadowDelay + 0.05); }
    // The tool carried from its centre onto the pot's centre.
    static void carryToPot(P012_001* stage, int tag) {
        drag(centreOf(stage->tool(tag)), centreOf(part(stage, "pot01")));
    }
    static void pourBoth(P012_001* stage) {
        for (int tag : {P012_001::kTeaBoxTag, P012_001::kKettleTag}) {
            carryToPot(stage, tag);
            stepTime(kPourAndLeave);
        }
    }
    // The stage from its entry to its hand-over.
    static void playBoiling(P012_001* stage) {
        slideIn();
        pourBoth(stage);
        tap(part(stage, "onOff"));
        stepTime(P012_001::kStepEndAt + 0.05);
    }

    // ---- the teapot
    static void plateIn() { stepSmoothly(P012_002::kMoveInDelay + 0.45); }
    // Teapot `number` carried onto "plate" and in its place, the funnel and the pot in.
    static void chooseTeapot(P012_002* stage, int number) {
        drag(centreOf(stage->teapot(number)), centreOf(part(stage, "plate")));
        stepSmoothly(P012_002::kToPlaceSeconds + P012_002::kToolsArriveSeconds + 0.05);
    }
    // The funnel carried onto the chosen teapot and sitting in it.
    static void dropFunnel(P012_002* stage) {
        drag(centreOf(part(stage, "funnel")), centreOf(stage->chosenTeapot()));
        stepTime(P012_002::kFunnelDropSeconds + 0.05);
    }
    // The pot carried onto the chosen teapot: the pouring, the skeleton off
    // and the stage's end.
    static void pourPot(P012_002* stage) {
        drag(centreOf(part(stage, "pot")), centreOf(stage->chosenTeapot()));
        stepTime(P012_002::kPotToPourSeconds + 1.1 + 0.3 + 0.45 + 0.5 + 0.05);
    }
    static void playTeapot(P012_002* stage, int number = 3) {
        plateIn();
        chooseTeapot(stage, number);
        dropFunnel(stage);
        pourPot(stage);
    }

    // ---- serving
    // Where the finger takes a tool so that its origin comes to `origin`
    // (the cups judge the tools by their position).
    static eng::Point fingerFor(eng::Node* tool, const eng::Point& origin) {
        return centreOf(tool) - at(tool) + origin;
    }
    // A point of the cup's own space in the world.
    static eng::Point inCup(P012_003* stage, int cup, const eng::Point& point) {
        return stage->cup(cup)->convertToWorldSpace(point);
    }
    // The teapot carried high over the cup, so it passes over no other cup;
    // the pouring and the teapot back on its stand.
    static void pourTea(P012_003* stage, int cup) {
        HXLayer* teapot = stage->getShownTeapot();
        const eng::Point to = fingerFor(teapot, inCup(stage, cup, {30, 60}));
        const eng::Point from = centreOf(teapot);
        dragThrough(from, {{from.x, 700}, {to.x, 700}, to});
        stepTime(P012_003::kToCupSeconds + 1.0 + P012_003::kBackSeconds + 0.2);
    }
    static void pourMilk(P012_003* stage, int cup) {
        HXLayer* milk = layer(stage, "milkBottle");
        const eng::Point to = fingerFor(milk, inCup(stage, cup, {30, 160}));
        const eng::Point from = centreOf(milk);
        dragThrough(from, {{from.x, 740}, {to.x, 740}, to});
        stepTime(P012_003::kToCupSeconds + 0.95 + P012_003::kBackSeconds + 0.2);
    }
    // A spoon of sugar (or a lemon slice) taken at the tool and carried into the cup.
    static void addFrom(P012_003* stage, const char* tool, int cup) {
        const eng::Point from = centreOf(part(stage, tool));
        const eng::Point to = inCup(stage, cup, {60, 170});
        dragThrough(from, {{from.x, 740}, {to.x, 740}, to});
        stepTime(P012_003::kToCupSeconds + 0.65 + P012_003::kItemLeaveSeconds + 0.2);
    }
    static void pourBothCups(P012_003* stage) {
        pourTea(stage, 1);
        pourTea(stage, 2);
    }
    // The stage from its entry to its completion.
    static void playServing(P012_003* stage) {
        stepFrames(2);
        pourBothCups(stage);
        addFrom(stage, "sugarPot", 1);
        addFrom(stage, "sbowl", 2);
        stepTime(P012_003::kCompleteDelay + 0.05);
    }
};

}  // namespace activitytest
