package hx.utils;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

// The application's Java side as the round-trip test plays it: every request
// is written down, requests with a reply are answered from a thread of their
// own, and a few actions answer in the ways a real Java side may misbehave.
public final class HXUtils {
    static final List<String> requests = Collections.synchronizedList(new ArrayList<>());
    static final List<Thread> replyThreads = Collections.synchronizedList(new ArrayList<>());

    public static void cpp_actionvoid(int action, String text) {
        requests.add("void " + action + " " + text);
    }

    public static void cpp_actionvoid_callback(int action, int tag, String text) {
        requests.add("callback " + action + " " + tag + " " + text);
        Thread answer = new Thread(() -> cppcallback(tag, "answer to " + text, action), "reply-" + tag);
        replyThreads.add(answer);
        answer.start();
    }

    public static String cpp_action_retstring(int action, String text) {
        requests.add("retstring " + action + " " + text);
        switch (action) {
            case 18: return "1.0.2";
            case 102: return "{320,50}";
            case 98: return null;
            case 99: throw new IllegalStateException("no answer for 99");
            default: return "echo:" + text;
        }
    }

    public static native void cppcallback(int tag, String value, int action);

    static List<String> takeRequests() {
        synchronized (requests) {
            List<String> taken = new ArrayList<>(requests);
            requests.clear();
            return taken;
        }
    }

    static void joinReplyThreads() throws InterruptedException {
        for (Thread t : new ArrayList<>(replyThreads)) t.join();
        replyThreads.clear();
    }
}
