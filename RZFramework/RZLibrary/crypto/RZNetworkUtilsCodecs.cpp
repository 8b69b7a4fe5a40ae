/*
 * Turns bytes into base64 or hexadecimal text and back by pumping them through a Crypto++ filter
 * into a string.
 */
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"

namespace rz {
namespace {

// Runs the bytes through one Crypto++ filter into a string.
std::string transform(std::string_view input, CryptoPP::BufferedTransformation* filter) {
    std::string output;
    filter->Attach(new CryptoPP::StringSink(output));
    // The temporary source owns the filter and, through it, the sink; both are freed when this
    // statement ends.
    CryptoPP::StringSource(reinterpret_cast<const CryptoPP::byte*>(input.data()), input.size(), true, filter);
    return output;
}

}  // namespace

std::string RZNetworkUtils::base64Encode(std::string_view bytes) {
    // The false keeps line breaks out of the text.
    return transform(bytes, new CryptoPP::Base64Encoder(nullptr, false));
}

std::string RZNetworkUtils::base64Decode(std::string_view text) {
    return transform(text, new CryptoPP::Base64Decoder());
}

std::string RZNetworkUtils::hexEncode(std::string_view bytes) {
    // Upper-case digits: the byte 0xAF gives AF.
    return transform(bytes, new CryptoPP::HexEncoder(nullptr, true));
}

std::string RZNetworkUtils::hexDecode(std::string_view text) {
    return transform(text, new CryptoPP::HexDecoder());
}

}  // namespace rz
