/*
 * Copies a rectangle of a framebuffer out of GL into a new image and leaves the framebuffer
 * binding as it was found.
 */
#include "engine/render/PixelReadback.h"

#include <vector>

#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace eng {

Image* newImageFromFramebuffer(uint32_t framebuffer, int x, int y, int width, int height, bool upright) {
    if (!GLContext::current() || width <= 0 || height <= 0) return nullptr;
    // Draws still waiting in the batch would be absent from the pixels read.
    if (Renderer* renderer = Renderer::active()) renderer->flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    auto* image = new Image();
    // The last argument marks the colours as already multiplied by alpha, so premultiplyAlpha()
    // will not do it twice.
    if (!image->initWithRawData(pixels.data(), width, height, true)) {
        image->release();
        return nullptr;
    }
    if (upright) image->flipVertically();
    return image;
}

}  // namespace eng
