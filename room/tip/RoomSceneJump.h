#pragma once

#include "shell/scene/SceneIds.h"

// The scene ids a tap in the room prepares before the room leaves for an
// activity or the dress-up scene: previous none, current the room, next the
// tapped thing's scene. Sets the scene manager's current, next and previous
// ids, in that order.
void prepareJumpFromRoom(int nextSceneId);
