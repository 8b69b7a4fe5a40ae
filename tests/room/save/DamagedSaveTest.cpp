// A damaged save file is found when it is opened: it is set aside as it
// was, and the player's outfit and purchases come back from the last good
// copy; a damaged file is never taken for a first run.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/base/Log.h"
#include "shell/save/DataPortal.h"
#include "tests/shell/save/SaveFixture.h"
#include "tests/shell/save/SaveStates.h"

namespace {

using savetest::RawDatabase;
using Misc = std::map<std::string, std::string>;

class DamagedSave : public savetest::SaveTest {
public:
    using SaveTest::savePath;
    // A player's save: a dress bought and worn, gloves bought.
    Misc playedSave() {
        DataPortal* save = launch();
        EXPECT_EQ(save->setMakeupLockStatus(makeup_dress, 5, 0), 0);
        EXPECT_EQ(save->setPrincessDress(5), 0);
        EXPECT_EQ(save->setMakeupLockStatus(makeup_gloves, 3, 0), 0);
        EXPECT_EQ(save->setPrincessGloves(3), 0);
        DataPortal::destroyInstance();
        Misc misc = savetest::freshInstallMisc();
        misc["lock_dress_005"] = misc["lock_gloves_003"] = "0";
        misc["p_dress"] = "5";
        misc["p_gloves"] = "3";
        EXPECT_EQ(RawDatabase(savePath()).misc(), misc);
        return misc;
    }
    // The first page of a table or index, counted from 1, and the page size.
    int rootPage(const std::string& name) {
        RawDatabase raw(savePath());
        return std::stoi(raw.scalar("SELECT rootpage FROM sqlite_master WHERE name = '" + name + "'"));
    }
    int pageSize() { return std::stoi(RawDatabase(savePath()).scalar("PRAGMA page_size")); }
    // Overwrites the first `text` within page `page` with `with`.
    void overwriteInPage(int page, const std::string& text, const std::string& with) {
        std::string bytes = testsupport::readFile(savePath());
        const size_t start = static_cast<size_t>(page - 1) * pageSize();
        const size_t at = bytes.find(text, start);
        ASSERT_TRUE(at != std::string::npos && at < start + pageSize()) << text << " not in page " << page;
        bytes.replace(at, with.size(), with);
        testsupport::writeFile(savePath(), bytes);
    }
    void overwriteAt(size_t offset, const std::string& with) {
        std::string bytes = testsupport::readFile(savePath());
        bytes.replace(offset, with.size(), with);
        testsupport::writeFile(savePath(), bytes);
    }
    std::string asidePath() const { return savePath() + ".damaged"; }
};

TEST_F(DamagedSave, IsSetAsideAndThePlayersOutfitAndPurchasesComeBackFromTheLastGoodCopy) {
    struct Damage {
        const char* what;
        std::function<void(DamagedSave&)> apply;
    };
    const Damage damages[] = {
        {"a file cut short", [](DamagedSave& t) {
             std::filesystem::resize_file(t.savePath(), static_cast<uintmax_t>(t.pageSize()) * 2 + 100);
         }},
        // Before the check, the lookup of "firstRun" found nothing here, and
        // the first-run defaults were written over the outfit and the locks.
        {"the key index's entry of firstRun overwritten",
         [](DamagedSave& t) { t.overwriteInPage(t.rootPage("sqlite_autoindex_misc_1"), "firstRun", "firstRuX"); }},
        {"a table's page overwritten", [](DamagedSave& t) {
             const size_t page = static_cast<size_t>(t.rootPage("misc") - 1) * t.pageSize();
             t.overwriteAt(page + 8, std::string(24, '\xff'));
         }},
        {"a file that is no database",
         [](DamagedSave& t) { testsupport::writeFile(t.savePath(), std::string(3000, 'x')); }},
        {"an empty file", [](DamagedSave& t) { testsupport::writeFile(t.savePath(), ""); }},
        {"a missing file", [](DamagedSave& t) { std::filesystem::remove(t.savePath()); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::filesystem::remove(asidePath());
        const Misc played = playedSave();
        damage.apply(*this);
        const bool present = std::filesystem::exists(savePath()) && std::filesystem::file_size(savePath()) > 0;
        const std::string damagedBytes = present ? testsupport::readFile(savePath()) : std::string();

        eng::LogCapture log;
        launch();
        DataPortal::destroyInstance();
        EXPECT_TRUE(log.contains("restored from its last good copy")) << damage.what;
        RawDatabase raw(savePath());
        EXPECT_EQ(raw.integrity(), "ok");
        EXPECT_EQ(raw.misc(), played) << "the outfit and the purchases are kept";
        if (present) {
            EXPECT_TRUE(log.contains("is damaged"));
            EXPECT_EQ(testsupport::readFile(asidePath()), damagedBytes) << "the damaged file is kept as it was";
        }
    }
}

TEST_F(DamagedSave, WithoutAGoodCopyTheDamagedFileIsKeptAsideAndTheGameStartsAfresh) {
    playedSave();
    std::filesystem::remove(savePath() + ".good");
    overwriteInPage(rootPage("sqlite_autoindex_misc_1"), "firstRun", "firstRuX");
    const std::string damagedBytes = testsupport::readFile(savePath());

    eng::LogCapture log;
    launch();
    DataPortal::destroyInstance();
    EXPECT_TRUE(log.contains("the game starts afresh"));
    EXPECT_EQ(RawDatabase(savePath()).misc(), savetest::freshInstallMisc());
    EXPECT_EQ(testsupport::readFile(asidePath()), damagedBytes);
}

TEST_F(DamagedSave, ADamagedGoodCopyIsNotRestored) {
    playedSave();
    testsupport::writeFile(savePath() + ".good", std::string(5000, 'y'));
    testsupport::writeFile(savePath(), std::string(3000, 'x'));
    eng::LogCapture log;
    launch();
    DataPortal::destroyInstance();
    EXPECT_TRUE(log.contains("no whole good copy"));
    EXPECT_EQ(RawDatabase(savePath()).misc(), savetest::freshInstallMisc());
    EXPECT_EQ(RawDatabase(savePath() + ".good").misc(), savetest::freshInstallMisc())
        << "the launch keeps a good copy of the new file";
}

// Plates, pots and guests are written afresh at every launch: only what
// outlives a launch brings the good copy up to date.
TEST_F(DamagedSave, TheGoodCopyFollowsEveryChangeThatOutlivesALaunch) {
    DataPortal* save = launch();
    const std::string good = savePath() + ".good";
    ASSERT_EQ(save->setPlateValue(2, 2), 0);
    EXPECT_EQ(RawDatabase(good).scalar("SELECT MiscVal FROM misc WHERE MiscKey = 'plate2'"), "0");
    ASSERT_EQ(save->setPrincessHair(3), 0);
    EXPECT_EQ(RawDatabase(good).scalar("SELECT MiscVal FROM misc WHERE MiscKey = 'p_hair'"), "3");
    ASSERT_EQ(save->setSnackShelf(2, {4, 5}), 0);
    EXPECT_EQ(RawDatabase(good).scalar("SELECT COUNT(*) FROM shelf_table"), "2");
}

}  // namespace
