/*
 * Enters the dress-up scene through the scene manager and reads what is on screen. The set-up
 * keeps the registered builders of scenes 15 and 16 and resets the shared managers, and the
 * tear-down restores the builders, because that state outlives a test. Entering sets the layer and
 * the panel, and the lookups on the princess and the cells need both to be non-null.
 */
#include "tests/room/makeup/MakeupSceneTest.h"

#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/state/GameManager.h"

namespace roomtest {

namespace {

eng::Scene* roomStandIn() {
    eng::Scene* room = eng::Scene::create();
    room->setTag(16);
    return room;
}

}  // namespace

void MakeupSceneTest::SetUp() {
    MakeupMenuDriver::SetUp();
    // Both builders must be read before the registration below replaces the one for 16.
    m_savedDressUp = SceneManager::sceneFactory(15);
    m_savedRoom = SceneManager::sceneFactory(16);
    SceneManager::registerScene(16, roomStandIn);
    SceneManager* scenes = SceneManager::sharedSceneManager();
    scenes->setPreNowAndNextScene(-1, -1, -1);
    scenes->m_sceneCompleted = false;
    GameManager* game = GameManager::sharedGameManager();
    game->m_playMode = 1;
    game->m_activityMusic = -1;
    game->m_activityEnterCount = 0;
    game->m_makeupEnterCount = 0;
    game->m_clothesChanged = false;
    game->m_isGuestLeave = false;
}

void MakeupSceneTest::TearDown() {
    SceneManager::registerScene(15, m_savedDressUp);
    SceneManager::registerScene(16, m_savedRoom);
    SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, -1, -1);
    GameManager::sharedGameManager()->m_makeupEnterCount = 0;
    GameManager::sharedGameManager()->m_clothesChanged = false;
    GameManager::sharedGameManager()->m_playMode = 2;
    MakeupMenuDriver::TearDown();
}

MakeupLayer* MakeupSceneTest::enter() {
    SceneManager* scenes = SceneManager::sharedSceneManager();
    // The room, 16, is set as the current scene and 15 as the next, so gotoNextScene makes the
    // same change as in play.
    scenes->setPreNowAndNextScene(-1, 16, 15);
    scenes->gotoNextScene();
    stepFrames(1);
    eng::Scene* running = eng::Director::shared()->getRunningScene();
    // The dress-up layer is expected as the scene's first child. With no scene, no child or
    // another type, both layer and panel become null.
    layer = running && !running->getChildren().empty()
                ? dynamic_cast<MakeupLayer*>(running->getChildren().front())
                : nullptr;
    panel = layer ? layer->getMenuLayer() : nullptr;
    return layer;
}

MakeupLayer* MakeupSceneTest::enterAndOpen() {
    if (!enter()) return nullptr;
    // The curtain takes 0.52 s, the menu waits 1 s and slides for 0.5 s.
    stepTime(MakeupLayer::kMenuSlideDelay + MakeupLayer::kMenuSlideSeconds + 0.05);
    return layer;
}

int MakeupSceneTest::runningSceneTag() {
    // A frame runs first so that a scene change just asked for can take effect.
    stepFrames(1);
    const eng::Scene* running = eng::Director::shared()->getRunningScene();
    return running ? running->getTag() : -1;
}

int MakeupSceneTest::sparkles() const {
    int count = 0;
    // Counts direct children of the princess; particles deeper down are not seen.
    for (eng::Node* child : princess()->getChildren()) {
        if (dynamic_cast<eng::ParticleSystem*>(child)) ++count;
    }
    return count;
}

eng::Point MakeupSceneTest::onPrincess(float partOfHeight) const {
    const eng::Rect body = princess()->getContentRectInWorld();
    // 0 is the bottom edge and 1 the top: for a body from y = 64 that is 640 high, 0.5 gives 384.
    return {body.getMidX(), body.getMinY() + body.size.height * partOfHeight};
}

void MakeupSceneTest::tapCell(int index) {
    // Scrolls before centreOf is read, since scrolling moves the cell's centre.
    showCell(index);
    tap(centreOf(index));
}

}  // namespace roomtest
