/*
 * Builds the room scene for the tests derived from this fixture and drives it with frames and
 * touches. SetUp moves the manual clock on and resets the shared game and scene state; enterRoom
 * then makes a newly built room the running scene, and the other helpers work on that room. The
 * singletons outlive a test, so TearDown resets them again and undoes the graphics set up by
 * useGraphics.
 */
#include "tests/room/welcome/RoomSceneTest.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/desktop/EGLHeadlessContext.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/node/Scene.h"
#include "room/goods/Plate.h"
#include "room/models/GuestModel.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "tests/support/GLTestFixture.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/utils/HXUtils.h"

namespace roomtest {

namespace {

// The tests' shared headless context and renderer.
struct Graphics : rendertest::GLTest {
    using GLTest::context;
    using GLTest::renderer;
};

// What one test writes to the singletons would otherwise reach the next. The three node holders
// are reset too, so that they keep no node of a finished room.
void resetGameState() {
    GameManager* game = GameManager::sharedGameManager();
    game->m_playMode = 2;
    game->m_clickedModelKey.clear();
    game->m_clickedPlate = game->m_clickedShelf = -1;
    game->m_servedGuestCount = 0;
    game->m_lastCompletedScene = -1;
    game->m_completedCount = 0;
    game->m_clothesChanged = false;
    game->m_roomPosition = {0, 0};
    game->m_foodNode.reset();
    game->m_shelfCake1.reset();
    game->m_shelfCake2.reset();
    SceneManager* scenes = SceneManager::sharedSceneManager();
    scenes->setPreNowAndNextScene(-1, -1, -1);
    scenes->m_sceneCompleted = false;
    // With this false, a built room does not count as the first of the process; a test that needs
    // the first one sets it to true before entering.
    Welcome::g_isFristGamein = false;
}

}  // namespace

void RoomSceneTest::SetUp() {
    RoomControlsTest::SetUp();
    // The shared click throttle remembers times across tests: each test's
    // clock starts later than any earlier test's.
    static double clockStart = eng::Clock::kManualStart;
    clockStart += 100000;
    eng::Clock::shared().useManual(clockStart);
    resetGameState();
    // A fixed seed makes draws from std::rand repeat from run to run.
    std::srand(1);
}

// A failed assertion returns from here at once, with m_graphics still false, so TearDown undoes
// the graphics only when they were fully set up.
void RoomSceneTest::useGraphics() {
    ASSERT_TRUE(Graphics::context()) << "no headless EGL context";
    Graphics::context()->makeCurrent();
    // Pictures loaded while nothing drew are loaded again on the context.
    eng::TextureCache::shared()->removeAllTextures();
    eng::Director::shared()->setRenderer(Graphics::renderer());
    m_graphics = true;
}

// The renderer is detached before the base class tears down, and the textures are dropped last,
// after the room and the unused skeletons that may hold them.
void RoomSceneTest::TearDown() {
    room = nullptr;
    if (m_graphics) eng::Director::shared()->setRenderer(nullptr);
    RoomControlsTest::TearDown();
    resetGameState();
    HXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    // Textures made on the GL context go with it.
    if (m_graphics) eng::TextureCache::shared()->removeAllTextures();
}

// Returns null, with a failed expectation, when no scene could be built. The factory is tested
// before it is called because calling an empty one would throw or crash.
Welcome* RoomSceneTest::enterRoom(bool firstEntry) {
    // The game never replaces a room by a room: it leaves through the
    // intermediate scene, before the next room is built.
    if (room) {
        eng::Director::shared()->replaceScene(eng::Scene::create());
        // The swap takes effect on a frame, so one has to pass before the next room is built.
        stepFrames(1);
        room = nullptr;
    }
    const SceneManager::SceneFactory entry = SceneManager::sceneFactory(16);
    eng::Scene* built = firstEntry ? Welcome::scene(true) : (entry ? entry() : nullptr);
    EXPECT_TRUE(built);
    if (!built) return nullptr;
    // The room is expected as the scene's first child; another class there leaves room null.
    room = dynamic_cast<Welcome*>(built->getChildren().front());
    eng::Director::shared()->replaceScene(built);
    stepFrames(2);
    return room;
}

// Rounds to whole frames, so 0.55 s is 33 frames even if the product falls just short of 33.
void RoomSceneTest::advance(double seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60))); }

void RoomSceneTest::tapNode(const eng::Node* node) { tap(worldOf(node)); }

// From x 800 to 700 in 0.5 s makes 30 moves of about 3.3 points, each after its own frame, so the
// clock agrees with the speed. Even a zero duration gives one move.
void RoomSceneTest::drag(const eng::Point& from, const eng::Point& to, double seconds) {
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    touchBegin(1, from);
    for (int i = 1; i <= steps; ++i) {
        stepFrames(1);
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touchMove(1, from + (to - from) * t);
    }
    touchEnd(1, to);
    stepFrames(1);
}

// The assertion takes 0 as success; any other result is a failed insert.
void RoomSceneTest::addGuestRow(const std::string& key, int model, int chair, const std::string& wish, int state) {
    GuestInfo row{key, model, chair, wish, state};
    ASSERT_EQ(DataPortal::getInstance()->addGuest(&row), 0);
}

// Looks at the layout's direct children, in their order there, and gives an empty list when there
// is no room.
std::vector<GuestModel*> RoomSceneTest::guests() const {
    std::vector<GuestModel*> found;
    HXLayerJson* layout = room ? room->getLayerJson() : nullptr;
    if (!layout) return found;
    for (eng::Node* child : layout->getChildren()) {
        if (auto* guest = dynamic_cast<GuestModel*>(child)) found.push_back(guest);
    }
    return found;
}

// Number 3 is looked up as "plate03"; a missing room, layout or plate gives null.
Plate* RoomSceneTest::plate(int n) const {
    HXLayerJson* layout = room ? room->getLayerJson() : nullptr;
    return layout ? dynamic_cast<Plate*>(layout->getSubNodeByKey(HXUtils::stringAddInt("plate", n, 2))) : nullptr;
}

::testing::AssertionResult RoomSceneTest::samePlace(const eng::Point& a, const eng::Point& b) {
    if (std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// Without a room this gives 0, which is also the x of a room at its right-hand limit.
float RoomSceneTest::roomX() const { return room && room->getLayerJson() ? room->getLayerJson()->getPositionX() : 0; }

}  // namespace roomtest
