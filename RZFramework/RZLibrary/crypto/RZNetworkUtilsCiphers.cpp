/*
 * Enciphers and deciphers byte strings with triple DES and AES-128 through one template over
 * Crypto++. Each call stretches the key and vector texts to the lengths of its cipher, builds a
 * fresh CBC mode object and sends the whole input through a padding filter. No state outlives a
 * call, so decoding needs the same two texts that encoding was given.
 */
#include <cryptopp/aes.h>
#include <cryptopp/des.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <cryptopp/secblock.h>

#include <algorithm>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"

namespace rz {
namespace {

constexpr size_t kTripleDESKeyLength = 24;  // three DES keys: encrypt, decrypt, encrypt
constexpr size_t kAESKeyLength = 16;        // AES-128

template <class Mode>
std::string runCipher(Mode& mode, std::string_view input) {
    std::string output;
    // Passing true makes the constructor pump the whole input, so output is complete when it
    // returns. The source owns the filter and the filter owns the sink, so neither is deleted
    // here.
    CryptoPP::StringSource(
        reinterpret_cast<const CryptoPP::byte*>(input.data()), input.size(), true,
        new CryptoPP::StreamTransformationFilter(mode, new CryptoPP::StringSink(output),
                                                 CryptoPP::BlockPaddingSchemeDef::PKCS_PADDING));
    return output;
}

// CBC over the block cipher, with the key and vector texts stretched to the
// lengths it needs.
template <class Cipher, size_t KeyLength>
struct CbcCipher {
    static std::string encode(std::string_view keyText, std::string_view ivText, std::string_view plain) {
        // The vector is one block long: 8 bytes for triple DES, 16 for AES.
        CryptoPP::SecByteBlock key(KeyLength), iv(Cipher::BLOCKSIZE);
        RZNetworkUtils::generateFixLengthByteArray(keyText, key.data(), key.size());
        RZNetworkUtils::generateFixLengthByteArray(ivText, iv.data(), iv.size());
        typename CryptoPP::CBC_Mode<Cipher>::Encryption mode(key, key.size(), iv);
        return runCipher(mode, plain);
    }

    static std::optional<std::string> decode(std::string_view keyText, std::string_view ivText,
                                             std::string_view cipher) {
        CryptoPP::SecByteBlock key(KeyLength), iv(Cipher::BLOCKSIZE);
        RZNetworkUtils::generateFixLengthByteArray(keyText, key.data(), key.size());
        RZNetworkUtils::generateFixLengthByteArray(ivText, iv.data(), iv.size());
        typename CryptoPP::CBC_Mode<Cipher>::Decryption mode(key, key.size(), iv);
        try {
            // Output gathered before an exception is lost with the local string in runCipher(), so
            // the caller gets a whole plain text or none.
            return runCipher(mode, cipher);
        } catch (const CryptoPP::Exception&) {
            // Not whole blocks, or invalid padding: there is no plain text.
            return std::nullopt;
        }
    }
};

using TripleDES = CbcCipher<CryptoPP::DES_EDE3, kTripleDESKeyLength>;
using AES128 = CbcCipher<CryptoPP::AES, kAESKeyLength>;

}  // namespace

void RZNetworkUtils::generateFixLengthByteArray(std::string_view text, unsigned char* buffer, size_t n) {
    // The remainder in the loop below would divide by 0 for an empty text.
    if (text.empty()) {
        std::fill_n(buffer, n, 0);
        return;
    }
    // The text "abc" fills 8 bytes as "abcabcab"; of a text longer than n, only the first n bytes
    // count.
    for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<unsigned char>(text[i % text.size()]);
}

// Padding is added even to whole blocks, so 8 plain bytes become 16.
std::string RZNetworkUtils::tripleDESEncode(std::string_view key, std::string_view iv, std::string_view plain) {
    return TripleDES::encode(key, iv, plain);
}

std::optional<std::string> RZNetworkUtils::tripleDESDecode(std::string_view key, std::string_view iv,
                                                           std::string_view cipher) {
    return TripleDES::decode(key, iv, cipher);
}

// With blocks of 16 bytes, 5 plain bytes become 16 and 16 become 32.
std::string RZNetworkUtils::AESEncode(std::string_view key, std::string_view iv, std::string_view plain) {
    return AES128::encode(key, iv, plain);
}

std::optional<std::string> RZNetworkUtils::AESDecode(std::string_view key, std::string_view iv,
                                                     std::string_view cipher) {
    return AES128::decode(key, iv, cipher);
}

}  // namespace rz
