#pragma once

#include <functional>
#include <string>

#include "activities/activities3/p014/P014_001.h"
#include "activities/activities3/p014/P014_002.h"
#include "activities/activities3/p014/P014_003.h"
#include "engine/node/NodeWorld.h"
#include "shell/scene/SceneIds.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The coffee activity's three stages on the stand-in set, each entered on
// its own with the scene manager's ids at activity 14 as the room leaves
// them, and played by touch as a player plays them, for the tests of each
// stage and of the whole activity. Waits run frame by frame until what the
// player waits for shows, within a bound.
class CoffeeTest : public ActivityTest {
public:
    template <class S>
    static S* enter() {
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kCoffee, -1);
        S* stage = show<S>(S::scene());
        EXPECT_NE(stage, nullptr);
        return stage;
    }
    static eng::Node* part(PBase* stage, const std::string& name) {
        return stage && stage->getJsonLayer() ? stage->getJsonLayer()->getSubNodeByKey(name) : nullptr;
    }
    static HXSprite* sprite(PBase* stage, const std::string& name) { return dynamic_cast<HXSprite*>(part(stage, name)); }
    static eng::Point at(const eng::Node* node) { return eng::worldPositionOf(node); }

    // Frames until `done` answers true, at most `seconds`; whether it did.
    static bool stepUntil(const std::function<bool()>& done, double seconds) {
        for (int frames = 0; frames < static_cast<int>(seconds * 60) + 1; ++frames) {
            if (done()) return true;
            stepFrames(1);
        }
        return done();
    }
    // The chain's next stage, of class S, running after the fade.
    template <class S>
    static S* handedOverTo() {
        S* next = nullptr;
        stepUntil([&] { return (next = runningStage<S>()) != nullptr; }, 8);
        EXPECT_NE(next, nullptr) << "the stage did not hand over";
        stepTime(0.6);
        return runningStage<S>();
    }

    // ---- grinding
    // The beans carried onto the funnel and let go there, and the wait
    // until the switch takes a press.
    static void pourBeans(P014_001* stage) {
        drag(at(part(stage, "coffee")), at(part(stage, "funnel")) + eng::Point(0, 60));
        EXPECT_TRUE(stepUntil([&] { return stage->getStep() == P014_001::kStepSwitch; }, 3)) << "the beans are in";
    }
    // The whole stage: beans, switch, grinding, and the hand-over.
    static P014_002* playGrinding(P014_001* stage) {
        pourBeans(stage);
        tap(part(stage, "switch"));
        return handedOverTo<P014_002>();
    }

    // ---- the kettle and needle
    // The switch pressed on, `seconds` of heating, and pressed off.
    static void heatFor(P014_002* stage, double seconds) {
        tap(part(stage, "switch_on"));
        stepTime(seconds);
        tap(part(stage, "switch_on"));
    }
    static P014_003* playKettle(P014_002* stage) {
        heatFor(stage, 3);
        return handedOverTo<P014_003>();
    }

    // ---- brewing
    // The spoon carried towards the cup's opening, a frame a move, until
    // it lands, then let go; whether it landed.
    static bool carrySpoonToCup(P014_003* stage) {
        HXSprite* spoon = sprite(stage, "spoon");
        const eng::Point from = at(spoon);
        const eng::Point to = at(part(stage, "cup_top")) + eng::Point(60, 90);
        touchBegin(kDrag, from);
        stepFrames(1);
        constexpr int kSteps = 30;
        for (int i = 1; i <= kSteps && !stage->isSpoonLanded(); ++i) {
            touchMove(kDrag, from + (to - from) * (static_cast<float>(i) / kSteps));
            stepFrames(1);
        }
        touchEnd(kDrag, to);
        return stage->isSpoonLanded();
    }
    // One spoonful, from the carry to the spoon back home and done.
    static void spoonful(P014_003* stage) {
        const int before = stage->getSpoonfuls();
        EXPECT_TRUE(carrySpoonToCup(stage));
        EXPECT_EQ(stage->getSpoonfuls(), before + 1);
        HXSprite* spoon = sprite(stage, "spoon");
        HXSprite* kettle = sprite(stage, "kettle");
        EXPECT_TRUE(stepUntil([&] { return spoon->isEnabled() || kettle->isEnabled(); }, 8)) << "the spoon came home";
    }
    // The kettle carried over the filter's top and let go there.
    static void pourKettle(P014_003* stage) {
        drag(at(part(stage, "kettle")), at(part(stage, "funnel_top")) + eng::Point(0, 60));
    }
    static void playBrewing(P014_003* stage) {
        spoonful(stage);
        spoonful(stage);
        pourKettle(stage);
        EXPECT_TRUE(stepUntil([&] { return stage->isCompleted(); }, 12)) << "the coffee pot was handed over";
    }
};

}  // namespace activitytest
