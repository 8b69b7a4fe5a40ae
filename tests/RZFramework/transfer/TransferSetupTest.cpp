/*
 * Checks how a curl transfer is prepared and how its results are read, without ever performing
 * one. setRequestInfo rewrites the request in place and extends the caller's header list, while
 * the write, header and debug functions are called directly with prepared bytes. The handle and
 * the list sit in small owners that free them at scope end, so a fatal assertion that leaves a
 * test early leaks neither.
 */
#include <curl/curl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "RZFramework/RZLibrary/ext/network/RZHttpInfo.h"
#include "engine/base/Log.h"

namespace {

using rz::RZHttpInfo;
using rz::RZNetworkUtils;

// A CURL handle has to be closed by curl_easy_cleanup, not by delete; unique_ptr calls this only
// for a handle that isn't null.
struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// Frees the whole list on leaving scope, so each list belongs to one holder. curl_slist_free_all
// accepts null, which covers a list that was never filled.
struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    // Walks from head to tail, which is the order of appending, and copies the text so that the
    // result doesn't depend on the list.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const curl_slist* item = list; item; item = item->next) out.push_back(item->data);
        return out;
    }
};

TEST(TransferSetupTest, ANullHandleOrRequestIsRefused) {
    RZHttpInfo request;
    HeaderList headers;
    EXPECT_EQ(RZNetworkUtils::configureCURL(nullptr), -3);
    EXPECT_EQ(RZNetworkUtils::setRequestInfo(nullptr, &request, headers.list), -3);
    const std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    EXPECT_EQ(RZNetworkUtils::configureCURL(handle.get()), 0);
    EXPECT_EQ(RZNetworkUtils::setRequestInfo(handle.get(), nullptr, headers.list), -3);
    // The refusal comes before any header is added, either to the curl list or to the request.
    EXPECT_EQ(headers.list, nullptr);
    EXPECT_TRUE(request.headers.empty());
}

TEST(TransferSetupTest, TheBodyBecomesTheEncipheredEnvelopeAndTheHeadersAreExtendedInOrder) {
    for (const int responseAuth : {1, 0}) {
        SCOPED_TRACE(responseAuth);
        RZHttpInfo request;
        request.url = "127.0.0.1:1/validate";
        request.method = "POST";
        // A bare name and value without braces: the envelope supplies them, giving
        // {"data":{"code":"c1"}, followed by the response-auth field.
        request.requestData = R"("code":"c1")";
        request.responseAuth = responseAuth;
        HeaderList headers;
        // A line of the caller's own, which must stay ahead of the four protocol lines. The list
        // ends up with five entries, the request's own headers with four.
        headers.list = curl_slist_append(nullptr, "X-Before: 1");
        const std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
        ASSERT_EQ(RZNetworkUtils::setRequestInfo(handle.get(), &request, headers.list), 0);

        const std::vector<std::string> protocol{"AID: " + RZNetworkUtils::getAppID(), "PF: G",
                                                "VS: " + RZNetworkUtils::getAppVersion(), "Auth: C"};
        EXPECT_EQ(request.headers, protocol);
        std::vector<std::string> expectedList{"X-Before: 1"};
        expectedList.insert(expectedList.end(), protocol.begin(), protocol.end());
        EXPECT_EQ(headers.lines(), expectedList);

        // The body was replaced in place by Base64 text. It is deciphered before the comparison,
        // so the test pins down the envelope and not the cipher's exact output.
        EXPECT_THAT(request.requestData, ::testing::MatchesRegex("[A-Za-z0-9+/]+=*"));
        std::string envelope;
        ASSERT_TRUE(RZNetworkUtils::decryptData(request.requestData, envelope));
        EXPECT_EQ(envelope, std::string(R"({"data":{"code":"c1"},"response-auth":")") +
                                (responseAuth == 1 ? "C" : "N") + "\"}");
    }
}

// Both texts are std::string because a plain C string would end at the NUL bytes these cases are
// about.
struct WriteCase {
    const char* what;
    std::string bytes;
    std::string kept;
};

TEST(TransferSetupTest, WrittenBytesAreAppendedInPiecesKeptUpToTheirFirstNul) {
    std::string withNul(600, 'b');
    withNul[10] = '\0';  // in the first piece of 255
    std::string withNulInLast(600, 'c');
    withNulInLast[520] = '\0';  // the last piece holds bytes 510 to 599
    // 600 bytes are handled as pieces of 255, 255 and 90. A NUL at 10 leaves 10 bytes of the first
    // piece, and the other 345 still follow. A NUL at 520 is offset 10 of the last piece, so 510 +
    // 10 remain.
    const WriteCase cases[] = {
        {"600 bytes", std::string(600, 'a'), std::string(600, 'a')},
        {"a NUL drops the rest of its first piece", withNul, std::string(10, 'b') + std::string(345, 'b')},
        {"a NUL drops the rest of the last piece", withNulInLast, std::string(510, 'c') + std::string(10, 'c')},
        {"nothing", "", ""},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "x";
        std::string bytes = c.bytes;
        // The full size is returned even when bytes were dropped, because curl takes any other
        // count as a write error and aborts the transfer. The leading "x" shows that text is
        // appended to, not replaced.
        EXPECT_EQ(RZNetworkUtils::curlWriteBack(bytes.data(), 1, bytes.size(), &text), bytes.size());
        EXPECT_EQ(text, "x" + c.kept);
    }
}

struct HeaderCase {
    const char* what;
    const char* text;
    // -1 doesn't mean that nothing was read. Parsing stops with it at the first line after the
    // status line that has no colon, and the headers found so far stay in the map. The empty rest
    // after a final CR LF is such a line, so even a complete block gives -1.
    int result;
    std::map<std::string, std::string> headers;
};

TEST(TransferSetupTest, ResponseHeadersAreReadFirstOccurrenceFirst) {
    const HeaderCase cases[] = {
        {"a block ending in an empty line", "HTTP/1.1 200 OK\r\nA: 1\r\nB: 2\r\n\r\n", -1, {{"A", "1"}, {"B", "2"}}},
        {"a last line without CR LF", "HTTP/1.1 200 OK\r\nA: 1\r\nB: 2", 0, {{"A", "1"}, {"B", "2"}}},
        {"blanks after the colon", "HTTP/1.1 200 OK\r\nName:   value\r\n", -1, {{"Name", "value"}}},
        {"a repeated name", "HTTP/1.1 200 OK\r\nA: first\r\nA: second", 0, {{"A", "first"}}},
        {"an empty value", "HTTP/1.1 200 OK\r\nA:\r\nB: 2", 0, {{"A", ""}, {"B", "2"}}},
        {"a line without a colon", "HTTP/1.1 200 OK\r\nA: 1\r\nbroken\r\nB: 2", -1, {{"A", "1"}}},
        {"only a status line", "HTTP/1.1 200 OK", 0, {}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> headers;
        EXPECT_EQ(RZNetworkUtils::parseHttpResponseHeader(c.text, headers), c.result);
        EXPECT_EQ(headers, c.headers);
    }
}

TEST(TransferSetupTest, TheDebugTraceShowsRequestHeadersAndBodiesOnlyBySize) {
    eng::LogCapture log;
    char secret[] = "AID: RZGUESTROOM001\r\npw=hunter2";
    for (const curl_infotype kind : {CURLINFO_HEADER_OUT, CURLINFO_DATA_OUT, CURLINFO_DATA_IN, CURLINFO_SSL_DATA_OUT}) {
        // The length is passed without the terminator, since curl's debug data is not
        // NUL-terminated: 19 + 2 + 10 = 31 bytes, the size the trace must report.
        EXPECT_EQ(RZNetworkUtils::curlDebugCallback(nullptr, kind, secret, sizeof secret - 1, nullptr), 0);
    }
    char info[] = "Connected to 127.0.0.1";
    RZNetworkUtils::curlDebugCallback(nullptr, CURLINFO_TEXT, info, sizeof info - 1, nullptr);

    EXPECT_FALSE(log.contains("RZGUESTROOM001"));
    EXPECT_FALSE(log.contains("hunter2"));
    EXPECT_TRUE(log.contains("CURL DEBUG INFO : HEADER in Request: 31 bytes. "));
    EXPECT_TRUE(log.contains("CURL DEBUG INFO : DATA in Request: 31 bytes. "));
    EXPECT_TRUE(log.contains("CURL DEBUG INFO : DATA in response: 31 bytes. "));
    EXPECT_TRUE(log.contains("CURL DEBUG INFO : INFO TEXT: Connected to 127.0.0.1. "));
    EXPECT_EQ(log.lines().size(), 4u);  // TLS records are not traced
}

}  // namespace
