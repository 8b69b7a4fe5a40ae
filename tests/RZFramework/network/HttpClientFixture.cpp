#include "tests/RZFramework/network/HttpClientFixture.h"

#include "RZFramework/RZLibrary/crypto/RZNetworkUtils.h"
#include "engine/base/Clock.h"
#include "engine/platform/FrameThreadQueue.h"
#include "engine/platform/NativeEntry.h"

namespace testsupport {

using rz::RZNetworkUtils;

void ResultRecorder::onResult(rz::RZHttpResult* result) {
    // The payload is moved out of the result, so a `during` hook that needs it must read the last
    // entry of `seen`, not `result->data`.
    seen.push_back({result->code, result->rt, std::move(result->data), std::this_thread::get_id()});
    if (during) during(result);
}

std::string encodedReply(std::string json) {
    std::string body;
    RZNetworkUtils::encryptData(json, body);
    return body;
}

std::string decodedEnvelope(const std::string& body) {
    std::string text;
    return RZNetworkUtils::decryptData(body, text) ? text : std::string();
}

SettingsGuard::SettingsGuard()
    : m_appID(RZNetworkUtils::_appID),
      m_version(RZNetworkUtils::_version),
      m_key(RZNetworkUtils::getTripleDESKey()),
      m_iv(RZNetworkUtils::getTripleDESIV()) {}

SettingsGuard::~SettingsGuard() {
    RZNetworkUtils::_appID = m_appID;
    RZNetworkUtils::_version = m_version;
    RZNetworkUtils::setTripleDESKeyAndIV(m_key, m_iv);
}

LoopbackHttpServer::Reply HttpClientTest::success(const LoopbackHttpServer::Request&) {
    return ok(R"({"data":{"rt":0}})");
}

void HttpClientTest::SetUp() {
    EngineTest::SetUp();
    java = std::make_unique<FakeJavaSide>();
    java->answer(67, "U");
    java->answer(66, "M");
    java->answer(65, "I");
    // The answer must be set before the server exists, since its thread may call the handler as
    // soon as a connection arrives.
    replyWith(success);
    server = std::make_unique<LoopbackHttpServer>([this](const LoopbackHttpServer::Request& request) {
        // The lock is held while the answer runs, so replyWith() waits for a reply in progress,
        // and an answer that called replyWith() itself would deadlock.
        std::lock_guard<std::mutex> lock(m_handlerMutex);
        return m_handler(request);
    });
    m_savedEndpoint = rz::RZHttpClient::m_accountAPI;
    rz::RZHttpClient::m_accountAPI = server->endpoint();
}

void HttpClientTest::TearDown() {
    // Requests still queued are performed now; the test's own answers may
    // hold references to what it has left behind.
    replyWith(success);
    rz::RZHttpClient::destroyInstance();
    eng::FrameThreadQueue::shared().drain();  // wake-ups of the client that went
    // The server outlives the client because destroying the client may still send requests to it.
    server.reset();
    rz::RZHttpClient::m_accountAPI = m_savedEndpoint;
    m_recorders.clear();
    java.reset();
    EngineTest::TearDown();
}

void HttpClientTest::replyWith(LoopbackHttpServer::Handler handler) {
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    m_handler = std::move(handler);
}

void HttpClientTest::nextFrame() {
    // The clock moves first, so the frame sees a sixtieth of a second gone by.
    eng::Clock::shared().advance(1.0 / 60);
    eng::NativeEntry::frame();
}

bool HttpClientTest::waitForHandOver(size_t count) {
    return waitUntil([count] { return eng::FrameThreadQueue::shared().pendingCount() >= count; });
}

ResultRecorder* HttpClientTest::recorder() {
    // The deleter gives up the test's reference instead of deleting the object. Growing the vector
    // moves only the owning pointers, so recorders returned earlier stay valid until TearDown().
    m_recorders.emplace_back(new ResultRecorder(), [](ResultRecorder* r) { r->release(); });
    return m_recorders.back().get();
}

}  // namespace testsupport
