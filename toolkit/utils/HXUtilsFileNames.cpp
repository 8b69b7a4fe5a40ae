#include <cstdio>

#include "toolkit/utils/HXUtils.h"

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
    name.erase(at, dot > at ? dot - at : std::string::npos);
    return name;
}

std::string HXUtils::addFileSuffix(const char* path, const char* suffix, const char* extra) {
    std::string name = removeFileSuffix(path, suffix);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name;
    name.insert(dot, std::string(suffix ? suffix : "") + (extra ? extra : ""));
    return name;
}

std::string HXUtils::createFileName(const char* prefix, int number, int digits, const char* ending) {
    // The pattern "%0Nd" for N below 10; from 10 on "%Nd" pads with spaces.
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "%%%02dd", digits);
    char padded[64];
    std::snprintf(padded, sizeof padded, pattern, number);
    return std::string(prefix ? prefix : "") + padded + (ending ? ending : ".png");
}
