/*
 * Plain colour values in bytes or floats, and the pair of factors used for blending. Colours
 * default to opaque white, and blending defaults to the pair for premultiplied colour. Equality
 * compares member by member and exactly, so two blend pairs match only when both factors do.
 */
#pragma once

#include <cstdint>

namespace eng {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static constexpr Color4F fromBytes(const Color4B& c) {
        // Maps 0..255 to 0..1: 255 gives exactly 1 and 128 gives about 0.502.
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
};

// GL blend factors, as their GLenum values.
namespace blend {
constexpr uint32_t kZero = 0;
constexpr uint32_t kOne = 1;
constexpr uint32_t kSrcColor = 0x0300;
constexpr uint32_t kOneMinusSrcColor = 0x0301;
constexpr uint32_t kSrcAlpha = 0x0302;
constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kDstAlpha = 0x0304;
constexpr uint32_t kOneMinusDstAlpha = 0x0305;
constexpr uint32_t kDstColor = 0x0306;
constexpr uint32_t kOneMinusDstColor = 0x0307;
}  // namespace blend

// Under GL's default add equation the pixel becomes source * src + destination * dst.
struct BlendFunc {
    uint32_t src = blend::kOne;
    uint32_t dst = blend::kOneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static constexpr BlendFunc premultiplied() { return {blend::kOne, blend::kOneMinusSrcAlpha}; }
    // Blending multiplies by alpha here, so the colour must not be premultiplied already, or
    // half-transparent edges come out too dark.
    static constexpr BlendFunc straightAlpha() { return {blend::kSrcAlpha, blend::kOneMinusSrcAlpha}; }
    // The destination is kept whole, so drawing can only brighten it.
    static constexpr BlendFunc additive() { return {blend::kSrcAlpha, blend::kOne}; }
    // Replaces the destination whatever the source alpha is.
    static constexpr BlendFunc opaque() { return {blend::kOne, blend::kZero}; }
};

}  // namespace eng
