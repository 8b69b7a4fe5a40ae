/*
 * Collects generated files in memory under relative paths, each with the place that asked for it,
 * and then makes a folder on disk match that collection. Adding and referring touch no disk, and
 * writeTo does not check references itself, so a caller that wants them checked calls
 * checkReferences first. The marker file is what lets writeTo delete leftovers in a folder.
 */
#include "assets/generator/AssetSet.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "assets/generator/ManifestError.h"

namespace assetgen {
namespace fs = std::filesystem;
namespace {

// The path is later joined to the set's folder, so a ".." part could lead outside it.
bool isPlainRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (const auto& part : fs::path(path)) {
        if (part == ".." || part == "." || part.empty()) return false;
    }
    // Tested on the text, since iterating over an fs::path merges repeated slashes and "a//b"
    // would pass as "a/b", two keys for one file.
    return path.find("//") == std::string::npos && path.find('\\') == std::string::npos;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeAll(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The bytes go to a neighbouring file first, and the inner block closes it before the rename,
    // so the target keeps its old content until then.
    const fs::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, path);
}

}  // namespace

void AssetSet::add(const std::string& path, std::string bytes, const std::string& where) {
    if (!isPlainRelative(path)) throw ManifestError(where, "\"" + path + "\" is not a plain relative file name");
    if (path == kMarker) throw ManifestError(where, "\"" + path + "\" is the set's own marker");
    // An existing entry is left as it is and `it` points to it, so the error can name both places.
    const auto [it, added] = m_files.try_emplace(path, File{std::move(bytes), where});
    if (!added) throw ManifestError(where, "\"" + path + "\" is already made by " + it->second.where);
}

size_t AssetSet::totalBytes() const {
    size_t total = 0;
    for (const auto& [path, file] : m_files) total += file.bytes.size();
    return total;
}

void AssetSet::refer(const std::string& path, const std::string& where) { m_references.emplace_back(path, where); }

void AssetSet::checkReferences() const {
    std::string missing;
    // Looked up only now, so a file may be referred to before it is added.
    for (const auto& [path, where] : m_references) {
        if (!contains(path)) missing += "\n  " + where + " names \"" + path + "\"";
    }
    if (!missing.empty()) throw ManifestError("manifest", "files named but not in the set:" + missing);
}

AssetSet::WriteCounts AssetSet::writeTo(const std::string& folder) const {
    const fs::path root(folder);
    fs::create_directories(root);
    const fs::path marker = root / kMarker;
    if (!fs::exists(marker) && !fs::is_empty(root)) {
        throw std::runtime_error(folder + " holds files but no " + kMarker + ": not writing the set there");
    }
    // Written before the files, so that a run broken off halfway leaves a folder the next run
    // accepts.
    writeAll(marker, "A generated stand-in asset set; the generator rewrites this folder.\n");
    WriteCounts counts;
    for (const auto& [path, file] : m_files) {
        const fs::path target = root / path;
        std::error_code error;
        // Comparing sizes first spares reading files that differ in length; a missing file sets
        // `error` and is written.
        if (fs::file_size(target, error) == file.bytes.size() && !error && readAll(target) == file.bytes) {
            ++counts.unchanged;
            continue;
        }
        writeAll(target, file.bytes);
        ++counts.written;
    }
    // Gathered first and removed afterwards, because deleting while the iterator walks the tree
    // gives unspecified results.
    std::vector<fs::path> stale;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file() || item.path() == marker) continue;
        if (!contains(fs::relative(item.path(), root).generic_string())) stale.push_back(item.path());
    }
    for (const fs::path& path : stale) {
        fs::remove(path);
        ++counts.removed;
    }
    // Folders that the removals left empty go too, deepest first.
    std::vector<fs::path> folders;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (item.is_directory()) folders.push_back(item.path());
    }
    // The walk lists "a" before "a/b"; in reverse "a/b" goes first, which may leave "a" empty in
    // turn.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        if (fs::is_empty(*it)) fs::remove(*it);
    }
    return counts;
}

}  // namespace assetgen
