/*
 * Checks both directions of the bridge between HXUtils and the Java side: what a request hands
 * over, and where a reply ends up. Replies of the notification and audio kinds and the quit reply
 * act at once, while an ordinary reply waits in a single slot and reaches the pending receiver on
 * the next tick. That is why the tests step frames between replying and looking. The pending
 * receiver and the list of allowed notification names are static state that outlives a test, so
 * tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/base/Log.h"
#include "engine/containers/String.h"
#include "engine/director/Director.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "tests/toolkit/support/HXBridgeTest.h"
#include "tests/toolkit/support/HXSoundTest.h"

namespace {

using eng::RefPtr;
using hxtest::ReplyReceiver;
using Replies = std::vector<std::pair<int, std::string>>;

// Writes down every notification of its name as "name=payload".
class Listener : public eng::Ref {
public:
    // Keeps a reference to the caller's vector, so the vector has to be declared before the
    // listener and outlive it.
    Listener(const std::string& name, std::vector<std::string>& heard) : m_name(name), m_heard(heard) {
        eng::NotificationCenter::shared().addObserver(this, ENG_CALLFUNC_O(Listener::onPost), name);
    }
    // Listeners are locals of a test, so each takes itself off the shared center before its memory
    // goes.
    ~Listener() override { eng::NotificationCenter::shared().removeAllObservers(this); }
    void onPost(eng::Ref* payload) {
        // The cast gives null for a missing payload and for one of another type, and both are
        // written down the same way.
        auto* text = dynamic_cast<eng::String*>(payload);
        m_heard.push_back(m_name + "=" + (text ? text->getString() : "(no payload)"));
    }

private:
    std::string m_name;
    std::vector<std::string>& m_heard;
};

class HXUtilsBridge : public hxtest::HXBridgeTest {};

TEST_F(HXUtilsBridge, RequestsReachTheJavaSideWithTheirKindActionTagAndText) {
    RefPtr<ReplyReceiver> receiver(ReplyReceiver::create());
    HXUtils::callaction_void(13, "a|b");
    HXUtils::callaction_void_callback(3, 9, "Sure?", receiver.get(), HX_ACTION_CALLBACK(ReplyReceiver::onReply));
    // The answer has to be in the table before the request, since the fake looks it up during the
    // call.
    java.answer(18, "1.0.2");
    EXPECT_EQ(HXUtils::callaction_retstr(18, nullptr), "1.0.2");
    using Kind = testsupport::FakeJavaSide::Kind;
    ASSERT_EQ(java.requests().size(), 3u);
    EXPECT_EQ(java.requests()[0].kind, Kind::Void);
    EXPECT_EQ(java.requests()[0].text, "a|b");
    EXPECT_EQ(java.requests()[1].kind, Kind::Callback);
    EXPECT_EQ(java.requests()[1].tag, 9);
    EXPECT_EQ(java.requests()[2].kind, Kind::RetString);
    EXPECT_EQ(java.requests()[2].text, "") << "a null argument goes out as an empty text";
}

TEST_F(HXUtilsBridge, NotificationReplyTexts) {
    const struct {
        const char* text;
        std::vector<std::string> heard;
    } cases[] = {
        {"heart,5", {"heart=5"}},
        {"heart,", {"heart="}},  // the name with an empty payload
        {"heart", {}},           // no comma: nothing
        {",heart", {}},          // the comma first: nothing
        {"a,b,c", {"a=b,c"}},    // a second comma stays in the payload
        {"photo,1", {}},         // a name the game does not allow: nothing
    };
    // Swaps in the names for this test and keeps the old list. The checks in the loop do not
    // return on failure, so the list is put back at the end even when a row fails.
    const auto allowed = std::exchange(HXUtils::s_platformNotificationNames, {"heart", "a"});
    RefPtr<ReplyReceiver> receiver(ReplyReceiver::create());
    ask(receiver.get());
    for (const auto& c : cases) {
        std::vector<std::string> heard;
        // All listeners write into one vector, so comparing it with the expected list also catches
        // a post under a wrong name. The listener for photo is there to show that a name outside
        // the allowed list is not posted.
        Listener heart("heart", heard), a("a", heard), empty("", heard), photo("photo", heard);
        // A new capture for each row keeps the line logged for one text from counting for the
        // next.
        eng::LogCapture log;
        java.reply(1, c.text, HXAction::Notification);
        EXPECT_EQ(heard, c.heard) << c.text;
        // The refusal is logged for the photo row alone: texts without a usable name are dropped
        // without this line.
        EXPECT_EQ(log.contains("notification not allowed: photo"), c.text == std::string("photo,1")) << c.text;
    }
    stepFrames(2);
    EXPECT_TRUE(receiver->replies.empty()) << "notifications leave the reply slot alone";
    HXUtils::s_platformNotificationNames = allowed;
}

TEST_F(HXUtilsBridge, NoNotificationIsPostedUntilTheGameAllowsItsName) {
    // The rest proves something only if the list starts empty, which also needs earlier tests in
    // the process to have restored it.
    ASSERT_TRUE(HXUtils::s_platformNotificationNames.empty());
    std::vector<std::string> heard;
    Listener heart("heart", heard);
    java.reply(1, "heart,5", HXAction::Notification);
    EXPECT_TRUE(heard.empty());
}

TEST_F(HXUtilsBridge, TagFifteenOnlyPurgesUnusedTextures) {
    RefPtr<ReplyReceiver> receiver(ReplyReceiver::create());
    // A receiver is left pending so that a purge wrongly treated as an ordinary reply would show
    // up in its replies.
    ask(receiver.get());
    RefPtr<eng::Image> image(eng::Image::create());
    const uint8_t pixel[4] = {1, 2, 3, 4};
    image->initWithRawData(pixel, 1, 1);
    // The returned texture is not kept, so the cache holds the only lasting reference and the
    // purge may drop it. The second texture is held by a RefPtr and must survive.
    eng::TextureCache::shared()->addImage(image.get(), "unused");
    RefPtr<eng::Texture2D> held(eng::TextureCache::shared()->addImage(image.get(), "held"));
    std::vector<std::string> heard;
    Listener heart("heart", heard);

    // The tag decides here, not the text: the same action with another tag would be read as a
    // notification.
    java.reply(HXAction::kPurgeTexturesTag, "heart,5", HXAction::Notification);
    stepFrames(2);
    EXPECT_EQ(eng::TextureCache::shared()->textureForKey("unused"), nullptr);
    EXPECT_EQ(eng::TextureCache::shared()->textureForKey("held"), held.get());
    EXPECT_TRUE(heard.empty()) << "no notification for a purge";
    EXPECT_TRUE(receiver->replies.empty());
    // The purge left the held texture in the shared cache, so it is taken out by hand.
    eng::TextureCache::shared()->removeAllTextures();
}

TEST_F(HXUtilsBridge, TwoRepliesInOneFrameReachTheReceiverOnceWithTheSecond) {
    RefPtr<ReplyReceiver> receiver(ReplyReceiver::create());
    ask(receiver.get());
    // Both replies arrive before a tick. The slot holds one reply, so the second replaces the
    // first, which is never delivered.
    java.reply(7, "first", 3);
    java.reply(8, "second", 3);
    EXPECT_TRUE(receiver->replies.empty()) << "delivered on the next tick, not inside the call";
    stepFrames(3);
    EXPECT_EQ(receiver->replies, (Replies{{8, "second"}}));
    // The receiver stays pending: a later reply reaches it too.
    java.reply(9, "third", 3);
    stepFrames(1);
    EXPECT_EQ(receiver->replies, (Replies{{8, "second"}, {9, "third"}}));
}

TEST_F(HXUtilsBridge, InlineKindsNeverReachTheReceiver) {
    hxtest::SoundState sound;
    runScene();
    // Quit comes last because it ends the director, and the audio kinds should be tried on one
    // that is still running.
    for (int action : {HXAction::PauseAudio, HXAction::ResumeAudio, HXAction::RestoreAudio, HXAction::Quit}) {
        // A new receiver each round, so a stray reply is counted against the action that caused
        // it.
        RefPtr<ReplyReceiver> receiver(ReplyReceiver::create());
        ask(receiver.get());
        java.reply(1, "text", action);
        stepFrames(2);
        EXPECT_TRUE(receiver->replies.empty()) << action;
    }
    EXPECT_TRUE(eng::Director::shared()->isEnded()) << "a quit reply ends the director";
}

TEST_F(HXUtilsBridge, RepliesWithoutALivingReceiverAreDropped) {
    const struct {
        const char* what;
        bool receiverGone;
        bool showMessage;
    } cases[] = {
        {"no request with a receiver", false, false},
        {"showMessage cleared the receiver", false, true},
        {"the receiver was destroyed", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the receiver left pending by the row before. For the first row this is the whole
        // setup: nobody is waiting.
        HXUtils::callaction_void_callback(0, 0, "", nullptr, nullptr);
        RefPtr<ReplyReceiver> later(ReplyReceiver::create());
        if (c.receiverGone) {
            // The RefPtr lets go at the end of this block while HXUtils has still been told of the
            // receiver. The row passes only if that registration does not keep the object alive or
            // get called.
            RefPtr<ReplyReceiver> gone(ReplyReceiver::create());
            ask(gone.get());
        }
        if (c.showMessage) {
            // Here the receiver itself stays alive. Only showMessage takes it out of the pending
            // place, so a missing reply cannot be explained by destruction.
            ask(later.get());
            HXUtils::showMessage("not supported");
        }
        stepFrames(1);  // the autorelease pool lets the destroyed receiver go
        java.reply(7, "lost", 3);
        stepFrames(2);
        // A receiver that asks afterwards does not get the dropped reply.
        ask(later.get());
        // Had the reply been kept for want of a receiver, these ticks would hand it to the one
        // that has just asked.
        stepFrames(2);
        EXPECT_TRUE(later->replies.empty());
    }
}

// Counts its calls where the count outlives it.
class CountingReceiver : public eng::Ref {
public:
    void onReply(int, const char*) { ++calls; }
    // Static, because the test reads the count after the receiver has been destroyed.
    static inline int calls = 0;
};

TEST_F(HXUtilsBridge, AReceiverDestroyedBeforeTheTickIsNotCalled) {
    CountingReceiver::calls = 0;
    {
        // Adopting the new object leaves the RefPtr as its one owner, with no pool involved, so it
        // is destroyed at the closing brace while its reply is still waiting for the tick.
        RefPtr<CountingReceiver> receiver = RefPtr<CountingReceiver>::adopt(new CountingReceiver());
        HXUtils::callaction_void_callback(3, 7, "?", receiver.get(), HX_ACTION_CALLBACK(CountingReceiver::onReply));
        java.reply(7, "late", 3);
    }
    stepFrames(3);
    EXPECT_EQ(CountingReceiver::calls, 0);
}

TEST_F(HXUtilsBridge, TheNewestReceiverGetsTheReply) {
    RefPtr<ReplyReceiver> first(ReplyReceiver::create()), second(ReplyReceiver::create());
    // The two requests differ in action and tag, and the reply below carries those of the first.
    // It still goes to the second receiver: replies are not routed by tag or action, and a new
    // request replaces the pending receiver.
    ask(first.get(), 3, 1);
    ask(second.get(), 45, 2);
    java.reply(1, "for the first", 3);
    stepFrames(1);
    EXPECT_TRUE(first->replies.empty());
    EXPECT_EQ(second->replies, (Replies{{1, "for the first"}}));
}

// Asks again from inside its callback; the Java side answers at once.
class AskingReceiver : public ReplyReceiver {
public:
    explicit AskingReceiver(testsupport::FakeJavaSide& java) : m_java(java) {}
    void onReplyAskAgain(int tag, const char* value) {
        onReply(tag, value);
        // Only the first answer leads to another request. Without this check the reply with tag 2
        // would ask again, and so on at every tick.
        if (tag != 1) return;
        HXUtils::callaction_void_callback(3, 2, "again?", this, HX_ACTION_CALLBACK(AskingReceiver::onReplyAskAgain));
        // This reply arrives while the first is still being delivered. The slot must be free
        // before the callback runs, since clearing it afterwards would lose this one.
        m_java.reply(2, "answer again", 3);
    }

private:
    testsupport::FakeJavaSide& m_java;
};

TEST_F(HXUtilsBridge, AReplyThatArrivesWhileTheReceiverRunsWaitsForTheNextTick) {
    RefPtr<AskingReceiver> receiver = RefPtr<AskingReceiver>::adopt(new AskingReceiver(java));
    HXUtils::callaction_void_callback(3, 1, "?", receiver.get(), HX_ACTION_CALLBACK(AskingReceiver::onReplyAskAgain));
    java.reply(1, "answer", 3);
    // The first tick delivers tag 1 only. The reply sent from inside the callback must not be
    // delivered in the same pass, and the second tick brings it.
    stepFrames(1);
    EXPECT_EQ(receiver->replies, (Replies{{1, "answer"}}));
    stepFrames(1);
    EXPECT_EQ(receiver->replies, (Replies{{1, "answer"}, {2, "answer again"}}));
}

// Built on the plain engine fixture, so no fake Java side is installed and there is no request
// list to check.
class HXUtilsBridgeWithoutJavaMethods : public testsupport::EngineTest {};

TEST_F(HXUtilsBridgeWithoutJavaMethods, NothingIsSentTheAnswerIsEmptyAndTheReceiverStaysPending) {
    RefPtr<ReplyReceiver> receiver(ReplyReceiver::create());
    // No Java side is set: the engine's silent one stands in.
    EXPECT_EQ(HXUtils::callaction_retstr(18, "x"), "");
    HXUtils::callaction_void_callback(3, 4, "?", receiver.get(), HX_ACTION_CALLBACK(ReplyReceiver::onReply));
    // Calls the reply entry directly. The receiver is registered even though no request left the
    // process, so the reply finds it.
    eng::JavaSide::cppcallback(4, "yes", 3);
    stepFrames(1);
    EXPECT_EQ(receiver->replies, (Replies{{4, "yes"}}));
    // The receiver stays pending after its reply, so it is cleared here to keep it from reaching
    // into later tests.
    HXUtils::callaction_void_callback(0, 0, "", nullptr, nullptr);
}

}  // namespace
