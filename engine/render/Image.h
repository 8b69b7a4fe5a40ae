#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// Multiplies each pixel's colour by its alpha, in place.
void premultiplyRgba(uint8_t* rgba, size_t bytes);

// 8-bit RGBA pixels, rows top to bottom without gaps.
class Image : public Ref {
public:
    enum class Format { Png, Jpeg };

    static Image* create();
    Image() = default;

    // PNG or JPEG from a file (looked up through the file utilities) or from
    // bytes in memory. False, with a log line, for any other format, for more
    // pixels than 8192 x 8192 (checked in the header, before decoding), and
    // for what cannot be decoded.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const void* data, size_t length);
    // A copy of `width` x `height` RGBA pixels.
    bool initWithRawData(const void* rgba, int width, int height, bool premultiplied = false);
    // The same pixels handed over without a copy.
    bool initWithPixels(std::vector<uint8_t>&& rgba, int width, int height, bool premultiplied = false);

    // Written in the format the extension names (".jpg"/".jpeg" or ".png");
    // `rgbWithoutAlpha` drops the alpha channel (JPEG never keeps it).
    bool saveToFile(const std::string& path, bool rgbWithoutAlpha = false) const;
    // The encoded bytes, empty on failure.
    std::vector<uint8_t> encode(Format format, bool rgbWithoutAlpha = false) const;

    uint16_t getWidth() const { return m_width; }
    uint16_t getHeight() const { return m_height; }
    uint8_t* getData() { return m_pixels.data(); }
    const uint8_t* getData() const { return m_pixels.data(); }
    size_t getDataLen() const { return m_pixels.size(); }
    uint8_t* row(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_width * 4; }
    const uint8_t* row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_width * 4; }
    // Whether colours are already multiplied by alpha (images read back from GL are).
    bool isPremultipliedAlpha() const { return m_premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultiplied = premultiplied; }
    // Whether the file had an alpha channel.
    bool hasAlpha() const { return m_hasAlpha; }

    // Swaps the row order in place.
    void flipVertically();
    // Multiplies the colours by their alpha in place, unless they already
    // are or there is no alpha (a worker thread may do it).
    void premultiplyAlpha();
    // Hands the pixels over without a copy; the image is left empty.
    std::vector<uint8_t> takePixels();

private:
    std::vector<uint8_t> m_pixels;
    uint16_t m_width = 0, m_height = 0;
    bool m_premultiplied = false;
    bool m_hasAlpha = true;
};

}  // namespace eng
