#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/activities1/p003/P003.h"
#include "activities/activities1/p003/TeaWareBase.h"
#include "engine/node/NodeWorld.h"
#include "shell/scene/SceneIds.h"
#include "shell/state/GameManager.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The tea table played by touch, as the player lays it: a copy is dragged
// from an item straight onto an outline (a jump, so it meets no other
// outline on the way), and each kind is laid outline by outline.
class TeaTablePlay : public ActivityTest {
public:
    static constexpr int kPlate = 2;
    // The table in, its first silhouettes and the placemat panel in (with a
    // frame of the test's clock for each action that starts on the way).
    static constexpr double kKindInSeconds =
        P003::kTableSeconds + P003::kTargetDelay + P003::kPanelSeconds + 0.3;
    // A complete kind out, and the next one in.
    static constexpr double kNextKindSeconds = P003::kTableSeconds + kKindInSeconds;

    // The stage played from a hidden plate of the room, as the room leaves it.
    static void playFromPlate(int plate = kPlate) {
        GameManager::sharedGameManager()->intoClickPlate(plate);
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, SceneId::kTeaTable, -1);
    }
    // The stage on its own entry, the first panel in.
    static P003* enterTable() {
        playFromPlate();
        P003* table = show<P003>(P003::scene());
        EXPECT_NE(table, nullptr);
        stepTime(kKindInSeconds);
        return table;
    }

    static std::vector<HXSprite*> outlines(P003* table) { return P003::outlinesOf(table->getCurrentTarget()); }
    // A visible item of the panel showing the picture, or null.
    static HXSprite* itemShowing(P003* table, const std::string& picture) {
        for (HXSprite* item : P003::itemsOf(table->getCurrentPanel())) {
            if (item->isVisible() && item->moveAble && item->getSpriteFileName() == picture) return item;
        }
        return nullptr;
    }
    // The first item of the panel still to be used.
    static HXSprite* firstItem(P003* table) {
        for (HXSprite* item : P003::itemsOf(table->getCurrentPanel())) {
            if (item->isVisible() && item->moveAble) return item;
        }
        return nullptr;
    }
    // A visible item of another picture.
    static HXSprite* itemNotShowing(P003* table, const std::string& picture) {
        for (HXSprite* item : P003::itemsOf(table->getCurrentPanel())) {
            if (item->isVisible() && item->moveAble && item->getSpriteFileName() != picture) return item;
        }
        return nullptr;
    }
    // A finger down on the item and moved onto `to` at once, not lifted.
    static void holdOver(HXSprite* item, const eng::Point& to) {
        const eng::Point from = eng::worldPositionOf(item);
        drag(from, to, 1, false);
    }
    static void lift(const eng::Point& at) {
        touchEnd(kDrag, at);
        stepFrames(1);
    }
    // An item of its picture dragged onto the outline and let go there; the snap.
    static void place(P003* table, HXSprite* outline) {
        HXSprite* item = itemShowing(table, outline->getSpriteFileName());
        ASSERT_NE(item, nullptr) << "no item for " << outline->getSpriteFileName();
        const eng::Point to = eng::worldPositionOf(outline);
        holdOver(item, to);
        lift(to);
        stepTime(TeaWareBase::kSnapSeconds + 0.05);
    }
    // Every free outline of the kind showing, filled; the next kind in
    // unless it was the last.
    static void layKind(P003* table) {
        for (HXSprite* outline : outlines(table)) {
            if (!TeaWareBase::isFilled(outline)) place(table, outline);
        }
        stepTime(kNextKindSeconds);
    }
    static void layWholeTable(P003* table) {
        for (int kind = kMoveCutleryPlacemat; kind <= kMoveCutleryFlower; ++kind) layKind(table);
    }
};

}  // namespace activitytest
