/*
 * Pins down what HXUtils calls send to the Java side: an action number, a request kind and one
 * argument text. The main test walks a table of calls, clearing the fake between rows and
 * comparing the single request each row makes. The other tests cover calls that send nothing,
 * replies routed by tag to a receiver, and a default address held in a static member. Screen scale
 * matters, because banner and button sizes are converted from design points to pixels before they
 * are joined into the text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "tests/toolkit/support/HXBridgeTest.h"

namespace {

using Kind = testsupport::FakeJavaSide::Kind;
using hxtest::ReplyReceiver;

class HXUtilsRequests : public hxtest::HXBridgeTest {
protected:
    // Two screen pixels per design point, no viewport offset.
    static void doubleScale() {
        eng::GLView* view = eng::Director::shared()->getOpenGLView();
        view->setFrameSize(2726, 1536);
        // Width and height give the same ratio of 2 (2726 / 1363 and 1536 / 768), so the fitted
        // view fills the frame exactly.
        view->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
    }
};

TEST_F(HXUtilsRequests, EveryRequestSendsItsActionAndArgumentText) {
    // Has to come before the sends: the banner and more-games rows expect doubled numbers, such as
    // 74 turned into 148.
    doubleScale();
    // Holds a reference for the whole test, because the lambdas below copy only the raw pointer r.
    eng::RefPtr<ReplyReceiver> receiver(ReplyReceiver::create());
    ReplyReceiver* r = receiver.get();
    const HXActionCallback member = HX_ACTION_CALLBACK(ReplyReceiver::onReply);
    struct Case {
        const char* what;
        std::function<void()> send;
        int action;
        Kind kind;
        // The arguments joined in order, with "|" or "," depending on the action. A null or empty
        // part keeps its separator, so later fields stay in place: the mail with two null parts
        // ends in "||". A reply tag travels outside the text, which is why the 5 of the yes/no row
        // does not appear in it.
        std::string text;
    };
    // The converted banner doubles 10,20,30,40 to 20,40,60,80 and its size 320 by 50 to 640 by
    // 100, while -2 and -1 in the row before pass through as codes. The more-games button keeps -1
    // for its position yet doubles its size. An event stops at the first null, so "never" is not
    // sent. Fractions are written with six decimals, and so are some whole numbers: 60 becomes
    // 60.000000.
    const Case cases[] = {
        {"link", [] { HXUtils::openURL("https://a.example/p?x=1"); }, 1, Kind::Void, "https://a.example/p?x=1"},
        {"null link", [] { HXUtils::openURL(nullptr); }, 1, Kind::Void, ""},
        {"mail", [] { HXUtils::sendEMail("", "Hi", "Look", "/tmp/s.jpg"); }, 2, Kind::Void, "|Hi|Look|/tmp/s.jpg"},
        {"mail with null parts", [] { HXUtils::sendEMail("me@a", "Feedback V1", nullptr, nullptr); }, 2, Kind::Void,
         "me@a|Feedback V1||"},
        {"yes/no", [=] { HXUtils::showMessageYesNo("Quit?", 5, r, member); }, 3, Kind::Callback, "Quit?"},
        {"message", [] { HXUtils::showMessage("Sorry"); }, 7, Kind::Callback, "Sorry"},
        {"photo", [] { HXUtils::facebookUploadPhoto("/tmp/s.jpg", "msg", "1234567890123456"); }, 8, Kind::Void,
         "1234567890123456|/tmp/s.jpg|msg"},
        {"photo without message and id", [] { HXUtils::facebookUploadPhoto("/tmp/s.jpg", nullptr, nullptr); }, 8,
         Kind::Void, "|/tmp/s.jpg|"},
        {"banner with the Java side's own codes",
         [] { HXUtils::showAds("unit", '5', -2, -1, 0, 0, HXAlignmentViewport, eng::Size(0, 0)); }, 12, Kind::Void,
         "5,-2,-1,0,0,unit,0,0"},
        {"banner converted", [] { HXUtils::showAds("unit", '1', 10, 20, 30, 40, HXAlignmentViewport, {320, 50}); },
         12, Kind::Void, "1,20,40,60,80,unit,640,100"},
        {"hide banner", [] { HXUtils::hideAds(); }, 13, Kind::Void, ""},
        {"more-games button keeps -1 but converts its size",
         [] { HXUtils::showMoreGameButton(-1, -1, 74, 74, "KEY", "store://search", HXAlignmentViewport, '1'); },
         19, Kind::Void, "-1,-1,148,148,1,KEY,store://search"},
        {"new more-games button", [] { HXUtils::showMoreGameButtonNew(74, 50, 1, 2, true); }, 19, Kind::Void,
         "148,100,1,2,1"},
        {"hide more-games button", [] { HXUtils::hideMoreGameButton(); }, 20, Kind::Void, ""},
        {"more-games data", [] { HXUtils::updateMoreGameData("", true, "KEY"); }, 21, Kind::Void, ",1,KEY"},
        {"rating on start-up with a null title",
         [] { HXUtils::checkRatingOnStartup(nullptr, "Rate us", "store://app", false); }, 22, Kind::Void,
         ",Rate us,store://app,0"},
        {"rating prompt", [] { HXUtils::promptForRating("T", "M", "L", true); }, 23, Kind::Void, "T,M,L,1"},
        {"more-games folder", [] { HXUtils::setMoreGameFolder("more/"); }, 24, Kind::Void, "more/"},
        {"more-games dialog", [] { HXUtils::showMoreGameDialog("KEY", "store://search"); }, 25, Kind::Void,
         "KEY,store://search"},
        {"award page alone", [] { HXUtils::showAwardDialog("https://award.example", nullptr); }, 29, Kind::Void,
         "https://award.example|"},
        {"AR camera", [=] { HXUtils::showARCamera(4, "cam", true, false, true, false, r, member, true, nullptr); }, 30,
         Kind::Callback, "cam|1|0|1|0|1|"},
        {"interstitial", [] { HXUtils::showChartboost(HXChartboostLocationResume); }, 31, Kind::Void, "2"},
        {"full-screen ad", [] { HXUtils::prepareAdsFullScreen("unit/2"); }, 41, Kind::Void, "unit/2"},
        {"show full-screen ad", [] { HXUtils::showAdsFullScreen(); }, 42, Kind::Void, ""},
        {"event", [] { HXUtils::umengEvent("level", "3", "won", nullptr, "never"); }, 43, Kind::Void, "level,3,won"},
        {"event without values", [] { HXUtils::umengEvent0("start"); }, 43, Kind::Void, "start"},
        {"event with a value", [] { HXUtils::umengEvent1("tap", "cake"); }, 43, Kind::Void, "tap,cake"},
        {"start recording", [=] { HXUtils::talkingStartRecord(1.5f, 2, 0.25f, true, 3, 8, r, member); }, 45,
         Kind::Callback, "1.500000,2.000000,0.250000,1,3.000000"},
        {"stop recording", [] { HXUtils::talkingStopRecord(); }, 46, Kind::Void, ""},
        {"play the last recording", [=] { HXUtils::talkingStartPlayLast(0.5f, 9, r, member); }, 47, Kind::Callback,
         "0.500000"},
        {"stop playing", [] { HXUtils::talkingStopPlaying(false); }, 48, Kind::Void, "0"},
        {"clear notifications", [] { HXUtils::clearAllLocalNotifications(); }, 49, Kind::Void, ""},
        {"notification", [] { HXUtils::addLocalNotification("Come back", 60, true, nullptr); }, 50, Kind::Void,
         "Come back|60.000000|1|"},
        {"for-parents page", [] { HXUtils::showForParentDialog("KEY", "https://parents.example"); }, 63, Kind::Void,
         "KEY|https://parents.example"},
        {"more-games click callback", [] { HXUtils::setMoreGameDialogClickCallbackEnabled(true); }, 83, Kind::Void,
         "1"},
        {"rate click callback", [] { HXUtils::setRateClickCallbackEnabled(false); }, 86, Kind::Void, "0"},
        {"parent control", [] { HXUtils::setChartboostParentControlEnabled(); }, 97, Kind::Void, ""},
        {"cross interstitial", [] { HXUtils::showTovanCrossInterstitial(); }, 135, Kind::Void, ""},
        {"replacement interstitial", [] { HXUtils::setUseReplacementInterstitial(true); }, 143, Kind::Void, "1"},
    };
    for (const Case& c : cases) {
        java.clear();
        c.send();
        // Has to be ASSERT: with no request sent, index 0 below would read past the end. The exact
        // count also catches a call that sends twice.
        ASSERT_EQ(java.requests().size(), 1u) << c.what;
        const auto& sent = java.requests()[0];
        EXPECT_EQ(sent.action, c.action) << c.what;
        EXPECT_EQ(sent.kind, c.kind) << c.what;
        EXPECT_EQ(sent.text, c.text) << c.what;
    }
}

TEST_F(HXUtilsRequests, TheNewMoreGamesButtonRefusesOtherAlignments) {
    eng::LogCapture log;
    // The pairs 0,1 and 1,3 are refused with one log line each and no request, while 1,2 goes
    // through in the table above.
    HXUtils::showMoreGameButtonNew(74, 74, 0, 1, false);
    HXUtils::showMoreGameButtonNew(74, 74, 1, 3, false);
    EXPECT_TRUE(java.requests().empty());
    EXPECT_EQ(log.count("showMoreGameButtonNew: Wrong Alignment Parameter for showMoreGameButtonNew."), 2u);
}

TEST_F(HXUtilsRequests, AMessageClearsThePendingReceiverAndRepliesFollowTheirTag) {
    eng::RefPtr<ReplyReceiver> receiver(ReplyReceiver::create());
    HXUtils::showMessageYesNo("Quit?", 5, receiver.get(), HX_ACTION_CALLBACK(ReplyReceiver::onReply));
    EXPECT_EQ(java.requestsFor(3).at(0).tag, 5);
    java.reply(5, "1", 3);
    stepFrames(1);
    // The receiver is still alive and was registered by the earlier question, so the reply to this
    // message would reach it if showMessage did not clear it.
    HXUtils::showMessage("Sorry");
    EXPECT_EQ(java.requestsFor(7).at(0).tag, -1);
    java.reply(-1, "ok", 7);
    stepFrames(1);
    // A delivered "ok" would show up here as a second entry with tag -1.
    EXPECT_EQ(receiver->replies, (std::vector<std::pair<int, std::string>>{{5, "1"}}));
}

TEST_F(HXUtilsRequests, ThePromotionPageIsASetting) {
    // The address is static and outlasts the test, so it is emptied before and after. A null
    // argument falls back to it.
    HXUtils::s_defaultPromotionPage.clear();
    HXUtils::openQuillberry(nullptr);
    EXPECT_TRUE(java.requests().empty()) << "nothing to open while the setting is empty";
    HXUtils::s_defaultPromotionPage = "https://promo.example";
    HXUtils::openQuillberry(nullptr);
    // A given address wins over the setting, which is still filled at this point.
    HXUtils::openQuillberry("https://other.example");
    EXPECT_EQ(java.textsFor(1), (std::vector<std::string>{"https://promo.example", "https://other.example"}));
    HXUtils::s_defaultPromotionPage.clear();
}

}  // namespace
