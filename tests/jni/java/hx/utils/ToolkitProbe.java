package hx.utils;

// The toolkit library's own natives: they send platform requests as the
// game does and tell what reached the reply receiver.
final class ToolkitProbe {
    static native void sendRequests();
    // The banner size for position "5", in design points, as "WxH".
    static native String adsSize();
    // Replies the receiver got so far, as "tag|text" lines; cleared by the call.
    static native String takeReplies();
}
