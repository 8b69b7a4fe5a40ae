#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

// Standard base64 (RFC 4648 alphabet) as found in property lists: blanks and
// line breaks anywhere are skipped, the closing '=' padding may be left out.
// Nothing for any other character, misplaced padding or a dangling sextet.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace eng
