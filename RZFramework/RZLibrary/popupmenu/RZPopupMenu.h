#pragma once

#include <vector>

#include "RZFramework/RZLibrary/toolbar/RZToolbar.h"

// A tool bar with one main item that opens and closes two rows of its other
// items, a horizontal and a vertical one, each a list of item tags. Opening
// slides the items out from under the main item, away from the nearer window
// edges; closing slides them back under it and hides them. A touchable
// sprite as main item shows its image with the suffix "_opened" while open.
// The items are ordinary tool-bar items that the owner adds.
class RZPopupMenu : public RZToolbar {
public:
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kRemoveDelay = 0.5f;

    static RZPopupMenu* create(eng::Ref* target, eng::SelMenuHandler selector);

    // Each closes at once what it changes.
    void setMainItemTag(int tag);
    int getMainItemTag() const { return m_mainItemTag; }
    void setHorizontalItemTags(const int* tags, int count);
    void setVerticalItemTags(const int* tags, int count);
    int getHorizontalItemCount() const { return static_cast<int>(m_horizontalItemTags.size()); }
    int getVerticalItemCount() const { return static_cast<int>(m_verticalItemTags.size()); }
    // The gap in points between neighbouring items.
    int getButtonSpace() const { return m_buttonSpace; }
    void setButtonSpace(int space) { m_buttonSpace = space; }
    bool isOpened() const { return m_opened; }

    void toggleMenu();
    // When closed, opens; with `notify` the owner then hears of a click of
    // the main item.
    void openMenu(bool notify);
    // When open (or always, when `immediately`), closes: at once when
    // `immediately`, else animated; with `notify` as above.
    void closeMenu(bool notify, bool immediately);
    // Takes an item out of the tool bar and the rows; an open menu closes
    // first and the item goes 0.5 s later.
    void removeItem(int tag);

    // The main item toggles the menu; every click then reaches the owner.
    void onMenuClick(eng::Ref* sender) override;

protected:
    RZPopupMenu() = default;

private:
    // Sends each existing item of the row one step further from the main item.
    void openMenu(const std::vector<int>& tags, const eng::Point& step, bool immediately);
    // Brings the row's items back under the main item, hidden.
    void closeMenu(const std::vector<int>& tags, bool immediately);
    void openRows();
    void closeRows(bool animated);
    void refreshMainItem();
    void notifyMainItemClick();

    int m_mainItemTag = kRZPopupMenuMainItemTag;
    std::vector<int> m_horizontalItemTags;
    std::vector<int> m_verticalItemTags;
    bool m_opened = false;
    int m_buttonSpace = 10;
};
