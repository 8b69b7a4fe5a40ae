/*
 * Writes asset sets into temporary folders and compares the counts that writeTo reports with what
 * is then on disk, for a second write over an earlier set and for a folder that holds other files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "assets/generator/AssetSet.h"
#include "tests/support/TestSupport.h"

namespace {

using assetgen::AssetSet;
namespace fs = std::filesystem;

TEST(AssetSetTest, RewritesOnlyWhatChangedAndRemovesWhatWentAway) {
    testsupport::TempDir dir;
    const std::string folder = dir.file("set");
    AssetSet first;
    first.add("a/one.txt", "1", "test");
    first.add("a/b/two.txt", "2", "test");
    first.add("three.txt", "3", "test");
    EXPECT_EQ(first.writeTo(folder).written, 3u);

    AssetSet second;
    second.add("a/one.txt", "1", "test");
    second.add("three.txt", "3!", "test");
    // a/one.txt keeps its bytes (unchanged 1), three.txt goes from 3 to 3! (written 1), and
    // a/b/two.txt is no longer in the set (removed 1).
    const AssetSet::WriteCounts counts = second.writeTo(folder);
    EXPECT_EQ(counts.unchanged, 1u);
    EXPECT_EQ(counts.written, 1u);
    EXPECT_EQ(counts.removed, 1u);
    EXPECT_EQ(testsupport::readFile(folder + "/three.txt"), "3!");
    EXPECT_FALSE(fs::exists(folder + "/a/b")) << "the emptied folder goes too";
}

TEST(AssetSetTest, RefusesAFolderThatIsNotASet) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("notes.txt"), "mine");
    AssetSet set;
    set.add("a.txt", "a", "test");
    // The refusal has to come before any change: notes.txt keeps its text and a.txt never appears.
    EXPECT_THROW(set.writeTo(dir.path()), std::runtime_error);
    EXPECT_EQ(testsupport::readFile(dir.file("notes.txt")), "mine");
    EXPECT_FALSE(fs::exists(dir.file("a.txt")));
}

}  // namespace
