#include "engine/platform/UserDefaults.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileWriteCalls.h"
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
    defaults.setStringForKey("lines", "one\rtwo\r\nthree\n  four\t ");
    defaults.setStringForKey("key\rwith\nbreaks", "x");
    defaults.setDoubleForKey("ratio", 0.1);
    defaults.setFloatForKey("volume", 0.25f);
    ASSERT_TRUE(defaults.flush());

    defaults.reload(path);
    EXPECT_EQ(defaults.getIntegerForKey("heart", 10), 7);
    EXPECT_FALSE(defaults.getBoolForKey("66FirstClickPlay", true));
    EXPECT_EQ(defaults.getStringForKey("savetablecloth"), "cloth <&> \"03\"");
    EXPECT_EQ(defaults.getStringForKey("lines"), "one\rtwo\r\nthree\n  four\t ");
    EXPECT_EQ(defaults.getStringForKey("key\rwith\nbreaks"), "x");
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

// Fails the N-th system call of an atomic write (every open, write, sync,
// close and rename counts) in one of three ways.
class FailingCalls : public eng::FileWriteCalls {
public:
    enum class Mode {
        Once,        // that call fails and the writer carries on
        Crash,       // the process died there: that call and every later one do nothing
        ShortWrite,  // a write at that call takes half its bytes
    };
    FailingCalls(int failAt, Mode mode) : m_failAt(failAt), m_mode(mode) { setCurrent(this); }
    ~FailingCalls() override { setCurrent(nullptr); }
    FailingCalls(const FailingCalls&) = delete;
    FailingCalls& operator=(const FailingCalls&) = delete;

    int count() const { return m_count; }

    int open(const char* path, int flags, mode_t mode) override {
        return failingCall() ? refuse() : FileWriteCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        if (!failing()) return FileWriteCalls::write(fd, data, size);
        if (m_mode == Mode::ShortWrite) return FileWriteCalls::write(fd, data, std::max<size_t>(1, size / 2));
        return refuse();
    }
    int fsync(int fd) override { return failingCall() ? refuse() : FileWriteCalls::fsync(fd); }
    // A dead process's files are closed all the same.
    int close(int fd) override { return failingCall() ? (FileWriteCalls::close(fd), refuse()) : FileWriteCalls::close(fd); }
    int rename(const char* from, const char* to) override {
        return failingCall() ? refuse() : FileWriteCalls::rename(from, to);
    }
    int unlink(const char* path) override {
        return m_mode == Mode::Crash && m_count >= m_failAt ? refuse() : FileWriteCalls::unlink(path);
    }

private:
    bool failing() {
        ++m_count;
        return m_mode == Mode::Crash ? m_count >= m_failAt : m_count == m_failAt;
    }
    // Calls other than write never fail in the short-write mode.
    bool failingCall() { return failing() && m_mode != Mode::ShortWrite; }
    int refuse() {
        errno = m_mode == Mode::Crash ? EIO : ENOSPC;
        return -1;
    }
    int m_failAt;
    Mode m_mode;
    int m_count = 0;
};

// For every call a flush makes, a failure or a crash at that call: the file
// then holds the old values or the new ones, byte for byte; a flush that
// says it worked left the new ones; and the next flush works.
TEST(UserDefaults, AFlushFailingAtAnyCallLeavesTheOldOrTheNewFileWhole) {
    testsupport::TempDir dir;
    const std::string path = dir.file("UserDefault.xml");
    auto& defaults = UserDefaults::shared();
    const auto write = [&](int generation) {
        defaults.setIntegerForKey("generation", generation);
        defaults.setStringForKey("payload", std::string(5000 + generation, 'x'));
    };
    defaults.reload(path);
    write(1);
    ASSERT_TRUE(defaults.flush());
    const std::string oldText = testsupport::readFile(path);
    write(2);
    int calls = 0;
    {
        FailingCalls counting(0, FailingCalls::Mode::Once);
        ASSERT_TRUE(defaults.flush());
        calls = counting.count();
    }
    const std::string newText = testsupport::readFile(path);
    ASSERT_NE(oldText, newText);
    EXPECT_GE(calls, 5) << "open, write, sync, close and rename at least";

    eng::LogCapture quiet;
    for (const auto mode : {FailingCalls::Mode::Once, FailingCalls::Mode::Crash, FailingCalls::Mode::ShortWrite}) {
        for (int n = 1; n <= calls; ++n) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << ", call " << n);
            write(1);
            ASSERT_TRUE(defaults.flush());
            write(2);
            bool flushed;
            {
                FailingCalls failing(n, mode);
                flushed = defaults.flush();
            }
            const std::string text = testsupport::readFile(path);
            EXPECT_TRUE(text == oldText || text == newText) << text.size() << " bytes";
            if (mode != FailingCalls::Mode::Crash) {
                EXPECT_EQ(flushed, text == newText);
            }
            if (mode == FailingCalls::Mode::ShortWrite) {
                EXPECT_TRUE(text == newText) << "a short write is carried on";
            }
            ASSERT_TRUE(defaults.flush());
            EXPECT_TRUE(testsupport::readFile(path) == newText);
            defaults.reload(path);
            EXPECT_EQ(defaults.getIntegerForKey("generation"), 2);
        }
    }
}

}  // namespace
