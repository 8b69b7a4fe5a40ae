/*
 * Runs the generator a second time into a temporary folder and compares the result with the set
 * the build made. filesUnder reads each tree into a map from relative path to bytes, so the two
 * can be compared although their roots differ.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/assets/GeneratedSet.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> filesUnder(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file()) {
            files[fs::relative(item.path(), folder).generic_string()] = testsupport::readFile(item.path().string());
        }
    }
    return files;
}

TEST(DeterminismTest, ASecondRunWritesTheSameBytes) {
    // The build wrote the set once; a fresh run into an empty folder must
    // give the same files, byte for byte.
    testsupport::TempDir dir;
    const std::string folder = dir.file("set");
    // Only standard output is dropped, so error text from the generator still shows when the run
    // fails.
    const std::string command = "'" + assettest::generatorProgram() + "' '" + assettest::manifestFolder() + "' '" +
                                folder + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::map<std::string, std::string> again = filesUnder(folder);
    const std::map<std::string, std::string> built = filesUnder(assettest::setFolder());
    // Equal counts, together with finding each built path below, mean that the second run has no
    // extra file either.
    ASSERT_EQ(again.size(), built.size());
    size_t differing = 0;
    for (const auto& [path, bytes] : built) {
        const auto it = again.find(path);
        ASSERT_NE(it, again.end()) << path << " missing from the second run";
        if (it->second != bytes) {
            ADD_FAILURE() << path << " differs between runs";
            // Stops after ten reports, so a widespread change doesn't flood the log.
            if (++differing == 10) break;
        }
    }
}

}  // namespace
