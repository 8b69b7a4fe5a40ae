/*
 * Decodes PNG and JPEG data into 8-bit RGBA pixels, takes raw pixels, and encodes them back to
 * either format. Whatever the source, pixels are stored as four bytes each in tightly packed rows,
 * with flags for alpha and for premultiplied colour. Loading from a file goes through
 * initWithImageData and saving goes through encode. The init methods change the image only after
 * their checks pass, so a failed one leaves the earlier picture in place.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {
const char* kTag = "Image";
constexpr int kJpegQuality = 90;
// The largest side that fits the 16-bit width and height.
constexpr int kMaxSide = 65535;
// 8192 x 8192: far past any picture of the game, and 256 MB of pixels.
constexpr size_t kMaxPixels = size_t{8192} * 8192;

bool isPng(const uint8_t* bytes, size_t length) {
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return length >= sizeof signature && std::memcmp(bytes, signature, sizeof signature) == 0;
}

bool isJpeg(const uint8_t* bytes, size_t length) {
    return length >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    // Without this check the comparison would run past the start of a text shorter than the
    // suffix.
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

// The stb writers may hand over their output in several pieces, so each is appended to the vector
// passed as context.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

Image* Image::create() { return autoreleased(new Image()); }

bool Image::initWithImageFile(const std::string& path) {
    const auto data = FileUtils::shared().getFileData(path);
    if (!data) {
        logPrint(LogPriority::Error, kTag, "cannot read image file %s", path.c_str());
        return false;
    }
    if (!initWithImageData(data->data(), data->size())) {
        logPrint(LogPriority::Error, kTag, "cannot decode image file %s", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const void* data, size_t length) {
    // stb takes the length as an int, so larger data is refused before the casts below.
    if (!data || length == 0 || length > static_cast<size_t>(INT32_MAX)) return false;
    const auto* bytes = static_cast<const stbi_uc*>(data);
    // The decoder knows more formats than the game ships; each is more to trust.
    if (!isPng(bytes, length) && !isJpeg(bytes, length)) {
        logPrint(LogPriority::Error, kTag, "image data is neither PNG nor JPEG");
        return false;
    }
    // The size the header claims, before the decoder allocates for it.
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(length), &width, &height, &channels)) {
        logPrint(LogPriority::Error, kTag, "undecodable image data: %s", stbi_failure_reason());
        return false;
    }
    // The area has a limit of its own: 16384 x 4096 just passes, while 16384 x 8192 fails although
    // both sides are allowed. The cast makes the product a size_t, so it cannot overflow an int.
    if (width > kMaxSide || height > kMaxSide || static_cast<size_t>(width) * height > kMaxPixels) {
        logPrint(LogPriority::Error, kTag, "image of %d x %d is too large", width, height);
        return false;
    }
    // The last argument forces four channels in the output, while channels still reports what the
    // file had.
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(length), &width, &height, &channels, 4);
    if (!pixels) {
        logPrint(LogPriority::Error, kTag, "undecodable image data: %s", stbi_failure_reason());
        return false;
    }
    m_width = static_cast<uint16_t>(width);
    m_height = static_cast<uint16_t>(height);
    m_pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    // Two channels are grey with alpha, four are RGBA; one and three have no alpha.
    m_hasAlpha = channels == 2 || channels == 4;
    m_premultiplied = false;
    stbi_image_free(pixels);
    return true;
}

// Copies width * height * 4 bytes, which the caller must provide. The pixels are not searched for
// transparency, so alpha is assumed.
bool Image::initWithRawData(const void* rgba, int width, int height, bool premultiplied) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    const auto* bytes = static_cast<const uint8_t*>(rgba);
    m_width = static_cast<uint16_t>(width);
    m_height = static_cast<uint16_t>(height);
    m_pixels.assign(bytes, bytes + static_cast<size_t>(width) * height * 4);
    m_premultiplied = premultiplied;
    m_hasAlpha = true;
    return true;
}

// Takes the buffer over without copying, but only if its size matches exactly; on false the
// caller's vector is untouched.
bool Image::initWithPixels(std::vector<uint8_t>&& rgba, int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != static_cast<size_t>(width) * height * 4)
        return false;
    m_width = static_cast<uint16_t>(width);
    m_height = static_cast<uint16_t>(height);
    m_pixels = std::move(rgba);
    m_premultiplied = premultiplied;
    m_hasAlpha = true;
    return true;
}

std::vector<uint8_t> Image::encode(Format format, bool rgbWithoutAlpha) const {
    std::vector<uint8_t> out;
    if (m_pixels.empty()) return out;
    const bool rgb = rgbWithoutAlpha || format == Format::Jpeg;
    // Declared outside the branch because source may point into it until the writer has finished.
    std::vector<uint8_t> packed;
    const uint8_t* source = m_pixels.data();
    // JPEG has no alpha channel, so it takes this path too. Alpha is dropped without blending, and
    // colours are written as stored, premultiplied or not.
    if (rgb) {
        packed.resize(static_cast<size_t>(m_width) * m_height * 3);
        for (size_t i = 0, n = static_cast<size_t>(m_width) * m_height; i < n; ++i) {
            std::memcpy(&packed[i * 3], &m_pixels[i * 4], 3);
        }
        source = packed.data();
    }
    const int components = rgb ? 3 : 4;
    const int ok = format == Format::Png
                       ? stbi_write_png_to_func(appendBytes, &out, m_width, m_height, components, source,
                                                m_width * components)
                       : stbi_write_jpg_to_func(appendBytes, &out, m_width, m_height, components, source,
                                                kJpegQuality);
    // Throws away partial output, so an empty result means failure to the caller.
    if (!ok) out.clear();
    return out;
}

bool Image::saveToFile(const std::string& path, bool rgbWithoutAlpha) const {
    Format format;
    if (endsWithNoCase(path, ".png")) format = Format::Png;
    else if (endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg")) format = Format::Jpeg;
    else {
        logPrint(LogPriority::Error, kTag, "no image format for the name %s", path.c_str());
        return false;
    }
    // Encoding comes before the file is opened, so a failed encode does not truncate an existing
    // file.
    const std::vector<uint8_t> bytes = encode(format, rgbWithoutAlpha);
    if (bytes.empty()) {
        logPrint(LogPriority::Error, kTag, "cannot encode an image of %u x %u", m_width, m_height);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        logPrint(LogPriority::Error, kTag, "cannot write %s", path.c_str());
        return false;
    }
    return true;
}

void premultiplyRgba(uint8_t* rgba, size_t bytes) {
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        const unsigned alpha = rgba[i + 3];
        // Adding 127 rounds to the nearest value: colour 100 with alpha 129 gives 13027 / 255 =
        // 51, where plain division would give 50.
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * alpha + 127) / 255);
    }
}

void Image::premultiplyAlpha() {
    // The flag makes a second call do nothing; multiplying twice would darken the colours.
    if (m_premultiplied || !m_hasAlpha) return;
    premultiplyRgba(m_pixels.data(), m_pixels.size());
    m_premultiplied = true;
}

std::vector<uint8_t> Image::takePixels() {
    // The size goes to 0 x 0 together with the pixels, so the emptied image stays consistent.
    m_width = m_height = 0;
    return std::exchange(m_pixels, {});
}

void Image::flipVertically() {
    const size_t stride = static_cast<size_t>(m_width) * 4;
    std::vector<uint8_t> line(stride);
    // Swaps rows from the outside in. The middle row of an odd height stays put, and with height 0
    // bottom starts at -1, so the loop does not run.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(line.data(), row(top), stride);
        std::memcpy(row(top), row(bottom), stride);
        std::memcpy(row(bottom), line.data(), stride);
    }
}

}  // namespace eng
