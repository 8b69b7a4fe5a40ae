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
    // The Java side's surface: a GL ES 2 context on a surface of the size,
    // current on the calling thread; a new context in its place, as after a
    // lost one; a pixel of framebuffer 0 as 0xRRGGBBAA, from the bottom left.
    static native boolean makeSurface(int width, int height);
    static native boolean loseContext();
    static native int pixelAt(int x, int y);
    static native void dropSurface();
}
