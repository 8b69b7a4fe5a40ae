/*
 * Routes requests to the form in use and carries replies back through the frame thread queue to
 * one handler. Neither the form pointer nor the handler has a lock, so both rely on being set and
 * used on the frame loop's thread; cppcallback itself touches the handler only inside the queued
 * work.
 */
#include "engine/platform/JavaSide.h"

#include "engine/base/Log.h"
#include "engine/platform/FrameThreadQueue.h"

namespace eng {
namespace {

class SilentJavaSide : public JavaSide {
public:
    void cpp_actionvoid(int, const std::string&) override {}
    void cpp_actionvoid_callback(int, int, const std::string&) override {}
    std::string cpp_action_retstring(int, const std::string&) override { return {}; }
};

JavaSide*& currentSide() {
    static JavaSide* side = nullptr;
    return side;
}

JavaSide::ReplyHandler& replyHandler() {
    static JavaSide::ReplyHandler* handler = new JavaSide::ReplyHandler();
    return *handler;
}

}  // namespace

JavaSide::~JavaSide() {
    // A form that is destroyed while in use takes itself out, so current() falls back to the
    // silent one.
    if (currentSide() == this) currentSide() = nullptr;
}

JavaSide& JavaSide::current() {
    static SilentJavaSide* silent = new SilentJavaSide();
    return currentSide() ? *currentSide() : *silent;
}

void JavaSide::setCurrent(JavaSide* side) { currentSide() = side; }

void JavaSide::setReplyHandler(ReplyHandler handler) { replyHandler() = std::move(handler); }

void JavaSide::cppcallback(int tag, const std::string& text, int action) {
    // The text is captured by value, because the work may run after the caller's string is gone.
    FrameThreadQueue::shared().runOrPost([tag, text, action] {
        if (!replyHandler()) {
            logPrint(LogPriority::Debug, "HXUtils", "%s: %s %d", "cppcallback", "no receiver for the reply of action",
                     action);
            return;
        }
        // A copy: the handler may replace itself while it runs.
        ReplyHandler handler = replyHandler();
        handler(tag, text, action);
    });
}

}  // namespace eng
