#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "room/store/DecorType.h"
#include "toolkit/touch/HXLayer.h"

namespace eng {
class LabelBMFont;
class Touch;
}  // namespace eng
class GameStore;
class HXButton;
class HXSprite;

// One cell of the decoration shop's item list: a decoration's icon in a
// frame, with its heart price until it is bought. A tap buys it when the
// hearts cover the price (too few open the heart-shortage dialog on the
// room) and makes it the room's choice: the choice is stored in the game
// state and the room hears of it through notifications (see
// changeSelectedItem). A chosen cell shows its highlight; a shown combined
// decoration also its cancel button, which hides it again.
//
// Posts "changetableCloth", "changechair", "changecupmat", "changejuicejug",
// "changeteapot", "changecoffeepot", "changesaucer" (a string: the key),
// "move" (an integer: the room's scroll position that shows the change),
// "resetselectsingle", "resetselectcombin" (no object) and "resetdecorate"
// (the key of a decoration just shown, or nothing); follows the two
// "resetselect..." while in the running scene. Every cell mirrors the save
// data, so a list is rebuilt rather than kept.
class StoreScrollItem : public HXLayer {
public:
    static constexpr const char* kFrameFile = "game/04_UI/decoration/frame009.png";
    static constexpr const char* kHighlightFile = "game/04_UI/decoration/frame009_l.png";
    static constexpr const char* kCancelFile = "game/04_UI/decoration/cancel.png";
    static constexpr const char* kHeartFile = "game/04_UI/decoration/heartSmall.png";
    static constexpr const char* kPriceFont = "game/04_UI/number_a/number01.fnt";
    static constexpr int kShortageDialogZ = 9999;

    // The cell, or null (with a log line) when its frame cannot be made.
    static StoreScrollItem* create(GameStore* panel, int index, DecorType type);
    virtual bool init(GameStore* panel, int index, DecorType type);

    // Highlight (and for combined decorations the cancel button) exactly
    // while the item is the room's choice.
    void resetSingleSelectState();
    void resetCombinSelectState();
    void resetSelectSingleNotification(eng::Ref* object);
    void resetSelectCombinNotification(eng::Ref* object);

    void onItemClick(eng::Node* node, eng::Touch* touch);
    void onItemTouchAble(eng::Node* node, eng::Touch* touch);
    void onItemTouchEnded(eng::Node* node, HXMoveEvent* event);
    // The frame never moves.
    bool onItemWillMoveTo(eng::Node* node, HXMoveEvent* event);
    void onItemCancelButton(eng::Node* node, eng::Touch* touch);
    // Stores the choice and tells the room.
    void changeSelectedItem();
    // Drops the price once the item is bought.
    void refreshStoreItem();
    void onClickTipDialogClose();
    void onItemRestoreSavedPosition(eng::Node* node);

    DecorType getDecType() const { return m_type; }
    const std::string& getItemKey() const { return m_itemKey; }
    bool isChosen() const { return m_notChosen == 0; }
    bool isHeartLocked() const { return m_heartLocked; }

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

protected:
    StoreScrollItem() = default;

private:
    // The touch lies inside the window of the list that holds the cell.
    bool isInListWindow(eng::Touch* touch) const;
    void chooseSingle();
    void chooseCombin();
    // The yes/no dialog that offers to earn hearts, on the room.
    void showHeartShortage();

    int m_notChosen = 1;
    DecorType m_type = kDecorNone;
    std::string m_itemKey;
    // Children of the cell.
    HXSprite* m_frame = nullptr;
    HXSprite* m_highlight = nullptr;
    HXButton* m_cancelButton = nullptr;
    bool m_heartLocked = false;
    eng::WeakRef<GameStore> m_panel;
    HXSprite* m_icon = nullptr;
    HXSprite* m_heartBadge = nullptr;
    eng::LabelBMFont* m_priceLabel = nullptr;
};
