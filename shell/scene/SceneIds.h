#pragma once

// The scene ids the game's scenes are known by: the fourteen activities
// first, then the dress-up scene and the room.
constexpr int kFirstActivitySceneId = 1;
constexpr int kLastActivitySceneId = 14;
constexpr int kDressUpSceneId = 15;
constexpr int kRoomSceneId = 16;
