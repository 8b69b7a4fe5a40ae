/*
 * Records each request in one list in arrival order, whatever its kind, and answers immediate
 * requests from a table. Construction makes the object the current Java side and destruction puts
 * back the one it replaced, so fakes that overlap must be destroyed in reverse order. Replies go
 * straight to the static reply entry and are not matched against the recorded requests.
 */
#include "tests/support/FakeJavaSide.h"

#include <thread>

namespace testsupport {

FakeJavaSide::FakeJavaSide() : m_previous(&eng::JavaSide::current()) { eng::JavaSide::setCurrent(this); }

FakeJavaSide::~FakeJavaSide() { eng::JavaSide::setCurrent(m_previous); }

std::vector<FakeJavaSide::Request> FakeJavaSide::requestsFor(int action) const {
    std::vector<Request> found;
    for (const Request& r : m_requests) {
        if (r.action == action) found.push_back(r);
    }
    return found;
}

std::vector<std::string> FakeJavaSide::textsFor(int action) const {
    std::vector<std::string> texts;
    for (const Request& r : requestsFor(action)) texts.push_back(r.text);
    return texts;
}

void FakeJavaSide::reply(int tag, const std::string& text, int action) { eng::JavaSide::cppcallback(tag, text, action); }

void FakeJavaSide::replyFromOtherThread(int tag, const std::string& text, int action) {
    // Copies the arguments into the thread and joins it, so the reply entry has returned before
    // the test goes on.
    std::thread([=] { eng::JavaSide::cppcallback(tag, text, action); }).join();
}

void FakeJavaSide::cpp_actionvoid(int action, const std::string& text) {
    m_requests.push_back({Kind::Void, action, -1, text});
}

void FakeJavaSide::cpp_actionvoid_callback(int action, int tag, const std::string& text) {
    m_requests.push_back({Kind::Callback, action, tag, text});
}

std::string FakeJavaSide::cpp_action_retstring(int action, const std::string& text) {
    m_requests.push_back({Kind::RetString, action, -1, text});
    auto it = m_answers.find(action);
    // Looks up without inserting, so an action with no answer leaves the table as it was.
    return it == m_answers.end() ? std::string() : it->second;
}

}  // namespace testsupport
