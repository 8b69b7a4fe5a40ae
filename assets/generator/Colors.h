#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Colours of the stand-in pictures: each file gets its own, drawn from its
// name, so that neighbours differ and the same name always looks the same.
namespace assetgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A flat, fairly light colour for the name.
Rgba colorFor(std::string_view name);
// "rrggbb" or "rrggbbaa"; throws std::invalid_argument otherwise.
Rgba parseColor(std::string_view hex);
// The colour scaled towards black by `factor` (0 black, 1 the same).
Rgba darker(Rgba color, double factor);
// Black or white, whichever reads better on the colour.
Rgba textColorOn(Rgba background);

}  // namespace assetgen
