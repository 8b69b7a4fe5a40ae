#pragma once

#include <cstdint>

namespace eng {

class Image;

// The pixels of a framebuffer region as a new image the caller owns (null
// without a GL context). GL stores rows bottom-up: `upright` turns them so
// that the image's first row is the picture's top; otherwise they stay in
// GL's order. The framebuffer bound before is bound again.
Image* newImageFromFramebuffer(uint32_t framebuffer, int x, int y, int width, int height, bool upright);

}  // namespace eng
