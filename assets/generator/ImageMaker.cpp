/*
 * Reads a picture entry into a checked spec and draws that spec on a canvas of the same size.
 * Colour and label fall back to values worked out from the file path, so an entry needs only its
 * file and size.
 */
#include "assets/generator/ImageMaker.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "assets/generator/ManifestError.h"

namespace assetgen {

// "ui/hero.png" gives "hero", while "ui/chair/003.png" gives "chair 003" because its stem is
// short. Without a folder the stem stands alone, however short.
std::string defaultLabel(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::string stem = name.substr(0, name.find_last_of('.'));
    // The length test comes first, so front() is not reached for an empty stem.
    const bool saysLittle = stem.size() <= 3 || std::isdigit(static_cast<unsigned char>(stem.front()));
    if (!saysLittle || slash == std::string::npos) return stem;
    const size_t before = file.find_last_of('/', slash - 1);
    const std::string folder = file.substr(before == std::string::npos ? 0 : before + 1,
                                           before == std::string::npos ? slash : slash - before - 1);
    return folder + " " + stem;
}

ImageSpec readImageSpec(const cJSON* entry, const std::string& where) {
    ImageSpec spec;
    spec.file = requireString(entry, "file", where);
    if (!spec.file.ends_with(".png")) throw ManifestError(where, "\"" + spec.file + "\": pictures are PNG files");
    const std::array<double, 2> size = requirePair(entry, "size", where);
    spec.width = static_cast<int>(std::lround(size[0]));
    spec.height = static_cast<int>(std::lround(size[1]));
    // Checked after rounding: 0.5 becomes 1 and passes, 0.4 becomes 0 and fails.
    if (spec.width < 1 || spec.height < 1 || spec.width > 4096 || spec.height > 4096) {
        throw ManifestError(where, "\"size\" must lie between 1 and 4096");
    }
    try {
        spec.shape = parseShape(stringOf(entry, "shape", where, "rect"));
        const std::string color = stringOf(entry, "color", where);
        spec.color = color.empty() ? colorFor(spec.file) : parseColor(color);
    } catch (const std::invalid_argument& error) {
        throw ManifestError(where, error.what());
    }
    // An empty label in the entry stays empty; the default applies only when the member is absent.
    spec.label = stringOf(entry, "label", where, defaultLabel(spec.file));
    return spec;
}

Canvas drawImage(const ImageSpec& spec) {
    Canvas canvas(spec.width, spec.height);
    canvas.labelledShape(spec.shape, {0, 0, spec.width, spec.height}, spec.color, spec.label);
    return canvas;
}

}  // namespace assetgen
