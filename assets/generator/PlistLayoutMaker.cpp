/*
 * Builds the text of a property-list layout from one manifest entry and reports the pictures it
 * names to the asset set. The root dictionary is filled in a fixed order: an optional "filename",
 * the required "subSprite" dictionary, then "rects" if there are any. The place passed along for
 * error messages grows from the entry to the layout's file and on to the sprite or rectangle being
 * read.
 */
#include "assets/generator/PlistLayoutMaker.h"

#include <cstdio>

#include "assets/generator/ManifestError.h"
#include "assets/generator/PlistText.h"

namespace assetgen {
namespace {

// %g keeps six significant digits and drops trailing zeros, so 12.0 and 3.5 become "{12,3.5}".
std::string pointText(std::array<double, 2> point) {
    char text[64];
    std::snprintf(text, sizeof text, "{%g,%g}", point[0], point[1]);
    return text;
}

}  // namespace

std::string makePlistLayout(const cJSON* entry, const std::string& where, AssetSet& set) {
    const std::string file = requireString(entry, "file", where);
    const std::string at = where + " \"" + file + "\"";
    if (!file.ends_with(".plist")) throw ManifestError(at, "property-list layouts are .plist files");
    PlistDict root;
    const std::string image = stringOf(entry, "image", at);
    if (!image.empty()) {
        root.push_back(plistString("filename", image));
        set.refer(image, at);
    }
    PlistDict sprites;
    int index = 0;
    const cJSON* sprite = nullptr;
    // A missing "sprites" makes this loop run zero times; the check for an empty list after it
    // catches that case as well.
    cJSON_ArrayForEach(sprite, cJSON_GetObjectItemCaseSensitive(entry, "sprites")) {
        const std::string name = requireString(sprite, "name", at);
        const std::string spriteFile = requireString(sprite, "file", at + " \"" + name + "\"");
        set.refer(spriteFile, at + " \"" + name + "\"");
        sprites.push_back(plistDict(name, {plistString("index", std::to_string(index++)), plistString("filename", spriteFile),
                                           plistString("position", pointText(requirePair(sprite, "at", at + " \"" + name + "\"")))}));
    }
    if (sprites.empty()) throw ManifestError(at, "\"sprites\" lists no sub-sprite");
    root.push_back(plistDict("subSprite", std::move(sprites)));
    PlistDict rects;
    // Rectangles count from 0 again, apart from the sub-sprites.
    index = 0;
    const cJSON* rect = nullptr;
    cJSON_ArrayForEach(rect, cJSON_GetObjectItemCaseSensitive(entry, "rects")) {
        const std::string name = requireString(rect, "name", at);
        const std::string rectWhere = at + " \"" + name + "\"";
        rects.push_back(plistDict(name, {plistString("index", std::to_string(index++)),
                                         plistString("position", pointText(requirePair(rect, "at", rectWhere))),
                                         plistString("size", pointText(requirePair(rect, "size", rectWhere)))}));
    }
    if (!rects.empty()) root.push_back(plistDict("rects", std::move(rects)));
    return plistDocument(root);
}

}  // namespace assetgen
