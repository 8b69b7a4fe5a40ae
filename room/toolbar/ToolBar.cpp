// The room's tool bar: the row of the framework's tool bar, the arrow that
// slides it and the info dialog with its four buttons.
#include "room/toolbar/ToolBar.h"

#include "RZFramework/RZLibrary/dialog/RZModalDialog.h"
#include "RZFramework/RZLibrary/toolbar/RZToolbar.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "shell/common/Common.h"
#include "shell/common/GameSettings.h"
#include "shell/state/GameManager.h"
#include "toolkit/bridge/HXPlatformAction.h"
#include "toolkit/plist/HXSpritePList.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

// Builds the row, the arrow and the info dialog, and sends the taps of the row and the dialog
// through switches on the tapped node's tag. The arrow's state goes from shown to hiding to
// hidden, then through showing back to shown: a tap starts a slide and the slide's closing
// callback settles the state. The dialog is kept in step with the game manager's callback stack,
// with one entry pushed once it shows and popped when it closes. A part that cannot be made leaves
// its pointer null, and the handlers check for that.
constexpr const char* kNoneImage = "base/none.png";
constexpr const char* kInfoImage = "button/uiButton014.png";
constexpr const char* kMusicOnImage = "button/uiButton015.png";
constexpr const char* kMusicOffImage = "button/uiButton016.png";
constexpr const char* kArrowShownImage = "button/tool001.png";
constexpr const char* kArrowHiddenImage = "button/tool002.png";
constexpr const char* kInfoDialogFile = "infoDialog/dialog.plist";
// The order must match InfoButton, because setShown uses the enum as an index: kInfoContactUs is 2
// and picks "btnContactUs".
constexpr const char* kInfoButtons[] = {"btnClose", "btnLikeUs", "btnContactUs", "btnRateForUs"};
constexpr const char* kButtonSound = "Common:0040";
constexpr const char* kFeedbackSubject = "Feedback about Brewlynn!(Android) V";
constexpr const char* kRatingMessage = "If you like this game please rate it to keep free updates coming. Thanks!";

const eng::Point kInfoPosition(110, 7);
const eng::Point kMusicPosition(180, 7);
const eng::Point kArrowPosition(20, 7);
constexpr float kInfoDialogScale = 1.3f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideDrop = 100;
constexpr int kRowZ = 100;

// In these stores the row gets no info item, so nothing in the row opens the dialog, although it
// is still built.
bool storeHasNoInfo(const std::string& store) { return store == "Huawei_InTouch" || store == "China_Telecom"; }

}  // namespace

ToolBar* ToolBar::create() {
    auto* bar = new ToolBar();
    return eng::autoreleasedIfInit(bar, bar->init());
}

bool ToolBar::init() {
    if (!HXLayer::init()) return false;
    setContentSize({1024, 768});
    setAnchorPoint({0, 0});
    setIgnoreAnchorPointForPosition(false);
    setPosition(0, 0);
    initToolBar();
    initArrowButton();
    return true;
}

// ---- building

void ToolBar::initToolBar() {
    m_toolbar = RZToolbar::toolbar(this, ENG_MENU(ToolBar::onButtonClick));
    // Without the row the info dialog is not built either; the arrow still appears, but a tap on
    // it only makes the sound.
    if (!m_toolbar) return;
    m_toolbar->setPosition(0, 0);
    // This saved position is the home that onArrowButtonClick slides from and back to, so it has
    // to be stored before the first slide.
    m_toolbar->saveCurrentPosition();
    addChild(m_toolbar.get(), kRowZ);

    if (HXSprite* back = m_toolbar->addSpriteMenuItem(kNoneImage, 0, 0, kRZToolbarBackTag, 1, nullptr, nullptr, 0,
                                                      kTouchPriority))
        back->setVisible(false);
    if (!storeHasNoInfo(HXUtils::getPlatformStoreName())) {
        if (HXSprite* info = m_toolbar->addSpriteMenuItem(kInfoImage, kInfoPosition.x, kInfoPosition.y, kInfoTag, 1,
                                                          nullptr, nullptr, 0, kTouchPriority))
            info->setAnchorPoint({0, 0});
    }
    // Its pictures come with the row's next redraw of the switch.
    if (HXSprite* music = m_toolbar->addSpriteMenuItem(kNoneImage, 0, 0, kRZToolbarMusicTag, 1, nullptr, nullptr, 0,
                                                       kTouchPriority))
        music->setAnchorPoint({0, 0});
    m_toolbar->setMusicButtonFile(kMusicOnImage, kMusicOffImage);
    // The music item was added at the origin; this moves it to its place in the row.
    resetToolBarMusicPos();

    HXSpritePList* layout = HXSpritePList::create(kInfoDialogFile, false);
    // The row stays usable without the dialog's layout; the info button then only plays its sound.
    if (!layout) return;
    for (const char* button : kInfoButtons) {
        layout->setSubSpriteOnClick(button, this, HX_TOUCH_HANDLER(ToolBar::onInfoDialogClick), kTouchPriority,
                                    nullptr, nullptr);
    }
    layout->setScale(kInfoDialogScale);
    const eng::Size window = eng::Director::shared()->getWinSize();
    layout->setPosition(window.width / 2, window.height / 2);
    m_infoDialog = RZModalDialog::create(layout);
    if (!m_infoDialog) return;
    addChild(m_infoDialog.get(), kInfoDialogZ);

    // Looks a button up by name and passes over one that the layout lacks, so a changed property
    // list does not stop the set-up.
    const auto setShown = [layout](int button, bool shown) {
        if (eng::Node* node = layout->getSubNodeByKey(kInfoButtons[button])) node->setVisible(shown);
    };
    setShown(kInfoLikeUs, true);
    const std::string channel = HXUtils::getTovanChannel();
    // VIVO loses the like and rate buttons, OPPO the like and contact buttons, and both HUAWEI
    // channels only the like button. On other channels the layout's own visibility stands for
    // contact and rate.
    if (channel == "VIVO") {
        setShown(kInfoLikeUs, false);
        setShown(kInfoRateUs, false);
    } else if (channel == "OPPO") {
        setShown(kInfoLikeUs, false);
        setShown(kInfoContactUs, false);
    } else if (channel == "HUAWEI" || channel == "HUAWEI_GAME") {
        setShown(kInfoLikeUs, false);
    }
}

void ToolBar::initArrowButton() {
    m_arrow = HXSprite::create(kArrowShownImage);
    if (!m_arrow) return;
    m_arrow->setAnchorPoint({0, 0});
    m_arrow->setPosition(kArrowPosition);
    m_arrow->setTag(kArrowTag);
    m_arrow->swallowsTouches = true;
    m_arrow->touchPriority = kTouchPriority;
    m_arrow->setOnClick(this, HX_TOUCH_HANDLER(ToolBar::onArrowButtonClick));
    // A child of the tool bar and not of the row, so it stays in reach while the row slides away;
    // it lies at 0, under the row at kRowZ.
    addChild(m_arrow.get(), 0);
    // Set only once the arrow exists. Until then the state is 0, which matches neither branch of
    // the click handler.
    m_arrowState = kArrowShown;
}

void ToolBar::resetToolBarMusicPos() {
    if (eng::Node* music = m_toolbar ? m_toolbar->getItemByTag(kRZToolbarMusicTag) : nullptr)
        music->setPosition(kMusicPosition);
}

// ---- the arrow

void ToolBar::onArrowButtonClick(eng::Node*, eng::Touch*) {
    onPlayButtonSound();
    if (!m_toolbar || !m_arrow) return;
    // Both slides are measured from the saved home and not from the row's current place, so
    // repeated taps cannot make it drift. With a home of (0, 0) the hidden row rests at (0, -100).
    const eng::Point home = m_toolbar->getSavedPosition();
    if (m_arrowState == kArrowShown) {
        m_arrow->loadSpriteTexture(kArrowHiddenImage, false);
        // Changed before the slide starts, so a tap during the half second matches neither branch
        // and cannot start a second slide over the first. Only onHideToolBarEnded makes the arrow
        // answer again.
        m_arrowState = kArrowHiding;
        m_toolbar->runAction(eng::Sequence::create(
            {eng::EaseBackIn::create(eng::MoveTo::create(kSlideSeconds, home - eng::Point(0, kSlideDrop))),
             eng::CallFunc::create(this, ENG_CALLFUNC(ToolBar::onHideToolBarEnded))}));
    } else if (m_arrowState == kArrowHidden) {
        m_arrow->loadSpriteTexture(kArrowShownImage, false);
        m_arrowState = kArrowShowing;
        m_toolbar->runAction(
            eng::Sequence::create({eng::EaseBackOut::create(eng::MoveTo::create(kSlideSeconds, home)),
                                   eng::CallFunc::create(this, ENG_CALLFUNC(ToolBar::onShowToolBarEnded))}));
    }
}

// ---- the row

void ToolBar::onButtonClick(eng::Ref* sender) {
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kInfoTag: {
            onPlayButtonSound();
            // Pushed only when it opens, so the stack holds one entry per showing.
            if (!m_infoDialog || m_infoDialog->isShowing()) return;
            m_infoDialog->show(RZModalDialogAnimationBounce);
            // Asked again after show, because an entry pushed for a dialog that did not open would
            // stay on the stack: onCloseInfoDialog returns early when nothing is showing and would
            // not pop it.
            if (m_infoDialog->isShowing())
                GameManager::sharedGameManager()->pushCallBackIntoStack(this, ENG_CALLFUNC(ToolBar::onCloseInfoDialog));
            return;
        }
        case kRZToolbarBackTag:
            GameManager::sharedGameManager()->doEventCallBackFromStackQuit();
            return;
        case kAwardTag:
            HXUtils::callaction_void(HXAction::ShowAwardDialog, GameSettings::awardPage());
            return;
        case kMoreGamesTag:
            onPlayButtonSound();
            HXUtils::showMoreGameDialog(GameSettings::appKey(), GameSettings::storeSearchLink());
            return;
        default:
            return;
    }
}

// ---- the info dialog

void ToolBar::onCloseInfoDialog() {
    if (!m_infoDialog || !m_infoDialog->isShowing()) return;
    m_infoDialog->close(false);
    GameManager::sharedGameManager()->popCallBackFromStack(this);
}

void ToolBar::onInfoDialogClick(eng::Node* node, eng::Touch*) {
    // A null node becomes -1, which no button uses, and ends in the default case.
    switch (node ? node->getTag() : -1) {
        case kInfoClose:
            onCloseInfoDialog();
            return;
        case kInfoLikeUs:
            // In this store the tap is accepted but opens no page.
            if (HXUtils::getPlatformStoreName() != "huaweicn") HXUtils::openURL(GameSettings::makerVideoPage());
            return;
        case kInfoContactUs: {
            const std::string version = HXUtils::callaction_retstr(HXAction::Version, "");
            // The platform takes one string, with the address before the bar and the subject after
            // it. A version of "2.1" makes the subject end in "V2.1".
            const std::string mail = std::string(GameSettings::feedbackAddress()) + "|" + kFeedbackSubject + version;
            HXUtils::callaction_void(HXAction::SendEMail, mail.c_str());
            return;
        }
        case kInfoRateUs: {
            // Kept in a local so that the text behind c_str() lives through the call below.
            const std::string link = "market://details?id=" + HXUtils::getFullPackageName(GameSettings::packageId());
            HXUtils::promptForRating(nullptr, kRatingMessage, link.c_str(), false);
            return;
        }
        default:
            return;
    }
}

// ---- sounds, platform and scene

void ToolBar::onPlayButtonSound() { Common::sound.play(kButtonSound); }

void ToolBar::showMoreGameButton() {
    HXUtils::showMoreGameButton(-1, -1, 74, 74, GameSettings::appKey(), GameSettings::storeSearchLink(),
                                HXAlignmentViewport, '1');
}

void ToolBar::onClickBackWithGooglePlay() { HXUtils::callaction_void(HXAction::Quit, ""); }

void ToolBar::onEnter() { HXLayer::onEnter(); }

void ToolBar::onEnterTransitionDidFinish() {
    HXLayer::onEnterTransitionDidFinish();
    // Waits for the end of the transition, so the platform's button does not appear over a scene
    // that is still coming in.
    if (!HXUtils::isIosLowPerformanceDevice()) showMoreGameButton();
}

void ToolBar::onExit() {
    // Called whether or not the button was shown, so it cannot outlast the room.
    HXUtils::hideMoreGameButton();
    HXLayer::onExit();
}
