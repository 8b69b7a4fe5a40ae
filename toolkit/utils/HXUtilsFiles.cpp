// Files and folders: existence, the writable folder, the Java side's
// folders, copying, deleting and listing a folder.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kTag = "HXUtils";
// The application's private storage on the device.
constexpr const char* kPrivateStorage = "/data/data/";

// A folder the Java side named, to write into: absolute, ending in "/";
// empty (with a log line) for anything else.
std::string checkedFolder(const std::string& folder, const char* what) {
    if (folder.empty() || !eng::FileUtils::isAbsolutePath(folder)) {
        eng::logPrint(eng::LogPriority::Warn, kTag, "%s: %s '%s'", what, "not an absolute folder", folder.c_str());
        return {};
    }
    return folder.back() == '/' ? folder : folder + "/";
}

std::string joinPath(const std::string& folder, const std::string& name) {
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Decides by path prefix alone which of the two listing functions getFolderFiles uses; the folder
// need not exist.
bool isOnDisk(const std::string& folder) {
    return HXUtils::startWith(folder, kPrivateStorage) ||
           HXUtils::startWith(folder, eng::FileUtils::shared().getWritablePath().c_str());
}

void listFromDisk(const std::string& folder, const char* ending, std::vector<std::string>& out) {
    std::error_code error;
    // The error_code forms keep a missing folder from throwing: the loop then runs zero times, and
    // a failure midway keeps the paths already added.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::string path = joinPath(folder, name);
        // Hidden entries and subfolders are left out, so the listing does not descend into deeper
        // levels.
        if (name[0] == '.' || eng::FileUtils::isDirectory(path) || !HXUtils::endWith(name, ending)) continue;
        out.push_back(path);
    }
}

// The request is "folder|ending", with a null ending sent as empty text. The filtering by ending
// is left to the answering side.
void listFromJavaSide(const std::string& folder, const char* ending, std::vector<std::string>& out) {
    const std::string answer =
        HXUtils::callaction_retstr(HXAction::ListAssetFolder, (folder + "|" + (ending ? ending : "")).c_str());
    // Each name ends with "|"; whatever follows the last one is ignored.
    for (size_t start = 0, bar; (bar = answer.find('|', start)) != std::string::npos; start = bar + 1) {
        const std::string name = answer.substr(start, bar - start);
        if (name.empty()) continue;
        // A slash or ".." could lead out of the listed folder. The test is on the plain text, so
        // even "a..b.png" is refused.
        if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
            eng::logPrint(eng::LogPriority::Warn, kTag, "%s: %s '%s'", "getFolderFiles", "refused the listed name",
                          name.c_str());
            continue;
        }
        out.push_back(joinPath(folder, name));
    }
}

}  // namespace

bool HXUtils::fileExists(const char* path) { return path && eng::FileUtils::shared().isFileExist(path); }

// Null asks for the writable folder itself. The sub path is appended as given, without a slash
// before or after it.
std::string HXUtils::getWritableFolderPath(const char* sub) {
    const std::string writable = eng::FileUtils::shared().getWritablePath();
    if (!sub) return writable;
    const std::string path = writable + sub;
    // mkdir creates one level only, so for "a/b" the folder "a" has to exist already.
    if (!eng::FileUtils::isDirectory(path)) ::mkdir(path.c_str(), 0755);
    return path;
}

std::string HXUtils::getCachesFolderPath(const char* sub) { return getWritableFolderPath(sub); }

// An answer that is not an absolute path comes back as an empty string, so callers must test for
// that before appending a file name.
std::string HXUtils::getTemporaryFolderPath() {
    return checkedFolder(callaction_retstr(HXAction::TemporaryFolder, ""), "getTemporaryFolderPath");
}

std::string HXUtils::getAlbumFolderPath(const char* prefix) {
    return checkedFolder(callaction_retstr(HXAction::AlbumFolder, prefix), "getAlbumFolderPath");
}

// Follows std::remove: 0 means deleted and anything else failure, which is why a null path gives
// -1.
int HXUtils::deleteFile(const char* path) { return path ? std::remove(path) : -1; }

bool HXUtils::copyFile(const char* from, const char* to) {
    if (!from || !to) return false;
    std::error_code error;
    // Without overwrite_existing a target that already exists would be reported as an error
    // instead of being replaced.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        eng::logPrint(eng::LogPriority::Error, kTag, "%s: %s %s -> %s: %s", "copyFile", "cannot copy", from, to,
                      error.message().c_str());
        return false;
    }
    return true;
}

// Paths are appended to `out`, which is not cleared first; orders 1 and 2 then rearrange the whole
// vector, including what the caller already had in it. Other values keep the order of the listing.
void HXUtils::getFolderFiles(const char* folder, std::vector<std::string>& out, const char* ending, int order) {
    const std::string name = folder ? folder : "";
    if (isOnDisk(name)) {
        listFromDisk(name, ending, out);
    } else {
        listFromJavaSide(name, ending, out);
    }
    if (order == 1) {
        // Compares whole paths as text, so "10.png" comes before "2.png" unless the numbers are
        // padded.
        std::sort(out.begin(), out.end());
    } else if (order == 2) {
        // Turns the listing order around without sorting, so this is not a descending sort.
        std::reverse(out.begin(), out.end());
    }
}
