#pragma once

#include <array>
#include <string>

// One piece of the princess's clothes, keyed by its kind's letter (A
// accessory, C crown, D dress, G gloves) and three digits: the image it puts
// on each layer of her skeleton.
struct ClothTemplate {
    // The skeleton slots the layers dress, in slot order.
    static constexpr std::array<const char*, 16> kLayerNames = {
        "acc",     "crown",   "dress01", "dress02", "dress03", "dress04", "dress05", "dress06",
        "dress07", "dress08", "glove01", "glove02", "glove03", "glove04", "glove05", "glove06",
    };

    std::string key;
    std::array<std::string, 16> layerImages;  // empty: the piece has nothing on that layer

    // Builds ConfigDataTemplate<ClothTemplate> for the display language.
    static void InitData();
};
