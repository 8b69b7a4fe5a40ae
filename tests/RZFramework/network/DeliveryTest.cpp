// How results reach their callbacks: on the frame thread, in later frames,
// in order, with the targets kept alive and no lock held.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/director/Director.h"
#include "engine/platform/FrameThreadQueue.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/RZFramework/network/HttpClientFixture.h"

namespace {

using rz::RZHttpClient;
using testsupport::LoopbackHttpServer;
using testsupport::ResultRecorder;

// Adds to the HTTP fixture what these tests share: a look at the dispatcher's state in the
// scheduler, numbered replies and the list of received numbers.
class DeliveryTest : public testsupport::HttpClientTest {
protected:
    static eng::Scheduler* scheduler() { return eng::Director::shared()->getScheduler(); }
    // The client instance itself is the scheduler target, so its pause state tells whether the
    // dispatcher would run in the next frame.
    static bool dispatcherPaused() { return scheduler()->isTargetPaused(RZHttpClient::getInstance()); }

    // Replies "rt" 11, 12, 13, ... in the order requests come.
    void numberReplies() {
        // The counter lives inside the handler and starts at 11, which keeps these answers apart
        // from the 0 and -1 used elsewhere. Request order can then be read off the numbers.
        replyWith([n = 11](const LoopbackHttpServer::Request&) mutable {
            return ok(R"({"data":{"rt":)" + std::to_string(n++) + "}}");
        });
    }
    // Keeps the order in which the callbacks ran, so comparing with a list checks both content and
    // order.
    static std::vector<int> rts(const ResultRecorder* r) {
        std::vector<int> out;
        for (const auto& seen : r->seen) out.push_back(seen.rt);
        return out;
    }
};

TEST_F(DeliveryTest, TwoRequestsOfOneFrameAreAnsweredInOrderOnTheFrameThreadInALaterFrame) {
    numberReplies();
    ResultRecorder* r = recorder();
    RZHttpClient::validateTovanUserID("c1", r, onResult());
    RZHttpClient::validateTovanUserID("c2", r, onResult());
    // Waits for the worker without running a frame; otherwise the check that nothing has been
    // delivered yet would be meaningless.
    ASSERT_TRUE(waitForHandOver(2));
    // Both results wait; the worker did not wake the dispatcher itself.
    EXPECT_TRUE(r->seen.empty());
    EXPECT_TRUE(dispatcherPaused());

    nextFrame();
    EXPECT_EQ(rts(r), (std::vector<int>{11, 12}));
    for (const auto& seen : r->seen) {
        EXPECT_EQ(seen.code, 0);
        EXPECT_EQ(seen.thread, std::this_thread::get_id());
    }
    // With the results delivered, the dispatcher pauses itself again. The extra frame after this
    // shows that no result is delivered twice.
    EXPECT_TRUE(dispatcherPaused());
    nextFrame();
    EXPECT_EQ(r->seen.size(), 2u);
}

struct Failure {
    const char* what;
    int status;  // 0: nothing listens
    int code;
};

TEST_F(DeliveryTest, TransportAndStatusFailuresReachTheCallback) {
    // An error status gives -4 and a connection that cannot be made gives -3, so a callback can
    // tell a bad answer from no answer.
    const Failure cases[] = {
        {"status 500", 500, -4},
        {"status 404 with a usable body", 404, -4},
        {"a refused connection", 0, -3},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = c.status;
        replyWith([status](const LoopbackHttpServer::Request&) {
            // The body is well formed with rt 0. Seeing rt -1 in the callback shows that the body
            // of a failed reply is not used.
            return LoopbackHttpServer::Reply{status, ok(R"({"data":{"rt":0}})").body};
        });
        if (status == 0) {
            RZHttpClient::m_accountAPI = "127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/";
        }
        ResultRecorder* r = recorder();
        RZHttpClient::validateTovanUserID("c1", r, onResult());
        ASSERT_TRUE(waitForHandOver());
        nextFrame();
        ASSERT_EQ(r->seen.size(), 1u);
        EXPECT_EQ(r->seen[0].code, c.code);
        EXPECT_EQ(r->seen[0].rt, -1);
        // The address is a static member, so it must point to the test server again before the
        // next case uses it.
        RZHttpClient::m_accountAPI = server->endpoint();
    }
}

TEST_F(DeliveryTest, TheTargetIsKeptAliveUntilItsCallbackHasRun) {
    // Created directly, not through recorder(), so that the test holds the one initial reference
    // and can give it up.
    auto* r = new ResultRecorder();
    const eng::WeakRef<ResultRecorder> weak(r);
    bool called = false;
    r->during = [&called](rz::RZHttpResult*) { called = true; };
    RZHttpClient::validateTovanUserID("c1", r, onResult());
    r->release();  // the request holds the only reference now
    ASSERT_TRUE(weak);

    ASSERT_TRUE(waitForHandOver());
    // The request is finished but its result is still waiting, and that alone has to keep the
    // target alive. Once the callback has run, the last reference goes and the weak one becomes
    // empty.
    EXPECT_TRUE(weak);
    nextFrame();
    EXPECT_TRUE(called);
    EXPECT_FALSE(weak);
}

TEST_F(DeliveryTest, CallbacksRunWithoutTheResultLockSoTheWorkerGoesOnQueueing) {
    // Atomic because the callback sets it on the frame thread while the reply handler polls it.
    std::atomic<bool> releaseSecond{false};
    replyWith([&releaseSecond, n = 1](const LoopbackHttpServer::Request&) mutable {
        const int rt = n++;
        // Holds back the second reply until the first callback is running, so its result is
        // certain to arrive during that callback.
        if (rt == 2) testsupport::waitUntil([&] { return releaseSecond.load(); });
        return ok(R"({"data":{"rt":)" + std::to_string(rt) + "}}");
    });
    ResultRecorder* r = recorder();
    bool secondQueuedDuringCallback = false;
    r->during = [&](rz::RZHttpResult* result) {
        if (result->rt != 1) return;
        releaseSecond = true;
        // The worker appends the second result under the lock and then posts
        // its wake-up; it could not while this callback held the lock.
        secondQueuedDuringCallback = testsupport::waitUntil(
            [] { return eng::FrameThreadQueue::shared().pendingCount() >= 1; }, std::chrono::seconds(5));
    };
    RZHttpClient::validateTovanUserID("c1", r, onResult());
    RZHttpClient::validateTovanUserID("c2", r, onResult());
    ASSERT_TRUE(waitForHandOver(1));
    nextFrame();
    EXPECT_TRUE(secondQueuedDuringCallback);
    // The second result was queued while the first was being delivered, yet it waits: a frame
    // delivers just what was there when its delivery began.
    EXPECT_EQ(rts(r), (std::vector<int>{1}));
    nextFrame();
    EXPECT_EQ(rts(r), (std::vector<int>{1, 2}));
}

TEST_F(DeliveryTest, ACallbackMayStartARequestWhoseAnswerComesInALaterFrame) {
    numberReplies();
    ResultRecorder* r = recorder();
    r->during = [r](rz::RZHttpResult* result) {
        // Reacts to the first answer alone. The reply to the new request is 12, so the chain ends
        // there.
        if (result->rt == 11) RZHttpClient::validateTovanUserID("c2", r, onResult());
    };
    RZHttpClient::validateTovanUserID("c1", r, onResult());
    ASSERT_TRUE(waitForHandOver());
    nextFrame();
    ASSERT_TRUE(waitForHandOver());
    // The second answer has been handed over but no frame has run since, so it must not have been
    // delivered yet.
    EXPECT_EQ(rts(r), (std::vector<int>{11}));
    nextFrame();
    EXPECT_EQ(rts(r), (std::vector<int>{11, 12}));
}

TEST_F(DeliveryTest, ACallbackThatDestroysTheClientEndsTheDeliveryOfItsFrame) {
    numberReplies();
    ResultRecorder* r = recorder();
    // Destroys the client while its dispatcher is still on the call stack. The delivery loop must
    // notice this and stop; the result numbered 12 is dropped, in this frame and the next.
    r->during = [](rz::RZHttpResult*) { RZHttpClient::destroyInstance(); };
    RZHttpClient::validateTovanUserID("c1", r, onResult());
    RZHttpClient::validateTovanUserID("c2", r, onResult());
    ASSERT_TRUE(waitForHandOver(2));
    nextFrame();
    EXPECT_EQ(rts(r), (std::vector<int>{11}));
    nextFrame();
    EXPECT_EQ(rts(r), (std::vector<int>{11}));
}

TEST_F(DeliveryTest, DestroyingTheClientPerformsQueuedRequestsDropsTheirResultsAndANewClientWorks) {
    auto* dropped = new ResultRecorder();
    const eng::WeakRef<ResultRecorder> weak(dropped);
    // The three requests share one target and hold it after the test's own release below.
    for (const char* code : {"c1", "c2", "c3"}) RZHttpClient::validateTovanUserID(code, dropped, onResult());
    dropped->release();

    // Returns after the worker has ended. That is why the server's request list can be checked
    // straight away without waiting.
    RZHttpClient::destroyInstance();
    EXPECT_EQ(server->requests().size(), 3u);  // performed before the worker ended
    EXPECT_FALSE(weak);                        // results dropped, targets let go
    nextFrame();

    // Asking for the instance again creates a new client, which must register its dispatcher with
    // the scheduler anew, or results would never be delivered.
    RZHttpClient* client = RZHttpClient::getInstance();
    EXPECT_TRUE(scheduler()->isScheduled(ENG_SCHEDULE(RZHttpClient::dispatchHttpResult), client));
    ResultRecorder* r = recorder();
    RZHttpClient::validateTovanUserID("c4", r, onResult());
    ASSERT_TRUE(waitForHandOver(1));
    nextFrame();
    ASSERT_EQ(r->seen.size(), 1u);
    EXPECT_EQ(r->seen[0].code, 0);
}

TEST_F(DeliveryTest, ServerMessagesAreKeptInArrivalOrderBeforeTheCallbackRuns) {
    // The second reply carries no message and the third an empty one; neither may add to the queue
    // or replace the last message.
    const char* replies[] = {
        R"({"data":{"rt":0,"msg":{"content":"Hello","url":"https://example.net/n","type":"12ab"}}})",
        R"({"data":{"rt":0}})",
        R"({"data":{"rt":0,"msg":{"content":""}}})",
        R"({"data":{"rt":0,"msg":{"content":"Bye","type":7}}})",
    };
    replyWith([&replies, n = 0](const LoopbackHttpServer::Request&) mutable { return ok(replies[n++]); });
    ResultRecorder* r = recorder();
    std::vector<std::string> lastSeenInCallback;
    // The four results arrive in one frame, but the first callback sees "Hello" and not "Bye".
    // Messages are thus stored result by result, right before the matching callback, not for the
    // whole batch in advance.
    r->during = [&](rz::RZHttpResult*) {
        const rz::RZSvrMsg* last = RZHttpClient::getInstance()->getLastSvrMsg();
        lastSeenInCallback.push_back(last ? last->content : "");
    };
    for (int i = 0; i < 4; ++i) RZHttpClient::validateTovanUserID("c", r, onResult());
    ASSERT_TRUE(waitForHandOver(4));
    nextFrame();

    EXPECT_EQ(lastSeenInCallback, (std::vector<std::string>{"Hello", "Hello", "Hello", "Bye"}));
    const auto& messages = RZHttpClient::getInstance()->getSvrMsgQueue();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]->url, "https://example.net/n");
    // The type is taken from the leading digits of the text, so "12ab" gives 12.
    EXPECT_EQ(messages[0]->type, 12);
    EXPECT_EQ(messages[1]->url, "");
    EXPECT_EQ(messages[1]->type, 0);  // a type that is not a text is ignored
    RZHttpClient::getInstance()->clearSvrMsgQueue();
    EXPECT_EQ(RZHttpClient::getInstance()->getLastSvrMsg(), nullptr);
}

TEST_F(DeliveryTest, ManyRequestsFromTwoFramesAllArriveOnceAndInOrder) {
    numberReplies();
    ResultRecorder* r = recorder();
    constexpr int kCount = 200;
    for (int i = 0; i < kCount / 2; ++i) RZHttpClient::validateTovanUserID("c", r, onResult());
    // A frame between the two halves lets sending and delivery overlap, which is where a lost or
    // reordered result would show.
    nextFrame();
    for (int i = kCount / 2; i < kCount; ++i) RZHttpClient::validateTovanUserID("c", r, onResult());
    // How many results a frame finds depends on the worker's speed, so frames are run until 200
    // have arrived.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        nextFrame();
        return r->seen.size() >= static_cast<size_t>(kCount);
    }));
    std::vector<int> expected;
    // The expected numbers run from 11 to 210 without gap or repetition.
    for (int i = 0; i < kCount; ++i) expected.push_back(11 + i);
    EXPECT_EQ(rts(r), expected);
    nextFrame();
    EXPECT_EQ(r->seen.size(), static_cast<size_t>(kCount));
}

}  // namespace
