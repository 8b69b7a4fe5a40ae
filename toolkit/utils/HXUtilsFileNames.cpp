// File-name functions: folder and name parts, numbered names, and state
// suffixes inserted before the extension.
#include <cstdio>

#include "engine/containers/TextValues.h"
#include "toolkit/utils/HXUtils.h"

// The slash stays on the result, so "img/a.png" gives "img/" and a name can be appended directly;
// without a slash the result is empty.
std::string HXUtils::getFilePath(const char* path) {
    const std::string name = path ? path : "";
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string HXUtils::getFileName(const char* path) {
    const std::string name = path ? path : "";
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Reads the text between the last slash and the last dot, so "img/12.png" gives 12. Both must be
// present: a bare "12.png" gives -1.
int HXUtils::getFileNameNo(const char* path) {
    const std::string name = path ? path : "";
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    if (slash == std::string::npos || dot == std::string::npos) return -1;
    // A dot in a folder name leaves nothing to read.
    return dot > slash ? eng::textToInt(std::string_view(name).substr(slash + 1, dot - slash - 1)) : 0;
}

// Cuts from the last occurrence of the suffix up to the last dot, so "a/b_on.png" without "_on" is
// "a/b.png". A name without a dot comes back whole.
std::string HXUtils::removeFileSuffix(const char* path, const char* suffix) {
    std::string name = path ? path : "";
    if (!suffix || !*suffix) return name;
    const size_t at = name.rfind(suffix);
    if (at == std::string::npos) return name;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name;
    // Only the file-name part counts, never a folder.
    const size_t slash = name.find('/', at);
    if (slash != std::string::npos) return name;
    // Text between suffix and dot goes too: "b_on2.png" with "_on" becomes "b.png". A match behind
    // the last dot is cut to the end of the name.
    name.erase(at, dot > at ? dot - at : std::string::npos);
    return name;
}

// The old suffix is removed first so that states replace each other instead of piling up:
// "b_s1.png" with "_s" and "2" becomes "b_s2.png".
std::string HXUtils::addFileSuffix(const char* path, const char* suffix, const char* extra) {
    std::string name = removeFileSuffix(path, suffix);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name;
    name.insert(dot, std::string(suffix ? suffix : "") + (extra ? extra : ""));
    return name;
}

std::string HXUtils::addFileSuffix(const char* path, const char* suffix, int number) {
    return addFileSuffix(path, suffix, std::to_string(number).c_str());
}

// Number 7 with 3 digits becomes "007". A null ending means ".png", while an empty one adds
// nothing.
std::string HXUtils::createFileName(const char* prefix, int number, int digits, const char* ending) {
    // The pattern "%0Nd" for N below 10; from 10 on "%Nd" pads with spaces.
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "%%%02dd", digits);
    // This call only measures, so the buffer can be sized for any width before the second call
    // writes into it.
    const int length = std::snprintf(nullptr, 0, pattern, number);
    std::string padded(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::snprintf(padded.data(), padded.size() + 1, pattern, number);
    return std::string(prefix ? prefix : "") + padded + (ending ? ending : ".png");
}

std::vector<std::string> HXUtils::createFileList(const char* prefix, int count, int first, int digits) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(createFileName(prefix, first + i, digits, nullptr));
    return names;
}

// The first part needs the empty ending, as null would put ".png" in the middle: "p", 1, 2 with 2
// digits gives "p01-02.png".
std::string HXUtils::createFileNameSuffix(const char* prefix, int a, int b, int digits) {
    return createFileName(prefix, a, digits, "") + createFileName("-", b, digits, nullptr);
}
