/*
 * Runs a minimal HTTP server on its own thread so that tests can see exactly what a client sent
 * and choose what it gets back. The thread sleeps until a connection or a stop byte arrives, reads
 * one request, stores it, asks the handler for a reply and closes the connection. The stored
 * requests are shared with the test threads under a mutex, and a condition variable wakes those
 * waiting for a count. A request is stored before its handler runs, so a test can observe it while
 * the reply is still held back.
 */
#include "tests/RZFramework/network/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <strings.h>

namespace testsupport {
namespace {

// Binds with port 0, which makes the system pick a free port, and then reads the chosen one back
// with getsockname(). The descriptor belongs to the caller; on failure after socket() it is closed
// before the throw.
int listenOnLoopback(uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("bind");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// send() may accept only part of the bytes, so the loop goes on from where it stopped.
// MSG_NOSIGNAL turns a peer that has gone into a false result instead of a SIGPIPE that would end
// the test process.
bool sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Reads more bytes into `buffer`; false when the peer closed or failed.
bool receiveMore(int fd, std::string& buffer) {
    char chunk[4096];
    const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
    return true;
}

// The value of the named header (case-insensitive), or empty.
std::string headerValue(const std::vector<std::string>& lines, const char* name) {
    const size_t length = std::strlen(name);
    for (const std::string& line : lines) {
        // The size check comes first so that `line[length]` is in range, and the colon keeps a
        // longer header name from matching its prefix. For "Content-Length: 42" the colon is at
        // 14, the search starts at 15 and the value "42" begins at 16.
        if (line.size() > length && line[length] == ':' && strncasecmp(line.c_str(), name, length) == 0) {
            return line.substr(line.find_first_not_of(' ', length + 1));
        }
    }
    return {};
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : m_handler(std::move(handler)) {
    m_listener = listenOnLoopback(m_port);
    if (pipe2(m_stopPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // Started last, because serve() uses the listener and the stop pipe at once.
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    const char stop = 1;
    // The byte wakes the poll() in serve(). The descriptors are closed only after the join, so the
    // thread cannot use one that is already closed; a handler that is still blocking delays the
    // join.
    [[maybe_unused]] const ssize_t n = write(m_stopPipe[1], &stop, 1);
    m_thread.join();
    close(m_listener);
    close(m_stopPipe[0]);
    close(m_stopPipe[1]);
}

std::string LoopbackHttpServer::endpoint() const { return "127.0.0.1:" + std::to_string(m_port) + "/"; }

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool LoopbackHttpServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The count is the total since the server started, so the call returns at once when enough
    // requests are already stored.
    return m_received.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

uint16_t LoopbackHttpServer::closedPort() {
    uint16_t port = 0;
    close(listenOnLoopback(port));
    return port;
}

void LoopbackHttpServer::serve() {
    for (;;) {
        pollfd watched[2] = {{m_listener, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) continue;
        // Checked before the listener, so a stop wins over connections that are still waiting in
        // the backlog.
        if (watched[1].revents) return;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        answer(connection);
        close(connection);
    }
}

void LoopbackHttpServer::answer(int connection) {
    std::string buffer;
    size_t headerEnd;
    // The whole buffer is searched again after each read, so a blank line split across two reads
    // is still found. A peer that leaves early gets no reply and no stored request.
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (!receiveMore(connection, buffer)) return;
    }
    Request request;
    std::istringstream head(buffer.substr(0, headerEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream(line) >> request.method >> request.path;
    while (std::getline(head, line)) {
        // getline() cuts at LF only, which leaves the CR behind. The last header line has none,
        // since `headerEnd` lies before its CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        request.headerLines.push_back(line);
    }
    // A client that sent this header may hold its body back until it hears the interim answer, so
    // this must come before the body is read.
    if (strcasecmp(headerValue(request.headerLines, "Expect").c_str(), "100-continue") == 0) {
        sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
    }
    const size_t length = std::strtoul(headerValue(request.headerLines, "Content-Length").c_str(), nullptr, 10);
    // Part of the body may have arrived with the headers. With a length of 5 and 2 bytes already
    // here, the loop reads on for the other 3; without a Content-Length the length is 0 and
    // nothing more is read.
    request.body = buffer.substr(headerEnd + 4);
    while (request.body.size() < length) {
        if (!receiveMore(connection, request.body)) return;
    }
    {
        // The lock ends with this block, before the handler runs, so requests() and
        // waitForRequests() stay usable while a reply is held.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
    }
    m_received.notify_all();
    const Reply reply = m_handler(request);
    sendAll(connection, "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nContent-Length: " +
                            std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so it gets at least one check even with a
    // timeout of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
