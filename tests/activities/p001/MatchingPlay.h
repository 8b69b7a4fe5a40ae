#pragma once

#include "activities/activities1/p001/P001_001.h"
#include "activities/activities1/p001/P001_002.h"
#include "engine/node/NodeWorld.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The matching activity played by touch, as the player does it, for the
// tests that go through it whole.
class MatchingPlay : public ActivityTest {
public:
    // Every piece dragged onto its outline; the hand-over to the desserts.
    static P001_002* playMatchingStage(P001_001* matching) {
        for (int number = 1; number <= P001_001::kPieceCount; ++number) {
            HXSprite* piece = matching->piece(number);
            drag(eng::worldPositionOf(piece), eng::worldPositionOf(matching->outlineOf(piece)));
            stepTime(0.4);
        }
        stepTime(P001_001::kNextStageDelay + P001_001::kNextStageFade + 0.1);
        P001_002* table = runningStage<P001_002>();
        EXPECT_NE(table, nullptr);
        stepTime(1.5);
        return table;
    }
    // Both wished desserts onto the dish, then both wished jams; the
    // completion with the dish.
    static void playDessertsAndJam(P001_002* table) {
        HXLayerJson* layout = table->getJsonLayer();
        for (const char* place : {"dessertex_001", "dessertex_002"}) {
            HXSprite* wished = layout->getSubSpriteByKey(table->getWishedDessert());
            drag(centreOf(wished), eng::worldPositionOf(layout->getSubSpriteByKey(place)));
            stepTime(1.0);
        }
        stepTime(1.5);
        for (const int jar : {table->getWishedJam2(), table->getWishedJam1()}) {
            tap(layout->getSubSpriteByKey(P001_002::jarName(jar)));
            stepTime(P001_002::kPourSeconds + 1.5);
        }
        stepTime(P001_002::kServeDelay + 0.2);
    }
};

}  // namespace activitytest
