#pragma once

#include <string>

#include "toolkit/touch/HXLayer.h"

namespace eng {
class Touch;
}
class HXSprite;
class RZModalDialog;
class RZToolbar;

// The room's tool bar at the bottom left: a row on the framework's tool bar
// with the hidden back item (3103, clicked by the back key), the info button
// (126) and the music switch (3102), and beside it an arrow (4556) that
// slides the row 100 points down out of sight and back. The info button
// opens the info dialog, the property list "infoDialog/dialog.plist" in a
// modal shell, whose buttons close it, open the maker's page, write a
// feedback e-mail and ask for a rating; while it shows, the back key closes
// it. While the room is on screen the platform shows its more-games button.
// Stands on the framework's tool bar and modal dialog, the game state's
// back-key stack and the toolkit's platform requests.
class ToolBar : public HXLayer {
public:
    enum ArrowState { kArrowShowing = 1, kArrowShown = 2, kArrowHiding = 3, kArrowHidden = 4 };
    static constexpr int kInfoTag = 126;
    static constexpr int kAwardTag = 114;
    static constexpr int kMoreGamesTag = 125;
    static constexpr int kArrowTag = 4556;
    static constexpr int kTouchPriority = -128;
    static constexpr int kInfoDialogZ = 500;
    // The info dialog's buttons by their index in its property list.
    enum InfoButton { kInfoClose = 0, kInfoLikeUs = 1, kInfoContactUs = 2, kInfoRateUs = 3 };

    // A new tool bar, or null when its layer cannot be initialised.
    static ToolBar* create();
    bool init() override;

    void initToolBar();
    void initArrowButton();
    void resetToolBarMusicPos();

    // The row's items, by tag; the row has flipped the music for 3102 already.
    void onButtonClick(eng::Ref* sender);
    void onInfoDialogClick(eng::Node* node, eng::Touch* touch);
    // Closes the info dialog and pops its back-key handler; nothing when it
    // is not showing, so the handler below is never popped in its place.
    void onCloseInfoDialog();
    void onArrowButtonClick(eng::Node* node, eng::Touch* touch);
    void onHideToolBarEnded() { m_arrowState = kArrowHidden; }
    void onShowToolBarEnded() { m_arrowState = kArrowShown; }
    void onPlayButtonSound();
    void showMoreGameButton();
    // Asks the platform for its quit prompt; the process is the platform's to end.
    void onClickBackWithGooglePlay();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    int getArrowState() const { return m_arrowState; }
    // Null when its property list cannot be read.
    RZModalDialog* getInfoDialog() const { return m_infoDialog.get(); }
    RZToolbar* getToolbar() const { return m_toolbar.get(); }
    HXSprite* getArrow() const { return m_arrow.get(); }

protected:
    ToolBar() = default;

private:
    // Children of the tool bar, or null when they could not be made.
    int m_arrowState = 0;
    eng::WeakRef<RZModalDialog> m_infoDialog;
    eng::WeakRef<RZToolbar> m_toolbar;
    eng::WeakRef<HXSprite> m_arrow;
};
