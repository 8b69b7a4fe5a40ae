#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "shell/save/MakeupType.h"
#include "toolkit/touch/HXLayer.h"

namespace eng {
class Touch;
}
class HXLayerJson;
class HXVScrollLayer;
class MakeupMenuOwner;
class MakeupScrollItem;

// The dress-up scene's item menu: the panel "game/json/makeup.json" with
// five tabs, one per kind of item ("Cat001" .. "Cat005", the makeup_type
// numbers; the open one shows its "_p" picture), a close button "close"
// and, in the sprite "frame01", a vertical list of the open kind's ten
// cells (MakeupScrollItem) inside the bounding box of "layer01". The free
// item comes first, the others follow by index. The marks show what the
// princess wears: one item per kind, two for gloves (the first slot, index
// 0 to 4, and the second, 5 to 9).
//
// The scene (the menu's parent, a MakeupMenuOwner) adds it, opens a tab and
// slides it; the close button slides it out by the frame's width and posts
// "MakeupMenuClose". Stands on the layout loader, the toolkit's scroll
// lists, the item utilities and the keyed sound controller.
class MakeupMenuLayer : public HXLayer {
public:
    static constexpr const char* kLayout = "game/json/makeup.json";
    static constexpr const char* kCloseNotification = "MakeupMenuClose";
    static constexpr int kListTouchPriority = -1100;
    static constexpr int kCategoryCount = 5;
    static constexpr float kCloseSeconds = 0.5f;

    // Null (with a log line) when the layout cannot be loaded.
    static MakeupMenuLayer* create();
    bool init() override;

    // Opens the tab (1 to 5); the open tab again only with `force`.
    void handleCategorySpriteClick(int category, bool force);
    void initMenuScroll(int category, int selectedIndex, MakeupMenuOwner* scene, int secondIndex);
    // Marks move as the scene puts items on; an index below 0 changes nothing.
    void changeSelectedItem(int index);
    void changeSecondSelectedItem(int index);
    // The mark of the index's gloves slot is forgotten (the cell has already
    // dropped its look).
    void resetSelectedItem(makeup_type type, int index);

    void onCategorySpriteClick(eng::Node* node, eng::Touch* touch);
    void onMenuClose(eng::Node* node, eng::Touch* touch);

    int getOpenCategory() const { return m_openCategory; }
    // The open tab's kind; makeup_none before the first tab opens.
    makeup_type getOpenType() const;
    int getSelectedIndex() const { return m_selectedIndex; }
    int getSecondSelectedIndex() const { return m_secondSelectedIndex; }
    const eng::Size& getFrameSize() const { return m_frameSize; }
    HXLayerJson* getJsonLayer() const { return m_jsonLayer.get(); }
    // Null while no list could be built.
    HXVScrollLayer* getItemList() const { return m_itemList.get(); }
    // The open list's cell of the item index, or null.
    MakeupScrollItem* getCellByIndex(int index) const;

protected:
    MakeupMenuLayer() = default;

private:
    MakeupMenuOwner* owner() const;
    // Moves one mark: the old cell loses its look, the new one gets it.
    void moveMark(int& mark, int index);
    void setCellSelected(int index, bool selected) const;

    eng::WeakRef<HXLayerJson> m_jsonLayer;
    int m_openCategory = 0;
    int m_selectedIndex = -1;
    int m_secondSelectedIndex = -2;
    eng::Size m_frameSize;
    eng::WeakRef<HXVScrollLayer> m_itemList;
};
