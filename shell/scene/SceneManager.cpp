// The scene ids and the construction of the next scene (see SceneManager.h).
// Stands on the scene and model tables, the keyed sound controller, the
// skeleton-data cache and the guest table.
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"

#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "config/ConfigDataTemplate.h"
#include "config/ModelTemplate.h"
#include "config/SceneTemplate.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "shell/common/Common.h"
#include "shell/save/DataPortal.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"

namespace {

constexpr const char* kTag = "HXUtils";

// A function-local static, so the table exists by the first registration even when that runs from
// another source's static initialiser. The index is the scene id itself: 17 slots, of which slot 0
// is never filled, and a slot without an entry is null.
std::array<SceneManager::SceneFactory, kRoomSceneId + 1>& factories() {
    static std::array<SceneManager::SceneFactory, kRoomSceneId + 1> table{};
    return table;
}

// True for 1 to 16. It guards the indexing of factories(), so -1 (no scene) and 0 must stay
// outside the range.
bool isBuildableId(int id) { return id >= kFirstActivitySceneId && id <= kRoomSceneId; }

// The scene of `id`, or null when it has no entry or its entry builds nothing.
// An activity this build does not hold yet has no entry: that is no error.
eng::Scene* buildScene(int id) {
    const SceneManager::SceneFactory factory = SceneManager::sceneFactory(id);
    if (!factory) {
        eng::logPrint(eng::LogPriority::Info, kTag, "%s: %s %d", "gotoNextScene", "no scene for id", id);
        return nullptr;
    }
    eng::Scene* scene = factory();
    if (!scene) eng::logPrint(eng::LogPriority::Error, kTag, "%s: %s %d", "gotoNextScene", "scene failed for id", id);
    return scene;
}

// A key the model table lacks is passed over silently.
void addModelSkeleton(const std::string& modelKey) {
    if (const ModelTemplate* model = ConfigDataTemplate<ModelTemplate>::find(modelKey)) {
        HXSkeletonDataCache::getInstance()->addSkeletonData(model->skeletonJson, model->skeletonAtlas);
    }
}

}  // namespace

SceneManager* SceneManager::sharedSceneManager() {
    static SceneManager* instance = [] {
        auto* manager = new SceneManager();
        manager->init();
        return manager;
    }();
    return instance;
}

bool SceneManager::init() { return true; }
int SceneManager::getPreSceneId() { return m_preSceneId; }
void SceneManager::setPreSceneId(int id) { m_preSceneId = id; }
int SceneManager::getNowSceneId() { return m_nowSceneId; }
void SceneManager::setNowSceneId(int id) { m_nowSceneId = id; }
int SceneManager::getNextSceneId() { return m_nextSceneId; }
void SceneManager::setNextSceneId(int id) { m_nextSceneId = id; }

void SceneManager::setPreNowAndNextScene(int pre, int now, int next) {
    setPreSceneId(pre);
    setNowSceneId(now);
    setNextSceneId(next);
}

// A null or unknown name makes the next id -1, and gotoNextScene() then does nothing.
void SceneManager::setPreNowAndNextScene(int pre, int now, const char* nextName) {
    setPreNowAndNextScene(pre, now, getSceneIdFromName(nextName));
}

int SceneManager::getSceneTypeFromId(int id) { return SceneTemplate::getSceneTypeFromId(id); }

int SceneManager::getSceneIdFromName(const char* name) {
    return name ? SceneTemplate::getSceneIdFromName(name) : -1;
}

void SceneManager::preloadSound(int id) {
    if (id >= kFirstActivitySceneId && id <= kLastActivitySceneId) {
        // Id 7 gives "P007". The ids let in here have at most two digits, so four characters and
        // the terminator fit.
        char group[8];
        std::snprintf(group, sizeof group, "P%03d", id);
        Common::sound.preload(group);
    } else if (id == kDressUpSceneId) {
        Common::sound.preload("Makeup");
    }
}

void SceneManager::gotoNextScene() {
    const int next = getNextSceneId();
    if (next == -1) return;
    preloadSound(next);
    // The ids move on before the scene is built, so its entry function already finds itself as the
    // current scene, and a next id it sets is not wiped afterwards. From the room to id 3, the ids
    // 16 and 3 become previous 16, current 3, next -1.
    setPreSceneId(getNowSceneId());
    setNowSceneId(next);
    setNextSceneId(-1);

    if (!isBuildableId(next)) {
        eng::logPrint(eng::LogPriority::Error, kTag, "%s: %s %d", "gotoNextScene", "no such scene id", next);
    }
    eng::Scene* scene = isBuildableId(next) ? buildScene(next) : nullptr;
    // The room is not tried a second time when it was the one that failed.
    if (!scene && next != kRoomSceneId) {
        // Never leave the player under the curtain: the room is the way on.
        eng::logPrint(eng::LogPriority::Info, kTag, "%s: %s %d", "gotoNextScene", "back to the room from id", next);
        scene = buildScene(kRoomSceneId);
        // The previous id still names the scene being left: going from 16 to an id 5 without an
        // entry ends with previous 16 and current 16.
        if (scene) setNowSceneId(kRoomSceneId);
    }
    // When the room cannot be built either, the running scene stays on.
    if (scene) eng::Director::shared()->replaceScene(scene);
}

void SceneManager::addSkeletonDataCache() {
    addModelSkeleton("model1");
    std::map<std::string, GuestInfo> guests;
    // A guest table that cannot be read leaves just the first model cached.
    if (DataPortal::getInstance()->getAllGuest(guests) != 0) return;
    for (const auto& [key, guest] : guests) {
        if (guest.isCompleted == GuestRowState::kWaiting || guest.isCompleted == GuestRowState::kServed) addModelSkeleton("model" + std::to_string(guest.gusetNo));
    }
}

bool SceneManager::registerScene(int id, SceneFactory factory) {
    if (!isBuildableId(id)) {
        eng::logPrint(eng::LogPriority::Error, kTag, "%s: %s %d", "registerScene", "no such scene id", id);
        return false;
    }
    // A null factory empties the slot, and the id then counts as having no entry.
    factories()[static_cast<size_t>(id)] = factory;
    return true;
}

SceneManager::SceneFactory SceneManager::sceneFactory(int id) {
    return isBuildableId(id) ? factories()[static_cast<size_t>(id)] : nullptr;
}
