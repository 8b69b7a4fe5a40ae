#pragma once

#include <string>

#include "assets/generator/Canvas.h"
#include "assets/generator/Json.h"

// One stand-in picture: a flat shape the size of the image, in the file's
// own colour, with its short name written on it.
namespace assetgen {

struct ImageSpec {
    std::string file;
    int width = 0;
    int height = 0;
    Shape shape = Shape::Rect;
    Rgba color;
    std::string label;
};

// From an "images" entry: "file", "size", and optionally "shape", "color", "label".
ImageSpec readImageSpec(const cJSON* entry, const std::string& where);
// The text written on a picture when the entry gives none: the file's stem,
// with its folder in front when the stem alone says little ("chair 003").
std::string defaultLabel(const std::string& file);
// The picture drawn; `png()` encodes it (safe on any thread).
Canvas drawImage(const ImageSpec& spec);

}  // namespace assetgen
