#pragma once

// The scene ids the game's scenes are known by, and the index of which class
// builds each (the class registers its entry with the scene manager in its
// own source, since the shell may not include the room or the activities):
//
//  1 P001_001   matching pieces, then desserts and jam  activities/activities1/p001/P001_001.cpp
//  2 P002       the drink for the guest                 activities/activities1/p002/P002.cpp
//  3 P003       laying the tea table                    activities/activities1/p003/P003.cpp
//  4 P004       clearing the table and washing up       activities/activities1/p004/P004.cpp
//  5 P005       the cake stand                          activities/activities1/p005/P005.cpp
//  6 P006       the toast sandwich                      activities/activities1/p006/P006.cpp
//  7 P007       macarons                                activities/activities2/p007/P007.cpp
//  8 P008_001   scones                                  activities/activities2/p008/P008_001.cpp
//  9 P009_001   waffles                                 activities/activities2/p009/P009_001.cpp
// 10 P010       cupcakes                                activities/activities2/p010/P010.cpp
// 11 P011       pudding                                 activities/activities3/p011/P011.cpp
// 12 P012_001   tea                                     activities/activities3/p012/P012_001.cpp
// 13 P013_001   juice                                   activities/activities3/p013/P013_001.cpp
// 14 P014_001   coffee                                  activities/activities3/p014/P014_001.cpp
// 15 MakeupLayer  the dress-up scene                    room/makeup/MakeupLayer.cpp
// 16 Welcome      the room                              room/welcome/Welcome.cpp
namespace SceneId {
constexpr int kMatching = 1;
constexpr int kDrink = 2;
constexpr int kTeaTable = 3;
constexpr int kClearing = 4;
constexpr int kCakeStand = 5;
constexpr int kSandwich = 6;
constexpr int kMacaron = 7;
constexpr int kScone = 8;
constexpr int kWaffle = 9;
constexpr int kCupcake = 10;
constexpr int kPudding = 11;
constexpr int kTea = 12;
constexpr int kJuice = 13;
constexpr int kCoffee = 14;
}  // namespace SceneId

constexpr int kFirstActivitySceneId = SceneId::kMatching;
constexpr int kLastActivitySceneId = SceneId::kCoffee;
constexpr int kDressUpSceneId = 15;
constexpr int kRoomSceneId = 16;

// The kinds of scene of the scene table.
namespace SceneType {
constexpr int kRoom = 1;
constexpr int kIntermediate = 2;
constexpr int kCompleted = 3;
// An activity or the dress-up scene.
constexpr int kActivity = 4;
}  // namespace SceneType
