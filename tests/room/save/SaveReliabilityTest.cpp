// The save data under a killed process and under failing writes: every
// step that changes a file (write, sync, truncation, deletion) of a first
// run, of guest writes and of a purchase is in turn killed just before or
// just after, or fails. Each time the file holds the old or the new state
// whole, passes SQLite's integrity check, and no hearts are lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "shell/heart/HeartAccount.h"
#include "room/makeup/MakeupUtils.h"
#include "shell/save/DataPortal.h"
#include "tests/room/save/FaultyVfs.h"
#include "tests/shell/save/SaveFixture.h"
#include "tests/shell/save/SaveStates.h"

namespace {

using savetest::FaultyVfs;
using savetest::RawDatabase;
using Misc = std::map<std::string, std::string>;

// The item bought in these tests, and its price.
constexpr makeup_type kItemType = makeup_accessory;
constexpr int kItemIndex = 8;
constexpr const char* kItemLock = "lock_acc_008";
constexpr int kPrice = 15;
constexpr int kHearts = 20;

// The guests the writer seats: model and wish by chair. The guest on chair 2
// is then served.
struct Seated {
    int model;
    const char* wish;
};
const std::map<int, Seated> kSeated{{1, {2, "P001"}}, {2, {5, "P006"}}, {3, {8, "P014"}}};

class SaveReliability : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // Hundreds of failed runs would each log their failure.
        eng::setLogSink([](eng::LogPriority, const std::string&, const std::string&) {});
    }
    void TearDown() override {
        eng::setLogSink({});
        SaveTest::TearDown();
    }

    // A fresh writable folder and user-defaults file for one run.
    void freshFolder(const std::string& name) {
        const std::string folder = m_dir.file(name);
        std::filesystem::create_directories(folder);
        eng::FileUtils::shared().setWritablePath(folder);
        m_folder = folder;
        eng::UserDefaults::shared().reload(folder + "/UserDefault.xml");
    }
    std::string path() const { return m_folder + "/data.db"; }
    // The hearts in the user-defaults file, as the next launch reads them.
    int savedHearts() {
        eng::UserDefaults::shared().reload(m_folder + "/UserDefault.xml");
        return HeartAccount::getTotalHeart();
    }
    static void setHearts(int hearts) {
        eng::UserDefaults::shared().setIntegerForKey("heart", hearts);
        eng::UserDefaults::shared().flush();
    }

    // The file passes the integrity check, and the first run's rows are all
    // there or none is. Answers the rows of `misc`.
    Misc expectWholeFile() {
        Misc misc;
        if (!std::filesystem::exists(path())) return misc;
        RawDatabase raw(path());
        EXPECT_EQ(raw.integrity(), "ok");
        misc = raw.misc();
        Misc firstRun;
        for (const auto& [key, value] : savetest::firstRunMisc()) {
            if (misc.count(key)) firstRun[key] = misc[key];
        }
        if (!firstRun.empty()) {
            Misc expected = savetest::firstRunMisc();
            // The purchase may have come through.
            if (firstRun.count(kItemLock) && firstRun[kItemLock] == "0") expected[kItemLock] = "0";
            EXPECT_EQ(firstRun, expected) << "a first run saved in part";
        }
        return misc;
    }

    // Bought or not, no heart is lost: the hearts are taken only once the
    // unlock is saved.
    void expectPurchaseWhole(const Misc& misc, bool bought) {
        const bool unlocked = misc.count(kItemLock) && misc.at(kItemLock) == "0";
        const int hearts = savedHearts();
        EXPECT_TRUE(unlocked || !bought) << "a purchase reported without its unlock saved";
        EXPECT_TRUE(hearts == kHearts || (unlocked && hearts == kHearts - kPrice)) << hearts << " hearts";
    }

    // The next launch, without faults, finds a whole save.
    void expectNextLaunchWhole() {
        launch();
        DataPortal::destroyInstance();
        RawDatabase raw(path());
        EXPECT_EQ(raw.integrity(), "ok");
        Misc misc = raw.misc();
        Misc expected = savetest::freshInstallMisc();
        if (misc[kItemLock] == "0") expected[kItemLock] = "0";
        EXPECT_EQ(misc, expected);
        EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM guest_table"), "0");
    }

    std::string m_folder;
};

// The guest rows are whole: each seated guest as written, the served one
// either waiting or served.
void expectWholeGuests(const std::string& path) {
    RawDatabase raw(path);
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(raw.get(), "SELECT guest, gusetNo, chairNo, tipKey, isCompleted FROM guest_table", -1,
                           &rows, nullptr) != SQLITE_OK) {
        return;  // killed before the table was made
    }
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        EXPECT_EQ(key.size(), 8u) << key;
        const auto seated = kSeated.find(sqlite3_column_int(rows, 2));
        ASSERT_NE(seated, kSeated.end());
        EXPECT_EQ(sqlite3_column_int(rows, 1), seated->second.model);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(rows, 3)), seated->second.wish);
        const int state = sqlite3_column_int(rows, 4);
        EXPECT_TRUE(state == 0 || (state == 1 && seated->first == 2)) << state;
    }
    sqlite3_finalize(rows);
}

// The writer's whole session: a first launch, three guests arrive, one is
// served, an item is bought.
[[noreturn]] void writeSession() {
    DataPortal* save = DataPortal::getInstance();
    std::string served;
    for (const auto& [chair, seated] : kSeated) {
        GuestInfo guest{save->genKeyForNewItem(), seated.model, chair, seated.wish, 0};
        if (save->addGuest(&guest) != 0) _exit(3);
        if (chair == 2) served = guest.guest;
    }
    GuestInfo guest;
    if (save->getGuestInfo(served, &guest) != 0) _exit(4);
    guest.isCompleted = 1;
    if (save->updateGuestInfo(&guest) != 0) _exit(5);
    if (!MakeupUtils::purchaseMakeupItem(kItemType, kItemIndex)) _exit(6);
    _exit(0);
}

TEST_F(SaveReliability, AWriterKilledAtAnyStepLeavesTheOldOrTheNewStateWhole) {
    for (const auto action : {FaultyVfs::Action::KillBefore, FaultyVfs::Action::KillAfter}) {
        const char* when = action == FaultyVfs::Action::KillBefore ? "before" : "after";
        for (int k = 1;; ++k) {
            SCOPED_TRACE(std::string("killed ") + when + " step " + std::to_string(k));
            freshFolder(std::string(when) + std::to_string(k));
            setHearts(kHearts);
            const pid_t writer = fork();
            ASSERT_GE(writer, 0);
            if (writer == 0) {
                FaultyVfs vfs;
                vfs.skipSyncs(true);
                vfs.arm(FaultyVfs::AnyStep, k, action);
                writeSession();
            }
            int status = 0;
            ASSERT_EQ(waitpid(writer, &status, 0), writer);
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
                << "the writer failed by itself with " << WEXITSTATUS(status);

            const Misc misc = expectWholeFile();
            expectWholeGuests(path());
            expectPurchaseWhole(misc, !killed);
            expectNextLaunchWhole();
            if (!killed) {
                EXPECT_GT(k, 20) << "the session changes files in many steps";
                break;
            }
        }
    }
}

TEST_F(SaveReliability, AFirstRunWhoseKthWriteOrSyncFailsIsSavedWholeOrNotAtAll) {
    for (const unsigned kind : {unsigned{FaultyVfs::Write}, unsigned{FaultyVfs::Sync}}) {
        const char* what = kind == FaultyVfs::Write ? "write" : "sync";
        for (int k = 1;; ++k) {
            SCOPED_TRACE(std::string("failing ") + what + " " + std::to_string(k));
            freshFolder(std::string("first-") + what + std::to_string(k));
            bool struck = false;
            {
                FaultyVfs vfs;
                vfs.arm(kind, k, FaultyVfs::Action::Fail);
                launch();
                DataPortal::destroyInstance();
                struck = vfs.struck();
            }
            const Misc misc = expectWholeFile();
            if (!struck) {
                EXPECT_EQ(misc, savetest::freshInstallMisc());
                EXPECT_GT(k, 1);
                break;
            }
            expectNextLaunchWhole();
        }
    }
}

TEST_F(SaveReliability, APurchaseWhoseKthWriteOrSyncFailsLosesNoHearts) {
    for (const unsigned kind : {unsigned{FaultyVfs::Write}, unsigned{FaultyVfs::Sync}}) {
        const char* what = kind == FaultyVfs::Write ? "write" : "sync";
        for (int k = 1;; ++k) {
            SCOPED_TRACE(std::string("failing ") + what + " " + std::to_string(k));
            freshFolder(std::string("buy-") + what + std::to_string(k));
            launch();
            DataPortal::destroyInstance();
            setHearts(kHearts);
            bool struck = false, bought = false;
            {
                FaultyVfs vfs;
                launch();
                vfs.arm(kind, k, FaultyVfs::Action::Fail);
                bought = MakeupUtils::purchaseMakeupItem(kItemType, kItemIndex);
                DataPortal::destroyInstance();
                struck = vfs.struck();
            }
            const Misc misc = expectWholeFile();
            expectPurchaseWhole(misc, bought);
            if (!struck) {
                EXPECT_TRUE(bought);
                EXPECT_GT(k, 1);
                break;
            }
            EXPECT_FALSE(bought) << "a failed save reported as a purchase";
        }
    }
}

}  // namespace
