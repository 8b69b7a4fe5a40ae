// The room's scene jump over the shell's scene manager.
#include "room/tip/RoomSceneJump.h"

#include "shell/scene/SceneManager.h"

void prepareJumpFromRoom(int nextSceneId) {
    SceneManager* scenes = SceneManager::sharedSceneManager();
    scenes->setNowSceneId(kRoomSceneId);
    scenes->setNextSceneId(nextSceneId);
    scenes->setPreSceneId(-1);
}
