/*
 * Computes the byte colour and the blend function for drawing a tinted texture; both take the same
 * premultiplied flag, so that alpha is applied once.
 */
#include "engine/render/TextureTint.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
float unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
// Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, where a bare cast would give 127.
uint8_t toByte(float v) { return static_cast<uint8_t>(v * 255 + 0.5f); }
}  // namespace

Color4B tintColor(const Color4F& color, bool premultiplied) {
    const float alpha = unit(color.a);
    const float k = premultiplied ? alpha : 1.0f;
    return {toByte(unit(color.r) * k), toByte(unit(color.g) * k), toByte(unit(color.b) * k), toByte(alpha)};
}

Color4B tintColor(const Color4B& color, bool premultiplied) {
    return tintColor(Color4F::fromBytes(color), premultiplied);
}

BlendFunc tintBlend(const BlendFunc& func, bool premultiplied) {
    if (premultiplied && func.src == blend::kSrcAlpha) return {blend::kOne, func.dst};
    return func;
}

}  // namespace eng
