#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/platform/UserDefaults.h"
#include "room/makeup/MakeupItemDrag.h"
#include "room/makeup/MakeupMenuLayer.h"
#include "room/makeup/MakeupMenuOwner.h"
#include "room/makeup/MakeupScrollItem.h"
#include "room/makeup/MakeupUtils.h"
#include "tests/room/support/RoomControlsTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/scroll/HXScrollItem.h"
#include "toolkit/scroll/HXVScrollLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace roomtest {

// Stands in for the dress-up scene under the menu: it writes down what the
// menu asks of it, and drags copies with the scene's own drag helper onto
// a princess of fixed size at a fixed place.
class MenuOwner : public HXLayer, public MakeupMenuOwner {
public:
    static MenuOwner* create();
    // The princess's world rectangle: its halves meet at y = 384.
    static constexpr eng::Rect kPrincess{500, 64, 240, 640};

    eng::Node* getMenuOwnerNode() override { return this; }
    void changeMakeupItemOnSkeleton(makeup_type type, int index, bool checkWorn) override {
        putOn.emplace_back(type, index, checkWorn);
    }
    void removeMakeupItemOnSkeleton(makeup_type type, int index) override { takenOff.emplace_back(type, index); }
    void resetIdleSoundTiming() override {
        idleOn = true;
        ++idleResets;
    }
    void stopIdleSound() override { idleOn = false; }
    bool hasCopiedItem() override { return drag->hasCopiedItem(); }
    void createCopiedItem(MakeupScrollItem* item) override { drag->createCopiedItem(item); }
    void updateCopiedItemPosition(eng::Node*, HXMoveEvent* event) override { drag->updateCopiedItemPosition(event); }
    bool checkCopiedItemToTargetRect(MakeupScrollItem* item) override {
        return drag->checkCopiedItemToTargetRect(item, kPrincess);
    }
    void moveInCopiedItem(MakeupScrollItem* item) override { drag->moveInCopiedItem(item, kPrincess); }
    void moveBackCopiedItem(MakeupScrollItem* item) override { drag->moveBackCopiedItem(item); }
    void resumeScroll() override;

    MakeupMenuLayer* menu = nullptr;
    eng::RefPtr<MakeupItemDrag> drag;
    std::vector<std::tuple<makeup_type, int, bool>> putOn;
    std::vector<std::pair<makeup_type, int>> takenOff;
    bool idleOn = false;
    int idleResets = 0;
};

// Drives an item menu with real touches on a first launch's save data;
// the fixture that builds the menu sets `panel`.
class MakeupMenuDriver : public RoomControlsTest {
protected:
    static void setHearts(int hearts) { eng::UserDefaults::shared().setIntegerForKey("heart", hearts); }
    MakeupMenuLayer* menu() const { return panel; }
    HXVScrollLayer* list() const { return menu()->getItemList(); }
    // The cell at the place in the list, and the cell of the item index.
    MakeupScrollItem* cellAt(int place) const;
    MakeupScrollItem* cell(int index) const { return menu()->getCellByIndex(index); }
    // The list's item keys in their order.
    std::vector<std::string> listedKeys() const;
    // The item indexes whose cells show the worn look.
    std::vector<int> marked() const;
    // Scrolls the list so that the cell stands in the middle of the window.
    void showCell(int index);
    eng::Point centreOf(int index) const { return worldOf(cell(index)->getFrameSprite()); }
    void openTab(int category);
    // A finger down on the cell's centre and moved by the offset in steps;
    // it stays down.
    void dragBy(int index, const eng::Point& offset, int finger = 1);
    // The same finger moves on to the world point.
    static void moveTo(const eng::Point& at, int finger = 1) {
        touchMove(finger, at);
        stepFrames(1);
    }
    // A sideways pull of the cell's copy to the world point, the finger left down.
    void pullTo(int index, const eng::Point& to);
    // The finger of the last drag lifts.
    void release();
    // Every cell and its children take touches.
    static bool wholeCellEnabled(MakeupScrollItem* item);

    MakeupMenuLayer* panel = nullptr;
    eng::Point lastTouch;
};

// The menu on the scene's stand-in, open at its place.
class MakeupMenuTest : public MakeupMenuDriver {
protected:
    void SetUp() override;

    MenuOwner* owner = nullptr;
};

}  // namespace roomtest
