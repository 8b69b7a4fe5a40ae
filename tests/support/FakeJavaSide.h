#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/JavaSide.h"

namespace testsupport {

// The Java side for tests: writes every request down with its text,
// answers immediate requests from a table, and sends replies the way a Java
// side does. While it lives it is the current Java side.
class FakeJavaSide : public eng::JavaSide {
public:
    enum class Kind { Void, Callback, RetString };
    struct Request {
        Kind kind;
        int action;
        int tag;  // -1 unless Kind::Callback
        std::string text;
    };

    FakeJavaSide();
    ~FakeJavaSide() override;

    // The answer to cpp_action_retstring for `action` (empty when none is set).
    void answer(int action, const std::string& text) { m_answers[action] = text; }

    const std::vector<Request>& requests() const { return m_requests; }
    std::vector<Request> requestsFor(int action) const;
    // The texts sent with `action`, in order.
    std::vector<std::string> textsFor(int action) const;
    void clear() { m_requests.clear(); }

    // A reply through the reply entry, from the calling thread.
    void reply(int tag, const std::string& text, int action);
    // The same from a thread of its own (finished on return), as a Java side
    // answering from its own UI thread does.
    void replyFromOtherThread(int tag, const std::string& text, int action);

    void cpp_actionvoid(int action, const std::string& text) override;
    void cpp_actionvoid_callback(int action, int tag, const std::string& text) override;
    std::string cpp_action_retstring(int action, const std::string& text) override;

private:
    eng::JavaSide* m_previous;
    std::vector<Request> m_requests;
    std::map<int, std::string> m_answers;
};

}  // namespace testsupport
