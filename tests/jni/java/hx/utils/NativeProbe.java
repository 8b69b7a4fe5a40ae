package hx.utils;

// The test library's own natives: they send requests as game code does and
// tell what reached the native side.
final class NativeProbe {
    static native void sendVoid(int action, String text);
    static native void sendVoidFromNativeThread(int action, String text);
    static native void sendCallback(int action, int tag, String text);
    static native String ask(int action, String text);
    // Replies carried out so far, as "tag|text|action|thread" lines, where
    // thread is "frame" for the frame loop's thread; cleared by the call.
    static native String takeReplies();
    // What the test application saw: launch, touches, keys, background.
    static native String takeEvents();
}
