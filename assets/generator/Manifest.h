#pragma once

#include <map>
#include <string>
#include <vector>

#include "assets/generator/Json.h"
#include "assets/generator/PatternEntries.h"

// The manifest: every JSON file of one folder, read in name order. Each file
// is an object of sections, each section a list; a file holds the sections
// of one scene or concern (see assets/README.md for the format).
namespace assetgen {

struct ManifestEntry {
    const cJSON* json;
    std::string where;  // manifest file, section and entry, for messages
};

// A sound or music file named by the manifest.
struct ManifestPath {
    std::string path;
    std::string where;
};

class Manifest {
public:
    // Reads every *.json file of the folder; throws ManifestError.
    static Manifest load(const std::string& folder);
    // The same from texts in memory, file name -> contents.
    static Manifest fromTexts(const std::map<std::string, std::string>& files);

    // Image entries, one per file (patterns expanded).
    const std::vector<ManifestEntry>& images() const { return m_images; }
    const std::vector<ManifestEntry>& layouts() const { return m_layouts; }
    const std::vector<ManifestEntry>& plistLayouts() const { return m_plistLayouts; }
    const std::vector<ManifestEntry>& skeletons() const { return m_skeletons; }
    const std::vector<ManifestEntry>& particles() const { return m_particles; }
    const std::vector<ManifestEntry>& fonts() const { return m_fonts; }
    const std::vector<ManifestPath>& sounds() const { return m_sounds; }
    const std::vector<ManifestPath>& music() const { return m_music; }

private:
    void addFile(const std::string& name, const std::string& text);

    std::vector<JsonPtr> m_documents;
    std::vector<ExpandedEntry> m_expanded;
    std::vector<ManifestEntry> m_images, m_layouts, m_plistLayouts, m_skeletons, m_particles, m_fonts;
    std::vector<ManifestPath> m_sounds, m_music;
};

}  // namespace assetgen
