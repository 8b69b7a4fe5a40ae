#pragma once

#include <vector>

#include "activities/activities2/p007/HandleLayer.h"
#include "activities/activities2/p007/P007.h"
#include "activities/activities2/p007/P007001.h"
#include "activities/activities2/p007/P007002.h"
#include "activities/activities2/p007/WidgetSprite.h"
#include "engine/node/NodeWorld.h"
#include "shell/scene/SceneIds.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The macaron activity played by touch, as the player does it, for the
// tests of its stages and of the whole activity.
class MacaronPlay : public ActivityTest {
public:
    static constexpr int kTurnerFinger = 4;
    static constexpr int kBagFinger = 5;
    // From the entry until the turner, or the piping bag, can be used.
    static constexpr double kToolArrives = P007::kPanelDelay + P007::kPanelSlideSeconds + 0.1;
    // The bowl's centre and a point within 300 points of it.
    static eng::Point nearBowl(P007* stage) { return eng::worldPositionOf(stage->layoutSprite("bowl02")) - eng::Point(80, 0); }

    // The turner's blade end (where a shell rides) in world space.
    static eng::Point bladeAt(const HandleLayer* handle) { return eng::worldPositionOf(handle->getTurner()); }
    // A point on the turner's picture, away from its blade end and the hand.
    static eng::Point gripOf(const HandleLayer* handle) { return bladeAt(handle) + eng::Point(120, 0); }

    // The held turner moved so that its blade end is at `to`; `grip` is
    // where the finger went down, `blade` where the blade end was then.
    static void moveBladeTo(const eng::Point& grip, const eng::Point& blade, const eng::Point& to, int frames = 2) {
        touchMove(kTurnerFinger, grip + (to - blade));
        stepFrames(frames);
    }
    // One touch: the turner onto each shell in turn and each to the bowl.
    static void liftShells(P007* stage, const std::vector<int>& indexes) {
        HandleLayer* handle = stage->getHandleLayer();
        const eng::Point grip = gripOf(handle);
        const eng::Point blade = bladeAt(handle);
        touchBegin(kTurnerFinger, grip);
        stepFrames(1);
        for (const int index : indexes) {
            moveBladeTo(grip, blade, eng::worldPositionOf(stage->getShells()[index].get()));
            moveBladeTo(grip, blade, nearBowl(stage));
        }
        touchEnd(kTurnerFinger, grip + (nearBowl(stage) - blade));
        stepFrames(1);
    }
    // All six shells into the bowl; the hand-over to the piping stage.
    static P007001* playShellsStage(P007* stage) {
        stepTime(kToolArrives);
        liftShells(stage, {5, 4, 3, 2, 1, 0});
        stepTime(HandleLayer::kLandingSeconds + HandleLayer::kFinishedDelay + PBase::kMagicParticleDelay + P007::kNextStageFade + 0.3);
        P007001* piping = runningStage<P007001>();
        EXPECT_NE(piping, nullptr) << "the piping stage follows";
        return piping;
    }

    // The piping bag taken, turned to its held angle; the finger's offset
    // from the tip, by which the tip is steered.
    static eng::Point takeBag(P007001* stage) {
        const eng::Point at = eng::worldPositionOf(stage->getNozzle());
        touchBegin(kBagFinger, at);
        stepTime(P007001::kTurnSeconds + 0.05);
        return at - eng::worldPositionOf(stage->getPens());
    }
    // The held bag's tip moved onto `to`, with frames enough for a blob.
    static void tipTo(const eng::Point& offset, const eng::Point& to, int frames = 4) {
        touchMove(kBagFinger, to + offset);
        stepFrames(frames);
    }
    // The world position of path point `index` of the shape.
    static eng::Point markerAt(HXLayer* shape, size_t index) {
        return eng::worldPositionOf(P007001::pathLayerOf(shape)->getChildren().at(index));
    }
    static size_t markerCount(HXLayer* shape) { return P007001::pathLayerOf(shape)->getChildrenCount(); }
    // The held bag's tip over every path point of the shape, in path order.
    static void pipeShape(const eng::Point& offset, HXLayer* shape) {
        for (size_t i = 0; i < markerCount(shape); ++i) tipTo(offset, markerAt(shape, i));
    }
    // The three shapes piped in placeholder order, one touch; the
    // hand-over to the decorating stage.
    static P007002* playPipingStage(P007001* stage) {
        stepTime(kToolArrives);
        const eng::Point offset = takeBag(stage);
        for (HXLayer* shape : stage->getShapes()) pipeShape(offset, shape);
        touchEnd(kBagFinger, eng::worldPositionOf(stage->getNozzle()));
        stepTime(P007001::kLidRiseSeconds + P007001::kLidFlightSeconds + P007001::kFinishDelay +
                 PBase::kMagicParticleDelay + P007001::kNextStageFade + 0.4);
        P007002* decorating = runningStage<P007002>();
        EXPECT_NE(decorating, nullptr) << "the decorating stage follows";
        return decorating;
    }

    // From the entry until the list has risen and the hints run.
    static constexpr double kListArrives = P007002::kMoveInDelay + P007002::kHintsDelay + 0.15;
    // A decoration of the list dragged to `to` and let go there.
    static void dragDecoration(HXSprite* item, const eng::Point& to) {
        drag(eng::worldPositionOf(item), to);
        stepTime(WidgetSprite::kFlightSeconds + 0.05);
    }
    // The first three decorations onto the three macarons; the completion.
    static void playDecoratingStage(P007002* stage) {
        stepTime(kListArrives);
        for (int n = 1; n <= P007002::kTargetCount; ++n) {
            dragDecoration(stage->decoration(n), eng::worldPositionOf(stage->target(n)));
        }
        stepFrames(2);
    }
};

}  // namespace activitytest
