// The splash scene (see Splash.h). Stands on the character table, the
// skeleton-data cache, the save data and the heart account (what a killed
// run left is settled once the save data is open), the sound group "Common"
// and the room's registered first-entry entry.
#include "shell/launch/Splash.h"

#include <string>

#include "config/ConfigDataTemplate.h"
#include "config/ModelTemplate.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "shell/common/Common.h"
#include "shell/heart/HeartAccount.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/SceneWithLayer.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr int kModelCount = 8;

SceneManager::SceneFactory& firstEntryRoomEntry() {
    static SceneManager::SceneFactory entry = nullptr;
    return entry;
}

}  // namespace

eng::Scene* Splash::scene() { return sceneWithLayer<Splash>(); }

void Splash::registerFirstEntryRoom(SceneManager::SceneFactory factory) { firstEntryRoomEntry() = factory; }

SceneManager::SceneFactory Splash::firstEntryRoom() { return firstEntryRoomEntry(); }

void Splash::addSkeletonIntoCash() {
    if (HXUtils::isIosLowPerformanceDevice()) return;
    HXSkeletonDataCache* cache = HXSkeletonDataCache::getInstance();
    for (int number = 1; number <= kModelCount; ++number) {
        const ModelTemplate* model = ConfigDataTemplate<ModelTemplate>::find("model" + std::to_string(number));
        if (!model) continue;
        cache->addSkeletonData(model->skeletonJson, model->skeletonAtlas);
        cache->addSkeletonData(model->walkJson, model->walkAtlas);
    }
    cache->addSkeletonData("game/skeleton/carriage/carriage.json", "game/skeleton/carriage/carriage.atlas");
}

bool Splash::init() {
    if (!eng::Layer::init()) return false;
    m_createdTime = HXUtils::millisecond();
    return true;
}

void Splash::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    scheduleOnce(ENG_SCHEDULE(Splash::onCreateNextScene), 0);
}

void Splash::onCreateNextScene(float) {
    // Nothing the first frame does not show waits before it: the save data
    // opens once the splash is on screen, before the room reads it.
    DataPortal::getInstance();
    HeartAccount::settleAtLaunch();
    addSkeletonIntoCash();
    scheduleOnce(ENG_SCHEDULE(Splash::onLoadCommonSounds), 0);
    const SceneManager::SceneFactory room = firstEntryRoom();
    if (!room) {
        eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: %s", "onCreateNextScene", "the room has no entry");
        return;
    }
    m_nextScene = room();
    if (!m_nextScene) {
        eng::logPrint(eng::LogPriority::Error, "HXUtils", "%s: %s", "onCreateNextScene", "the room was not built");
    }
}

void Splash::onLoadCommonSounds(float) {
    // Decoded in a frame of their own, while the splash holds.
    Common::loadCommonEffect();
    if (m_nextScene) onGotoNextSceneTimer(0);
}

void Splash::onGotoNextSceneTimer(float) {
    // Measured on the clock, not by the scheduler, which hands a long
    // frame (the loading's) on only in part and would count it short.
    const int64_t wait = m_createdTime + kMinimumShowMs - HXUtils::millisecond();
    if (wait > 0) {
        scheduleOnce(ENG_SCHEDULE(Splash::onGotoNextSceneTimer), static_cast<float>(wait) / 1000.0f);
        return;
    }
    eng::Director::shared()->replaceScene(m_nextScene.get());
    HXUtils::callaction_void(HXAction::SplashEnded, "");
    m_nextScene = nullptr;
}
