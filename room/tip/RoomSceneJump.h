#pragma once

// The scene ids a tap in the room prepares before the room leaves for an
// activity or the dress-up scene: previous none, current the room, next the
// tapped thing's scene.
constexpr int kRoomSceneId = 16;
constexpr int kDressUpSceneId = 15;

// Sets the scene manager's current, next and previous ids, in that order.
void prepareJumpFromRoom(int nextSceneId);
