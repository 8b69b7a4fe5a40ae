// What the preloader's worker reads: the images and skeletons a layout file
// names, the page images an atlas names, and the skeletons themselves, read
// over atlases whose pages get only their sizes here (their textures come
// on the GL thread).
#include <optional>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "toolkit/layout/HXJsonValues.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/layout/HXLayerJsonPreload.h"
#include "toolkit/layout/JsonNodeType.h"
#include "toolkit/skeleton/HXSkeletonData.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/utils/HXUtils.h"

namespace {
const char* kTag = "HXUtils";

// Only relative paths of more than one character go to the texture cache:
// not "/..." and no drive letter ("c:...").
void addImage(PreloadJsonResourceInfo& result, const std::string& path) {
    // The length test comes first because path[1] is read after it; an empty or one-character path
    // is dropped there.
    if (path.size() <= 1 || path[0] == '/' || path[1] == ':') return;
    // The set folds repeated paths into one entry, so an image used by several nodes is requested
    // once and counted once when the GL thread waits for the loads to finish.
    result.images.insert(path);
}

// Takes the result of a JSON lookup as it is: a null path adds nothing, so callers need no check
// of their own.
void addImage(PreloadJsonResourceInfo& result, const char* path) {
    if (path) addImage(result, std::string(path));
}
}  // namespace

// Runs on the worker and only collects names. When the file cannot be read or is no JSON object,
// the image and skeleton sets stay empty and the result still travels on, so the caller gets its
// callback all the same.
void HXLayerJsonPreload::parseJson(PreloadJsonResourceInfo& result) {
    const std::string& file = result.request->file;
    const std::optional<std::string> text = eng::FileUtils::shared().getFileData(file);
    // An unreadable file becomes a null document, so the object test below covers both a missing
    // file and bad JSON.
    const hxjson::Document root(text ? cJSON_ParseWithLength(text->data(), text->size()) : nullptr);
    if (!cJSON_IsObject(root.get())) {
        eng::logPrint(eng::LogPriority::Debug, kTag, "%s: %s %s", "parseJson", "cannot read", file.c_str());
        return;
    }
    const int sheets = hxjson::arraySize(root.get(), "textures");
    // Sheets count only when both arrays have the same, non-zero length: 2 and 2 load the two
    // sheet images and skip the nodes' own, while 2 and 1 fall back to the image each node names.
    const bool withSheets = sheets >= 1 && sheets == hxjson::arraySize(root.get(), "texturesPng");
    if (withSheets) {
        const std::string folder = HXUtils::getFilePath(file.c_str());
        const cJSON* images = hxjson::member(root.get(), "texturesPng");
        for (int i = 0; i < sheets; ++i) {
            if (const char* image = hxjson::toText(cJSON_GetArrayItem(images, i))) addImage(result, folder + image);
        }
    }
    // The flag goes down the whole tree, so the sheet decision must be made before the walk
    // starts.
    parseJsonNode(hxjson::member(root.get(), "widgetTree"), result, withSheets);
}

// Walks the tree depth first, a node before its children. A null or non-object node ends its
// branch quietly, which also covers a layout without a widget tree.
void HXLayerJsonPreload::parseJsonNode(const cJSON* node, PreloadJsonResourceInfo& result, bool sheets) {
    if (!cJSON_IsObject(node)) return;
    const cJSON* options = hxjson::member(node, "options");
    switch (HXLayerJson::getJsonNodeType(node)) {
        case JsonNodeTypeImageView:
            if (!sheets) addImage(result, HXLayerJson::getJsonOptionsPath(options, "fileNameData"));
            break;
        case JsonNodeTypeLabelBMFont:
            if (const char* font = HXLayerJson::getJsonOptionsPath(options, "fileNameData"); font && !sheets) {
                // The font names its description file, but the texture cache needs the picture:
                // "num.fnt" is queued as "num.png".
                addImage(result, HXUtils::replace(font, ".fnt", ".png"));
            }
            break;
        case JsonNodeTypeButton:
            if (!sheets) {
                for (const char* key : {"normalData", "pressedData", "disabledData"}) {
                    addImage(result, HXLayerJson::getJsonOptionsPath(options, key));
                }
            }
            break;
        case JsonNodeTypeRZSpineView:
            if (const char* property = hxjson::text(options, "customProperty")) {
                // The property is a string that itself holds JSON, so it is parsed as a second
                // document. The two names below point into that document and must be copied before
                // it goes out of scope; emplace does so by building strings.
                const hxjson::Document settings(cJSON_Parse(property));
                const char* json = hxjson::text(settings.get(), "JsonFile");
                const char* atlas = hxjson::text(settings.get(), "AtlasFile");
                if (json && atlas) {
                    parseAtlasFile(atlas, result);
                    // Skeletons are collected with or without sheets, and a non-empty map is what
                    // sends the result through the second pass. A JSON file named twice keeps the
                    // atlas it was first seen with.
                    result.skeletons.emplace(json, atlas);
                }
            }
            break;
        default:
            break;
    }
    const cJSON* children = hxjson::member(node, "children");
    if (!cJSON_IsArray(children)) return;
    // Follows cJSON's linked list directly, since fetching by index would walk from the first
    // child again for each one.
    for (const cJSON* child = children->child; child; child = child->next) parseJsonNode(child, result, sheets);
}

void HXLayerJsonPreload::parseSpineJson(PreloadJsonResourceInfo& result) {
    const PreloadInfo& request = *result.request;
    parseAtlasFile(request.atlasFile, result);
    // Added even when the atlas could not be read, so a skeleton request goes through the second
    // pass in any case.
    result.skeletons.emplace(request.file, request.atlasFile);
}

bool HXLayerJsonPreload::parseAtlasFile(const std::string& atlasFile, PreloadJsonResourceInfo& result) {
    const std::optional<std::string> text = eng::FileUtils::shared().getFileData(atlasFile);
    if (!text) {
        eng::logPrint(eng::LogPriority::Debug, kTag, "%s: %s", "parseAtlasFile", atlasFile.c_str());
        return true;
    }
    const std::string folder = HXUtils::getFilePath(atlasFile.c_str());
    // A page name is a non-empty line right after an empty one; the first
    // line is none, and neither is a last line without its line feed.
    bool afterEmptyLine = false;
    size_t start = 0;
    // For "\npage.png\nsize: 64,64\n" the first line is empty and sets the flag, "page.png" is
    // added and clears it, and the size line is passed over.
    for (size_t end = text->find('\n'); end != std::string::npos; start = end + 1, end = text->find('\n', start)) {
        std::string_view line(text->data() + start, end - start);
        // The carriage return goes before the tests for emptiness; otherwise a blank line in a
        // file with CRLF endings would not count as empty and the page after it would be missed.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && afterEmptyLine) addImage(result, folder + std::string(line));
        afterEmptyLine = line.empty();
    }
    return true;
}

// Runs on the worker once the images are loaded, and fills the list that doCallback later moves
// into the shared cache.
void HXLayerJsonPreload::readSkeletons(PreloadJsonResourceInfo& result) {
    // Pages take the size of their image from the first pass, not a texture:
    // the texture goes to the page on the GL thread (doCallback).
    const std::map<std::string, std::pair<int, int>>& sizes = result.imageSizes;
    // The lookup succeeds only if the page's path is spelled exactly as parseAtlasFile queued it,
    // folder plus page name. A page whose image failed to load has no entry and keeps the size it
    // had.
    const eng::AtlasPageHooks sizesOnly{[&sizes](eng::AtlasPage& page, const std::string& path) {
                                            const auto found = sizes.find(path);
                                            if (found == sizes.end()) return;
                                            page.width = found->second.first;
                                            page.height = found->second.second;
                                        },
                                        eng::atlasPageHooks().dispose};
    for (const auto& [jsonFile, atlasFile] : result.skeletons) {
        // A skeleton already in the cache is not read again, so the read list can be shorter than
        // the map, or empty.
        if (HXSkeletonDataCache::getInstance()->getSkeletonData(jsonFile)) continue;
        PreloadJsonResourceInfo::Skeleton read{jsonFile, nullptr, nullptr};
        // A failed read is left out of the list; the others go on and the request's callback still
        // comes.
        if (HXSkeletonData::readFiles(jsonFile, atlasFile, 1, sizesOnly, read.data, read.atlas)) {
            result.read.push_back(std::move(read));
        }
    }
}
