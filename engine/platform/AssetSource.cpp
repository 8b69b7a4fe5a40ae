/*
 * Answers the asset source's two questions with stat and a binary stream.
 */
#include "engine/platform/AssetSource.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace eng {

bool PlainFiles::isFile(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> PlainFiles::read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream data;
    // Inserting an empty file sets failbit on `data` only, so it reads as an empty text.
    data << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return data.str();
}

}  // namespace eng
