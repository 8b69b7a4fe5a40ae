#pragma once

#include "engine/base/Ref.h"
#include "shell/save/MakeupType.h"
#include "toolkit/touch/HXLayer.h"

namespace eng {
class LabelBMFont;
class Touch;
}  // namespace eng
class HXSprite;
class MakeupMenuOwner;

// One cell of the dress-up item menu's list: a dress-up item's icon in a
// frame, with its heart price until it is bought, the selected look while
// the princess wears it and, for gloves, a cancel button that takes them
// off. A tap buys a locked item when the hearts cover its price (too few
// open the heart-shortage dialog on the scene) and puts the item on. A
// drag that leaves 30 points of its start is decided once: mostly sideways
// pulls a copy of the icon out of the list for the scene to drop onto the
// princess (free and bought items only, one copy at a time), mostly along
// the list scrolls it. The frame takes the touches without swallowing
// them, so the list under it scrolls too. Stands on the item utilities,
// the keyed sound controller and the owner scene (MakeupMenuOwner).
class MakeupScrollItem : public HXLayer {
public:
    static constexpr const char* kFrameFile = "game/04_UI/makeUp/frame009.png";
    static constexpr const char* kHeartFile = "game/04_UI/decoration/heartSmall.png";
    static constexpr const char* kCancelFile = "game/04_UI/decoration/cancel.png";
    static constexpr const char* kPriceFont = "game/04_UI/number_a/number01.fnt";
    static constexpr int kFrameTouchPriority = -2000;
    // Asked before the frame, which it overlaps and which would take its tap as well.
    static constexpr int kCancelTouchPriority = kFrameTouchPriority - 1;
    static constexpr int kShortageDialogZ = 999999;
    // A drag is decided once it has gone this far on either axis.
    static constexpr float kDragDecision = 30;

    enum DragState { kDragUndecided = 0, kDragSideways = 1, kDragAlongList = 2 };

    // The cell, or null (with a log line) when its frame cannot be made.
    // The owner is held weakly through its node.
    static MakeupScrollItem* create(makeup_type type, int index, MakeupMenuOwner* scene, bool hasCancel);
    virtual bool init(int index, makeup_type type, MakeupMenuOwner* scene, bool hasCancel);

    // The worn look: the frame's "_l" picture and, for gloves, the cancel button.
    void setSelectedStatus(bool selected);
    // An action callback: the node and its children take touches again.
    void enableItem(eng::Node* node);

    void onItemTouchAble(eng::Node* node, eng::Touch* touch);
    // Always refuses: the frame itself never moves.
    bool onItemTouchMoved(eng::Node* node, HXMoveEvent* event);
    void onItemTouchEnded(eng::Node* node, HXMoveEvent* event);
    void onItemClick(eng::Node* node, eng::Touch* touch);
    void onCancelButtonClick(eng::Node* node, eng::Touch* touch);

    int getItemIndex() const { return m_itemIndex; }
    makeup_type getItemType() const { return m_itemType; }
    bool isSelected() const { return m_selected; }
    bool isHeartLocked() const { return m_heartLocked; }
    int getDragState() const { return m_dragState; }
    bool isCopyDragging() const { return m_copyDragging; }
    HXSprite* getFrameSprite() const { return m_frameSprite; }
    // Null when the icon could not be loaded.
    HXSprite* getIconSprite() const { return m_iconSprite; }
    HXSprite* getHeartBadge() const { return m_heartBadge; }
    eng::LabelBMFont* getPriceLabel() const { return m_priceLabel; }
    HXSprite* getCancelButton() const { return m_cancelButton; }

protected:
    MakeupScrollItem() = default;

private:
    void initDisplay();
    void initEvents();
    MakeupMenuOwner* owner() const;
    // The touch lies inside the window of the list that holds the cell.
    bool isInListWindow(eng::Touch* touch) const;
    // A copy drag ends: the copy lands or goes back.
    void resolveCopyDrag();
    // Buys the item; false (with the dialog shown) when the hearts fall short.
    bool purchase();
    void showHeartShortage();

    int m_itemIndex = 0;
    makeup_type m_itemType = makeup_none;
    bool m_selected = false;
    bool m_hasCancelButton = false;
    bool m_heartLocked = true;
    bool m_inListArea = false;
    int m_dragState = kDragUndecided;
    bool m_copyDragging = false;
    // Children of the cell.
    HXSprite* m_frameSprite = nullptr;
    HXSprite* m_iconSprite = nullptr;
    HXSprite* m_heartBadge = nullptr;
    eng::LabelBMFont* m_priceLabel = nullptr;
    HXSprite* m_cancelButton = nullptr;
    eng::WeakRef<eng::Node> m_scene;
};
