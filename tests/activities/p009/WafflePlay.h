#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "activities/activities2/p009/P009_001.h"
#include "activities/activities2/p009/P009_002.h"
#include "activities/activities2/p009/P009_003.h"
#include "engine/node/NodeWorld.h"
#include "shell/scene/SceneIds.h"
#include "shell/state/GameManager.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The waffles played by touch, as the player does it: each stage entered
// on its own or reached by the stage before, its items dragged where they
// go, and the waits the stage's animations take.
class WafflePlay : public ActivityTest {
public:
    // The containers' drop-in (the sugar pot lands at 2 s).
    static constexpr double kBatterInSeconds = 2.1;
    // An ingredient's pour and flight, until the next one may come.
    static constexpr double kIngredientSeconds = 3.2;
    // A hand-over: the step end's delay and the fade.
    static constexpr double kHandOverSeconds = 1.5 + 0.5 + 0.1;
    // The jam stage's waffles and its plate of bottles in.
    static constexpr double kJamInSeconds = 3.1;

    static HXSprite* sprite(PBase* stage, const std::string& name) {
        return stage->getJsonLayer()->getSubSpriteByKey(name);
    }
    static eng::Point at(PBase* stage, const std::string& name) { return eng::worldPositionOf(sprite(stage, name)); }
    static eng::Point bowlCentre(P009_001* batter) { return centreOf(sprite(batter, "bowl01")); }

    // The stage on its own entry, its start animations over.
    static P009_001* enterBatter() {
        P009_001* batter = show<P009_001>(P009_001::scene());
        EXPECT_NE(batter, nullptr);
        stepTime(kBatterInSeconds);
        return batter;
    }
    static P009_002* enterIron() {
        P009_002* iron = show<P009_002>(P009_002::scene());
        EXPECT_NE(iron, nullptr);
        stepFrames(1);
        return iron;
    }
    static P009_003* enterJam(int design) {
        P009_003::s_SelectedWaffle = design;
        P009_003* jam = show<P009_003>(P009_003::scene());
        EXPECT_NE(jam, nullptr);
        stepTime(kJamInSeconds);
        return jam;
    }

    // ---- the batter
    // The item dragged to `to` and let go; its pour and flight.
    static void dropInto(const eng::Point& from, const eng::Point& to) {
        drag(from, to);
        stepFrames(1);
    }
    static void addEgg(P009_001* batter, int number = 1) {
        dropInto(at(batter, P009_001::eggName(number)), bowlCentre(batter));
        stepTime(kIngredientSeconds);
    }
    static void addBox(P009_001* batter, const char* box) {
        dropInto(at(batter, box), bowlCentre(batter));
        stepTime(kIngredientSeconds);
    }
    // The sugar pot touched and its spoon taken to the bowl's centre (the
    // spoon hangs up and right of the finger).
    static void addSugar(P009_001* batter) {
        dropInto(at(batter, "sugarPot"), bowlCentre(batter) - eng::Point(30, 30));
        stepTime(kIngredientSeconds);
    }
    static void addAll(P009_001* batter) {
        addEgg(batter);
        addBox(batter, "flourBox");
        addBox(batter, "milkBox");
        addSugar(batter);
        stepTime(1.1);  // the beater slides in
    }
    // Where the finger holds the beater so that its lower-left part is over
    // the first batter picture.
    static eng::Point stirPoint(P009_001* batter) {
        HXSprite* beater = sprite(batter, "beater01");
        const eng::Rect rect = beater->getContentRectInWorld();
        const eng::Point part(rect.origin.x + 0.1f * rect.size.width, rect.origin.y + 0.2f * rect.size.height);
        return centreOf(sprite(batter, P009_001::stageName(1))) + (eng::worldPositionOf(beater) - part);
    }
    // The beater taken over the bowl and held there for `seconds`, lifted when `lift`.
    static void stir(P009_001* batter, double seconds, bool lift = true) {
        const eng::Point from = at(batter, "beater01");
        const eng::Point over = stirPoint(batter);
        drag(from, over, 2, false);
        touchMove(kDrag, over + eng::Point(1, 0));
        stepFrames(1);
        stepTime(seconds);
        if (lift) {
            touchEnd(kDrag, over);
            stepFrames(1);
        }
    }
    static P009_002* playBatter(P009_001* batter) {
        addAll(batter);
        stir(batter, P009_001::kStirSeconds + 0.2);
        stepTime(kHandOverSeconds);
        return runningStage<P009_002>();
    }

    // ---- the iron
    static void switchOn(P009_002* iron) {
        tap(sprite(iron, "onOff"));
        stepTime(P009_002::kSwitchSeconds + P009_002::kPlateSeconds + 0.1);
    }
    // Iron N dragged so that its upper middle lies on the stove's centre.
    static void chooseIron(P009_002* iron, int number) {
        HXSprite* chosen = sprite(iron, P009_002::ironName(number));
        const float rise = 0.25f * chosen->getContentRectInWorld().size.height * 1.1f;
        drag(eng::worldPositionOf(chosen), centreOf(sprite(iron, "cooker")) - eng::Point(0, rise));
        stepTime(P009_002::kPlateSeconds + 0.1);
    }
    // The jug's spout taken over the open iron's centre and let go; the pour
    // and the way home.
    static void pourOnce(P009_002* iron) {
        HXSprite* spout = sprite(iron, "potT");
        const eng::Point tip = spout->convertToWorldSpace({0, 0.6f * spout->getContentSize().height});
        const eng::Point target = centreOf(sprite(iron, P009_002::ironName(iron->getIronNumber()) + "_a"));
        drag(centreOf(sprite(iron, "potBody")), target + (eng::worldPositionOf(spout) - tip));
        stepTime(P009_002::kPourMoveSeconds + 1.0 + P009_002::kJugReturnSeconds + 0.1);
    }
    static void pourAll(P009_002* iron) {
        for (int pour = 0; pour < P009_002::kSpotCount; ++pour) pourOnce(iron);
    }
    // The closing, the first side, the turn and the second side; the hand-over.
    static P009_003* bakeBothSides(P009_002* iron) {
        stepTime(0.7 + P009_002::kBakeSeconds + 0.1);
        tap(iron->closedIron(iron->getIronNumber()));
        stepTime(0.7 + P009_002::kBakeSeconds + 0.1);
        stepTime(kHandOverSeconds);
        return runningStage<P009_003>();
    }
    static P009_003* playIron(P009_002* iron, int number) {
        switchOn(iron);
        chooseIron(iron, number);
        pourAll(iron);
        return bakeBothSides(iron);
    }

    // ---- the jam
    // Where the finger holds a turned bottle for its nozzle to be at `nozzle`.
    static eng::Point holdFor(P009_003* jam, const eng::Point& nozzle) {
        HXSprite* bottle = jam->getHeldBottle();
        return nozzle + (eng::worldPositionOf(bottle) - jam->nozzleInWorld(bottle));
    }
    // Bottle `number` taken up and turned over, held at the start of the area.
    static void takeBottle(P009_003* jam, int number) {
        touchBegin(kDrag, at(jam, P009_003::bottleName(number)));
        stepTime(P009_003::kTurnSeconds + 0.05);
    }
    // The nozzle moved to the point, a frame.
    static void nozzleTo(P009_003* jam, const eng::Point& nozzle) {
        touchMove(kDrag, holdFor(jam, nozzle));
        stepFrames(1);
    }
    // Strokes across the middle of the area, back and forth, until `length`
    // points are drawn (or the jam is done).
    static void drawStrokes(P009_003* jam, float length) {
        const eng::Rect area = jam->getJamArea();
        const float left = area.getMinX() + 5, right = area.getMaxX() - 5;
        float y = area.getMinY() + 5;
        nozzleTo(jam, {left, y});
        bool rightward = true;
        while (jam->getJamLength() < length && jam->getHeldBottle() && jam->getHeldBottle()->moveAble) {
            for (int step = 1; step <= 10 && jam->getJamLength() < length; ++step) {
                const float t = static_cast<float>(step) / 10;
                nozzleTo(jam, {rightward ? left + (right - left) * t : right - (right - left) * t, y});
            }
            rightward = !rightward;
            y = std::min(y + 10, area.getMaxY() - 5);
        }
    }
    static void lift(P009_003* jam) {
        touchEnd(kDrag, eng::worldPositionOf(jam->getHeldBottle() ? jam->getHeldBottle() : sprite(jam, "dish")));
        stepFrames(1);
    }
    // Bottle 1 drawn over the waffles until the jam is done; the bottle's
    // return and the completion.
    static void playJam(P009_003* jam, int bottle = 1) {
        takeBottle(jam, bottle);
        drawStrokes(jam, P009_003::kJamLength);
        lift(jam);
        stepTime(P009_003::kReturnSeconds + P009_003::kCompletionDelay + 0.1);
    }
};

}  // namespace activitytest
