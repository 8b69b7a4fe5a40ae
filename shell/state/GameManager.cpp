// The process-wide game state: decorations in the user defaults, the click
// context and the wish a new guest draws. The back-key stack is in
// GameManagerBackStack.cpp.
#include "shell/state/GameManager.h"

#include "config/ConfigDataTemplate.h"
#include "config/SceneTemplate.h"
#include "engine/platform/UserDefaults.h"
#include "toolkit/utils/HXUtils.h"

namespace {

eng::UserDefaults& defaults() { return eng::UserDefaults::shared(); }

// Sets and flushes in one step, as saveDecoration does for strings, so the bool setters below need
// no flush of their own.
void saveBool(const std::string& key, bool value) {
    defaults().setBoolForKey(key, value);
    defaults().flush();
}

}  // namespace

GameManager* GameManager::sharedGameManager() {
    // The lambda runs once, on the first call; later calls return the same pointer without another
    // init(). The object is never deleted, so the raw pointer that callers keep stays valid until
    // the process ends.
    static GameManager* instance = [] {
        auto* manager = new GameManager();
        manager->init();
        return manager;
    }();
    return instance;
}

bool GameManager::init() { return true; }

void GameManager::saveDecoration(const char* key, const char* value) {
    defaults().setStringForKey(key, value);
    defaults().flush();
}

std::string GameManager::getSavedDecoration(const char* key, const char* defaultValue) {
    return defaults().getStringForKey(key, defaultValue);
}

// Each setter and getter pair must use the same key literal: changing one loses the player's saved
// choice. The code in a getter is only the answer while nothing is saved and is not written back.
void GameManager::setTableCloth(const char* key) { saveDecoration("savetablecloth", key); }
std::string GameManager::getTableCloth() { return getSavedDecoration("savetablecloth", "T001"); }
void GameManager::setChair(const char* key) { saveDecoration("savechair", key); }
std::string GameManager::getChair() { return getSavedDecoration("savechair", "C001"); }
void GameManager::setCupmat(const char* key) { saveDecoration("savecupmat", key); }
std::string GameManager::getCupmat() { return getSavedDecoration("savecupmat", "M001"); }
void GameManager::setJuicejug(const char* key) { saveDecoration("savejuicejug", key); }
std::string GameManager::getJuicejug() { return getSavedDecoration("savejuicejug", "J001"); }
void GameManager::setTeapot(const char* key) { saveDecoration("saveteapot", key); }
std::string GameManager::getTeapot() { return getSavedDecoration("saveteapot", "P001"); }
void GameManager::setCoffeepot(const char* key) { saveDecoration("savecoffeepot", key); }
std::string GameManager::getCoffeepot() { return getSavedDecoration("savecoffeepot", "F001"); }
void GameManager::setSaucer(const char* key) { saveDecoration("savesaucer", key); }
std::string GameManager::getSaucer() { return getSavedDecoration("savesaucer", "S001"); }

// The number is padded to three digits, so rack 1 is saved under "cakeRack001". The temporary
// string lives until the end of the full statement, which keeps the c_str() pointer valid during
// the call.
void GameManager::setCakeRack(int rack, const char* code) {
    saveDecoration(HXUtils::stringAddInt("cakeRack", rack, 3).c_str(), code);
}

std::string GameManager::getCakeRack(int rack) {
    return getSavedDecoration(HXUtils::stringAddInt("cakeRack", rack, 3).c_str(), "R001");
}

// The suffix keeps this flag apart from the visibility flag, which uses the bare key: "T002" is
// bought under "T002unlock" and shown under "T002".
void GameManager::setDecorUnLock(const char* key, bool unlocked) { saveBool(std::string(key) + "unlock", unlocked); }
bool GameManager::getDecorUnLock(const char* key) { return defaults().getBoolForKey(std::string(key) + "unlock", false); }
void GameManager::setDecorateVisible(const char* key, bool visible) { saveBool(key, visible); }
bool GameManager::getDecorateVisible(const char* key) { return defaults().getBoolForKey(key, false); }
// Unlike the other flags this one reads true while unset, so it holds until
// setFirstPlayP001(false) is called.
bool GameManager::isFirstPlayP001() { return defaults().getBoolForKey("firstP001", true); }
void GameManager::setFirstPlayP001(bool first) { saveBool("firstP001", first); }

void GameManager::intoClickModel(const char* key) {
    m_playMode = PlayMode::kGuest;
    // A null key is stored as an empty string, since a std::string must not be assigned a null
    // pointer.
    m_clickedModelKey = key ? key : "";
}

// Only the shelf number is set here; m_clickedPlate keeps its earlier value. Racks, plates and
// pots share kGood, so the mode alone does not tell which of them was tapped.
void GameManager::intoClickCakeShelf(int rack) {
    m_playMode = PlayMode::kGood;
    m_clickedShelf = rack;
}

void GameManager::intoClickPlate(int plate) {
    m_playMode = PlayMode::kGood;
    m_clickedPlate = plate;
}

void GameManager::intoClickPot() { m_playMode = PlayMode::kGood; }

Completion GameManager::takeCompletion() {
    // The values are taken before the fields are cleared, and the treat's reference moves to the
    // caller. m_playMode is not cleared: a second call gives -1, no treat and -1, but still the
    // same mode.
    Completion taken{m_lastCompletedScene, m_playMode, std::move(m_foodNode), m_drinkKind};
    m_lastCompletedScene = -1;
    m_foodNode.reset();
    m_drinkKind = -1;
    return taken;
}

std::string GameManager::randomMinGameWithGuestMoveToChair() {
    // One draw among the activities a guest may wish for, the last one left
    // out: bounded whatever the table holds.
    std::vector<const SceneTemplate*> candidates;
    // Ids 1 to 14 become the keys "P001" to "P014"; a key the table lacks is passed over.
    for (int id = 1; id <= 14; ++id) {
        const SceneTemplate* scene = ConfigDataTemplate<SceneTemplate>::find(HXUtils::stringAddInt("P", id, 3));
        if (scene && scene->guestWish && scene->sceneId != m_lastWishSceneId) candidates.push_back(scene);
    }
    // With no candidate the fixed key is returned and m_lastWishSceneId stays as it was. The
    // return also keeps the draw below from being asked for an index into an empty list.
    if (candidates.empty()) return "P001";
    const SceneTemplate* scene = candidates[static_cast<size_t>(HXUtils::randomInt(static_cast<int>(candidates.size())))];
    m_lastWishSceneId = scene->sceneId;
    return scene->key;
}
