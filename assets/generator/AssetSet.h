#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The files of the stand-in set, by path relative to the set's folder, and
// the files they refer to (a layout's images, a particle's texture), which
// must be in the set too.
namespace assetgen {

class AssetSet {
public:
    // Throws ManifestError when the path is taken or not a plain relative path.
    void add(const std::string& path, std::string bytes, const std::string& where);
    bool contains(const std::string& path) const { return m_files.count(path) != 0; }
    const std::string& bytes(const std::string& path) const { return m_files.at(path).bytes; }
    size_t size() const { return m_files.size(); }
    size_t totalBytes() const;

    void refer(const std::string& path, const std::string& where);
    // Throws ManifestError naming every reference the set lacks.
    void checkReferences() const;

    struct WriteCounts {
        size_t written = 0;
        size_t unchanged = 0;
        size_t removed = 0;
    };
    // Writes the set into the folder, which it owns: files whose bytes are
    // already there are left alone, files of an earlier set that are no
    // longer in it are removed. A folder that holds other things than an
    // earlier set is refused (std::runtime_error).
    WriteCounts writeTo(const std::string& folder) const;

    // The file that marks a folder as a generated set.
    static constexpr const char* kMarker = ".stand-in-asset-set";

private:
    struct File {
        std::string bytes;
        std::string where;
    };
    std::map<std::string, File> m_files;
    std::vector<std::pair<std::string, std::string>> m_references;
};

}  // namespace assetgen
