// The intermediate scene (see Middle.h), on the curtain, the game state's
// back-key stack and counters, the scene manager and the texture cache.
#include "shell/scene/Middle.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "shell/curtain/LoadingPage.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "shell/scene/SceneWithLayer.h"
#include "shell/state/GameManager.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// The room asks for its own advertisement after every this many completions.
constexpr int kCompletionsPerAdvertisement = 4;
}  // namespace

eng::Scene* Middle::scene(bool) { return sceneWithLayer<Middle>(); }

bool Middle::init() {
    if (!eng::Layer::init()) return false;
    // Covering the window, as the leaving screen's curtain does by now.
    if (LoadingPage* curtain = LoadingPage::create()) {
        curtain->placeAtCentre();
        addChild(curtain);
    }
    GameManager::sharedGameManager()->cleanGooglePlayBackStack();
    return true;
}

void Middle::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kStaySeconds), eng::CallFunc::create(this, ENG_CALLFUNC(Middle::onGotoOtherScene))}));
    playMainAndMinGameVidelAds();
}

void Middle::playMainAndMinGameVidelAds() {
    const int completed = GameManager::sharedGameManager()->m_completedCount;
    const bool roomShowsItsOwn = SceneManager::sharedSceneManager()->getNextSceneId() == kRoomSceneId &&
                                 completed != 0 && completed % kCompletionsPerAdvertisement == 0;
    if (!roomShowsItsOwn) playVideoAds();
}

void Middle::playVideoAds() { HXUtils::showTovanCrossInterstitial(); }

void Middle::onGotoOtherScene() {
    eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "onGotoOtherScene", "removeUnusedTextures...");
    eng::TextureCache::shared()->removeUnusedTextures();
    SceneManager* manager = SceneManager::sharedSceneManager();
    if (manager->getNextSceneId() == -1) {
        eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: %s", "onGotoOtherScene", "no next scene: to the room");
        manager->setNextSceneId(kRoomSceneId);
    }
    manager->gotoNextScene();
}
