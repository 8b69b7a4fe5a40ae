#pragma once

#include <string>

// One tappable good of the room. Nothing in the game builds this table: the
// room finds its goods by their layout names.
struct GoodsTemplate {
    std::string key;
    int goodsType = 0;  // 1 cake rack, 2 plate, 3 coffee pot, 4 teapot, 5 juice jug
    int goodsId = 0;    // 1 to 12, in table order

    // Builds ConfigDataTemplate<GoodsTemplate> for the display language.
    static void InitData();
};
