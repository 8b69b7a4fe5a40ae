#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "activities/activities2/p008/ArrowLayer.h"
#include "activities/activities2/p008/P008_001.h"
#include "activities/activities2/p008/P008_002.h"
#include "activities/activities2/p008/P008_003.h"
#include "engine/node/NodeWorld.h"
#include "shell/scene/SceneIds.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The scone activity played by touch, stage by stage, as the player goes:
// tools dragged from where they stand onto the bowl, the knife stirred
// round the track, swipes, cutters and scones dragged onto their places,
// the oven's start button tapped. The times are those of the stand-in set
// (its skeletons' durations), with a frame or two to spare.
class SconePlay : public ActivityTest {
public:
    // ---- times
    // The tools come in and the salt and butter take their places.
    static constexpr double kDryMixInSeconds = P008_001::kMoveInSeconds + 0.1;
    // A spoon or the salt to the bowl and its pour (the longest, "aniSoda").
    static constexpr double kPourSeconds = P008_001::kPourMoveSeconds + 0.85 + 0.1;
    static constexpr double kButterStepSeconds = P008_001::kButterSeconds + 0.1;
    // The fade of a hand-over and a frame.
    static constexpr double kHandOverSeconds = 0.8 + 0.5 + 0.1;
    // The dough stage's tools come in.
    static constexpr double kDoughInSeconds = 0.4;
    // The milk, the cream and the egg from the bowl's drop to "in" (pour,
    // and the egg's lift and second animation).
    static constexpr double kMilkSeconds = P008_002::kPourMoveSeconds + 0.95 + P008_002::kMoveBackSeconds + 0.1;
    static constexpr double kCreamSeconds = P008_002::kPourMoveSeconds + 0.75 + P008_002::kMoveBackSeconds + 0.1;
    static constexpr double kEggSeconds = P008_002::kPourMoveSeconds + 0.6 + 0.5 + 0.65 + P008_002::kMoveBackSeconds + 0.1;
    // The last ingredient in: the tools leave and the bowl comes forward.
    static constexpr double kBowlForwardSeconds = P008_002::kBowlForwardSeconds + 0.1;
    // A swipe recognised: the arrow's 0.5 s before it tells the stage.
    static constexpr double kSwipeSeconds = ArrowLayer::kCallbackDelay + 0.05;
    // The third swipe told: the kneaded dough in three steps, the bowl aside, the cutters in.
    static constexpr double kKneadedSeconds = 0.4 + 3 * 0.8 + 0.3 + P008_002::kBowlAsideSeconds + 0.35;
    // A cutter onto its stand, the circle ("aniCircle"), the cutter's flight.
    static constexpr double kCutSeconds = P008_002::kCutMoveSeconds + 0.6 + P008_002::kCutterFlySeconds + 0.1;
    // The third cut: the bowl leaves, the scones and the tray come in.
    static constexpr double kTraySeconds = 2 * P008_002::kTrayStepDelay + 0.35;

    // ---- entries
    // The first stage on its own entry, played for a guest of the activity.
    static P008_001* enterDryMix() {
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kScone, -1);
        P008_001* mix = show<P008_001>(P008_001::scene());
        EXPECT_NE(mix, nullptr);
        stepTime(kDryMixInSeconds);
        return mix;
    }
    static P008_002* enterDough() {
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kScone, -1);
        P008_002* dough = show<P008_002>(P008_002::scene());
        EXPECT_NE(dough, nullptr);
        stepTime(kDoughInSeconds);
        return dough;
    }
    static P008_003* enterOven() {
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kScone, -1);
        return show<P008_003>(P008_003::scene());
    }

    static HXSprite* sprite(const PBase* stage, const std::string& name) {
        return stage->getJsonLayer()->getSubSpriteByKey(name);
    }
    static HXLayer* layer(const PBase* stage, const std::string& name) {
        return stage->getJsonLayer()->getSubLayerByKey(name);
    }
    static eng::Point at(const PBase* stage, const std::string& name) {
        return eng::worldPositionOf(stage->getJsonLayer()->getSubNodeByKey(name));
    }

    // ---- the dry mix
    // The tool dragged from where it stands onto the bowl's middle and let go.
    static void dropIntoBowl(P008_001* mix, const char* tool) { drag(at(mix, tool), at(mix, "middle")); }
    // The ingredient in, and the tool gone on its way out.
    static void addIngredient(P008_001* mix, const char* tool) {
        dropIntoBowl(mix, tool);
        stepTime(std::string(tool) == "butter" ? kButterStepSeconds : kPourSeconds);
        stepTime(P008_001::kExitDelay + 0.05);
    }
    static void addAllIngredients(P008_001* mix) {
        for (const char* tool : {"spoon001", "spoon002", "salt", "butter"}) addIngredient(mix, tool);
    }
    // The knife dragged into the bowl; it settles at its place there.
    static void placeKnife(P008_001* mix) {
        drag(eng::worldPositionOf(mix->getKnife()), at(mix, "middle"));
        stepTime(P008_001::kKnifeInSeconds + 0.1);
    }
    // The point at `degrees` on a circle of `radius` round the track's centre.
    static eng::Point onCircle(const P008_001* mix, double degrees, float radius = P008_001::kTrackRadius) {
        const double radians = degrees * std::numbers::pi / 180;
        return mix->getTrackCentre() + eng::Point(static_cast<float>(radius * std::cos(radians)),
                                                  static_cast<float>(radius * std::sin(radians)));
    }
    // A finger down on the knife, then round the track counter-clockwise a
    // track point a move until the stage counts one more, and lifted.
    static void stirOneStage(P008_001* mix) {
        const int stage = mix->getStirStage();
        const eng::Point start = eng::worldPositionOf(mix->getKnife());
        double degrees = mix->angleOf(start);
        touchBegin(kDrag, start);
        stepFrames(1);
        for (int step = 0; step < 100 && mix->getStirStage() == stage; ++step) {
            degrees += P008_001::kTrackStepDegrees;
            touchMove(kDrag, onCircle(mix, degrees));
            stepFrames(1);
        }
        touchEnd(kDrag, onCircle(mix, degrees));
        stepFrames(1);
        EXPECT_EQ(mix->getStirStage(), stage + 1);
    }
    // The whole stage from its entry; the hand-over to the dough.
    static P008_002* playDryMix(P008_001* mix) {
        addAllIngredients(mix);
        placeKnife(mix);
        for (int stage = 0; stage < P008_001::kStirStages; ++stage) stirOneStage(mix);
        stepTime(kHandOverSeconds);
        P008_002* dough = runningStage<P008_002>();
        EXPECT_NE(dough, nullptr);
        stepTime(kDoughInSeconds);
        return dough;
    }

    // ---- the dough
    static void dropIntoDoughBowl(P008_002* dough, const char* tool) {
        drag(at(dough, tool), centreOf(layer(dough, "check")));
    }
    static void addIngredient(P008_002* dough, const char* tool) {
        dropIntoDoughBowl(dough, tool);
        const std::string name(tool);
        stepTime(name == "milk" ? kMilkSeconds : name == "cream" ? kCreamSeconds : kEggSeconds);
    }
    static void addAllIngredients(P008_002* dough) {
        for (const char* tool : {"milk", "cream", "egg"}) addIngredient(dough, tool);
        stepTime(kBowlForwardSeconds);
    }
    // A finger anywhere, 40 points in the direction, lifted; the arrow tells.
    static void swipe(ArrowLayer::Direction direction) {
        const eng::Point from(300, 200);
        const eng::Point by = direction == ArrowLayer::kLeft    ? eng::Point(-40, 0)
                              : direction == ArrowLayer::kRight ? eng::Point(40, 0)
                                                                : eng::Point(0, -40);
        drag(from, from + by, 4);
        stepFrames(1);
        stepTime(kSwipeSeconds);
    }
    static void knead() {
        for (auto direction : {ArrowLayer::kLeft, ArrowLayer::kRight, ArrowLayer::kDown}) swipe(direction);
        stepTime(kKneadedSeconds);
    }
    // Cutter `cutter` held over the dashed place `place`, brought from
    // above it so that it meets no other place on the way.
    static void holdCutterOver(P008_002* dough, int cutter, int place) {
        const eng::Point target = centreOf(dough->place(place));
        drag(at(dough, HXUtils::stringAddInt("die", cutter, 3)), target + eng::Point(0, 150), 6, false);
        for (int i = 1; i <= 3; ++i) {
            touchMove(kDrag, target + eng::Point(0, 150 - 50 * i));
            stepFrames(1);
        }
    }
    // The cutter onto the place and let go; the cut and the flight.
    static void cut(P008_002* dough, int cutter, int place) {
        holdCutterOver(dough, cutter, place);
        touchEnd(kDrag, centreOf(dough->place(place)));
        stepTime(kCutSeconds);
    }
    static void cutAll(P008_002* dough) {
        for (int n = 1; n <= P008_002::kCuts; ++n) cut(dough, n, n);
        stepTime(kTraySeconds);
    }
    static void placeScone(P008_002* dough, int scone) {
        drag(at(dough, HXUtils::stringAddInt("dieDone_", scone, 3)), at(dough, "bakeware_0"));
        stepTime(P008_002::kSconeMoveSeconds + 0.05);
    }
    static P008_003* playDough(P008_002* dough) {
        addAllIngredients(dough);
        knead();
        cutAll(dough);
        for (int n = 1; n <= P008_002::kScones; ++n) placeScone(dough, n);
        stepTime(P008_002::kSconeSettleSeconds + kHandOverSeconds);
        P008_003* oven = runningStage<P008_003>();
        EXPECT_NE(oven, nullptr);
        return oven;
    }

    // ---- the oven
    static void pressButton(P008_003* oven, int number) { tap(sprite(oven, HXUtils::stringAddInt("buttom", number, 3))); }
    // The start button, the baking, the door and the completion.
    static void bake(P008_003* oven) {
        pressButton(oven, P008_003::kStartButton);
        stepTime(P008_003::kBakingSeconds + 0.1);
    }
};

}  // namespace activitytest
