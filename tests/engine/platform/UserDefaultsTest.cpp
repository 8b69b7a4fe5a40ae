#include "engine/platform/UserDefaults.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/base/Log.h"
#include "tests/support/TestSupport.h"

namespace {

using eng::UserDefaults;

TEST(UserDefaults, TypedValuesSurviveAReopen) {
    testsupport::TempDir dir;
    const std::string path = dir.file("UserDefault.xml");
    auto& defaults = UserDefaults::shared();
    defaults.reload(path);
    EXPECT_EQ(defaults.getIntegerForKey("heart", 10), 10);
    EXPECT_FALSE(defaults.hasKey("heart")) << "a read with a default must not write the key";
    defaults.setIntegerForKey("heart", 7);
    defaults.setBoolForKey("66FirstClickPlay", false);
    defaults.setStringForKey("savetablecloth", "cloth <&> \"03\"");
    defaults.setDoubleForKey("ratio", 0.1);
    defaults.setFloatForKey("volume", 0.25f);
    ASSERT_TRUE(defaults.flush());

    defaults.reload(path);
    EXPECT_EQ(defaults.getIntegerForKey("heart", 10), 7);
    EXPECT_FALSE(defaults.getBoolForKey("66FirstClickPlay", true));
    EXPECT_EQ(defaults.getStringForKey("savetablecloth"), "cloth <&> \"03\"");
    EXPECT_DOUBLE_EQ(defaults.getDoubleForKey("ratio"), 0.1);
    EXPECT_FLOAT_EQ(defaults.getFloatForKey("volume"), 0.25f);
    EXPECT_TRUE(defaults.getBoolForKey("missing", true));
}

TEST(UserDefaults, UnreadableFileIsKeptAsideAndDefaultsApply) {
    testsupport::TempDir dir;
    const std::string path = dir.file("UserDefault.xml");
    testsupport::writeFile(path, "<userDefaults><entry key=\"heart\"");
    eng::LogCapture log;
    auto& defaults = UserDefaults::shared();
    defaults.reload(path);
    EXPECT_EQ(defaults.getIntegerForKey("heart", 10), 10);
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_EQ(testsupport::readFile(path + ".unreadable"), "<userDefaults><entry key=\"heart\"");
}

// A child process flushes over and over while the parent kills it at varying
// moments: the file must always hold the complete old or the complete new set.
TEST(UserDefaults, FlushKilledHalfWayLeavesOldOrNewFile) {
    testsupport::TempDir dir;
    const std::string path = dir.file("UserDefault.xml");
    const std::string big(20000, 'x');
    {
        auto& defaults = UserDefaults::shared();
        defaults.reload(path);
        defaults.setIntegerForKey("generation", 0);
        defaults.setStringForKey("payload", big);
        ASSERT_TRUE(defaults.flush());
    }
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto& defaults = UserDefaults::shared();
            defaults.reload(path);
            for (int generation = 1;; ++generation) {
                defaults.setIntegerForKey("generation", generation);
                defaults.flush();
            }
        }
        usleep(static_cast<useconds_t>(500 + round * 900));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        auto& defaults = UserDefaults::shared();
        defaults.reload(path);
        EXPECT_GE(defaults.getIntegerForKey("generation", -1), 0) << "round " << round;
        EXPECT_EQ(defaults.getStringForKey("payload"), big) << "round " << round;
    }
}

}  // namespace
