/*
 * Parses hex colour text two digits at a time into channels from 0 to 1, in upper or lower case.
 */
#include "engine/skeleton/JsonFields.h"

#include <cctype>

namespace eng::json {

bool parseColor(const std::string& text, Color4F& out) {
    if (text.size() != 8 && text.size() != 6) return false;
    // Alpha stays 1 when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            const int c = std::tolower(static_cast<unsigned char>(text[j]));
            int digit;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else {
                return false;
            }
            value = value * 16 + digit;
        }
        // For example, "80" is 8 * 16 + 0 = 128, giving about 0.502.
        channels[i / 2] = value / 255.0f;
    }
    // Written only after every digit has passed, so a failed parse leaves out unchanged.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace eng::json
