#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

struct RZHttpInfo;

// Byte-and-text services of the framework: codecs, block ciphers, digests,
// the account-server envelope, the device code and JSON text helpers (in
// crypto/), and the transfer set-up of account-server requests over libcurl
// with the identity values their headers carry (in transfer/).
// Texts are byte strings and may hold any byte, NUL included. Every operation
// is static and keeps no state besides the settings below.
class RZNetworkUtils {
public:
    // Settings, written by callers before the first request. The defaults
    // are in CipherDefaults.h and transfer/AccountServerDefaults.h.
    static std::string _TripleDESKey;
    static std::string _TripleDESIV;
    static std::string _udid;
    static std::string _mac;
    static std::string _ifa;
    static uint8_t _scrambleEvenByte;
    static uint8_t _scrambleOddByte;
    static std::string _version;  // sent in the "VS: " header
    static std::string _appID;    // the application key, sent in the "AID: " header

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

    // ---- transfer set-up (worker thread; each call touches only its own
    // handle and request)
    static std::string getAppID();
    static std::string getPlatformID();
    static std::string getAppVersion();
    static std::string getAuthMethod();

    // Time-outs (30 s to connect, 30 s in all), TLS peer and host checks on,
    // no signals. 0; -3 for a null handle or an option that can't be set.
    static int configureCURL(CURL* handle);
    // URL, method, the protocol's headers, the reply collectors and the
    // encoded envelope as the posted body (it replaces the request's members
    // text). 0; -3 at the first step that fails. The header list goes back
    // through headerList, also on failure, for the caller to free.
    static int setRequestInfo(CURL* handle, RZHttpInfo* request, curl_slist*& headerList);
    // Appends the "AID: ", "PF: ", "VS: " and "Auth: " lines. 0.
    static int generateCustomHttpHeader(std::vector<std::string>& headers);
    // libcurl's header and body callback: appends to the std::string that
    // `text` points at, in pieces of 255 bytes each kept up to its first NUL.
    // Always the whole amount.
    static size_t curlWriteBack(char* data, size_t size, size_t count, void* text);
    // A trace for a developer to install with CURLOPT_DEBUGFUNCTION. Request
    // headers and bodies in both directions are logged by size only: they
    // carry the application key, passwords and account codes. 0.
    static int curlDebugCallback(CURL* handle, curl_infotype kind, char* data, size_t size, void* user);
    // Fills `headers` from a reply's header text (the status line skipped;
    // the first occurrence of a name wins). 0; -1 when a line holds no
    // colon, which includes the empty line that ends a header block.
    static int parseHttpResponseHeader(const std::string& text, std::map<std::string, std::string>& headers);
};

}  // namespace rz
