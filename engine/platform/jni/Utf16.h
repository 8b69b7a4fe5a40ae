#pragma once

#include <string>

namespace eng {

// Java strings are UTF-16; the engine's texts are UTF-8. Texts go to the
// virtual machine as UTF-16, which takes any text, rather than as modified
// UTF-8, on which it aborts for characters beyond the first plane. Malformed
// input (stray or cut sequences, code points beyond U+10FFFF, lone
// surrogates from Java) becomes U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

}  // namespace eng
