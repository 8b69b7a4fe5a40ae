#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Image;

// A GL texture with what it takes to rebuild it. The pixels go to GL when a
// context first needs them, so a texture knows its size without a context.
// Colours are held premultiplied by alpha. After a lost context the texture
// comes back from its file, from its kept pixels, or transparent (render
// targets).
class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;

    // From an image (its colours premultiplied here unless they already are).
    bool initWithImage(Image* image);
    // `width` x `height` RGBA pixels, taken as premultiplied.
    bool initWithData(const void* rgba, int width, int height);
    // The same, handed over without a copy (a background load premultiplies
    // them on its worker).
    bool initWithPixels(std::vector<uint8_t>&& rgba, int width, int height);
    // Transparent storage of a size, for drawing into.
    bool initBlank(int width, int height);
    // The file the pixels came from: after upload they are dropped and a
    // lost context reloads them from there.
    void setSourcePath(const std::string& path) { m_sourcePath = path; }
    const std::string& getSourcePath() const { return m_sourcePath; }

    // The GL name, uploading first when needed (0 without a GL context).
    uint32_t getName();
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // In points; one point is one pixel.
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultiplied = premultiplied; }

    // Linear ("anti-aliased") or nearest filtering; wraps clamp by default.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void setTexParameters(uint32_t minFilter, uint32_t magFilter, uint32_t wrapS, uint32_t wrapT);
    bool isLinearFilter() const;

    // Drops the GL name for a fresh one holding `image`'s pixels at the
    // image's size, linear and clamped; the recorded size stays.
    void hx_replaceTextureFromImage(Image* image);

    // Builds the GL texture again in the current context.
    void reload();
    // Every texture alive, for rebuilding after a lost context.
    static void reloadAll();

private:
    bool upload();
    void applyParameters();
    void deleteName();
    bool loadSourceFile();

    uint32_t m_name = 0;
    uint64_t m_generation = 0;
    int m_width = 0, m_height = 0;
    bool m_premultiplied = true;
    // Pixels to upload (and, without a source file, to rebuild from).
    std::vector<uint8_t> m_pixels;
    int m_pixelsWidth = 0, m_pixelsHeight = 0;
    std::string m_sourcePath;
    uint32_t m_minFilter, m_magFilter, m_wrapS, m_wrapT;
};

}  // namespace eng
