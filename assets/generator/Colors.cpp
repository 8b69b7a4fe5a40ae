/*
 * Hashes a name into a repeatable colour, with hue, saturation and value read from different parts
 * of one 32-bit hash, and turns hex text into RGBA bytes. The helpers for shading and text
 * contrast work on such colours. No function keeps state, so equal input gives equal output.
 */
#include "assets/generator/Colors.h"

#include <cmath>
#include <stdexcept>

namespace assetgen {
namespace {

// Takes hue in degrees from 0 up to but not including 360. For hue 120, saturation 0.5 and value
// 0.8, c is 0.4, x is 0 and m is 0.4; case 2 then gives 102, 204, 102.
Rgba fromHsv(double hue, double saturation, double value) {
    const double c = value * saturation;
    const double x = c * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1));
    const double m = value - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue / 60.0) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    const auto byte = [m](double v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
    return {byte(r), byte(g), byte(b), 255};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// FNV-1a: stable across runs and machines.
uint32_t nameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

}  // namespace

Rgba colorFor(std::string_view name) {
    const uint32_t hash = nameHash(name);
    const double hue = hash % 360;
    // Saturation stays within 0.40 to 0.65 and value within 0.74 to 0.95.
    const double saturation = 0.40 + ((hash >> 9) % 26) / 100.0;
    const double value = 0.74 + ((hash >> 17) % 22) / 100.0;
    return fromHsv(hue, saturation, value);
}

Rgba parseColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) throw std::invalid_argument("colour \"" + std::string(hex) + "\" is not rrggbb or rrggbbaa");
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        // The length check above leaves only even lengths, so i + 1 is always in range.
        const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) throw std::invalid_argument("colour \"" + std::string(hex) + "\" has a non-hex digit");
        bytes[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

Rgba darker(Rgba color, double factor) {
    const auto scale = [factor](uint8_t v) { return static_cast<uint8_t>(std::lround(v * factor)); };
    return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

Rgba textColorOn(Rgba background) {
    const double luminance = 0.299 * background.r + 0.587 * background.g + 0.114 * background.b;
    // Pure red has luminance 76 and gets white text; yellow has about 226 and gets the dark one.
    return luminance > 140 ? Rgba{20, 20, 28, 255} : Rgba{255, 255, 255, 255};
}

}  // namespace assetgen
