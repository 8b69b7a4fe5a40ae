/*
 * Checks the file helpers against a temporary writable folder and a fake Java side, and the date
 * texts against each other. Folders below the writable path are handled on disk, while the
 * temporary folder, the album and packaged assets are asked from Java. What Java answers is
 * checked before use, and refusals are looked for in the captured log. The fixture swaps the
 * shared writable path before each of its tests and puts it back afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/FakeJavaSide.h"
#include "tests/support/TestSupport.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using Texts = std::vector<std::string>;
using testsupport::readFile;
using testsupport::writeFile;

// The test's own writable folder and Java side.
class HXUtilsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedWritable = eng::FileUtils::shared().getWritablePath();
        eng::FileUtils::shared().setWritablePath(dir.path());
        // Read back instead of taken from dir.path(), because the tests append names directly and
        // need the path in the form FileUtils returns.
        writable = eng::FileUtils::shared().getWritablePath();
    }
    // FileUtils is shared by the whole process, so later tests would go on using this test's
    // folder if the old path were not put back.
    void TearDown() override { eng::FileUtils::shared().setWritablePath(m_savedWritable); }

    testsupport::TempDir dir;
    testsupport::FakeJavaSide java;
    std::string writable;

private:
    std::string m_savedWritable;
};

TEST_F(HXUtilsFiles, TheWritableFolderAndItsSubFolders) {
    EXPECT_EQ(HXUtils::getWritableFolderPath(nullptr), writable);
    // Asking for a sub-folder also creates it. The name is returned as given: no slash is added to
    // shots, and the one in cache/ is kept.
    EXPECT_EQ(HXUtils::getWritableFolderPath("shots"), writable + "shots");
    EXPECT_TRUE(eng::FileUtils::isDirectory(writable + "shots"));
    EXPECT_EQ(HXUtils::getCachesFolderPath("cache/"), writable + "cache/");
    EXPECT_TRUE(eng::FileUtils::isDirectory(writable + "cache"));
}

TEST_F(HXUtilsFiles, FoldersNamedByTheJavaSideAreChecked) {
    const struct {
        const char* answer;
        const char* folder;
    } cases[] = {
        {"/sdcard/tmp/", "/sdcard/tmp/"},
        {"/sdcard/tmp", "/sdcard/tmp/"},  // the separator is added
        {"", ""},                         // nothing named
        {"tmp/", ""},                     // a relative folder would land anywhere
    };
    eng::LogCapture log;
    // Both folders get the same answers, since the same checks must apply to either.
    for (const auto& c : cases) {
        java.answer(HXAction::TemporaryFolder, c.answer);
        java.answer(HXAction::AlbumFolder, c.answer);
        EXPECT_EQ(HXUtils::getTemporaryFolderPath(), c.folder) << c.answer;
        EXPECT_EQ(HXUtils::getAlbumFolderPath("Shot"), c.folder) << c.answer;
    }
    EXPECT_EQ(java.textsFor(HXAction::AlbumFolder).back(), "Shot") << "the album is asked with the prefix";
    EXPECT_TRUE(log.contains("getTemporaryFolderPath: not an absolute folder 'tmp/'"));
}

TEST_F(HXUtilsFiles, CopyingAndDeleting) {
    // The length of 14 is needed because the text holds a zero byte; without it the string would
    // end after the five letters before that byte.
    writeFile(dir.file("a.txt"), std::string("bytes\0and more", 14));
    writeFile(dir.file("empty.txt"), "");
    writeFile(dir.file("b.txt"), "old and longer");
    EXPECT_TRUE(HXUtils::fileExists(dir.file("a.txt").c_str()));
    EXPECT_TRUE(HXUtils::copyFile(dir.file("a.txt").c_str(), dir.file("b.txt").c_str()));
    EXPECT_EQ(readFile(dir.file("b.txt")), std::string("bytes\0and more", 14)) << "byte for byte, truncated";
    EXPECT_TRUE(HXUtils::copyFile(dir.file("empty.txt").c_str(), dir.file("c.txt").c_str()));
    EXPECT_EQ(readFile(dir.file("c.txt")), "");

    eng::LogCapture log;
    EXPECT_FALSE(HXUtils::copyFile(dir.file("missing.txt").c_str(), dir.file("d.txt").c_str()));
    // copyFile does not create missing folders on the way to the target.
    EXPECT_FALSE(HXUtils::copyFile(dir.file("a.txt").c_str(), dir.file("no/such/folder/d.txt").c_str()));
    EXPECT_TRUE(log.contains("copyFile: cannot copy"));

    // Zero means success here, unlike copyFile, which returns true. Deleting the same file again
    // gives a non-zero result.
    EXPECT_EQ(HXUtils::deleteFile(dir.file("a.txt").c_str()), 0);
    EXPECT_FALSE(HXUtils::fileExists(dir.file("a.txt").c_str()));
    EXPECT_NE(HXUtils::deleteFile(dir.file("a.txt").c_str()), 0);
}

TEST_F(HXUtilsFiles, ListingAFolderOnDisk) {
    const std::string folder = writable + "pics";
    // This also creates the pics folder itself, which the files written next rely on.
    eng::FileUtils::createDirectory(folder + "/sub.png");  // a folder, whatever its name
    // Only a.png and b.png should be listed: the others are a hidden file, another extension, and
    // a name without the dot.
    for (const char* name : {"b.png", "a.png", ".hidden.png", "c.jpg", "png"}) writeFile(folder + "/" + name, "x");
    Texts sorted{"z-before"};
    HXUtils::getFolderFiles(folder.c_str(), sorted, ".png", 1);
    // Entries already in the list are sorted along with the new ones. The new paths begin with a
    // slash, which sorts before the letter z, so z-before ends up last.
    EXPECT_EQ(sorted, (Texts{folder + "/a.png", folder + "/b.png", "z-before"})) << "order 1 sorts all of it";
    Texts reversed{"first"};
    HXUtils::getFolderFiles(folder.c_str(), reversed, ".png", 2);
    // The order in which a folder is read from disk is not fixed, so only the size and the old
    // entry, moved from front to back, are checked.
    ASSERT_EQ(reversed.size(), 3u);
    EXPECT_EQ(reversed.back(), "first") << "order 2 reverses all of it";
    EXPECT_TRUE(java.requests().empty()) << "the writable folder is read from disk";

    Texts none;
    HXUtils::getFolderFiles((writable + "missing").c_str(), none, ".png", 1);
    EXPECT_TRUE(none.empty());
}

TEST_F(HXUtilsFiles, ListingPackagedAssetsThroughTheJavaSide) {
    // Names are separated by bars. Those holding a slash or two dots in a row are refused, even
    // a..b.png; the empty one is skipped, and the text behind the last bar gives no entry.
    java.answer(HXAction::ListAssetFolder, "b.png|a.png|../secret.png|x/y.png|..|a..b.png||after the last bar");
    Texts out;
    eng::LogCapture log;
    HXUtils::getFolderFiles("decoration", out, ".png", 0);
    EXPECT_EQ(java.textsFor(HXAction::ListAssetFolder), (Texts{"decoration|.png"}));
    // Order 0 keeps the sequence of the answer, so b.png stays ahead of a.png, and the folder is
    // put in front of each name.
    EXPECT_EQ(out, (Texts{"decoration/b.png", "decoration/a.png"}));
    EXPECT_TRUE(log.contains("refused the listed name '../secret.png'"));
    EXPECT_TRUE(log.contains("refused the listed name 'x/y.png'"));
}

TEST(HXUtilsDates, LocalTimeTexts) {
    // The day is read first so that the stamp cannot be the earlier one. Digits of fixed width
    // with the year in front compare as text in the same order as in time.
    const std::string day = HXUtils::getSystemYMD();
    const std::string stamp = HXUtils::getSystemYMDHMS();
    ASSERT_EQ(day.size(), 8u);
    ASSERT_EQ(stamp.size(), 14u);
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_GE(stamp.substr(0, 8), day) << "the same day, or the next one at midnight";
}

}  // namespace
