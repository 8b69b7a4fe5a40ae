#pragma once

#include <string>

#include "room/goods/GoodsBase.h"

// One of the room's two cake racks. An empty rack leads to a baking
// activity drawn each time the rack is built: the cake stand "P005", or with
// the same odds one of "P006" .. "P011". The filled rack an activity made
// (held by the game state for rack 1 or 2) stands in the empty rack's place,
// which hides and takes no taps, until every sixth served guest clears it.
class CakeShelf : public GoodsBase {
public:
    // A rack from the placeholder's image; null when it cannot be loaded.
    static CakeShelf* create(const std::string& file, int rackNo);
    CakeShelf() = default;

    // The activity of a draw r (0 .. 99) and a pick (0 .. 5): "P005" for r
    // up to 49, else "P006" + pick.
    static std::string activityKeyForDraw(int draw, int pick);

    // Shows the rack's chosen design and puts its filled rack, if any, in
    // its place in the rack's parent.
    void initSaveCakeShelf();

    void onClickGoodsItem(eng::Node* node, eng::Touch* touch) override;
    void modelCleanClothNotification(eng::Ref* object) override;

private:
    void initEvent(int rackNo);
    // The game state's hold on this rack's filled rack.
    eng::RefPtr<eng::Node>& cakeHold() const;

    int m_rackNo = -1;
};
