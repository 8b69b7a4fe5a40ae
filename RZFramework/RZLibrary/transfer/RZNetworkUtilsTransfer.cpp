// Prepares a libcurl easy handle for one account-server request: limits and
// safety options, URL and method, the protocol's four headers, the reply
// collectors and the enciphered envelope as the posted body. Leans on the
// envelope cipher of crypto/ and on the request record of ext/network/.
#include <algorithm>
#include <cstring>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "RZFramework/RZLibrary/ext/network/RZHttpInfo.h"
#include "engine/base/Log.h"

namespace rz {
namespace {

constexpr long kTransferSeconds = 30;
constexpr long kConnectSeconds = 30;
constexpr size_t kWritePiece = 255;

bool set(CURL* handle, CURLoption option, long value) { return curl_easy_setopt(handle, option, value) == CURLE_OK; }

// {"data":{<members>},"response-auth":"C"} ("N" for a plain reply).
std::string envelope(const std::string& members, bool encryptedReply) {
    std::string text = "{\"data\":{";
    text += members;
    text += "},\"response-auth\":\"";
    text += encryptedReply ? "C" : "N";
    text += "\"}";
    return text;
}

}  // namespace

int RZNetworkUtils::configureCURL(CURL* handle) {
    if (!handle) return -3;
    if (!set(handle, CURLOPT_TIMEOUT, kTransferSeconds) || !set(handle, CURLOPT_CONNECTTIMEOUT, kConnectSeconds)) {
        return -3;
    }
    // libcurl's defaults, stated so that no later change can drop them: an
    // endpoint that uses TLS must show a certificate the system trusts, for
    // its own host name.
    if (!set(handle, CURLOPT_SSL_VERIFYPEER, 1L) || !set(handle, CURLOPT_SSL_VERIFYHOST, 2L)) return -3;
    // Transfers run on a worker thread, where signals must stay untouched.
    set(handle, CURLOPT_NOSIGNAL, 1L);
    return 0;
}

int RZNetworkUtils::setRequestInfo(CURL* handle, RZHttpInfo* request, curl_slist*& headerList) {
    if (!handle || !request) return -3;
    if (curl_easy_setopt(handle, CURLOPT_URL, request->url.c_str()) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request->method.c_str()) != CURLE_OK) {
        return -3;
    }
    generateCustomHttpHeader(request->headers);
    for (const std::string& line : request->headers) {
        curl_slist* extended = curl_slist_append(headerList, line.c_str());
        if (!extended) return -3;  // the list so far stays the caller's to free
        headerList = extended;
    }
    if (curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, curlWriteBack) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, &request->responseHeader) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, curlWriteBack) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &request->responseBody) != CURLE_OK) {
        return -3;
    }
    std::string text = envelope(request->requestData, request->responseAuth == 1);
    if (getAuthMethod() == "C") {
        request->requestData.clear();
        encryptData(text, request->requestData);
    } else {
        request->requestData = std::move(text);
    }
    // libcurl reads the body from the record, which outlives the transfer.
    if (curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request->requestData.size())) != CURLE_OK ||
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request->requestData.data()) != CURLE_OK) {
        return -3;
    }
    return 0;
}

int RZNetworkUtils::generateCustomHttpHeader(std::vector<std::string>& headers) {
    headers.push_back("AID: " + getAppID());
    headers.push_back("PF: " + getPlatformID());
    headers.push_back("VS: " + getAppVersion());
    headers.push_back("Auth: " + getAuthMethod());
    return 0;
}

size_t RZNetworkUtils::curlWriteBack(char* data, size_t size, size_t count, void* text) {
    const size_t amount = size * count;
    auto* out = static_cast<std::string*>(text);
    for (size_t at = 0; at < amount; at += kWritePiece) {
        const size_t piece = std::min(kWritePiece, amount - at);
        out->append(data + at, strnlen(data + at, piece));
    }
    return amount;
}

int RZNetworkUtils::curlDebugCallback(CURL*, curl_infotype kind, char* data, size_t size, void*) {
    const char* prefix = nullptr;
    bool showText = false;
    switch (kind) {
        case CURLINFO_TEXT: prefix = "INFO TEXT: "; showText = true; break;
        case CURLINFO_HEADER_IN: prefix = "HEADER in Response: "; showText = true; break;
        case CURLINFO_HEADER_OUT: prefix = "HEADER in Request: "; break;
        case CURLINFO_DATA_IN: prefix = "DATA in response: "; break;
        case CURLINFO_DATA_OUT: prefix = "DATA in Request: "; break;
        default: return 0;  // TLS records
    }
    std::string text = prefix;
    if (showText) {
        text.append(data, size);
    } else {
        text += std::to_string(size) + " bytes";
    }
    eng::logPrint(eng::LogPriority::Debug, "HXUtils", "CURL DEBUG INFO : %s. ", text.c_str());
    return 0;
}

}  // namespace rz
