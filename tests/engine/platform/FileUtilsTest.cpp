/*
 * Checks how FileUtils turns a short name into a full path and where the bytes then come from. A
 * name is tried under the resource root with each search path in order, through an asset source if
 * one is set, while absolute paths are read from disk. Found paths are remembered, which the tests
 * observe by counting the source's lookups. FileUtils is one shared object, so the fixture
 * restores its settings after each test.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

using eng::FileUtils;

// Package assets as a phone's asset manager gives them: names, no folders
// on disk. It counts the lookups it answers.
class FakeAssets : public eng::AssetSource {
public:
    // Keys are full names including the root, such as "assets/hd/cake.png", since that is what the
    // source is asked for.
    explicit FakeAssets(std::map<std::string, std::string> files) : m_files(std::move(files)) {}
    bool isFile(const std::string& path) const override {
        ++lookups;
        return m_files.count(path) > 0;
    }
    std::optional<std::string> read(const std::string& path) const override {
        auto it = m_files.find(path);
        if (it == m_files.end()) return std::nullopt;
        return it->second;
    }
    // Mutable because isFile() is const. read() leaves it alone, so it counts existence checks and
    // not reads.
    mutable int lookups = 0;

private:
    std::map<std::string, std::string> m_files;
};

class FileUtilsTest : public ::testing::Test {
protected:
    // Saves the shared settings before a test changes them, for TearDown() to put back.
    void SetUp() override {
        m_root = files().getResourceRoot();
        m_paths = files().getSearchPaths();
    }
    void TearDown() override {
        files().setAssetSource(nullptr);
        files().setResourceRoot(m_root);
        files().setSearchPaths(m_paths);
    }
    static FileUtils& files() { return FileUtils::shared(); }

private:
    std::string m_root;
    std::vector<std::string> m_paths;
};

TEST_F(FileUtilsTest, NamesBelowTheRootComeFromTheAssetSourceAndAbsoluteOnesFromDisk) {
    auto assets = std::make_shared<FakeAssets>(
        std::map<std::string, std::string>{{"assets/hd/cake.png", "hd cake"}, {"assets/tea.plist", "tea"}});
    files().setAssetSource(assets);
    files().setResourceRoot("assets");
    files().setSearchPaths({"hd", ""});
    EXPECT_EQ(files().fullPathForFilename("cake.png"), "assets/hd/cake.png");
    EXPECT_EQ(files().getFileData("cake.png"), "hd cake");
    EXPECT_EQ(files().getFileData("tea.plist"), "tea");
    EXPECT_TRUE(files().isFileExist("tea.plist"));
    EXPECT_FALSE(files().isFileExist("cup.png"));
    EXPECT_EQ(files().getFileData("cup.png"), std::nullopt);

    // This path is not in the fake's map, so getting its content shows that the disk was read
    // although an asset source is set.
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("saved.txt"), "on disk");
    EXPECT_EQ(files().getFileData(dir.file("saved.txt")), "on disk");
    EXPECT_TRUE(files().isFileExist(dir.file("saved.txt")));
}

TEST_F(FileUtilsTest, AFoundNameIsRememberedUntilTheSearchChanges) {
    auto assets = std::make_shared<FakeAssets>(
        std::map<std::string, std::string>{{"root/sd/cake.png", "sd"}, {"root/hd/cake.png", "hd"}});
    files().setAssetSource(assets);
    files().setResourceRoot("root");
    files().setSearchPaths({"sd"});
    EXPECT_EQ(files().fullPathForFilename("cake.png"), "root/sd/cake.png");
    // Taken after the first search, so the later checks do not depend on how many lookups that one
    // needed.
    const int lookups = assets->lookups;
    EXPECT_EQ(files().fullPathForFilename("cake.png"), "root/sd/cake.png");
    EXPECT_EQ(assets->lookups, lookups) << "a second lookup asks the source nothing";

    // Names not found are asked again each time: the file may come later.
    files().fullPathForFilename("cup.png");
    files().fullPathForFilename("cup.png");
    // One search path is set, so each of the two misses costs one lookup.
    EXPECT_EQ(assets->lookups, lookups + 2);

    // Must drop the remembered "root/sd/cake.png"; both files exist, and "hd" now comes first.
    files().setSearchPaths({"hd", "sd"});
    EXPECT_EQ(files().fullPathForFilename("cake.png"), "root/hd/cake.png");
    // Nothing lies under this root, and a name that is not found comes back unchanged.
    files().setResourceRoot("other");
    EXPECT_EQ(files().fullPathForFilename("cake.png"), "cake.png");
}

}  // namespace
