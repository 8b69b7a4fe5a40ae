#pragma once

#include <cstdint>

// The framework's base64 codec over raw buffers (standard alphabet, "="
// padding).
namespace rz {

// Writes 4 * ceil(length / 3) characters and a NUL into buffer, which holds
// one byte more than that; returns the number of characters.
uint32_t _base64Encode(const unsigned char* data, uint32_t length, char* buffer);

// Reads at most length characters, stopping at the first "="; characters
// outside the alphabet are skipped. buffer holds at least 3 * length / 4
// bytes. Returns 0, or 1 when a lone symbol stands before the "=".
int _base64Decode(const char* text, uint32_t length, unsigned char* buffer, uint32_t& decodedLength);

}  // namespace rz

// Entry points exported under plain names; the buffers they return are
// allocated with malloc and released by the caller with free.
extern "C" {
// Returns the encoded length; *out is null when no buffer could be had.
uint32_t rzbase64Encode(const unsigned char* data, uint32_t length, char** out);
// Returns the decoded length; 0 with a null *out on a malformed ending or
// when no buffer could be had.
uint32_t rzbase64Decode(const char* text, uint32_t length, unsigned char** out);
}
