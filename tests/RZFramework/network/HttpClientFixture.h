#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RZFramework/RZLibrary/ext/network/RZHttpClient.h"
#include "engine/base/Ref.h"
#include "tests/RZFramework/network/LoopbackHttpServer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeJavaSide.h"

namespace testsupport {

// Receives results and writes down what each callback saw.
class ResultRecorder : public eng::Ref {
public:
    struct Seen {
        int code;
        int rt;
        rz::RZHttpResultData data;
        std::thread::id thread;
    };

    ResultRecorder() = default;
    void onResult(rz::RZHttpResult* result);

    std::vector<Seen> seen;
    // Runs inside the callback, after it wrote the result down.
    std::function<void(rz::RZHttpResult*)> during;
};

// The reply body an account server sends for a JSON text (enciphered).
std::string encodedReply(std::string json);
// The envelope text of a posted body; empty when it does not decipher.
std::string decodedEnvelope(const std::string& body);

// Restores the identity and cipher settings that a test changes.
class SettingsGuard {
public:
    SettingsGuard();
    ~SettingsGuard();

private:
    std::string m_appID;
    std::string m_version;
    std::string m_key;
    std::string m_iv;
};

// A client talking to a loopback server, on a running director, with a Java
// side that reports device values "U", "M" and "I".
class HttpClientTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the server answers next (any thread may ask).
    void replyWith(LoopbackHttpServer::Handler handler);
    // A server answer of status 200 carrying the JSON text.
    static LoopbackHttpServer::Reply ok(const std::string& json) { return {200, encodedReply(json)}; }
    // The answer until a test sets another: "rt" 0.
    static LoopbackHttpServer::Reply success(const LoopbackHttpServer::Request&);

    // One frame through the frame entry, as the platform drives it.
    static void nextFrame();
    // Waits (bounded) until the worker has handed `count` results to the
    // frame thread; no frame runs meanwhile.
    static bool waitForHandOver(size_t count = 1);

    // A recorder owned by the test; the selector below is its callback.
    ResultRecorder* recorder();
    static rz::SEL_HttpResult onResult() { return RZ_HTTP_RESULT(ResultRecorder::onResult); }

    std::unique_ptr<FakeJavaSide> java;
    std::unique_ptr<LoopbackHttpServer> server;

private:
    std::mutex m_handlerMutex;
    LoopbackHttpServer::Handler m_handler;
    std::vector<std::unique_ptr<ResultRecorder, void (*)(ResultRecorder*)>> m_recorders;
    std::string m_savedEndpoint;
};

}  // namespace testsupport
