/*
 * Resolves file names to paths, reads through the asset source or plain files, and replaces saved
 * files in one step. A lookup tries the search paths in order and stores each hit in a map, which
 * every change of root, paths or source clears. One mutex guards all members; private helpers and
 * the static functions take no lock. Reading happens outside the lock, on a shared reference to
 * the source.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileWriteCalls.h"

namespace eng {
namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Plain files for absolute names, the asset source (if any) for the others.
const AssetSource& sourceFor(const std::string& path, const AssetSource* assets) {
    // Never deleted, so a thread still reading while the process exits finds it alive.
    static const PlainFiles* plainFiles = new PlainFiles();
    return FileUtils::isAbsolutePath(path) || !assets ? *plainFiles : *assets;
}

std::string defaultWritablePath() {
    // A variable set to an empty text counts as unset, here and below.
    if (const char* setting = std::getenv("GAME_WRITABLE_DIR"); setting && *setting) return withSlash(setting);
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        base = "/tmp";
    }
    // With only HOME=/home/u set, this gives "/home/u/.local/share/princess-guest-room/".
    return withSlash(base) + "princess-guest-room/";
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils utils;
    return utils;
}

// The single empty search path stands for the resource root itself.
FileUtils::FileUtils() : m_searchPaths{""} {
    if (const char* root = std::getenv("GAME_ASSET_DIR"); root && *root) m_root = withSlash(root);
}

std::shared_ptr<const AssetSource> FileUtils::assetSource() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_assets;
}

// Called with the mutex held.
void FileUtils::forgetFoundNames() { m_found.clear(); }

void FileUtils::setAssetSource(std::shared_ptr<const AssetSource> source) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_assets = std::move(source);
    forgetFoundNames();
}

void FileUtils::setResourceRoot(const std::string& folder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_root = withSlash(folder);
    forgetFoundNames();
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_root;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    for (const auto& p : paths) m_searchPaths.push_back(withSlash(p));
    // Without an entry the lookup loop would try nothing, so an empty list means the root alone.
    if (m_searchPaths.empty()) m_searchPaths.push_back("");
    forgetFoundNames();
}

void FileUtils::addSearchPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.push_back(withSlash(path));
    forgetFoundNames();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& fileName) const {
    if (fileName.empty()) return fileName;
    if (isAbsolutePath(fileName)) return fileName;
    // Held through the isFile() calls below. The mutex is not recursive, so an asset source must
    // not call back into the locking methods here.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (auto found = m_found.find(fileName); found != m_found.end()) return found->second;
    for (const auto& search : m_searchPaths) {
        // Root "/game/", search path "hd/" and name "a.png" give "/game/hd/a.png"; the slashes
        // come from withSlash().
        const std::string candidate = isAbsolutePath(search) ? search + fileName : m_root + search + fileName;
        if (sourceFor(candidate, m_assets.get()).isFile(candidate)) {
            // Names not found are not remembered: the file may come later.
            m_found.emplace(fileName, candidate);
            return candidate;
        }
    }
    return fileName;
}

bool FileUtils::isFileExist(const std::string& fileName) const {
    if (fileName.empty()) return false;
    const std::string path = fullPathForFilename(fileName);
    // The lookup has released the mutex before assetSource() takes it again. The temporary shared
    // pointer lives to the end of the statement, so the source survives the call even if another
    // thread replaces it.
    return sourceFor(path, assetSource().get()).isFile(path);
}

std::optional<std::string> FileUtils::getFileData(const std::string& fileName) const {
    const std::string path = fullPathForFilename(fileName);
    // A name found in no folder arrives here unchanged and is still tried as it is.
    return sourceFor(path, assetSource().get()).read(path);
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string path = m_writablePath.empty() ? defaultWritablePath() : m_writablePath;
    createDirectory(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& folder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = folder.empty() ? std::string() : withSlash(folder);
}

bool FileUtils::createDirectory(const std::string& folder) {
    if (folder.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash. "/a/b" is handled as "/a", then, when no
        // slash is left, as the whole "/a/b".
        pos = folder.find('/', pos + 1);
        partial = folder.substr(0, pos);
        if (partial.empty() || isDirectory(partial)) continue;
        // EEXIST is accepted because another thread or process may create the folder after the
        // check above.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            logPrint(LogPriority::Error, "engine", "cannot create folder %s", partial.c_str());
            return false;
        }
    }
    // Also catches a plain file of that name, which mkdir reports as EEXIST too.
    return isDirectory(folder);
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool FileUtils::isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents) {
    FileWriteCalls& calls = FileWriteCalls::current();
    // In the target's own folder, since rename cannot move a file across file systems.
    const std::string temporary = path + ".tmp";
    const int fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logPrint(LogPriority::Error, "engine", "cannot write %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    size_t written = 0;
    bool complete = true;
    while (complete && written < contents.size()) {
        // A write may take only part: of 10 bytes, after 4 are taken, the next call offers 6 from
        // offset 4. An interrupted call is repeated with nothing counted.
        const ssize_t n = calls.write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        complete = n > 0;  // a write of nothing would never end
        if (complete) written += static_cast<size_t>(n);
    }
    // On disk before the rename, so that the name never points at a file
    // whose data is still in flight.
    complete = complete && calls.fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failed write or sync; its
    // own failure also counts.
    complete = calls.close(fd) == 0 && complete;
    // An incomplete file skips the rename, which leaves the target untouched, and the temporary
    // file is removed.
    if (!complete || calls.rename(temporary.c_str(), path.c_str()) != 0) {
        logPrint(LogPriority::Error, "engine", "cannot replace %s: %s", path.c_str(), std::strerror(errno));
        calls.unlink(temporary.c_str());
        return false;
    }
    // The rename itself is on disk once the folder is synced. The file holds
    // the new contents either way, so a failure here is only logged.
    const size_t slash = path.find_last_of('/');
    // "save.dat" gives ".", "/save.dat" gives "/", and "/a/save.dat" gives "/a".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int folderFd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd < 0 || calls.fsync(folderFd) != 0) {
        logPrint(LogPriority::Warn, "engine", "the folder of %s cannot be synced: %s", path.c_str(),
                 std::strerror(errno));
    }
    if (folderFd >= 0) calls.close(folderFd);
    return true;
}

}  // namespace eng
