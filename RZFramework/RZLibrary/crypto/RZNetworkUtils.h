#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rz {

// Byte-and-text services of the framework: codecs, block ciphers, digests,
// the account-server envelope, the device code and JSON text helpers.
// Texts are byte strings and may hold any byte, NUL included. Every operation
// is static and keeps no state besides the settings below.
class RZNetworkUtils {
public:
    // Settings, written by callers before the first request. The defaults
    // are in CipherDefaults.h.
    static std::string _TripleDESKey;
    static std::string _TripleDESIV;
    static std::string _udid;
    static std::string _mac;
    static std::string _ifa;
    static uint8_t _scrambleEvenByte;
    static uint8_t _scrambleOddByte;

    // Standard base64 with "=" padding, never broken into lines.
    static std::string base64Encode(std::string_view bytes);
    // Skips every character outside the alphabet; leftover bits are dropped.
    static std::string base64Decode(std::string_view text);
    // Upper-case digits, two per byte.
    static std::string hexEncode(std::string_view bytes);
    // Either case; other characters and an unpaired last digit are skipped.
    static std::string hexDecode(std::string_view text);

    // CBC mode with PKCS #7 padding; key and vector texts become bytes with
    // generateFixLengthByteArray. The decoders give no value for bytes that
    // are not whole blocks or whose padding is invalid.
    static std::string tripleDESEncode(std::string_view key, std::string_view iv, std::string_view plain);
    static std::optional<std::string> tripleDESDecode(std::string_view key, std::string_view iv,
                                                      std::string_view cipher);
    static std::string AESEncode(std::string_view key, std::string_view iv, std::string_view plain);
    static std::optional<std::string> AESDecode(std::string_view key, std::string_view iv,
                                                std::string_view cipher);

    // 32 lower-case hexadecimal digits.
    static std::string MD5Digest(std::string_view bytes);
    // The 32 raw digest bytes.
    static std::string SHA256Digest(std::string_view bytes);

    // Fills n bytes with the text repeated cyclically (zeros for an empty text).
    static void generateFixLengthByteArray(std::string_view text, unsigned char* buffer, size_t n);

    // Scrambles in place; applying it twice restores the text.
    static void addSalt4Data(std::string& text);
    // Scrambles text in place, enciphers it with the envelope cipher and
    // appends the base64 of the result to out.
    static void encryptData(std::string& text, std::string& out);
    // The reverse of encryptData: appends the plain text to out and returns
    // true, or appends nothing and returns false when the text cannot be
    // deciphered.
    static bool decryptData(std::string_view text, std::string& out);

    static std::string getTripleDESKey();
    static std::string getTripleDESIV();
    static void setTripleDESKeyAndIV(const std::string& key, const std::string& iv);
    static void setScrambleBytes(uint8_t evenByte, uint8_t oddByte);

    // The first 8 digits of the MD5 digest of the three device values.
    static std::string calcDeviceCode();

    // The text as it is written inside a JSON string.
    static std::string escapeSpecialCharacterInJson(std::string_view text);
    // Copies a JSON text without its insignificant white space. The
    // destination holds at least sourceLength bytes; no terminator is written.
    static void removeUselessCharacter(const char* source, int sourceLength, char* destination,
                                       int& outputCount);
    // Appends the minified contents of a JSON file; 0, or -1 when the file
    // cannot be read whole.
    static int readDataFromJsonFile(const std::string& path, std::string& out);
};

}  // namespace rz
