package hx.utils;

import java.util.List;

import static hx.utils.Checks.expect;

// Loads the engine and the toolkit into a real virtual machine: the toolkit's
// requests reach the Java methods with their texts, and a reply sent from a
// Java thread reaches the toolkit's receiver at the next frame. Exits with 1
// on a failure.
public final class ToolkitRoundTrip {
    public static void main(String[] args) throws Exception {
        System.loadLibrary("jni_toolkit_round_trip");
        HXRenderer.nativeInit(2726, 1536);  // two pixels per design point
        HXRenderer.nativeRender();

        ToolkitProbe.sendRequests();
        expect("requests", List.of("void 12 5,-2,-1,0,0,unit,0,0", "void 8 1234567890123456|/tmp/s.jpg|",
                                   "callback 3 5 Quit?"), HXUtils.takeRequests());
        expect("banner size in design points", "160x25", ToolkitProbe.adsSize());
        HXUtils.takeRequests();

        HXUtils.joinReplyThreads();
        expect("before the frame", "", ToolkitProbe.takeReplies());
        HXRenderer.nativeRender();
        expect("after the frame", "5|answer to Quit?\n", ToolkitProbe.takeReplies());

        Checks.finish("toolkit JNI round trip passed");
    }
}
