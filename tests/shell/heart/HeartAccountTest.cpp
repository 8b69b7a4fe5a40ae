// The heart account: its default, its floor, its flushes and announcements,
// the hearts owed until they land, the purchases and what the next launch
// settles of a run that was killed.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FileWriteCalls.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "shell/heart/HeartAccount.h"
#include "shell/save/DataPortal.h"
#include "shell/state/GameManager.h"
#include "tests/shell/save/SaveFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// Counts "heartChanged" and the total each one announced.
class Listener : public eng::Ref {
public:
    Listener() { eng::NotificationCenter::shared().addObserver(this, ENG_CALLFUNC_O(Listener::onChanged), "heartChanged"); }
    ~Listener() override { eng::NotificationCenter::shared().removeAllObservers(this); }
    void onChanged(eng::Ref*) { totals.push_back(HeartAccount::getTotalHeart()); }
    std::vector<int> totals;
};

class HeartAccountTest : public ::testing::Test {
protected:
    void SetUp() override { defaults.reload(m_dir.file("UserDefault.xml")); }
    // What the file holds, as the next launch reads it.
    int savedHearts() {
        defaults.reload(m_dir.file("UserDefault.xml"));
        return defaults.getIntegerForKey("heart", -1);
    }

    testsupport::TempDir m_dir;
    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    eng::RefPtr<Listener> listener = eng::RefPtr<Listener>::adopt(new Listener());
};

TEST_F(HeartAccountTest, TenUntilTheFirstChangeWhichIsSavedAndAnnounced) {
    EXPECT_EQ(HeartAccount::getTotalHeart(), 10);
    EXPECT_FALSE(defaults.hasKey("heart")) << "reading writes nothing";
    HeartAccount::addHeart(1);
    EXPECT_EQ(listener->totals, std::vector<int>{11}) << "observers see the new total inside the call";
    EXPECT_EQ(savedHearts(), 11);
}

TEST_F(HeartAccountTest, SpendingFloorsAtZeroAndEveryChangeFlushes) {
    HeartAccount::subHeart(25);
    EXPECT_EQ(savedHearts(), 0);
    const unsigned flushes = defaults.flushCount();
    HeartAccount::addHeart(0);
    EXPECT_EQ(defaults.flushCount(), flushes + 1);
    HeartAccount::addHeart(7);
    HeartAccount::subHeart(3);
    EXPECT_EQ(listener->totals, (std::vector<int>{0, 0, 7, 4}));
    EXPECT_EQ(savedHearts(), 4);
}

// A disk that refuses every new file while it is in use.
class FullDisk : public eng::FileWriteCalls {
public:
    FullDisk() { eng::FileWriteCalls::setCurrent(this); }
    ~FullDisk() override { eng::FileWriteCalls::setCurrent(nullptr); }
    int open(const char* path, int flags, mode_t mode) override {
        if (!(flags & O_CREAT)) return FileWriteCalls::open(path, flags, mode);
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(HeartAccountTest, AChangeThatCannotBeSavedIsReportedAndKeptForTheNextWrite) {
    HeartAccount::addHeart(2);
    {
        FullDisk disk;
        EXPECT_FALSE(HeartAccount::addHeart(3));
        EXPECT_FALSE(HeartAccount::subHeart(1));
        EXPECT_FALSE(HeartAccount::oweHeart());
        EXPECT_EQ(HeartAccount::getTotalHeart(), 14) << "this run goes on with it";
        EXPECT_EQ(listener->totals.back(), 14);
    }
    EXPECT_TRUE(HeartAccount::addHeart(0));
    EXPECT_EQ(savedHearts(), 14);
}

TEST_F(HeartAccountTest, AHeartOwedUntilItLandsIsCreditedOnceAndWhatARunLeftAtTheNextLaunch) {
    EXPECT_TRUE(HeartAccount::oweHeart());
    EXPECT_TRUE(HeartAccount::oweHeart());
    EXPECT_EQ(HeartAccount::getOwedHearts(), 2);
    EXPECT_EQ(HeartAccount::getTotalHeart(), 10) << "owed, not yet the player's to spend";
    EXPECT_TRUE(HeartAccount::creditOwedHeart());
    EXPECT_EQ(savedHearts(), 11);
    EXPECT_EQ(HeartAccount::getOwedHearts(), 1);

    // The run is killed before the second heart lands.
    defaults.reload(m_dir.file("UserDefault.xml"));
    HeartAccount::settleAtLaunch();
    EXPECT_EQ(savedHearts(), 12);
    EXPECT_FALSE(defaults.hasKey("heartOwed"));
    EXPECT_EQ(listener->totals.back(), 12);
    HeartAccount::settleAtLaunch();
    EXPECT_EQ(savedHearts(), 12) << "credited once";

    // A heart that lands while none is owed (its debt was never saved) still counts.
    EXPECT_TRUE(HeartAccount::creditOwedHeart());
    EXPECT_EQ(savedHearts(), 13);
    EXPECT_EQ(HeartAccount::getOwedHearts(), 0);
}

// Buying, and what a launch makes of a purchase's note that a killed run
// left: the debit stands when the item is recorded, else the hearts come back.
class HeartPurchaseTest : public savetest::SaveTest {
protected:
    int savedHearts() {
        eng::UserDefaults::shared().reload(m_dir.file("UserDefault.xml"));
        return HeartAccount::getTotalHeart();
    }
    static void leaveNote(int hearts, const std::string& note) {
        eng::UserDefaults& defaults = eng::UserDefaults::shared();
        defaults.setIntegerForKey("heart", hearts);
        defaults.setStringForKey("heartPurchase", note);
        defaults.flush();
    }
    GameManager& game = *GameManager::sharedGameManager();
};

TEST_F(HeartPurchaseTest, ADecorationIsBoughtOnlyWhenTheHeartsAndItAreSaved) {
    launch();
    EXPECT_FALSE(HeartAccount::buyDecoration("T002", 11)) << "short of hearts";
    {
        FullDisk disk;
        EXPECT_FALSE(HeartAccount::buyDecoration("T002", 4));
        EXPECT_EQ(HeartAccount::getTotalHeart(), 10) << "nothing spent";
        EXPECT_FALSE(game.getDecorUnLock("T002")) << "nothing given";
    }
    EXPECT_EQ(savedHearts(), 10);
    EXPECT_TRUE(HeartAccount::buyDecoration("T002", 4));
    EXPECT_EQ(savedHearts(), 6);
    EXPECT_TRUE(game.getDecorUnLock("T002"));
    EXPECT_FALSE(eng::UserDefaults::shared().hasKey("heartPurchase"));
}

TEST_F(HeartPurchaseTest, ADressUpItemIsBoughtOnlyWhenItsLockOpensInTheSaveData) {
    DataPortal* save = launch();
    ASSERT_EQ(save->setMakeupLockStatus(makeup_dress, 5, 1), 0);
    savetest::RawDatabase(savePath()).exec("DROP TABLE misc");
    EXPECT_FALSE(HeartAccount::buyMakeupItem(makeup_dress, 5, 6)) << "the lock cannot be written";
    EXPECT_EQ(savedHearts(), 10);
    EXPECT_FALSE(eng::UserDefaults::shared().hasKey("heartPurchase"));

    save = launch();
    EXPECT_TRUE(HeartAccount::buyMakeupItem(makeup_dress, 5, 6));
    int lock = -1;
    EXPECT_EQ(save->getMakeupLockStatus(makeup_dress, 5, &lock), 0);
    EXPECT_EQ(lock, 0);
    EXPECT_EQ(savedHearts(), 4);
}

TEST_F(HeartPurchaseTest, TheNextLaunchSettlesAPurchaseARunLeftHalfWay) {
    DataPortal* save = launch();
    ASSERT_EQ(save->setMakeupLockStatus(makeup_dress, 5, 0), 0);
    ASSERT_EQ(save->setMakeupLockStatus(makeup_dress, 6, 1), 0);
    game.setDecorUnLock("T003", true);
    struct Case {
        const char* note;
        int hearts;  // after the launch, from 20 spent to 8
    };
    const Case cases[] = {
        {"makeup 3 5 12", 8},            // the lock opened: bought
        {"makeup 3 6 12", 20},           // still locked: the hearts come back
        {"makeup 3 7 12", 20},           // never locked nor opened
        {"decoration T003 12", 8},       // its flag is set
        {"decoration T004 12", 20},      // it is not
        {"makeup nine 7 12", 8},         // unreadable: dropped, as it stands
        {"makeup 9 7 12", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        leaveNote(8, c.note);
        launch();
        HeartAccount::settleAtLaunch();
        EXPECT_EQ(savedHearts(), c.hearts);
        EXPECT_FALSE(eng::UserDefaults::shared().hasKey("heartPurchase"));
    }
}

TEST_F(HeartPurchaseTest, ANoteIsKeptWhileTheSaveDataCannotBeRead) {
    std::filesystem::create_directory(savePath());
    leaveNote(8, "makeup 3 6 12");
    launch();
    HeartAccount::settleAtLaunch();
    EXPECT_EQ(savedHearts(), 8);
    EXPECT_EQ(eng::UserDefaults::shared().getStringForKey("heartPurchase"), "makeup 3 6 12")
        << "for a launch that can tell whether the item was recorded";
}

}  // namespace
