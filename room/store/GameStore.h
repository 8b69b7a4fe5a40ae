#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "room/store/DecorType.h"
#include "toolkit/layout/HXLayerJson.h"

namespace eng {
class Array;
class Touch;
}  // namespace eng
class GameStoreOwner;
class HXVScrollLayer;

// The room's decoration shop: the layout "game/json/decoration.json", whose
// sub-layer "frame" slides in from the left edge with a list of the eight
// category tabs (the layout's sprites "001" .. "008", marked by their "_p"
// pictures together with the marks "1" .. "8") and beside it a list of the
// chosen category's cells (StoreScrollItem), rebuilt each time the panel
// slides in so that the cells show the purchases and choices made since.
//
// The room adds the panel at (0, 0) and slides it with show() and hide();
// while the panel is in the running scene it also follows "showGameShop"
// (a boxed bool: reopen the list where it was), "hideGameShop" and
// "gotoMinGame" (the room is being left: the panel takes no more touches).
// It posts "haveCloseStore" after every slide out. Stands on the layout
// loader, the toolkit's scroll lists and the keyed sound controller.
class GameStore : public HXLayerJson {
public:
    enum ShopState { kShopShowing = 1, kShopShown = 2, kShopHiding = 3, kShopHidden = 4 };
    static constexpr int kTouchPriority = -1000;
    static constexpr int kListTouchPriority = -1100;

    // The panel, or null (with a log line) when its layout cannot be built:
    // a room then has no shop rather than an empty one. The node is the
    // room; the panel finds it as its parent once added.
    static GameStore* create(eng::Node* node);
    virtual bool init(eng::Node* node);

    // From hidden: the current category's list is rebuilt and the frame
    // slides in; from shown: it slides back. Asked during a slide, or in
    // the state it leads to, nothing happens.
    void show();
    void hide();
    int getShopState() const { return m_shopState; }

    void initClickScroll();
    void initScrollbox(DecorType type);
    void creatScrollBox() { initScrollbox(m_currentType); }
    void creatScrollItem(eng::Array* items, DecorType type);
    // Tab 1 to 8 shows its "_p" pictures, the others their plain ones.
    void setScrollBoxButtonSelect(int tab);
    void onClickScroll(eng::Node* node, eng::Touch* touch);
    void onButtonClick(eng::Node* node, eng::Touch* touch);

    void onShowGameShopNotification(eng::Ref* object);
    void onHideGameShopNotification(eng::Ref* object);
    void onGotoMinGameNotification(eng::Ref* object);
    void onShowGameEnded();
    void onHideGameShopEnded();

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    DecorType getCurrentType() const { return m_currentType; }
    HXVScrollLayer* getItemList() const { return m_scrollBox.get(); }
    HXVScrollLayer* getTabList() const { return m_clickScroll.get(); }
    // The room, when the panel's parent is one.
    GameStoreOwner* getOwner() const;

    // Whether each category's list still runs its scroll-back the first
    // time it is built; set at start, kept for the whole run.
    static inline std::array<bool, kDecorTypeCount> s_isFirstOpen = {true, true, true, true,
                                                                      true, true, true, true};

protected:
    GameStore() = default;

private:
    eng::WeakRef<HXVScrollLayer> m_scrollBox;
    eng::WeakRef<HXVScrollLayer> m_clickScroll;
    eng::WeakRef<HXLayer> m_frame;
    int m_shopState = kShopHidden;
    DecorType m_currentType = kDecorTableCloth;
    // Where the item list was when the panel last slid out; (0, 0) for none.
    eng::Point m_savedListPosition;
    bool m_keepPosition = false;
};
