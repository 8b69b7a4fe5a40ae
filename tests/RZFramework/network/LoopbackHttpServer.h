#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A small HTTP/1.1 server on 127.0.0.1 with a port of the system's choosing,
// for the account-server client's tests. It serves one connection at a time
// on its own thread, one request per connection, and writes every request
// down as it came.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::vector<std::string> headerLines;  // in the order they came, without CR LF
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
    };
    // Called on the server's thread; it may block (bounded) to hold a reply.
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t port() const { return m_port; }
    // The form of the client's endpoint setting: "127.0.0.1:<port>/".
    std::string endpoint() const;

    std::vector<Request> requests() const;
    // Waits until `count` requests have come in (each is written down before
    // it is answered); false after `timeout`.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

    // A loopback port on which nothing listens (it was free a moment ago).
    static uint16_t closedPort();

private:
    void serve();
    void answer(int connection);

    Handler m_handler;
    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    uint16_t m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_received;
    std::vector<Request> m_requests;
};

// Waits, a millisecond at a time, until `done` holds; false after `timeout`.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace testsupport
