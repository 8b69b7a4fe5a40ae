/*
 * Converts between bytes and base64 text in two layers. The inner functions turn three bytes into
 * four characters and back, in buffers the caller has sized; the exported ones work out that size,
 * allocate the buffer and hand it over through their out parameter. Encoding fills up the last
 * group with "=", and decoding takes the first "=" as the end.
 */
#include "RZFramework/RZLibrary/crypto/RZBase64.h"

#include <array>
#include <cstdlib>

namespace rz {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotASymbol = -1;

// Symbol values by character, fixed at compile time.
constexpr std::array<int8_t, 256> kSymbols = [] {
    std::array<int8_t, 256> table{};
    table.fill(kNotASymbol);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}();

// Computed in 64 bits because the result can exceed 32; 4 bytes give (4 + 2) / 3 * 4 = 8
// characters.
constexpr uint64_t encodedLength(uint64_t length) { return (length + 2) / 3 * 4; }

}  // namespace

uint32_t _base64Encode(const unsigned char* data, uint32_t length, char* buffer) {
    char* out = buffer;
    uint32_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t group = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        *out++ = kAlphabet[(group >> 18) & 0x3F];
        *out++ = kAlphabet[(group >> 12) & 0x3F];
        *out++ = kAlphabet[(group >> 6) & 0x3F];
        *out++ = kAlphabet[group & 0x3F];
    }
    if (const uint32_t rest = length - i; rest > 0) {
        // Missing bytes count as zeros: "Ma" gives the group 0x4D6100 and the text "TWE=".
        const uint32_t group = (uint32_t{data[i]} << 16) | (rest == 2 ? uint32_t{data[i + 1]} << 8 : 0);
        *out++ = kAlphabet[(group >> 18) & 0x3F];
        *out++ = kAlphabet[(group >> 12) & 0x3F];
        *out++ = rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        *out++ = '=';
    }
    *out = '\0';
    return static_cast<uint32_t>(out - buffer);
}

int _base64Decode(const char* text, uint32_t length, unsigned char* buffer, uint32_t& decodedLength) {
    uint32_t written = 0;
    uint32_t group = 0;
    int pending = 0;
    int result = 0;
    for (uint32_t i = 0; i < length; ++i) {
        if (text[i] == '=') {
            if (pending == 1) result = 1;
            // Two symbols hold 12 bits, the low 4 of them filler; three hold 18, with 2 filler
            // bits. "TWE=" gives the bytes 0x4D and 0x61.
            if (pending >= 2) buffer[written++] = static_cast<unsigned char>(group >> (pending == 2 ? 4 : 10));
            if (pending == 3) buffer[written++] = static_cast<unsigned char>(group >> 2);
            break;
        }
        const int8_t symbol = kSymbols[static_cast<unsigned char>(text[i])];
        if (symbol == kNotASymbol) continue;
        group = (group << 6) | static_cast<uint32_t>(symbol);
        if (++pending == 4) {
            buffer[written++] = static_cast<unsigned char>(group >> 16);
            buffer[written++] = static_cast<unsigned char>(group >> 8);
            buffer[written++] = static_cast<unsigned char>(group);
            group = 0;
            pending = 0;
        }
    }
    // Symbols of a last group that neither a fourth symbol nor a "=" completed are dropped without
    // an error.
    decodedLength = written;
    return result;
}

}  // namespace rz

uint32_t rzbase64Encode(const unsigned char* data, uint32_t length, char** out) {
    const uint64_t size = rz::encodedLength(length);
    // A text longer than the 32-bit result can report is treated like a
    // failed allocation.
    *out = size < UINT32_MAX ? static_cast<char*>(std::malloc(size + 1)) : nullptr;
    if (!*out) return 0;
    return rz::_base64Encode(data, length, *out);
}

uint32_t rzbase64Decode(const char* text, uint32_t length, unsigned char** out) {
    *out = static_cast<unsigned char*>(std::malloc(uint64_t{length} * 3 / 4 + 1));
    // The extra byte requested above keeps the size over 0, so null means a failed allocation even
    // for an empty text.
    if (!*out) return 0;
    uint32_t decoded = 0;
    if (rz::_base64Decode(text, length, *out, decoded) != 0) {
        std::free(*out);
        *out = nullptr;
        return 0;
    }
    // A result of 0 with a non-null buffer is a valid empty text, and the caller still frees the
    // buffer.
    return decoded;
}
