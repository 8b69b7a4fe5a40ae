#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/AssetSource.h"

namespace eng {

// Where the game's files are: a resource root with search paths below it for
// reading, and a writable folder for saved state. Relative names under the
// root are read through the platform's asset source (plain files on the
// desktop). Safe to call from worker threads (the background loaders read
// through it).
class FileUtils {
public:
    static FileUtils& shared();

    void setResourceRoot(const std::string& folder);
    std::string getResourceRoot() const;
    // Folders relative to the resource root (or absolute), searched in order.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    std::vector<std::string> getSearchPaths() const;

    // The phone's package assets, or another source of the files below the
    // root; null goes back to plain files.
    void setAssetSource(std::shared_ptr<const AssetSource> source);

    // The first existing file for `fileName` (absolute names are taken as they
    // are); the name unchanged when no folder holds it. A name once found is
    // remembered until the root, the search paths or the source change.
    std::string fullPathForFilename(const std::string& fileName) const;
    bool isFileExist(const std::string& fileName) const;
    // The whole file, looked up like fullPathForFilename; nothing when it
    // cannot be read.
    std::optional<std::string> getFileData(const std::string& fileName) const;

    // The writable folder, ending in '/'. On the desktop it is per user
    // ($XDG_DATA_HOME or ~/.local/share, then "princess-guest-room"); the
    // setting GAME_WRITABLE_DIR or setWritablePath() overrides it.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder);

    // Creates the folder and its parents (mode 0755); true when it exists.
    static bool createDirectory(const std::string& folder);
    static bool isAbsolutePath(const std::string& path);
    static bool isDirectory(const std::string& path);
    // Writes beside the target, syncs, and renames over it, so a failure or a
    // crash at any step leaves the old file or the new one, whole. True when
    // the file holds the new contents.
    static bool writeFileAtomically(const std::string& path, const std::string& contents);

private:
    FileUtils();
    std::shared_ptr<const AssetSource> assetSource() const;
    void forgetFoundNames();

    mutable std::mutex m_mutex;
    std::string m_root;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    std::shared_ptr<const AssetSource> m_assets;
    mutable std::unordered_map<std::string, std::string> m_found;
};

}  // namespace eng
