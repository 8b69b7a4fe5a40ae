// Date texts in the device's local time.
#include <ctime>

#include "toolkit/utils/HXUtils.h"

namespace {
// strftime returns 0 when the text and its terminator do not fit in the 32 chars, so an overlong
// format would give an empty string.
std::string localTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}
}  // namespace

std::string HXUtils::getSystemYMDHMS() { return localTime("%Y%m%d%H%M%S"); }

std::string HXUtils::getSystemYMD() { return localTime("%Y%m%d"); }
