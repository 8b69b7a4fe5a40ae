package hx.utils;

import java.util.List;

import static hx.utils.Checks.expect;

// Loads the engine into a real virtual machine, as the application does, and
// runs requests, answers and replies through it. Exits with 1 on a failure.
public final class JniRoundTrip {
    // The probe application's scene: red at the bottom left, green at (300, 300), black elsewhere.
    private static void expectFrame(String what) {
        expect(what + ": red square", "ff0000ff", Integer.toHexString(NativeProbe.pixelAt(50, 50)));
        expect(what + ": green texture", "ff00ff", Integer.toHexString(NativeProbe.pixelAt(300, 300)));
        expect(what + ": clear", "ff", Integer.toHexString(NativeProbe.pixelAt(700, 700)));
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("jni_round_trip");

        // The renderer thread makes its context current, then calls in: the
        // engine draws with that context.
        expect("surface", true, NativeProbe.makeSurface(1363, 768));
        HXRenderer.nativeInit(1363, 768);
        expect("launch", "launch\n", NativeProbe.takeEvents());
        HXRenderer.nativeRender();
        expectFrame("first frame");

        // Requests reach their Java methods with the action and the text.
        NativeProbe.sendVoid(12, "5,-2,-1,0,0,ad-unit,0,0");
        String unusual = "caf\u00e9 \uD83C\uDF70 \u4E2D";
        NativeProbe.sendVoid(1, unusual);
        expect("void requests", List.of("void 12 5,-2,-1,0,0,ad-unit,0,0", "void 1 " + unusual),
               HXUtils.takeRequests());
        NativeProbe.sendVoidFromNativeThread(13, "");
        expect("request from a native thread", List.of("void 13 "), HXUtils.takeRequests());

        // Answers come back.
        expect("answer 18", "1.0.2", NativeProbe.ask(18, ""));
        expect("answer with every plane", "echo:" + unusual, NativeProbe.ask(40, unusual));
        expect("null answer", "", NativeProbe.ask(98, ""));
        expect("throwing answer", "", NativeProbe.ask(99, ""));
        expect("after the exception", "1.0.2", NativeProbe.ask(18, ""));
        expect("asked", List.of("retstring 18 ", "retstring 40 " + unusual, "retstring 98 ", "retstring 99 ",
                                "retstring 18 "), HXUtils.takeRequests());

        // A reply sent from another Java thread waits for the next frame and
        // is carried out on the frame loop's thread.
        NativeProbe.sendCallback(3, 7, "Quit?");
        expect("callback request", List.of("callback 3 7 Quit?"), HXUtils.takeRequests());
        HXUtils.joinReplyThreads();
        expect("before the frame", "", NativeProbe.takeReplies());
        HXRenderer.nativeRender();
        expect("after the frame", "7|answer to Quit?|3|frame\n", NativeProbe.takeReplies());

        // A reply sent on the frame loop's thread is carried out in the call.
        HXUtils.cppcallback(1, "heartChanged," + unusual, 56);
        expect("reply on the frame thread", "1|heartChanged," + unusual + "|56|frame\n", NativeProbe.takeReplies());

        // Touches in pixels with their ids, keys by Android's key codes.
        HXRenderer.nativeTouchesBegin(5, 100, 768 - 50);
        HXRenderer.nativeTouchesMove(new int[] {5}, new float[] {200}, new float[] {768 - 60});
        HXRenderer.nativeTouchesEnd(5, 300, 768 - 70);
        HXRenderer.nativeTouchesBegin(6, 10, 758);
        HXRenderer.nativeTouchesCancel(new int[] {6}, new float[] {20}, new float[] {748});
        expect("back key taken", true, HXRenderer.nativeKeyDown(4));
        expect("menu key taken", true, HXRenderer.nativeKeyDown(82));
        expect("other key", false, HXRenderer.nativeKeyDown(24));
        HXRenderer.nativeOnPause();
        HXRenderer.nativeOnResume();
        expect("touches, keys, pause and resume",
               "began 5 100,50\nmoved 5 200,60\nended 5 300,70\nbegan 6 10,10\ncancelled 6 20,20\n"
                   + "back\nmenu\nbackground\nforeground\n",
               NativeProbe.takeEvents());

        // A lost context: a new one is current at the next surface call, and
        // the frame is drawn again from rebuilt programs and textures.
        expect("new context", true, NativeProbe.loseContext());
        HXRenderer.nativeInit(1363, 768);
        HXRenderer.nativeRender();
        expectFrame("after a lost context");
        expect("back", "come to foreground\n", NativeProbe.takeEvents());
        NativeProbe.dropSurface();

        Checks.finish("JNI round trip passed");
    }
}
