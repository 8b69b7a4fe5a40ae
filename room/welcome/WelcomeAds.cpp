// The room's advertising: the banner with its placeholder polled every
// 0.1 s, the top controls that make way for a banner, the interstitial on
// some entries, the platform's more-games button and the one distribution
// channel's more button. Stands on the shell's advertising wrappers and the
// toolkit's platform requests.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "room/heart/Heart.h"
#include "room/toolbar/ToolBar.h"
#include "room/welcome/RoomImages.h"
#include "room/welcome/Welcome.h"
#include "shell/common/Common.h"
#include "shell/state/GameManager.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kMoreButtonImage = "button/more.png";
const eng::Size kBannerArea(1363, 100);
// Alpha 0: the placeholder draws nothing even while it is visible.
constexpr eng::Color4B kPlaceholderColour{110, 110, 110, 0};
constexpr float kBannerPollSeconds = 0.1f;
// How far the top controls move down for a banner, and where they stand without one.
constexpr float kBannerDrop = 120;
constexpr float kLowPerformanceBannerDrop = 140;
constexpr float kTopMargin = 15;
constexpr int kInterstitialEvery = 4;

}  // namespace

// The first call builds the placeholder and, with it, the poll. Later calls only request the ads
// again and may show the placeholder at once; hiding it is left to the poll, and the early return
// keeps a second poll from starting.
void Welcome::resetShowAds() {
    Common::showAds();
    if (eng::LayerColor* placeholder = m_adsPlaceholder.get()) {
        if (HXUtils::isAdsReallyVisible()) placeholder->setVisible(true);
        return;
    }
    eng::LayerColor* placeholder = eng::LayerColor::create(kPlaceholderColour, kBannerArea.width, kBannerArea.height);
    const eng::Size window = eng::Director::shared()->getWinSize();
    placeholder->setAnchorPoint({0.5f, 1});
    // Makes the anchor above count, so that the position below is the middle of the strip's top
    // edge.
    placeholder->setIgnoreAnchorPointForPosition(false);
    placeholder->setVisible(false);
    placeholder->setPosition(window.width * 0.5f, window.height);
    addChild(placeholder, kControlsZ);
    // The poll is an action of the placeholder itself, so it lasts as long as that node does and
    // needs no timer of the room.
    placeholder->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::DelayTime::create(kBannerPollSeconds),
        eng::CallFunc::create(this, ENG_CALLFUNC(Welcome::checkAdsIsLoading)),
    })));
    m_adsPlaceholder = placeholder;
}

// Unlike resetShowAds, this also hides the placeholder, and it moves the controls back up once the
// banner is gone.
void Welcome::checkAdsIsLoading() {
    if (eng::LayerColor* placeholder = m_adsPlaceholder.get()) placeholder->setVisible(HXUtils::isAdsReallyVisible());
    resetTopUiPosition();
}

void Welcome::resetTopUiPosition() {
    const float height = eng::Director::shared()->getWinSize().height;
    const float drop = HXUtils::isLowPerformanceDevice() ? kLowPerformanceBannerDrop : kBannerDrop;
    // The counter rests at 0, the buttons at 15 below the top. In a window 768 high a banner moves
    // the counter from 0 to -120 and the buttons from 753 to 648; on a low-performance device they
    // go to -140 and 628.
    if (Heart* counter = m_heartCounter.get()) counter->setPositionY(HXUtils::isAdsReallyVisible() ? -drop : 0);
    HXButton* camera = m_cameraButton.get();
    if (camera) camera->setPositionY(HXUtils::isAdsReallyVisible() ? height - drop : height - kTopMargin);
    if (HXButton* decor = m_decorButton.get())
        decor->setPositionY(HXUtils::isAdsReallyVisible() ? height - drop : height - kTopMargin);
    // Measured from the camera button, so this has to follow the camera's own move. Without a
    // camera button the more button stays where it is.
    if (HXSprite* more = m_moreButton.get(); more && camera)
        more->setPositionY(camera->getPositionY() - 90 - camera->getContentSize().height);
}

void Welcome::showInterstitialOnEntry() {
    GameManager* game = GameManager::sharedGameManager();
    // The test against 0 is needed because 0 % 4 is 0 as well. A count of 4 shows the interstitial
    // and starts again from 0; 5 waits for 8. In the first room the count is left alone, so a 4
    // still counts at the next entry.
    if (game->m_completedCount != 0 && game->m_completedCount % kInterstitialEvery == 0 && !g_isFristGamein) {
        game->m_completedCount = 0;
        Common::showChartBoost(false, false);
    }
    // Cleared after the test above, or the first room would not be spared.
    g_isFristGamein = false;
}

void Welcome::showMoreGameButton() {
    if (ToolBar* toolBar = m_toolBar.get()) toolBar->showMoreGameButton();
}

void Welcome::onShowMoreGameButtonTimer(float) { showMoreGameButton(); }

void Welcome::initMoreButton() {
    const eng::Size window = eng::Director::shared()->getWinSize();
    HXSprite* more = createSpriteOrPlaceholder(kMoreButtonImage, {100, 100});
    more->setVisible(true);
    more->touchPriority = -127;
    more->swallowsTouches = true;
    more->touchAble = true;
    // Only a starting place: resetTopUiPosition sets the height anew whenever there is a camera
    // button.
    more->setPosition(window.width - 90, window.height - 90);
    more->saveCurrentPosition();
    more->setOnClick(this, HX_TOUCH_HANDLER(Welcome::onMoreButtonClick));
    addChild(more, kMoreButtonZ);
    m_moreButton = more;
}

void Welcome::onMoreButtonClick(eng::Node*, eng::Touch*) {
    eng::logPrint(eng::LogPriority::Debug, "Welcome", "more button clicked");
    HXUtils::callaction_void(HXAction::MoreButton, "");
}
