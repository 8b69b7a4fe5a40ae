/*
 * Gathers JSON manifest files into lists of entries by section, each tagged with its origin for
 * error messages. Control runs from load, which reads the folder's files into a map ordered by
 * name, through fromTexts to addFile, which parses one text and sorts its entries into the lists.
 * Many entries are plain pointers into parsed trees that the Manifest itself owns, so they must
 * not outlive it. An unknown section or an entry of the wrong kind ends the reading with a
 * ManifestError.
 */
#include "assets/generator/Manifest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "assets/generator/ManifestError.h"
#include "assets/generator/Patterns.h"

namespace assetgen {

Manifest Manifest::load(const std::string& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (item.is_regular_file() && item.path().extension() == ".json") files.push_back(item.path());
    }
    // A folder that cannot be opened also leaves the list empty, so this test must come before the
    // next one to report the real cause.
    if (error) throw ManifestError(folder, "cannot list the manifest folder: " + error.message());
    if (files.empty()) throw ManifestError(folder, "no manifest files (*.json)");
    std::sort(files.begin(), files.end());
    std::map<std::string, std::string> texts;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) throw ManifestError(path.string(), "cannot be read");
        texts[path.filename().string()] = text.str();
    }
    return fromTexts(texts);
}

Manifest Manifest::fromTexts(const std::map<std::string, std::string>& files) {
    Manifest manifest;
    for (const auto& [name, text] : files) manifest.addFile(name, text);
    return manifest;
}

void Manifest::addFile(const std::string& name, const std::string& text) {
    // The tree is stored before its sections are read because the entries collected below, such as
    // layouts and fonts, point into it.
    m_documents.push_back(parseJson(text, name));
    const cJSON* root = m_documents.back().get();
    if (!cJSON_IsObject(root)) throw ManifestError(name, "a manifest file must be an object of sections");
    const std::map<std::string, std::vector<ManifestEntry>*> entrySections = {
        {"layouts", &m_layouts},     {"plistLayouts", &m_plistLayouts}, {"skeletons", &m_skeletons},
        {"particles", &m_particles}, {"fonts", &m_fonts},
    };
    const std::map<std::string, std::vector<ManifestPath>*> pathSections = {{"sounds", &m_sounds}, {"music", &m_music}};
    for (const cJSON* section = root->child; section; section = section->next) {
        const std::string sectionName = section->string;
        const std::string where = name + ": " + sectionName;
        // Skipped ahead of the list check, so a comment may hold any JSON value.
        if (sectionName == "comment") continue;
        const bool known = sectionName == "images" || entrySections.count(sectionName) || pathSections.count(sectionName);
        if (!known) throw ManifestError(where, "unknown section");
        if (!cJSON_IsArray(section)) throw ManifestError(where, "a section must be a list");
        int index = 0;
        // The index counts entries as written, not the files they expand to: all files from the
        // third sounds pattern of a.json share "a.json: sounds[2]".
        for (const cJSON* entry = section->child; entry; entry = entry->next, ++index) {
            const std::string entryWhere = where + "[" + std::to_string(index) + "]";
            if (sectionName == "images") {
                for (ExpandedEntry& image : expandEntry(entry, "file", entryWhere)) {
                    // The pointer and place are taken before the move empties the image;
                    // m_expanded then keeps the tree alive.
                    m_images.push_back({image.json.get(), image.where});
                    m_expanded.push_back(std::move(image));
                }
            } else if (auto it = entrySections.find(sectionName); it != entrySections.end()) {
                if (!cJSON_IsObject(entry)) throw ManifestError(entryWhere, "an entry must be an object");
                it->second->push_back({entry, entryWhere});
            } else {
                const auto paths = pathSections.find(sectionName);
                if (!cJSON_IsString(entry)) throw ManifestError(entryWhere, "an entry must be a file name");
                // Pattern errors do not know their place in the manifest, so it is added here.
                try {
                    for (std::string& path : expandPattern(entry->valuestring)) {
                        paths->second->push_back({std::move(path), entryWhere});
                    }
                } catch (const std::invalid_argument& error) {
                    throw ManifestError(entryWhere, error.what());
                }
            }
        }
    }
}

}  // namespace assetgen
