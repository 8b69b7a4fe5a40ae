// The scene base's set-up, back button and back key, banner placeholder and
// entry (see PBase.h). Stands on the toolkit's layout loader and buttons,
// the framework's tool bar, the shell's curtain, back dialog, game state
// and scene ids.
#include "shell/bases/PBase.h"

#include "RZFramework/RZLibrary/snapshot/RZSnapshotLayer.h"
#include "RZFramework/RZLibrary/toolbar/RZToolbar.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/render/TextureCache.h"
#include "shell/common/Common.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/dialogs/BackBtnTipDialog.h"
#include "shell/launch/ScaleFactors.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/utils/HXUtils.h"

namespace {
constexpr const char* kBackImage = "button/back.png";
constexpr float kBackButtonMargin = 20;
constexpr int kBannerZOrder = 100;
// Each poll updates both the placeholder and the back button's height, so they follow the banner
// within about a tenth of a second.
constexpr float kBannerPollSeconds = 0.1f;
// The two tunes the activities take turns with.
constexpr int kActivityMusicA = 3;
constexpr int kActivityMusicB = 4;
}  // namespace

PBase::PBase() = default;

PBase::~PBase() = default;

// The order matters: initLoading switches off the back button that initButton has made. If the
// base layer fails, nothing else is built.
bool PBase::init() {
    if (!HXLayer::init()) return false;
    initButton();
    initLoading();
    initToolBar();
    if (isSetToShowAds()) resetShowAds();
    if (isMakeupGame()) initSnapShotLayer();
    return true;
}

void PBase::initSceneWithJson(const char* path) { loadLayout(path, kLayoutZOrder); }

// Can run again in the same scene: the old back button leaves the tree before its replacement is
// made, while an existing camera button is kept.
void PBase::initButton() {
    if (HXButton* earlier = backButton.get()) earlier->removeFromParentAndCleanup(true);
    backButton = HXButton::create(kBackImage);
    if (!backButton) {
        eng::logPrint(eng::LogPriority::Error, "PBase", "no back button %s", kBackImage);
    } else {
        backButton->setAnchorPoint({0, 1});
        backButton->setPosition(kBackButtonMargin, eng::winSize().height - kBackButtonMargin);
        backButton->clickAble = true;
        backButton->touchPriority = kBackButtonTouchPriority;
        backButton->swallowsTouches = true;
        backButton->buttonClickEffect = 1;
        // The button has no click sound of its own; onClickBackButton plays one when it leads
        // straight out.
        backButton->setClickSoundName(nullptr);
        backButton->setOnClick(this, HX_TOUCH_HANDLER(PBase::onClickBackButton));
        addChild(backButton.get(), kBackButtonZOrder);
        // A stage that has ended keeps its new button off too.
        if (m_stageEnd != StageEnd::None) backButton->setEnabled(false, true);
    }
    if (isMakeupGame() && !cameraButton) {
        cameraButton = HXButton::create("button/camera.png");
        if (cameraButton) {
            cameraButton->setAnchorPoint({1, 1});
            cameraButton->setPosition(eng::winSize().width - 20, eng::winSize().height - 15);
            cameraButton->clickAble = true;
            cameraButton->touchPriority = -127;
            cameraButton->swallowsTouches = true;
            cameraButton->setTag(kCameraTag);
            cameraButton->setOnClick(this, HX_TOUCH_HANDLER(PBase::onClickCamera));
            addChild(cameraButton.get(), 100);
        }
    }
}

// Marks the scene as not completed in every case, then goes on only when the scene before was the
// room. In that case it plays the curtain, clears the scene ids and changes the music.
void PBase::initLoading() {
    SceneManager* scenes = SceneManager::sharedSceneManager();
    scenes->m_sceneCompleted = false;
    if (scenes->getSceneTypeFromId(scenes->getPreSceneId()) != SceneType::kRoom) return;
    // The first scene of a chain, reached through the intermediate scene.
    if (backButton) backButton->setEnabled(false, true);
    if (LoadingPage* curtain = LoadingPage::create()) {
        curtain->placeAtCentre();
        curtain->setOnHided(this, ENG_CALLFUNC(PBase::onHideLoadingPage));
        addChild(curtain, kCurtainZOrder);
        curtain->hide();
    } else {
        enableBackButton();
    }
    // Both ids are cleared only after the check above has read the previous one.
    scenes->setNextSceneId(-1);
    scenes->setPreSceneId(-1);
    GameManager* game = GameManager::sharedGameManager();
    // Any value other than 3 becomes 3, so the first entry gets 3, the next 4, then 3 again.
    game->m_activityMusic = game->m_activityMusic == kActivityMusicA ? kActivityMusicB : kActivityMusicA;
    Common::playBgMusic(game->m_activityMusic);
}

// Without a tool bar the function returns before the push, and the scene then has no entry on the
// back-key stack.
void PBase::initToolBar() {
    toolbar = RZToolbar::create(this, ENG_MENU(PBase::onButtonClick));
    if (!toolbar) return;
    if (HXSprite* backKey =
            toolbar->addSpriteMenuItem(kBackImage, 10, 0, kBackKeyTag, TO_SCALE_HEIGHT, nullptr, nullptr, 0, -1100)) {
        backKey->setVisible(false);
    }
    addChild(toolbar.get(), kToolbarZOrder);
    GameManager::sharedGameManager()->pushCallBackIntoStack(this, ENG_CALLFUNC(PBase::onClickBackWithGooglePlay));
}

// The first call builds the placeholder hidden and starts the poll. Later calls can only show it;
// hiding it is left to checkAdsIsLoading.
void PBase::resetShowAds() {
    Common::showAds();
    if (!adsPlaceholder) {
        adsPlaceholder = eng::LayerColor::create({110, 110, 110, 0}, kDesignWidth, HXUtils::getAdsSize('5').height);
        adsPlaceholder->setAnchorPoint({0.5f, 1});
        // With the anchor taken into account, the position below names the middle of the layer's
        // top edge, so the strip hangs from the top centre of the window.
        adsPlaceholder->setIgnoreAnchorPointForPosition(false);
        adsPlaceholder->setVisible(false);
        adsPlaceholder->setPosition(eng::winSize().width / 2, eng::winSize().height);
        addChild(adsPlaceholder.get(), kBannerZOrder);
        // The poll runs as an action of the placeholder itself, so it ends when that node goes.
        adsPlaceholder->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::DelayTime::create(kBannerPollSeconds), eng::CallFunc::create(this, ENG_CALLFUNC(PBase::checkAdsIsLoading))})));
    } else if (HXUtils::isAdsReallyVisible()) {
        adsPlaceholder->setVisible(true);
    }
}

void PBase::checkAdsIsLoading() {
    if (adsPlaceholder) adsPlaceholder->setVisible(HXUtils::isAdsReallyVisible());
    resetTopUiPosition();
}

void PBase::resetTopUiPosition() {
    if (!backButton) return;
    // The button is anchored at its top, so y is its upper edge. In a window 768 high that is 748
    // without a banner, 648 with one, and 628 with one on a low-performance device.
    float y = eng::winSize().height - kBackButtonMargin;
    if (HXUtils::isAdsReallyVisible()) y = eng::winSize().height - (HXUtils::isLowPerformanceDevice() ? 140 : 120);
    backButton->setPositionY(y);
}

void PBase::enableBackButton() {
    // The curtain and the closed dialog both come through here, and neither may revive the button
    // of a stage that has ended.
    if (backButton && m_stageEnd == StageEnd::None) backButton->setEnabled(true, true);
}

void PBase::onHideLoadingPage() { enableBackButton(); }

void PBase::setScreenShotNode(bool visible) {
    if (backButton) backButton->setVisible(visible);
    if (cameraButton) cameraButton->setVisible(visible);
}

void PBase::onClickBackButton(eng::Node*, eng::Touch*) {
    if (m_stageEnd != StageEnd::None) return;
    // Switched off at once, so that a second press cannot open another dialog. Closing the dialog,
    // or failing to create it, turns it on again.
    if (backButton) backButton->setEnabled(false, true);
    // The dress-up scene and any play mode other than kGuest leave without asking.
    if (isMakeupGame() || GameManager::sharedGameManager()->m_playMode != PlayMode::kGuest) {
        HXUtils::playEffect("button", false);
        goBackWelcomeScene();
        return;
    }
    // A guest is being served: ask whether it waits on or leaves.
    BackBtnTipDialog* dialog = BackBtnTipDialog::create();
    if (!dialog) {
        enableBackButton();
        return;
    }
    dialog->setOnOkCallBack(this, ENG_CALLFUNC(PBase::onBackDialogLeave));
    dialog->setOnCloseCallBack(this, ENG_CALLFUNC(PBase::enableBackButton));
    dialog->show(this, kBackDialogZOrder);
    m_backDialog = dialog;
}

void PBase::onBackDialogLeave() { goBackWelcomeScene(); }

void PBase::onClickBackWithGooglePlay() {
    // The back key follows the button's state, so it does nothing while the curtain covers the
    // scene or the dialog is open.
    if (backButton && backButton->isEnabled()) onClickBackButton(backButton.get(), nullptr);
}

void PBase::onEnterTransitionDidFinish() {
    HXLayer::onEnterTransitionDidFinish();
    ++GameManager::sharedGameManager()->m_activityEnterCount;
    eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "onEnterTransitionDidFinish",
                  "removeUnusedTextures...");
    // The purge waits until the transition into this scene is over.
    eng::TextureCache::shared()->removeUnusedTextures();
}
