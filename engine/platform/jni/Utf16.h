#pragma once

#include <string>

namespace eng {

// Java strings are UTF-16; the engine's texts are UTF-8. Malformed input
// (stray continuation bytes, cut sequences, lone surrogates) becomes U+FFFD
// instead of reaching the virtual machine, which aborts on bad modified UTF-8.
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

}  // namespace eng
