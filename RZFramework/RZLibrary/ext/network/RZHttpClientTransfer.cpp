// The worker's side of a request: the members text, the transfer through
// libcurl and the reading of the reply into a result for the frame thread.
#include <curl/curl.h>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "RZFramework/RZLibrary/ext/network/RZHttpClient.h"
#include "RZFramework/RZLibrary/transfer/AccountServerDefaults.h"

namespace rz {
namespace {

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
};

// The result code of one request (see RZHttpResult::code).
int perform(RZHttpInfo& info, RZHttpResult& result) {
    if (info.requestDataGenerator) {
        // A refusal by the generator ends the request before a handle exists, and its code passes
        // through unchanged.
        if (const int code = info.requestDataGenerator(info.params, info.requestData)) return code;
    }
    HeaderList headers;  // outlives the handle that points at it
    const CurlHandle handle(curl_easy_init());
    if (const int code = RZNetworkUtils::configureCURL(handle.get())) return code;
    if (const int code = RZNetworkUtils::setRequestInfo(handle.get(), &info, headers.list)) return code;
    // Three failures share -3: the transfer, reading the status, and a status of 0, so the test
    // below sees a real status.
    if (curl_easy_perform(handle.get()) != CURLE_OK ||
        curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &info.statusCode) != CURLE_OK ||
        info.statusCode == 0) {
        return -3;
    }
    // Exactly 200 is accepted: a 204 or 304 ends as -4 and its body never reaches the handler.
    if (info.statusCode != 200) return -4;
    return info.responseDataHandler ? info.responseDataHandler(info, result) : 0;
}

}  // namespace

// Takes ownership of the record, an RZHttpInfo passed as void*, and hands the result over to the
// client's queue; a failed request is queued too, with its code.
void* RZHttpClient::executeHttpTask(void* record) {
    std::unique_ptr<RZHttpInfo> info(static_cast<RZHttpInfo*>(record));
    auto result = std::make_unique<RZHttpResult>();
    result->code = perform(*info, *result);
    result->target = std::move(info->target);
    result->selector = info->selector;
    // Copied out first, because the record is deleted before the result is queued.
    RZHttpClient* client = info->client;
    info.reset();
    client->addResultIntoQueue(std::move(result));
    return nullptr;
}

// Blocks its caller for up to 3 seconds. Only a host that fails to resolve switches both addresses
// to the defaults; a refused connection, a timeout or an error status keeps them.
void RZHttpClient::testServerDNS() {
    initStaticMembers();
    const CurlHandle handle(curl_easy_init());
    if (!handle) return;
    std::string discarded;
    curl_easy_setopt(handle.get(), CURLOPT_URL, m_accountAPI.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT, 3L);
    curl_easy_setopt(handle.get(), CURLOPT_CONNECTTIMEOUT, 3L);
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    // Without a write function libcurl would print the body to stdout.
    curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, RZNetworkUtils::curlWriteBack);
    curl_easy_setopt(handle.get(), CURLOPT_WRITEDATA, &discarded);
    if (curl_easy_perform(handle.get()) == CURLE_COULDNT_RESOLVE_HOST) {
        m_accountAPI = account_server_defaults::kAccountAPI;
        m_pastroletAPI = account_server_defaults::kPastroletAPI;
    }
}

}  // namespace rz
