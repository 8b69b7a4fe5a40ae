#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"
#include "shell/bases/TouchCover.h"

namespace eng {
class Node;
class Scene;
class Touch;
}  // namespace eng
class HXScrollLayer;
class HXSprite;
struct HXMoveEvent;

// The cake-stand activity (scene id 5), played from a cake rack of the room
// in one scene: a placemat from tray 1 is carried onto the table
// ("placemat_ex"); tray 1 comes back with a paged list of the six stands
// (CakeScrollPage pages, three a page), and the stand carried to the table
// lands on the layout stand of its own number; tray 2 brings a paged list
// of ten desserts, carried one at a time onto the stand's free slots (any
// dessert as often as wanted). When every slot of the stand holds one, the
// stand, tagged with its number, goes to the scene base's completion, which
// records "R" + the number in three digits for the tapped rack and keeps
// the stand for the room.
//
// Touching a placemat, stand or dessert hides it and puts a copy of it
// (dragCopy) under the finger; the touch cover goes up over the scene until
// the copy has landed or flown back, so one item is handled at a time, and
// stays after the last dessert. The touched item itself never moves. After
// 3 s without a touch an item of the current phase pulses (idle tip); a
// touch stops the pulse and puts back the item's own scale.
//
// State: `phase` (1 entering, 2 placemat, 3 stand, 4 desserts), the fields
// below, node tags (kPlacedDessertTag, kTakenTag, the copies' kinds) and
// the lists' pages. Sources: P005.cpp (building, the lists, the start, tips
// and paging), P005Items.cpp (touching, drops and the phase ends).
class P005 : public PBase {
public:
    static constexpr const char* kLayout = "game/json/p005.json";
    static constexpr int kStandCount = 6;
    static constexpr int kDessertCount = 10;
    // Slots of stands 1 to 6.
    static constexpr std::array<int, kStandCount> kSlotCounts{7, 7, 5, 6, 5, 6};

    static constexpr int kPhaseEntering = 1;
    static constexpr int kPhaseTableCloth = 2;
    static constexpr int kPhaseCakeRack = 3;
    static constexpr int kPhaseDesserts = 4;

    // ---- node tags
    static constexpr int kListTag = 500;
    static constexpr int kTipActionTag = 600;
    static constexpr int kPlacematCopyTag = 601;
    static constexpr int kStandCopyTag = 602;
    static constexpr int kDessertCopyTag = 603;
    static constexpr int kPlacedDessertTag = 400;
    // A target or a slot that has been taken.
    static constexpr int kTakenTag = 401;

    // ---- z-orders
    static constexpr int kLayoutZOrder = 3;
    static constexpr int kDragCopyZOrder = 10;
    static constexpr int kListZOrder = 20;
    static constexpr int kRaisedTrayZOrder = 21;
    static constexpr int kPlacematZOrder = 20;
    static constexpr int kStandZOrder = 22;
    static constexpr int kArrowZOrder = 23;
    static constexpr int kDessertZOrder = 10;

    // ---- touch priorities
    static constexpr int kItemTouchPriority = -1200;
    static constexpr int kListTouchPriority = -1100;
    // Before the items: those of a page scrolled out of the window are
    // clipped from view but not from touches, and may lie under an arrow.
    static constexpr int kArrowTouchPriority = kItemTouchPriority - 1;

    // ---- times in seconds
    static constexpr float kTrayMoveSeconds = 0.5f;
    static constexpr float kTrayDelay = 0.5f;
    static constexpr float kTrayAwaySeconds = 0.25f;
    static constexpr float kStandShowDelay = 0.3f;
    static constexpr float kLandSeconds = 0.25f;
    static constexpr float kFlyBackSeconds = 0.5f;
    static constexpr float kNextDessertDelay = 0.5f;
    static constexpr float kResumeScrollDelay = 0.5f;
    static constexpr float kCompleteDelay = 1;
    static constexpr float kTipSeconds = 3;

    // ---- sizes and looks
    static constexpr float kCopyGrowth = 1.1f;
    static constexpr float kDessertOnStandScale = 0.5f;
    static constexpr float kSlotScale = 0.6f;
    static constexpr float kSlotDrop = 15;
    static constexpr uint8_t kSlotOpacity = 128;

    // The scene as the scene manager builds it for id 5.
    static eng::Scene* scene();

    P005();
    ~P005() override;

    void update(float dt) override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool isSetToShowAds() override { return true; }

    // ---- the items' callbacks (placemats and the lists' stands and desserts)
    void onItemTouchAble(eng::Node* item, eng::Touch* touch);
    // Always false: the copy follows the finger, the item stays.
    bool onItemTouchMoved(eng::Node* item, HXMoveEvent* event);
    // The end of every accepted touch: lifted, cancelled or a tap.
    void onItemTouchEnded(eng::Node* item, HXMoveEvent* event);

    // ---- paging
    void onScrollLeftButtonClicked(eng::Node* arrow, eng::Touch* touch);
    void onScrollRightButtonClicked(eng::Node* arrow, eng::Touch* touch);
    void onScrollPageChange(eng::Node* list, int page, int oldPage);

    // ---- action ends
    void showItemScroll();
    void showRightButton();
    void resetTipTiming();
    void showSelectedItem();
    void enableTouchInGame(eng::Node* node);
    void addShadowToCakeRack(eng::Node* node);

    // The item's centre, horizontally, and its bottom edge, vertically, at
    // the offsets from the centre of a page of `pageSize`.
    static eng::Point calcItemPositionRelateOnParentAnchorPoint(eng::Node* node, const eng::Size& pageSize,
                                                                float xOffset, float yOffset);
    // The slots of stand `number` (1 to 6); 0 for another number.
    static int slotCount(int number);

    int getPhase() const { return phase; }
    int getRackNumber() const { return rackNumber; }
    int getPlacedCount() const { return placedCount; }
    bool isTipTimingOn() const { return tipTimingOn; }
    HXSprite* getDragCopy() const { return dragCopy.get(); }
    eng::Node* getTipNode() const { return tipNode.get(); }
    HXScrollLayer* getRackList() const { return rackList.get(); }
    HXScrollLayer* getDessertList() const { return dessertList.get(); }
    const TouchCover& getCover() const { return coverLayer; }
    // "cakeRack" + three digits: the layout stand `number`.
    HXSprite* layoutStand(int number) const;

private:
    void initDisplay();
    void initToolEvents();
    // The paged list of stands (tray 1) or desserts (tray 2): two pages.
    HXScrollLayer* initItemList(bool isRack);
    // The layout's stands each with as many slots as their stand has.
    bool hasEverySlot() const;
    void disableTouchInGame();
    void hideTips();
    void showTips();
    void onStartGame();
    void onFinishTableClothPhase();
    void onFinishCakeRackPhase();
    void onFinishGame();
    bool onCheckItemMovedToTargetPosition();
    bool onCheckCakeMovedToTargetPosition();
    // The list of the current phase (stands in 3, desserts in 4), or null.
    HXScrollLayer* phaseList() const;
    HXSprite* phaseTray() const;
    // The tray of the phase slides up from below, shows its list and opens
    // the scene to touches again.
    void bringTrayUp(HXSprite* tray, eng::FiniteTimeAction* before);
    void resumePhaseList();
    // Whether the touch lies within the window of the list holding the
    // item; true for an item of no list.
    bool inItsListWindow(eng::Node* item, eng::Touch* touch) const;

    eng::WeakRef<HXSprite> dragCopy;
    eng::WeakRef<HXSprite> pickedItem;
    eng::WeakRef<HXScrollLayer> rackList;
    eng::WeakRef<HXScrollLayer> dessertList;
    int rackNumber = -1;
    int placedCount = 0;
    bool tipTimingOn = false;
    float idleTime = 0;
    eng::WeakRef<eng::Node> tipNode;
    TouchCover coverLayer;
    int phase = kPhaseEntering;
};
