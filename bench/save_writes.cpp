// The cost of the game's two frequent saves against SQLite at its barest:
// one guest-row write (DataPortal::updateGuestInfo, as a completion marks its
// guest served) and one heart-count write (HeartAccount::addHeart: the user-defaults
// file flushed and the change announced), each beside a bare sqlite3 upsert of
// the same row, prepared once, on a file of the same schema in the same
// journal mode (SQLite's default, DELETE, which the save data keeps) and the
// same folder. Besides, a write that outlives a launch (the outfit, as the
// dress-up scene saves what the princess wears), which also brings the last
// good copy of the file up to date. The folder is $SAVE_BENCH_DIR when set (a tmpfs shows the CPU
// cost alone), else a fresh folder under the system's temporary folder.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "shell/heart/HeartAccount.h"
#include "shell/save/DataPortal.h"

namespace {

// The folder of every file here, removed with them when the program ends.
struct BenchFolder {
    BenchFolder() {
        const char* chosen = std::getenv("SAVE_BENCH_DIR");
        path = std::string(chosen ? chosen : std::filesystem::temp_directory_path().c_str()) + "/save-bench-XXXXXX";
        if (!mkdtemp(path.data())) std::abort();
        eng::FileUtils::shared().setWritablePath(path);
        eng::UserDefaults::shared().reload(path + "/UserDefault.xml");
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

const std::string& benchFolder() {
    static const BenchFolder folder;
    return folder.path;
}

// A connection of its own to a file beside the save data, with one prepared
// upsert.
class BareUpsert {
public:
    BareUpsert(const char* file, const char* schema, const char* upsert) {
        sqlite3_open_v2((benchFolder() + "/" + file).c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
        sqlite3_exec(m_db, schema, nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db, upsert, -1, &m_statement, nullptr);
    }
    ~BareUpsert() {
        sqlite3_finalize(m_statement);
        sqlite3_close(m_db);
    }
    sqlite3_stmt* statement() const { return m_statement; }
    void run(benchmark::State& state) {
        if (sqlite3_step(m_statement) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(m_db));
        sqlite3_reset(m_statement);
    }
    std::string journalMode() {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(m_db, "PRAGMA journal_mode", -1, &query, nullptr);
        std::string mode = sqlite3_step(query) == SQLITE_ROW
                               ? reinterpret_cast<const char*>(sqlite3_column_text(query, 0))
                               : "?";
        sqlite3_finalize(query);
        return mode;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

void BM_GuestRowWrite(benchmark::State& state) {
    benchFolder();
    DataPortal* save = DataPortal::getInstance();
    GuestInfo guest{save->genKeyForNewItem(), 5, 3, "P012", 0};
    if (save->addGuest(&guest) != 0) state.SkipWithError("no guest row");
    for (auto _ : state) {
        guest.isCompleted ^= 1;
        if (save->updateGuestInfo(&guest) != 0) state.SkipWithError("write failed");
    }
}

void BM_OutfitWrite(benchmark::State& state) {
    benchFolder();
    DataPortal* save = DataPortal::getInstance();
    int hair = 0;
    for (auto _ : state) {
        if (save->setPrincessHair(hair ^= 1) != 0) state.SkipWithError("write failed");
    }
}

void BM_BareUpsertGuestRow(benchmark::State& state) {
    BareUpsert bare("bare_guest.db",
                    "CREATE TABLE IF NOT EXISTS guest_table ( guest TEXT PRIMARY KEY, gusetNo INTEGER, "
                    "chairNo INTEGER, tipKey TEXT, isCompleted INTEGER );",
                    "INSERT INTO guest_table VALUES (?, ?, ?, ?, ?) "
                    "ON CONFLICT(guest) DO UPDATE SET isCompleted = excluded.isCompleted;");
    sqlite3_bind_text(bare.statement(), 1, "0BADF00D", -1, SQLITE_STATIC);
    sqlite3_bind_int(bare.statement(), 2, 5);
    sqlite3_bind_int(bare.statement(), 3, 3);
    sqlite3_bind_text(bare.statement(), 4, "P012", -1, SQLITE_STATIC);
    int completed = 0;
    for (auto _ : state) {
        sqlite3_bind_int(bare.statement(), 5, completed ^= 1);
        bare.run(state);
    }
    state.SetLabel("journal " + bare.journalMode());
}

void BM_HeartCountWrite(benchmark::State& state) {
    benchFolder();
    for (auto _ : state) HeartAccount::addHeart(1);
}

void BM_BareUpsertHeartCount(benchmark::State& state) {
    BareUpsert bare("bare_misc.db", "CREATE TABLE IF NOT EXISTS misc ( MiscKey TEXT PRIMARY KEY, MiscVal TEXT );",
                    "INSERT INTO misc VALUES ('heart', ?) ON CONFLICT(MiscKey) DO UPDATE SET MiscVal = excluded.MiscVal;");
    int hearts = 10;
    for (auto _ : state) {
        sqlite3_bind_int(bare.statement(), 1, ++hearts);
        bare.run(state);
    }
    state.SetLabel("journal " + bare.journalMode());
}

// Paired and interleaved, so that the disk's mood is shared by both sides.
BENCHMARK(BM_GuestRowWrite)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareUpsertGuestRow)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HeartCountWrite)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareUpsertHeartCount)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OutfitWrite)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
