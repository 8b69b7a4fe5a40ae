/*
 * Makes the path absolute against the current folder before FileUtils reads it; an empty path or a
 * failed conversion gives nothing.
 */
#include "host/UserFiles.h"

#include <filesystem>

#include "engine/platform/FileUtils.h"

namespace host {

std::optional<std::string> readUserFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error);
    if (error || path.empty()) return std::nullopt;
    return eng::FileUtils::shared().getFileData(file.string());
}

}  // namespace host
