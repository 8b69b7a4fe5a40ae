/*
 * Puts the shell's process-wide state in order around a test. SetUp remembers the registered scene
 * entries and the search paths, then clears them or replaces them with the test's own; TearDown
 * puts them back once the base fixture has taken the engine down. The helpers act on that state:
 * they add a guest to the save data, tap a node, or register empty scenes whose tag tells a test
 * where the shell went.
 */
#include "tests/shell/support/ShellTest.h"

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "shell/common/Common.h"
#include "shell/launch/Splash.h"
#include "shell/save/DataPortal.h"
#include "shell/state/GameManager.h"

namespace shelltest {
namespace {

// An empty scene tagged with its id, one function per id.
template <int Id>
eng::Scene* taggedScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->setTag(Id);
    return scene;
}

// Expands to one function pointer per id, so entry 5 makes a scene tagged 5. Entry 0 is there so
// that an id can serve as the index.
template <int... Ids>
constexpr std::array<SceneManager::SceneFactory, 17> taggedEntries(std::integer_sequence<int, Ids...>) {
    return {taggedScene<Ids>...};
}

constexpr auto kTaggedEntries = taggedEntries(std::make_integer_sequence<int, 17>());

}  // namespace

void ShellTest::SetUp() {
    EngineTest::SetUp();
    eng::FileUtils& files = eng::FileUtils::shared();
    // Must be read before the next line replaces the paths, since TearDown restores this copy.
    m_searchPaths = files.getSearchPaths();
    files.setSearchPaths({dir.path(), GAME_ASSET_DIR});
    files.setWritablePath(dir.path());
    eng::UserDefaults::shared().reload(dir.file("UserDefault.xml"));
    // Dropped after the writable path has changed, so no save data opened under an earlier folder
    // reaches the test.
    DataPortal::destroyInstance();
    sound = std::make_unique<hxtest::SoundState>();
    Common::sound.clearAll();
    Common::s_bgMusicIndex = -1;

    for (int id = 1; id <= 16; ++id) {
        // Each entry is saved before it is emptied; in the other order the program's own scenes
        // would be lost for later tests.
        m_entries[static_cast<size_t>(id)] = SceneManager::sceneFactory(id);
        SceneManager::registerScene(id, nullptr);
    }
    m_firstEntryRoom = Splash::firstEntryRoom();
    Splash::registerFirstEntryRoom(nullptr);
    SceneManager* scenes = SceneManager::sharedSceneManager();
    scenes->setPreNowAndNextScene(-1, -1, -1);
    scenes->m_sceneCompleted = false;

    GameManager::sharedGameManager()->cleanGooglePlayBackStack();
    resetGameState();
}

void ShellTest::registerProgramScenes() const {
    for (int id = 1; id <= 16; ++id) SceneManager::registerScene(id, m_entries[static_cast<size_t>(id)]);
}

void ShellTest::TearDown() {
    GameManager::sharedGameManager()->cleanGooglePlayBackStack();
    // Lets go of the food and cake nodes before the base teardown resets the director and drains
    // the pool.
    resetGameState();
    EngineTest::TearDown();
    registerProgramScenes();
    Splash::registerFirstEntryRoom(m_firstEntryRoom);
    // The keyed sounds are cleared while the recording device still exists; the next line destroys
    // it.
    Common::sound.clearAll();
    sound.reset();
    DataPortal::destroyInstance();
    eng::FileUtils& files = eng::FileUtils::shared();
    files.setSearchPaths(m_searchPaths);
    files.setWritablePath("");
}

void ShellTest::resetGameState() {
    GameManager* game = GameManager::sharedGameManager();
    // These starting values are the ones GameManagerTest expects of a fresh run, so a change has
    // to be made in both places.
    game->m_playMode = 2;
    game->m_activityMusic = -1;
    game->m_activityEnterCount = 0;
    game->m_clickedModelKey.clear();
    game->m_isGuestLeave = false;
    game->m_clickedPlate = -1;
    game->m_clickedShelf = -1;
    game->m_foodNode.reset();
    game->m_shelfCake1.reset();
    game->m_shelfCake2.reset();
    game->m_drinkKind = -1;
    game->m_lastCompletedScene = -1;
    game->m_completedCount = 0;
    game->m_teapotKey.clear();
}

std::string ShellTest::serveNewGuest(const char* wish, int modelNo) {
    DataPortal* save = DataPortal::getInstance();
    GuestInfo guest{save->genKeyForNewItem(), modelNo, 2, wish, 0};
    save->addGuest(&guest);
    // Makes the new guest the tapped one, which also sets the play mode to 1.
    GameManager::sharedGameManager()->intoClickModel(guest.guest.c_str());
    return guest.guest;
}

int ShellTest::guestState(const std::string& key) {
    GuestInfo guest;
    return DataPortal::getInstance()->getGuestInfo(key, &guest) == 0 ? guest.isCompleted : -1;
}

void ShellTest::tap(eng::Node* node) {
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(node);
    const eng::Size size = node->getContentSize();
    // The centre is taken in the node's own space and then converted, so offsets and scales of its
    // parents count. A node of 100 by 40 is touched at its local (50, 20).
    const eng::Point centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    touchBegin(7, centre);
    touchEnd(7, centre);
}

int ShellTest::runningSceneTag() {
    // A scene replacement takes effect in the next frame, so one is run before the tag is read.
    stepFrames(1);
    eng::Scene* scene = eng::Director::shared()->getRunningScene();
    return scene ? scene->getTag() : -1;
}

void ShellTest::registerTaggedScenes(std::initializer_list<int> ids) {
    // Ids have to lie between 0 and 16, as they index the table without a check.
    for (const int id : ids) SceneManager::registerScene(id, kTaggedEntries[static_cast<size_t>(id)]);
}

}  // namespace shelltest
