// Reads the name-value pairs of a reply's header text.
#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"

namespace rz {

int RZNetworkUtils::parseHttpResponseHeader(const std::string& text, std::map<std::string, std::string>& headers) {
    // The status line comes first and is skipped.
    size_t at = text.find("\r\n");
    if (at == std::string::npos) return 0;
    for (;;) {
        at = text.find_first_not_of("\r\n", at);
        if (at == std::string::npos) return -1;  // an empty line ended the block
        const size_t lineEnd = text.find("\r\n", at);
        const size_t colon = text.find(':', at);
        if (colon == std::string::npos || colon > lineEnd) return -1;
        // Only blanks and tabs are skipped, so an empty value never reaches
        // into the next line.
        const size_t valueStart = std::min(text.find_first_not_of(" \t", colon + 1), lineEnd);
        const size_t valueEnd = lineEnd == std::string::npos ? text.size() : lineEnd;
        headers.emplace(text.substr(at, colon - at),
                        valueStart >= valueEnd ? std::string() : text.substr(valueStart, valueEnd - valueStart));
        if (lineEnd == std::string::npos) return 0;
        at = lineEnd;
    }
}

}  // namespace rz
