/*
 * Holds pixels on the CPU side and turns them into a GL name when one is asked for. The init
 * methods store pixels and sizes and drop the old name; getName() then runs upload(), which takes
 * the kept pixels, else the source file, else zeros. A name counts only together with the context
 * generation it was made in, so a new context leads to a new upload. The reported size and the
 * size of the pixel data are kept apart, since a reloaded file or a replacement image may differ
 * from the first.
 */
#include "engine/render/Texture2D.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
// The set holds plain pointers and keeps no texture alive; the constructor and destructor keep it
// in step for reloadAll().
std::set<Texture2D*>& liveTextures() {
    // Never destroyed: objects held by other statics leave it at exit.
    static auto* textures = new std::set<Texture2D*>();
    return *textures;
}

// A premultiplied copy of the image's pixels.
std::vector<uint8_t> premultiplied(const Image& image) {
    // Working on a copy leaves the caller's image as it was.
    std::vector<uint8_t> out(image.getData(), image.getData() + image.getDataLen());
    if (!image.isPremultipliedAlpha() && image.hasAlpha()) premultiplyRgba(out.data(), out.size());
    return out;
}
}  // namespace

Texture2D::Texture2D()
    : m_minFilter(GL_LINEAR), m_magFilter(GL_LINEAR), m_wrapS(GL_CLAMP_TO_EDGE), m_wrapT(GL_CLAMP_TO_EDGE) {
    liveTextures().insert(this);
}

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    deleteName();
}

// GL is called only if the name belongs to the current context's generation. After a loss the same
// number may name another texture, so it is just forgotten. The state cache is dropped because GL
// can hand a deleted name out again, and the cache would take the new texture for one already
// bound.
void Texture2D::deleteName() {
    if (m_name && GLContext::current() && m_generation == GLContext::generation()) {
        if (Renderer* renderer = Renderer::active()) renderer->invalidateStateCache();
        glDeleteTextures(1, &m_name);
    }
    m_name = 0;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getWidth() == 0 || image->getHeight() == 0) return false;
    m_pixels = premultiplied(*image);
    m_width = m_pixelsWidth = image->getWidth();
    m_height = m_pixelsHeight = image->getHeight();
    m_premultiplied = true;
    deleteName();
    return true;
}

bool Texture2D::initWithData(const void* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    const auto* bytes = static_cast<const uint8_t*>(rgba);
    // The cast makes the whole product size_t, so large dimensions don't overflow int.
    return initWithPixels(std::vector<uint8_t>(bytes, bytes + static_cast<size_t>(width) * height * 4), width, height);
}

bool Texture2D::initWithPixels(std::vector<uint8_t>&& rgba, int width, int height) {
    // The length must match exactly: 2 x 3 pixels need 24 bytes. On failure the caller's vector
    // has not been moved from.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    m_pixels = std::move(rgba);
    m_width = m_pixelsWidth = width;
    m_height = m_pixelsHeight = height;
    m_premultiplied = true;
    deleteName();
    return true;
}

bool Texture2D::initBlank(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // With no pixels and no source path, upload() allocates zeroed storage of this size.
    m_pixels.clear();
    m_width = m_pixelsWidth = width;
    m_height = m_pixelsHeight = height;
    deleteName();
    return true;
}

uint32_t Texture2D::getName() {
    if ((m_name == 0 || m_generation != GLContext::generation()) && GLContext::current()) upload();
    return m_name;
}

// Sets only the size of the pixel data; the size reported to callers stays, even if the file has
// changed.
bool Texture2D::loadSourceFile() {
    RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
    if (!image->initWithImageFile(m_sourcePath)) return false;
    m_pixelsWidth = image->getWidth();
    m_pixelsHeight = image->getHeight();
    image->premultiplyAlpha();
    m_pixels = image->takePixels();
    return true;
}

bool Texture2D::upload() {
    if (m_generation != GLContext::generation()) m_name = 0;  // that context is gone
    deleteName();
    // A file that can't be read is not fatal: the pixels stay empty, and the texture gets
    // transparent storage of its reported size below.
    if (m_pixels.empty() && !m_sourcePath.empty() && !loadSourceFile()) {
        logPrint(LogPriority::Error, "Texture2D", "cannot reload %s", m_sourcePath.c_str());
    }
    // The bind below bypasses the renderer's cache, which would otherwise go on trusting its old
    // record of the unit.
    if (Renderer* renderer = Renderer::active()) renderer->invalidateStateCache();
    glGenTextures(1, &m_name);
    m_generation = GLContext::generation();
    glBindTexture(GL_TEXTURE_2D, m_name);
    // RGBA rows are a multiple of four bytes at any width (3 pixels take 12), so they need no
    // padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (!m_pixels.empty()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_pixelsWidth, m_pixelsHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     m_pixels.data());
    } else {
        // Storage to draw into starts transparent (GL leaves it undefined).
        const std::vector<uint8_t> clear(static_cast<size_t>(m_width) * m_height * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    }
    // A fresh name starts with GL's default minifying filter, which expects mipmaps; with only
    // level 0 loaded it would sample as incomplete.
    applyParameters();
    // Pixels that a file can give back are not kept in memory.
    if (!m_sourcePath.empty()) std::vector<uint8_t>().swap(m_pixels);
    return true;
}

// Acts on whatever texture is bound to the active unit, so the caller binds first.
void Texture2D::applyParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(m_minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(m_magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(m_wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(m_wrapT));
}

void Texture2D::setTexParameters(uint32_t minFilter, uint32_t magFilter, uint32_t wrapS, uint32_t wrapT) {
    m_minFilter = minFilter;
    m_magFilter = magFilter;
    m_wrapS = wrapS;
    m_wrapT = wrapT;
    // Without a live name the values are only recorded, and the next upload applies them.
    if (m_name && GLContext::current() && m_generation == GLContext::generation()) {
        if (Renderer* renderer = Renderer::active()) {
            // Quads already batched must be drawn with the old filter and wrap.
            renderer->flush();
            renderer->invalidateStateCache();
        }
        glBindTexture(GL_TEXTURE_2D, m_name);
        applyParameters();
    }
}

void Texture2D::setAntiAliasTexParameters() { setTexParameters(GL_LINEAR, GL_LINEAR, m_wrapS, m_wrapT); }

void Texture2D::setAliasTexParameters() { setTexParameters(GL_NEAREST, GL_NEAREST, m_wrapS, m_wrapT); }

bool Texture2D::isLinearFilter() const { return m_magFilter == GL_LINEAR; }

// Uploads at once instead of waiting for getName(). A 64 x 64 texture given a 128 x 128 image
// still reports 64 x 64.
void Texture2D::hx_replaceTextureFromImage(Image* image) {
    if (!image || !GLContext::current()) return;
    if (Renderer* renderer = Renderer::active()) {
        renderer->flush();
        renderer->invalidateStateCache();
    }
    deleteName();
    glGenTextures(1, &m_name);
    m_generation = GLContext::generation();
    glBindTexture(GL_TEXTURE_2D, m_name);
    m_minFilter = m_magFilter = GL_LINEAR;
    m_wrapS = m_wrapT = GL_CLAMP_TO_EDGE;
    applyParameters();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->getWidth(), image->getHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->getData());
    // The new pixels are what a lost context must bring back.
    m_pixels.assign(image->getData(), image->getData() + image->getDataLen());
    m_pixelsWidth = image->getWidth();
    m_pixelsHeight = image->getHeight();
    // If the path stayed, the next upload would drop the new pixels, and the one after it would
    // bring back the old file.
    m_sourcePath.clear();
}

// Uploads even when the present name is still valid.
void Texture2D::reload() {
    if (GLContext::current()) upload();
}

void Texture2D::reloadAll() {
    // No texture may be destroyed during this loop, since its destructor erases from the set being
    // walked.
    for (Texture2D* texture : liveTextures()) texture->reload();
}

}  // namespace eng
