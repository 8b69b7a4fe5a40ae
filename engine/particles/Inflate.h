#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

// Unpacks gzip or zlib data (the header tells which); nothing when the data
// is damaged or would unpack past `limit` bytes.
std::optional<std::vector<uint8_t>> inflateBytes(const std::vector<uint8_t>& packed, size_t limit = 64u << 20);

}  // namespace eng
