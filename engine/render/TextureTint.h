#pragma once

#include "engine/base/Color.h"

namespace eng {

// The one rule for a texture drawn in a colour, shared by sprites, bitmap
// labels, skeletons and particles. Over a texture that holds premultiplied
// colours (every texture the engine loads), the colour is premultiplied by
// its alpha and a source factor of SRC_ALPHA becomes ONE, the alpha being in
// the colour already; over a straight texture colour and blend go as they
// are. Either way half-transparent white over black reads half as bright.
// Channels are clamped to 0..1; NaN reads 0.
Color4B tintColor(const Color4F& color, bool premultiplied);
Color4B tintColor(const Color4B& color, bool premultiplied);
BlendFunc tintBlend(const BlendFunc& func, bool premultiplied);

}  // namespace eng
