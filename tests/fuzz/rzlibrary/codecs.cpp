// Fuzz target: the framework's codecs and ciphers. The input is decoded as
// base64 (both codecs), hex and cipher text, and encoded and decoded again,
// which must give it back. The raw base64 decoder writes into a buffer of
// exactly the size it promises to stay within.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "RZFramework/RZLibrary/crypto/RZBase64.h"
#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"

namespace {
void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "codec round trip broken: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using rz::RZNetworkUtils;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    RZNetworkUtils::base64Decode(bytes);
    RZNetworkUtils::hexDecode(bytes);
    RZNetworkUtils::tripleDESDecode("fuzz key", "fuzz iv", bytes);
    RZNetworkUtils::AESDecode("fuzz key", "fuzz iv", bytes);
    std::string plain;
    RZNetworkUtils::decryptData(bytes, plain);

    const auto length = static_cast<uint32_t>(size);
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[uint64_t{length} * 3 / 4 + 1]);
    uint32_t decoded = 0;
    rz::_base64Decode(bytes.data(), length, buffer.get(), decoded);
    require(decoded <= uint64_t{length} * 3 / 4, "raw base64 decoding wrote past its promise");

    require(RZNetworkUtils::base64Decode(RZNetworkUtils::base64Encode(bytes)) == bytes, "base64");
    require(RZNetworkUtils::hexDecode(RZNetworkUtils::hexEncode(bytes)) == bytes, "hex");
    require(RZNetworkUtils::tripleDESDecode("k", "v", RZNetworkUtils::tripleDESEncode("k", "v", bytes)) == bytes,
            "triple DES");
    require(RZNetworkUtils::AESDecode("k", "v", RZNetworkUtils::AESEncode("k", "v", bytes)) == bytes, "AES");
    char* encoded = nullptr;
    const uint32_t encodedLength = rzbase64Encode(data, length, &encoded);
    unsigned char* back = nullptr;
    const uint32_t backLength = rzbase64Decode(encoded, encodedLength, &back);
    require(backLength == length && (length == 0 || std::string_view(reinterpret_cast<char*>(back), backLength) == bytes),
            "raw base64");
    std::free(encoded);
    std::free(back);
    std::string text(bytes), wrapped, unwrapped;
    RZNetworkUtils::encryptData(text, wrapped);
    require(RZNetworkUtils::decryptData(wrapped, unwrapped) && unwrapped == bytes, "envelope");
    return 0;
}
