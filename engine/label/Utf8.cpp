#include "engine/label/Utf8.h"

namespace eng {
namespace {
constexpr char32_t kReplacement = 0xFFFD;
// The smallest code point that needs 1, 2, 3 or 4 bytes: fewer is an
// overlong form.
constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
}  // namespace

std::vector<char32_t> utf8ToCodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? lead : lead & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) ok = false;
            cp = (cp << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        ok = ok && cp >= kSmallest[extra] && (cp < 0xD800 || cp > 0xDFFF) && cp <= 0x10FFFF;
        out.push_back(ok ? cp : kReplacement);
        i += ok ? extra + 1 : 1;
    }
    return out;
}

}  // namespace eng
