#include "host/DesktopJavaSide.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestSupport.h"

namespace {

using host::DesktopJavaSide;
using host::DesktopSettings;
using testsupport::readFile;
using testsupport::writeFile;

class DesktopJavaSideTest : public testsupport::EngineTest {
protected:
    DesktopSettings settings() const {
        DesktopSettings s(dir.file("writable"));
        s.loadText("album_folder = " + dir.file("album") + "\n", "test");
        return s;
    }
    // An opener that writes the number of its arguments and each one, a line apiece.
    std::string fakeOpener() const {
        const std::string path = dir.file("opener");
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
        {DesktopJavaSide::kVersion, "2.3.4"},
        {DesktopJavaSide::kChannel, "XIAOMI"},
        {DesktopJavaSide::kAdSize, "{320,50}"},
        {DesktopJavaSide::kNetworkAvailable, "N"},
        {DesktopJavaSide::kStoreName, "desktop"},
        {DesktopJavaSide::kDeviceType, "Desktop"},
        {DesktopJavaSide::kTemporaryFolder, dir.file("writable") + "/tmp/"},
    };
    for (const auto& c : cases) EXPECT_EQ(java.cpp_action_retstring(c.action, ""), c.answer) << c.action;
    // The folders it names are there to be written into.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("writable/tmp")));
}

TEST_F(DesktopJavaSideTest, OtherRequestsAreLoggedWithActionAndText) {
    DesktopJavaSide java(settings());
    eng::LogCapture log;
    java.cpp_actionvoid(12, "5,-2,-1,0,0,unit,0,0");
    java.cpp_actionvoid_callback(3, 7, "Sure?");
    EXPECT_EQ(java.cpp_action_retstring(136, "2"), "");
    EXPECT_TRUE(log.contains("cpp_actionvoid: action 12: 5,-2,-1,0,0,unit,0,0"));
    EXPECT_TRUE(log.contains("cpp_actionvoid_callback: action 3 tag 7: Sure?"));
    EXPECT_TRUE(log.contains("cpp_action_retstring: action 136: 2"));
}

TEST_F(DesktopJavaSideTest, QuittingEndsTheDirector) {
    runScene();
    DesktopJavaSide java(settings());
    java.cpp_actionvoid(DesktopJavaSide::kQuit, "");
    stepFrames(1);
    EXPECT_TRUE(eng::Director::shared()->isEnded());
}

TEST_F(DesktopJavaSideTest, ALinkReachesTheOpenerAsOneArgumentAndNothingElseRuns) {
    const std::string link = "https://example.org/a b?x=1;touch '" + dir.file("pwned") + "' && echo $HOME`id`";
    const host::LinkOpener opener(fakeOpener());
    const pid_t pid = opener.open(link);
    ASSERT_GT(pid, 0);
    waitpid(pid, nullptr, 0);  // returns once the opener is done, whoever reaps it
    EXPECT_EQ(readFile(dir.file("opened.txt")), "1\n" + link + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST_F(DesktopJavaSideTest, WithoutAnOpenerALinkGivesALogLine) {
    DesktopJavaSide java(settings(), host::LinkOpener("no-such-opener-program"));
    eng::LogCapture log;
    java.cpp_actionvoid(DesktopJavaSide::kOpenLink, "https://example.org/privacy");
    EXPECT_TRUE(log.contains("cannot start the desktop opener no-such-opener-program"));
    EXPECT_EQ(host::LinkOpener().open(""), -1);
}

TEST_F(DesktopJavaSideTest, SavedPicturesEndUpInTheAlbumFolder) {
    DesktopJavaSide java(settings());
    // The game asks for the album folder, saves there, then says so.
    const std::string album = java.cpp_action_retstring(DesktopJavaSide::kAlbumFolder, "Princess");
    EXPECT_EQ(album, dir.file("album"));
    writeFile(album + "/Princess20260101.png", "png");
    java.cpp_actionvoid(DesktopJavaSide::kSavePicture, album + "/Princess20260101.png");
    // A picture saved elsewhere is copied in.
    writeFile(dir.file("tmp/screenshot.png"), "shot");
    java.cpp_actionvoid(DesktopJavaSide::kSavePicture, dir.file("tmp/screenshot.png"));
    EXPECT_EQ(readFile(dir.file("album/screenshot.png")), "shot");
    EXPECT_EQ(readFile(dir.file("album/Princess20260101.png")), "png");

    eng::LogCapture log;
    java.cpp_actionvoid(DesktopJavaSide::kSavePicture, dir.file("missing.png"));
    EXPECT_TRUE(log.contains("no picture at"));
}

TEST(DesktopSettings, UnreadableLinesAreSkippedWithALogLine) {
    eng::LogCapture log;
    DesktopSettings s("/w");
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
