/*
 * Sends the game's platform requests to the desktop side and checks the strings it returns, the
 * lines it logs and the files it leaves behind. Settings are loaded from text first and handed to
 * a DesktopJavaSide when it is built; requests then go in through its cpp_action calls. The
 * writable folder, the album and a fake link opener are placed under the fixture's temporary
 * directory. Tests that start the opener wait for that process before reading what it wrote, and
 * log checks count from where their LogCapture is created.
 */
#include "host/DesktopJavaSide.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestSupport.h"
#include "toolkit/bridge/HXPlatformAction.h"

namespace {

using host::DesktopJavaSide;
using host::DesktopSettings;
using testsupport::readFile;
using testsupport::writeFile;

// GoogleTest builds a new fixture object for each test, so files left by one test are not seen by
// the next.
class DesktopJavaSideTest : public testsupport::EngineTest {
protected:
    // Overrides the album folder alone; the other settings, such as the network's "auto", stay at
    // their defaults.
    DesktopSettings settings() const {
        DesktopSettings s(dir.file("writable"));
        s.loadText("album_folder = " + dir.file("album") + "\n", "test");
        return s;
    }
    // An opener that writes the number of its arguments and each one, a line apiece.
    std::string fakeOpener() const {
        const std::string path = dir.file("opener");
        // The shell's printf reuses its format for each argument, and the quoted "$@" keeps spaces
        // inside one. A call with the single argument "a b" therefore writes "1" and then "a b",
        // while a split link would start with "2".
        writeFile(path, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + dir.file("opened.txt") + "'\n");
        chmod(path.c_str(), 0755);
        return path;
    }
    testsupport::TempDir dir;
};

TEST_F(DesktopJavaSideTest, AnswersComeFromTheSettingsAndTheirDefaults) {
    DesktopSettings s(dir.file("writable"));
    s.loadText("version = 2.3.4\n# a comment\nchannel = XIAOMI\nad_size = {320,50}\nnetwork = N\n", "test");
    DesktopJavaSide java(s);
    const struct {
        int action;
        std::string answer;
    } cases[] = {
        {HXAction::Version, "2.3.4"},
        {HXAction::Channel, "XIAOMI"},
        {HXAction::AdsSize, "{320,50}"},
        {HXAction::IsNetworkAvailable, "N"},
        {HXAction::StoreName, "desktop"},
        {HXAction::DeviceType, "Desktop"},
        {HXAction::TemporaryFolder, dir.file("writable") + "/tmp/"},
        // A desktop shows no advertisements and no cross-promotion, and
        // leaves the back key to the game.
        {HXAction::IsAdsVisible, "N"},
        {HXAction::IsAdsReallyVisible, "N"},
        {HXAction::IsMoreGameEnabled, "0"},
        {HXAction::BackPressed, "0"},
    };
    // The action number is printed on failure to tell which row of the table went wrong.
    for (const auto& c : cases) EXPECT_EQ(java.cpp_action_retstring(c.action, ""), c.answer) << c.action;
    // The folders it names are there to be written into.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("writable/tmp")));
}

// The toolkit's bridge logs every request it sends without an answer: the
// desktop adds no second line for those, and logs the ones with an answer
// it has none for, which the bridge does not.
TEST_F(DesktopJavaSideTest, EachRequestTheDesktopLeavesUndoneIsLoggedOnce) {
    DesktopJavaSide java(settings());
    eng::LogCapture log;
    java.cpp_actionvoid(HXAction::ShowAds, "5,-2,-1,0,0,ca-app-pub-0000/1111,0,0");
    java.cpp_actionvoid(HXAction::UmengEvent, "level,3");
    java.cpp_actionvoid_callback(HXAction::TalkingStartRecord, 7, "1.0,2.0");
    java.cpp_actionvoid_callback(HXAction::MessageYesNo, 8, "Sure?");
    EXPECT_EQ(java.cpp_action_retstring(HXAction::NativeVersion, "2"), "");
    // Five requests but two lines: the advertisement, the event and the recording add none here,
    // while the question and the unanswered version request add one each. The exact count is what
    // catches a doubled line.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("message for the player: Sure?"));
    EXPECT_TRUE(log.contains("no answer on the desktop to action 136: 2"));
}

TEST_F(DesktopJavaSideTest, TheNetworkAnswerFollowsTheSettingOrTheMachine) {
    for (const char* forced : {"Y", "N"}) {
        DesktopSettings s(dir.file("writable"));
        s.loadText(std::string("network = ") + forced + "\n", "test");
        EXPECT_EQ(DesktopJavaSide(s).cpp_action_retstring(HXAction::IsNetworkAvailable, ""), forced);
    }
    DesktopJavaSide java(settings());  // "auto" by default
    // Compared with hasNetwork() instead of a fixed letter, because the machine running the test
    // may be online or offline.
    EXPECT_EQ(java.cpp_action_retstring(HXAction::IsNetworkAvailable, ""), DesktopJavaSide::hasNetwork() ? "Y" : "N");
}

TEST_F(DesktopJavaSideTest, PackagedFoldersAreListedFromTheSearchPaths) {
    // The search paths belong to the shared FileUtils, so they are put back at the end. The checks
    // in between are EXPECTs, which let the test run on to that point after a failure.
    const std::vector<std::string> saved = eng::FileUtils::shared().getSearchPaths();
    // The first path does not exist, so the listing has to go on to the second to find anything.
    eng::FileUtils::shared().setSearchPaths({dir.file("none") + "/", dir.file("assets") + "/"});
    for (const char* name : {"decoration/b.png", "decoration/a.png", "decoration/c.jpg", "decoration/.x.png"}) {
        writeFile(dir.file(std::string("assets/") + name), "x");
    }
    std::filesystem::create_directories(dir.file("assets/decoration/sub.png"));
    DesktopJavaSide java(settings());
    // The request is folder, bar, suffix. Names come back sorted, with a bar after the last one
    // too; the hidden .x.png and the directory sub.png are left out although both end in .png.
    EXPECT_EQ(java.cpp_action_retstring(HXAction::ListAssetFolder, "decoration|.png"), "a.png|b.png|");
    EXPECT_EQ(java.cpp_action_retstring(HXAction::ListAssetFolder, "decoration|"), "a.png|b.png|c.jpg|");
    EXPECT_EQ(java.cpp_action_retstring(HXAction::ListAssetFolder, "missing|.png"), "");
    eng::LogCapture log;
    // Seen from the assets search path this leads to the very folder listed above, so the empty
    // answer comes from refusing the path, not from finding no files. The absolute path below is
    // the same case.
    EXPECT_EQ(java.cpp_action_retstring(HXAction::ListAssetFolder, "../assets/decoration|.png"), "");
    EXPECT_EQ(java.cpp_action_retstring(HXAction::ListAssetFolder, dir.file("assets/decoration") + "|.png"), "");
    EXPECT_EQ(log.count("is no packaged folder"), 2u);
    eng::FileUtils::shared().setSearchPaths(saved);
}

TEST_F(DesktopJavaSideTest, MailsPagesAndTheAwardPageGoThroughTheOpener) {
    const std::string opener = fakeOpener();
    const struct {
        int action;
        // Mail text is address, subject, body and picture, split by bars; the picture does not
        // appear in the expected link. Escaping "&" as %26 keeps it from ending the body.
        std::string text, opened;
    } cases[] = {
        {HXAction::SendEMail, "me@example.org|Feedback V1.0|Hi there & bye|/tmp/s.jpg",
         "mailto:me@example.org?subject=Feedback%20V1.0&body=Hi%20there%20%26%20bye"},
        {HXAction::SendEMail, "|Look!|Line\nTwo|", "mailto:?subject=Look%21&body=Line%0ATwo"},
        {HXAction::ForParentDialog, "KEY|https://parents.example/page", "https://parents.example/page"},
        {HXAction::ShowAwardDialog, "https://award.example|", "https://award.example"},
    };
    for (const auto& c : cases) {
        // Removes the previous row's output, which could otherwise be mistaken for this one's.
        std::filesystem::remove(dir.file("opened.txt"));
        DesktopJavaSide java(settings(), host::LinkOpener(opener));
        java.cpp_actionvoid(c.action, c.text);
        // The request returns no process id, so this waits for any child.
        waitpid(-1, nullptr, 0);  // the opener is done, whoever reaps it
        EXPECT_EQ(readFile(dir.file("opened.txt")), "1\n" + c.opened + "\n") << c.text;
    }
}

TEST_F(DesktopJavaSideTest, QuittingEndsTheDirector) {
    runScene();
    DesktopJavaSide java(settings());
    java.cpp_actionvoid(HXAction::Quit, "");
    // The end is looked for after one more frame, not straight after the request.
    stepFrames(1);
    EXPECT_TRUE(eng::Director::shared()->isEnded());
}

TEST_F(DesktopJavaSideTest, ALinkReachesTheOpenerAsOneArgumentAndNothingElseRuns) {
    // The space, semicolon, quotes, "&&", $HOME and backticks would all mean something to a shell;
    // the link must arrive unchanged, and the file named after touch must not appear.
    const std::string link = "https://example.org/a b?x=1;touch '" + dir.file("pwned") + "' && echo $HOME`id`";
    const host::LinkOpener opener(fakeOpener());
    const pid_t pid = opener.open(link);
    // Stops here on failure, since waitpid would take 0 or -1 as a whole group of children to wait
    // for.
    ASSERT_GT(pid, 0);
    waitpid(pid, nullptr, 0);  // returns once the opener is done, whoever reaps it
    EXPECT_EQ(readFile(dir.file("opened.txt")), "1\n" + link + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST_F(DesktopJavaSideTest, WithoutAnOpenerALinkGivesALogLine) {
    DesktopJavaSide java(settings(), host::LinkOpener("no-such-opener-program"));
    eng::LogCapture log;
    java.cpp_actionvoid(HXAction::OpenURL, "https://example.org/privacy");
    EXPECT_TRUE(log.contains("cannot start the desktop opener no-such-opener-program"));
    // An empty link starts no process and gives -1.
    EXPECT_EQ(host::LinkOpener().open(""), -1);
}

TEST_F(DesktopJavaSideTest, SavedPicturesEndUpInTheAlbumFolder) {
    DesktopJavaSide java(settings());
    // The game asks for the album folder, saves there, then says so.
    const std::string album = java.cpp_action_retstring(HXAction::AlbumFolder, "Princess");
    // The configured folder is returned without "Princess" and without a closing slash, so the
    // slash is added when a file name is joined on.
    EXPECT_EQ(album, dir.file("album"));
    writeFile(album + "/Princess20260101.png", "png");
    // This picture already lies in the album, so source and target are the same file; its content
    // is checked below to show that it survives.
    java.cpp_actionvoid(HXAction::AlbumSavePicture, album + "/Princess20260101.png");
    // A picture saved elsewhere is copied in.
    writeFile(dir.file("tmp/screenshot.png"), "shot");
    java.cpp_actionvoid(HXAction::AlbumSavePicture, dir.file("tmp/screenshot.png"));
    EXPECT_EQ(readFile(dir.file("album/screenshot.png")), "shot");
    EXPECT_EQ(readFile(dir.file("album/Princess20260101.png")), "png");

    eng::LogCapture log;
    java.cpp_actionvoid(HXAction::AlbumSavePicture, dir.file("missing.png"));
    EXPECT_TRUE(log.contains("no picture at"));
}

TEST(DesktopSettings, UnreadableLinesAreSkippedWithALogLine) {
    eng::LogCapture log;
    DesktopSettings s("/w");
    // Line one has no equals sign, line two no key, and line three an unknown key. The valid
    // fourth line must still be read, and its folder gains a closing slash: "/t" becomes "/t/".
    s.loadText("version 2\n = 3\ncolour = red\ntemporary_folder = /t\n", "desktop.conf");
    EXPECT_EQ(s.get(DesktopSettings::kVersion), "1.0");
    EXPECT_EQ(s.get(DesktopSettings::kTemporaryFolder), "/t/");
    EXPECT_TRUE(log.contains("desktop.conf:1: not a \"key = value\" line"));
    EXPECT_TRUE(log.contains("desktop.conf:2: not a \"key = value\" line"));
    EXPECT_TRUE(log.contains("desktop.conf:3: unknown setting 'colour'"));
    // No file: the defaults hold.
    s.load("/no/such/desktop.conf");
    EXPECT_EQ(s.get(DesktopSettings::kStore), "desktop");
}

}  // namespace
