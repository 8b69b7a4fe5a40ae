// Hashes bytes with Crypto++: MD5 comes out as 32 lower-case hexadecimal digits, SHA-256 as 32 raw
// bytes. The macro must stand before the MD5 header to make the Weak namespace available.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>
#include <cryptopp/sha.h>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"

namespace rz {
namespace {

template <class Hash>
std::string digest(std::string_view bytes) {
    Hash hash;
    std::string raw(Hash::DIGESTSIZE, '\0');
    hash.CalculateDigest(reinterpret_cast<CryptoPP::byte*>(raw.data()),
                         reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size());
    return raw;
}

constexpr size_t kDeviceCodeLength = 8;

}  // namespace

std::string RZNetworkUtils::MD5Digest(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : digest<CryptoPP::Weak::MD5>(bytes)) {
        // High half first, so 0xAF gives "af"; the unsigned byte keeps the index within 0 to 15.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::string RZNetworkUtils::SHA256Digest(std::string_view bytes) { return digest<CryptoPP::SHA256>(bytes); }

std::string RZNetworkUtils::calcDeviceCode() {
    // Joined in this order without a separator; the first 8 of the 32 digits are kept.
    return MD5Digest(_udid + _mac + _ifa).substr(0, kDeviceCodeLength);
}

}  // namespace rz
