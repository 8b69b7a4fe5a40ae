// The save data under a killed process and under failing writes. A session
// of play (a first launch, guests seated and one served, the activity's
// completion owing its heart, the heart landing, a dress bought, a
// decoration bought) is killed just before or just after each step that
// changes a file, of the database and of the user defaults alike, or has
// that step fail. Each time the database passes its integrity check and
// holds the old or the new state whole, and once the next launch has
// settled what the run left, the hearts plus the price of what was bought
// are what the player had plus what was earned: no heart earned is lost, no
// heart is spent for nothing and no item is given away.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "room/makeup/MakeupUtils.h"
#include "shell/heart/HeartAccount.h"
#include "shell/save/DataPortal.h"
#include "shell/state/GameManager.h"
#include "tests/room/save/FaultyDisk.h"
#include "tests/shell/save/SaveFixture.h"
#include "tests/shell/save/SaveStates.h"

namespace {

using savetest::FaultyDisk;
using savetest::RawDatabase;
using Misc = std::map<std::string, std::string>;

// The dress bought in these tests, its price, and the decoration's.
constexpr makeup_type kItemType = makeup_accessory;
constexpr int kItemIndex = 8;
constexpr const char* kItemLock = "lock_acc_008";
constexpr int kPrice = 15;
constexpr const char* kDecoration = "T002";
constexpr int kDecorationPrice = 3;
constexpr int kHearts = 20;

// The guests the session seats: model and wish by chair. The guest on chair
// 2 is then served.
struct Seated {
    int model;
    const char* wish;
};
const std::map<int, Seated> kSeated{{1, {2, "P001"}}, {2, {5, "P006"}}, {3, {8, "P014"}}};

// What the session's purchases answered.
struct Bought {
    bool dress = false;
    bool decoration = false;
};

// The session after its launch. A write that fails stops nothing: the game
// plays on.
Bought play() {
    DataPortal* save = DataPortal::getInstance();
    HeartAccount::settleAtLaunch();
    std::string served;
    for (const auto& [chair, seated] : kSeated) {
        GuestInfo guest{save->genKeyForNewItem(), seated.model, chair, seated.wish, 0};
        save->addGuest(&guest);
        if (chair == 2) served = guest.guest;
    }
    // The activity's completion: its heart owed, the guest served.
    HeartAccount::oweHeart();
    GuestInfo guest;
    if (save->getGuestInfo(served, &guest) == 0) {
        guest.isCompleted = 1;
        save->updateGuestInfo(&guest);
    }
    // Back in the room the heart lands on the counter.
    HeartAccount::creditOwedHeart();
    Bought bought;
    bought.dress = MakeupUtils::purchaseMakeupItem(kItemType, kItemIndex);
    bought.decoration = HeartAccount::buyDecoration(kDecoration, kDecorationPrice);
    return bought;
}

class SaveReliability : public savetest::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // Hundreds of failed runs would each log their failure.
        eng::setLogSink([](eng::LogPriority, const std::string&, const std::string&) {});
        // Every run counts on this disk; none waits for the platter.
        m_disk.skipSyncs(true);
    }
    void TearDown() override {
        eng::setLogSink({});
        SaveTest::TearDown();
    }

    // A fresh writable folder and user-defaults file for one run, with the
    // player's hearts saved.
    void freshFolder(const std::string& name) {
        const std::string folder = m_dir.file(name);
        std::filesystem::create_directories(folder);
        eng::FileUtils::shared().setWritablePath(folder);
        m_folder = folder;
        eng::UserDefaults::shared().reload(defaultsPath());
        eng::UserDefaults::shared().setIntegerForKey("heart", kHearts);
        eng::UserDefaults::shared().flush();
    }
    std::string path() const { return m_folder + "/data.db"; }
    std::string defaultsPath() const { return m_folder + "/UserDefault.xml"; }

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

    // The next launch, without faults, finds a whole save and settles what
    // the run left. Answers what the player owns: the hearts plus the price
    // of what is recorded as bought.
    int nextLaunchWorth(Bought& recorded) {
        m_disk.arm(0, 0, FaultyDisk::Action::Fail);
        eng::UserDefaults::shared().reload(defaultsPath());
        launch();
        HeartAccount::settleAtLaunch();
        DataPortal::destroyInstance();
        RawDatabase raw(path());
        EXPECT_EQ(raw.integrity(), "ok");
        Misc misc = raw.misc();
        Misc expected = savetest::freshInstallMisc();
        recorded.dress = misc[kItemLock] == "0";
        if (recorded.dress) expected[kItemLock] = "0";
        EXPECT_EQ(misc, expected);
        EXPECT_EQ(raw.scalar("SELECT COUNT(*) FROM guest_table"), "0");
        // As a launch after that one reads them.
        eng::UserDefaults::shared().reload(defaultsPath());
        EXPECT_FALSE(eng::UserDefaults::shared().hasKey("heartOwed")) << "every owed heart is credited";
        EXPECT_FALSE(eng::UserDefaults::shared().hasKey("heartPurchase")) << "every purchase is settled";
        recorded.decoration = GameManager::sharedGameManager()->getDecorUnLock(kDecoration);
        return HeartAccount::getTotalHeart() + (recorded.dress ? kPrice : 0) +
               (recorded.decoration ? kDecorationPrice : 0);
    }

    FaultyDisk m_disk;
    std::string m_folder;
};

// The guest rows are whole: each seated guest as written, the served one
// either waiting or served. Answers whether it is served.
bool expectWholeGuests(const std::string& path) {
    RawDatabase raw(path);
    sqlite3_stmt* rows = nullptr;
    bool served = false;
    if (sqlite3_prepare_v2(raw.get(), "SELECT guest, gusetNo, chairNo, tipKey, isCompleted FROM guest_table", -1,
                           &rows, nullptr) != SQLITE_OK) {
        return served;  // killed before the table was made
    }
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        EXPECT_EQ(key.size(), 8u) << key;
        const auto seated = kSeated.find(sqlite3_column_int(rows, 2));
        if (seated == kSeated.end()) {
            ADD_FAILURE() << "a guest on chair " << sqlite3_column_int(rows, 2);
            continue;
        }
        EXPECT_EQ(sqlite3_column_int(rows, 1), seated->second.model);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(rows, 3)), seated->second.wish);
        const int state = sqlite3_column_int(rows, 4);
        EXPECT_TRUE(state == 0 || (state == 1 && seated->first == 2)) << state;
        served = served || state == 1;
    }
    sqlite3_finalize(rows);
    return served;
}

TEST_F(SaveReliability, ASessionKilledAtAnyStepLosesNoHeartAndGivesNothingAway) {
    for (const auto action : {FaultyDisk::Action::KillBefore, FaultyDisk::Action::KillAfter}) {
        const char* when = action == FaultyDisk::Action::KillBefore ? "before" : "after";
        int worthBefore = kHearts;
        for (int k = 1;; ++k) {
            SCOPED_TRACE(std::string("killed ") + when + " step " + std::to_string(k));
            freshFolder(std::string(when) + std::to_string(k));
            const pid_t writer = fork();
            ASSERT_GE(writer, 0);
            if (writer == 0) {
                m_disk.arm(FaultyDisk::AnyStep, k, action);
                const Bought bought = play();
                _exit(bought.dress && bought.decoration ? 0 : 3);
            }
            int status = 0;
            ASSERT_EQ(waitpid(writer, &status, 0), writer);
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
                << "the session failed by itself with " << WEXITSTATUS(status);

            expectWholeFile();
            const bool served = expectWholeGuests(path());
            Bought recorded;
            const int worth = nextLaunchWorth(recorded);
            EXPECT_TRUE(worth == kHearts || worth == kHearts + 1) << worth;
            if (served) {
                EXPECT_EQ(worth, kHearts + 1) << "the guest was served: its heart is the player's";
            }
            EXPECT_GE(worth, worthBefore) << "a heart once earned is kept";
            worthBefore = worth;
            if (!killed) {
                EXPECT_EQ(worth, kHearts + 1);
                EXPECT_TRUE(recorded.dress && recorded.decoration);
                EXPECT_GT(k, 60) << "the session changes files in many steps";
                break;
            }
        }
    }
}

TEST_F(SaveReliability, ASessionWhoseKthWriteSyncOrRenameFailsIsToldAndLosesNothing) {
    for (const unsigned kind : {FaultyDisk::Write, FaultyDisk::Sync, FaultyDisk::Rename}) {
        const char* what = kind == FaultyDisk::Write ? "write" : kind == FaultyDisk::Sync ? "sync" : "rename";
        for (int k = 1;; ++k) {
            SCOPED_TRACE(std::string("failing ") + what + " " + std::to_string(k));
            freshFolder(std::string("session-") + what + std::to_string(k));
            launch();
            DataPortal::destroyInstance();
            m_disk.arm(kind, k, FaultyDisk::Action::Fail);
            const Bought bought = play();
            DataPortal::destroyInstance();
            const bool struck = m_disk.struck();

            expectWholeFile();
            expectWholeGuests(path());
            Bought recorded;
            EXPECT_EQ(nextLaunchWorth(recorded), kHearts + 1) << "no heart lost or given";
            EXPECT_EQ(recorded.dress, bought.dress) << "the dress is bought as its purchase said";
            EXPECT_EQ(recorded.decoration, bought.decoration) << "the decoration is bought as its purchase said";
            if (!struck) {
                EXPECT_TRUE(bought.dress && bought.decoration);
                EXPECT_GT(k, 1);
                break;
            }
        }
    }
}

TEST_F(SaveReliability, AFirstRunWhoseKthWriteOrSyncFailsIsSavedWholeOrNotAtAll) {
    for (const unsigned kind : {unsigned{FaultyDisk::Write}, unsigned{FaultyDisk::Sync}}) {
        const char* what = kind == FaultyDisk::Write ? "write" : "sync";
        for (int k = 1;; ++k) {
            SCOPED_TRACE(std::string("failing ") + what + " " + std::to_string(k));
            freshFolder(std::string("first-") + what + std::to_string(k));
            m_disk.arm(kind, k, FaultyDisk::Action::Fail);
            launch();
            DataPortal::destroyInstance();
            const bool struck = m_disk.struck();
            const Misc misc = expectWholeFile();
            if (!struck) {
                EXPECT_EQ(misc, savetest::freshInstallMisc());
                EXPECT_GT(k, 1);
                break;
            }
            Bought recorded;
            nextLaunchWorth(recorded);
        }
    }
}

}  // namespace
