/*
 * Prepares JSON text: one method escapes a string for use between quotation marks, another strips
 * whitespace outside strings, and a file reader loads a regular file and passes it through the
 * stripping. The reader appends to out only after the whole file has been read, so a return of -1
 * leaves out as it was.
 */
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"

namespace rz {

std::string RZNetworkUtils::escapeSpecialCharacterInJson(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20) {
                    char escaped[7];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// The output is never longer than the input, so sourceLength bytes of room are enough; no
// terminator is written. For example { "a b" : 1 } shrinks from 13 bytes to the 9 of {"a b":1},
// keeping the space inside the string.
void RZNetworkUtils::removeUselessCharacter(const char* source, int sourceLength, char* destination,
                                            int& outputCount) {
    int written = 0;
    bool inString = false;
    for (int i = 0; i < sourceLength; ++i) {
        const char c = source[i];
        if (!inString) {
            if (static_cast<unsigned char>(c) <= 0x20) continue;
            destination[written++] = c;
            inString = c == '"';
        } else if (c == '\\') {
            // The escaped byte travels with its reverse solidus, so an
            // escaped quotation mark does not end the string.
            destination[written++] = c;
            // A reverse solidus in last place has no partner; the test keeps the read inside
            // source.
            if (i + 1 < sourceLength) destination[written++] = source[++i];
        } else {
            destination[written++] = c;
            inString = c != '"';
        }
    }
    outputCount = written;
}

int RZNetworkUtils::readDataFromJsonFile(const std::string& path, std::string& out) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    // A folder opens too, but has no size to read.
    struct stat status {};
    if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return -1;
    std::vector<char> contents(static_cast<size_t>(size));
    if (std::fread(contents.data(), 1, contents.size(), file.get()) != contents.size()) return -1;
    // The extra byte holds the NUL that ends the append below; an empty file appends nothing and
    // returns 0.
    std::vector<char> minified(contents.size() + 1);
    int count = 0;
    removeUselessCharacter(contents.data(), static_cast<int>(contents.size()), minified.data(), count);
    minified[static_cast<size_t>(count)] = '\0';
    out += minified.data();
    return 0;
}

}  // namespace rz
