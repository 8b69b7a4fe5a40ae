/*
 * Covers both directions of the bridge to the Java side: requests that go out through
 * JavaSide::current(), and replies that come back to the handler set with setReplyHandler().
 * FakeJavaSide takes the place of the real side, records requests and sends replies. A reply made
 * on the frame thread runs the handler straight away, while one from another thread waits until
 * NativeEntry::frame(), so handlers run on the frame thread in both cases.
 */
#include "engine/platform/JavaSide.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/NativeEntry.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeJavaSide.h"

namespace {

using eng::JavaSide;
using testsupport::FakeJavaSide;

// One handler call as it arrived. The defaulted comparison lets whole lists be checked at once,
// thread included.
struct Reply {
    int tag;
    std::string text;
    int action;
    bool onTestThread;
    bool operator==(const Reply&) const = default;
};

class JavaSideTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The handler captures this, so TearDown() clears it before the fixture goes away.
        JavaSide::setReplyHandler([this](int tag, const std::string& text, int action) {
            replies.push_back({tag, text, action, std::this_thread::get_id() == testThread});
        });
    }
    void TearDown() override {
        JavaSide::setReplyHandler(nullptr);
        EngineTest::TearDown();
    }
    std::vector<Reply> replies;
    const std::thread::id testThread = std::this_thread::get_id();
};

// With no current side set, current() must still return an object that can be called.
TEST_F(JavaSideTest, WithoutAFormRequestsGoNowhereAndAnswersAreEmpty) {
    JavaSide::setCurrent(nullptr);
    JavaSide::current().cpp_actionvoid(12, "5,-2,-1,0,0");
    JavaSide::current().cpp_actionvoid_callback(3, 7, "sure?");
    EXPECT_EQ(JavaSide::current().cpp_action_retstring(18, ""), "");
}

TEST_F(JavaSideTest, TheStandInRecordsRequestsAndAnswersFromItsTable) {
    FakeJavaSide java;
    java.answer(18, "1.0.2");
    JavaSide::current().cpp_actionvoid(1, "https://example.org/privacy");
    JavaSide::current().cpp_actionvoid_callback(3, 7, "sure?");
    EXPECT_EQ(JavaSide::current().cpp_action_retstring(18, ""), "1.0.2");
    EXPECT_EQ(JavaSide::current().cpp_action_retstring(33, ""), "");
    // Requests for a string are recorded too, so two void calls and two string calls make four.
    ASSERT_EQ(java.requests().size(), 4u);
    EXPECT_EQ(java.requests()[1].kind, FakeJavaSide::Kind::Callback);
    EXPECT_EQ(java.requests()[1].tag, 7);
    EXPECT_EQ(java.textsFor(1), std::vector<std::string>{"https://example.org/privacy"});
}

TEST_F(JavaSideTest, AReplyOnTheFrameThreadIsCarriedOutInTheCall) {
    FakeJavaSide java;
    java.reply(15, "", 0);
    java.reply(1, "heartChanged,3", 56);
    EXPECT_EQ(replies, (std::vector<Reply>{{15, "", 0, true}, {1, "heartChanged,3", 56, true}}));
}

TEST_F(JavaSideTest, RepliesFromOtherThreadsWaitForTheNextFrameAndKeepTheirOrder) {
    FakeJavaSide java;
    // The handler stays silent until frame() runs, and the true in each expected reply shows that
    // it ran on the test's thread. The second frame() shows that delivered replies leave the
    // queue.
    java.replyFromOtherThread(7, "yes", 3);
    java.replyFromOtherThread(8, "caf\xC3\xA9", 3);
    EXPECT_TRUE(replies.empty());
    eng::NativeEntry::frame();
    EXPECT_EQ(replies, (std::vector<Reply>{{7, "yes", 3, true}, {8, "caf\xC3\xA9", 3, true}}));
    eng::NativeEntry::frame();
    EXPECT_EQ(replies.size(), 2u);
}

// The first handler still uses its captures after replacing itself, so it has to stay alive until
// it returns. It adds -1 for the first reply, and its successor adds 2 for the second.
TEST_F(JavaSideTest, AHandlerMayReplaceItselfWhileItRuns) {
    std::vector<int> second;
    JavaSide::setReplyHandler([&](int tag, const std::string&, int) {
        JavaSide::setReplyHandler([&](int t, const std::string&, int) { second.push_back(t); });
        second.push_back(-tag);
    });
    FakeJavaSide java;
    java.reply(1, "", 0);
    java.reply(2, "", 0);
    EXPECT_EQ(second, (std::vector<int>{-1, 2}));
}

TEST_F(JavaSideTest, WithoutAHandlerAReplyIsDroppedWithADebugLine) {
    JavaSide::setReplyHandler(nullptr);
    eng::LogCapture log;
    FakeJavaSide java;
    // The logged number is the action, 99, and not the tag, 4.
    java.reply(4, "x", 99);
    EXPECT_TRUE(log.contains("cppcallback: no receiver for the reply of action 99"));
}

}  // namespace
