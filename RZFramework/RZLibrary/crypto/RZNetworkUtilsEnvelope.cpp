#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"

namespace rz {
namespace {

// Even positions take the first scramble byte, odd ones the second; the
// positions count from `from`.
void scramble(std::string& text, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        const uint8_t salt = (i - from) % 2 == 0 ? RZNetworkUtils::_scrambleEvenByte : RZNetworkUtils::_scrambleOddByte;
        text[i] = static_cast<char>(static_cast<uint8_t>(text[i]) ^ salt);
    }
}

}  // namespace

void RZNetworkUtils::addSalt4Data(std::string& text) { scramble(text, 0); }

void RZNetworkUtils::encryptData(std::string& text, std::string& out) {
    addSalt4Data(text);
    out += base64Encode(tripleDESEncode(_TripleDESKey, _TripleDESIV, text));
}

bool RZNetworkUtils::decryptData(std::string_view text, std::string& out) {
    const std::optional<std::string> plain = tripleDESDecode(_TripleDESKey, _TripleDESIV, base64Decode(text));
    if (!plain) return false;
    // Only the appended bytes are unscrambled, so text already in out stays.
    const size_t start = out.size();
    out += *plain;
    scramble(out, start);
    return true;
}

}  // namespace rz
