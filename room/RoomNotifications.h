#pragma once

// The room's notifications, each named once: who posts it and its payload.
// (The heart account's "heartChanged" is in shell/heart/HeartAccount.h, the
// camera's "photo" in shell/common/SnapshotSharing.h.)
namespace RoomNotification {
// A guest, a room good or the princess was tapped and leads out of the
// room (GuestModel, GoodsBase, PrincessModel); no payload.
inline constexpr const char* kGotoMinGame = "gotoMinGame";
// A served plate reached its guest (Plate); the Plate.
inline constexpr const char* kModelEatFood = "modelEatFood";
// A guest has eaten (GuestModel); no payload.
inline constexpr const char* kModelClean = "modelClean";
// The guests' idle order was shuffled (Welcome); no payload.
inline constexpr const char* kRefreshIdle = "refeshIdle";
// A walking guest greets the princess (GuestModel); no payload.
inline constexpr const char* kGuestMoveIn = "guestmovein";
// A guest sat down on its chair (GuestModel); no payload.
inline constexpr const char* kModelSitChair = "modelSitChair";
// A pan of the room has ended (GuestModel, Welcome); no payload.
inline constexpr const char* kSceneMoveEnded = "sceneMoveEnded";

// The decoration shop's cells (StoreScrollItem): a decoration was chosen;
// an eng::String, the decoration's key.
inline constexpr const char* kChangeTableCloth = "changetableCloth";
inline constexpr const char* kChangeChair = "changechair";
inline constexpr const char* kChangeCupmat = "changecupmat";
inline constexpr const char* kChangeJuicejug = "changejuicejug";
inline constexpr const char* kChangeTeapot = "changeteapot";
inline constexpr const char* kChangeCoffeepot = "changecoffeepot";
inline constexpr const char* kChangeSaucer = "changesaucer";
// A combined decoration was switched (StoreScrollItem); an eng::String, its key.
inline constexpr const char* kResetDecorate = "resetdecorate";
// The room is to pan to show a change (StoreScrollItem); an eng::Integer,
// the room's scroll position.
inline constexpr const char* kMove = "move";
// Another cell was chosen: the others clear their marks (StoreScrollItem); no payload.
inline constexpr const char* kResetSelectSingle = "resetselectsingle";
inline constexpr const char* kResetSelectCombin = "resetselectcombin";

// The shop panel (GameStore): show it (an eng::Bool: reopen the list where
// it was), hide it, and that it has slid out (no payload).
inline constexpr const char* kShowGameShop = "showGameShop";
inline constexpr const char* kHideGameShop = "hideGameShop";
inline constexpr const char* kHaveCloseStore = "haveCloseStore";
}  // namespace RoomNotification
