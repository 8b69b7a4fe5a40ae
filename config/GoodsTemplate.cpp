#include "config/GoodsTemplate.h"

#include <vector>

#include "config/ConfigDataTemplate.h"

namespace {

std::vector<GoodsTemplate> goodsRows() {
    // "cofeepot" is the coffee pot's name as the rest of the data has it.
    return {
        {"cakeRack01", 1, 1}, {"cakeRack02", 1, 2}, {"cakeRack03", 1, 3}, {"plate01", 2, 4},
        {"plate02", 2, 5},    {"plate03", 2, 6},    {"plate04", 2, 7},    {"plate05", 2, 8},
        {"plate06", 2, 9},    {"cofeepot", 3, 10},  {"teapot", 4, 11},    {"juicejug", 5, 12},
    };
}

}  // namespace

void GoodsTemplate::InitData() { ConfigDataTemplate<GoodsTemplate>::ensureBuilt(goodsRows); }
