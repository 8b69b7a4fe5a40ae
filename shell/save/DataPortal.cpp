// Opening the save database: the connection, the tables, the first-run
// defaults and the per-launch resets. Leans on RZDatabaseUtils for every
// statement and on the dress-up icon table for the items' heart locks.
#include "shell/save/DataPortal.h"

#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "config/ConfigDataTemplate.h"
#include "config/MakeupIconTemplate.h"
#include "engine/base/Log.h"
#include "shell/save/SaveFile.h"
#include "shell/save/SaveSchema.h"
#include "shell/save/SaveTransaction.h"
#include "toolkit/utils/HXUtils.h"

using namespace save_schema;
using rz::RZDatabaseUtils;

namespace {

constinit DataPortal::MakeupItemIndexing g_indexing{};

// The state of the six plates after every launch.
constexpr int kLaunchPlates[6] = {1, 0, 1, 0, 1, 0};

void logError(const char* format, const char* detail) {
    eng::logPrint(eng::LogPriority::Error, kLogTag, format, detail);
}

}  // namespace

std::unique_ptr<DataPortal> DataPortal::m_instance;

void DataPortal::setMakeupItemIndexing(const MakeupItemIndexing& indexing) { g_indexing = indexing; }

DataPortal* DataPortal::getInstance() {
    if (!m_instance) m_instance.reset(new DataPortal());
    return m_instance.get();
}

void DataPortal::destroyInstance() { m_instance.reset(); }

DataPortal::DataPortal() {
    // Too late once SQLite is in use, which changes nothing: the library is
    // built serialized.
    sqlite3_config(SQLITE_CONFIG_SERIALIZED);
    open();
    initDefaultValues();
    keepGoodCopy();
}

DataPortal::~DataPortal() {
    if (m_db) sqlite3_close(m_db);
}

void DataPortal::open() {
    m_path = HXUtils::getWritableFolderPath(nullptr) + kFileName;
    m_db = save_file::open(m_path);
    // A full disk or a file that cannot be written shows at the first statement.
    m_onFile = m_db && createTables();
    if (m_onFile) return;
    eng::logPrint(eng::LogPriority::Error, kLogTag,
                  "the save data cannot be kept in %s (%s); this run is kept in memory", m_path.c_str(),
                  m_db ? sqlite3_errmsg(m_db) : "see above");
    // The file stays as it is: nothing in it is lost.
    sqlite3_close(m_db);
    m_db = nullptr;
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !createTables()) {
        logError("cannot open a save database in memory either (%s)", m_db ? sqlite3_errmsg(m_db) : "no memory");
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

void DataPortal::keepGoodCopy() {
    // A group of writes is kept once it is committed whole.
    if (m_onFile && sqlite3_get_autocommit(m_db)) save_file::keepGoodCopy(m_db, m_path);
}

int DataPortal::kept(int result) {
    if (result == rz::DB_OK) keepGoodCopy();
    return result;
}

bool DataPortal::createTables() {
    const bool misc =
        RZDatabaseUtils::createTable(m_db, kMisc, {kMiscKey, kMiscVal}, {"TEXT", "TEXT"}, kMiscKey) == rz::DB_OK;
    const bool shelves = RZDatabaseUtils::createTable(m_db, kShelves, {kShelf, "slot", "snack"},
                                                      {"INTEGER", "INTEGER", "INTEGER"}, "") == rz::DB_OK;
    const bool guests =
        RZDatabaseUtils::createTable(m_db, kGuests, {kGuestKey, "gusetNo", "chairNo", "tipKey", "isCompleted"},
                                     {"TEXT", "INTEGER", "INTEGER", "TEXT", "INTEGER"}, kGuestKey) == rz::DB_OK;
    return misc && shelves && guests;
}

void DataPortal::initDefaultValues() {
    int firstRun = 0;
    // A failed read is no first run: writing the defaults over a save that
    // could not be read would lose it.
    if (getFirstRunFlag(&firstRun) == rz::DB_NO_ROW) {
        if (!g_indexing.typeByCategory || !g_indexing.indexFromKey) {
            logError("%s", "no dress-up item indexing registered; the first-run defaults wait for a later launch");
        } else {
            // "firstRun" goes last, so a run that stops half way is repeated
            // whole on the next launch.
            SaveTransaction transaction(m_db);
            if (!transaction.begun() || !initMakeupDefaultValues() || setFirstRunFlag(1) != rz::DB_OK ||
                transaction.commit() != rz::DB_OK) {
                logError("the first-run defaults were not saved (%s); the next launch writes them again",
                         m_db ? sqlite3_errmsg(m_db) : "no database");
            }
        }
    }
    resetForLaunch();
}

bool DataPortal::initMakeupDefaultValues() {
    // The four items without a heart price, and no gloves.
    const bool outfit = setPrincessAccessory(9) == rz::DB_OK && setPrincessCrown(8) == rz::DB_OK &&
                        setPrincessDress(1) == rz::DB_OK && setPrincessGloves(-1) == rz::DB_OK &&
                        setPrincessGloves2(-2) == rz::DB_OK && setPrincessHair(9) == rz::DB_OK;
    if (!outfit) return false;
    MakeupIconTemplate::InitData();
    for (const auto& [key, record] : ConfigDataTemplate<MakeupIconTemplate>::mapdata) {
        const makeup_type type = g_indexing.typeByCategory(record.category);
        if (type == makeup_none) continue;
        const bool priced = !record.heartPrice.empty() && record.heartPrice != "0";
        if (setMakeupLockStatus(type, g_indexing.indexFromKey(key), priced ? 1 : 0) != rz::DB_OK) return false;
    }
    return true;
}

void DataPortal::resetForLaunch() {
    SaveTransaction transaction(m_db);
    bool done = transaction.begun();
    for (int plate = 1; done && plate <= 6; ++plate) done = setPlateValue(plate, kLaunchPlates[plate - 1]) == rz::DB_OK;
    done = done && setTeapot(0) == rz::DB_OK && setCoffeePot(0) == rz::DB_OK && setJuicePot(0) == rz::DB_OK &&
           RZDatabaseUtils::clearTable(m_db, kGuests) == rz::DB_OK && transaction.commit() == rz::DB_OK;
    if (!done) logError("the plates, pots and guests were not reset (%s)", m_db ? sqlite3_errmsg(m_db) : "no database");
}
