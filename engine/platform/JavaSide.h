#pragma once

#include <functional>
#include <string>

namespace eng {

// The application's Java side as native code reaches it: numbered requests
// with one argument text, in three kinds, and the reply entry through which
// the Java side answers later. Forms: JNI on a device (set by JNI_OnLoad),
// the desktop host's own, and the tests' stand-in. Requests are sent on the
// frame loop's thread.
class JavaSide {
public:
    virtual ~JavaSide();

    // A request without an answer.
    virtual void cpp_actionvoid(int action, const std::string& text) = 0;
    // A request whose answer comes later through cppcallback with `tag`.
    virtual void cpp_actionvoid_callback(int action, int tag, const std::string& text) = 0;
    // A request with an immediate text answer (empty when there is none).
    virtual std::string cpp_action_retstring(int action, const std::string& text) = 0;

    // The form requests go to. Until one is set: a form that sends nothing
    // and answers empty texts, as a Java side without the methods would.
    static JavaSide& current();
    // Not owned; null goes back to the silent form.
    static void setCurrent(JavaSide* side);

    // The reply entry, callable from any thread: on the frame loop's thread
    // the reply is carried out at once; from any other thread it is handed
    // over and carried out there before the next frame.
    static void cppcallback(int tag, const std::string& text, int action);

    // Who carries replies out (the toolkit's bridge). Without one they are
    // dropped with a debug line.
    using ReplyHandler = std::function<void(int tag, const std::string& text, int action)>;
    static void setReplyHandler(ReplyHandler handler);
};

}  // namespace eng
