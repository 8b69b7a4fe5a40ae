// The guest rows and the snack shelves of the save database.
#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "shell/save/DataPortal.h"
#include "shell/save/SaveCells.h"
#include "shell/save/SaveSchema.h"
#include "shell/save/SaveTransaction.h"

using namespace save_schema;
using rz::CellValue;
using rz::RZDatabaseUtils;

namespace {

// Guest records and snack shelves are turned into typed cells for RZDatabaseUtils and back. Reads
// return one flat list of cells, walked in strides of a row's width: five for a guest, three for a
// shelf. The type lists, the cells written and the offsets read must therefore keep the column
// order of createTables. Shelf writes pass through kept() and so reach the good copy; guest writes
// do not, since their rows are emptied at launch.
const rz::TypeVector kGuestTypes{rz::DB_TEXT, rz::DB_INTEGER, rz::DB_INTEGER, rz::DB_TEXT, rz::DB_INTEGER};
const rz::TypeVector kShelfTypes{rz::DB_INTEGER, rz::DB_INTEGER, rz::DB_INTEGER};

// New keys drawn for one guest before its insert gives up.
constexpr int kKeyAttempts = 16;

// The guest in the five cells from `first`; false for a row with a NULL in it.
bool guestFromCells(const rz::CellVector& cells, size_t first, GuestInfo& info) {
    // All five cells are checked before the first is copied, so a refused row leaves the record
    // untouched.
    for (size_t i = first; i < first + kGuestTypes.size(); ++i) {
        if (cells[i]->isNull) return false;
    }
    info = {cells[first]->textValue, cells[first + 1]->intValue, cells[first + 2]->intValue,
            cells[first + 3]->textValue, cells[first + 4]->intValue};
    return true;
}

}  // namespace

std::string DataPortal::genKeyForNewItem() {
    std::string key;
    if (RZDatabaseUtils::generate32BitKey(m_db, kGuests, kGuestKey, key) == rz::DB_OK) return key;
    // This key is not checked against the table; addGuest still notices a clash when its insert
    // fails.
    return RZDatabaseUtils::generate32BitKey();
}

int DataPortal::insertGuest(const GuestInfo& info) {
    const save_cells::Written row{CellValue::ofText(info.guest), CellValue::ofInt(info.gusetNo),
                                  CellValue::ofInt(info.chairNo), CellValue::ofText(info.tipKey),
                                  CellValue::ofInt(info.isCompleted)};
    return RZDatabaseUtils::insertNewRecord(m_db, kGuests, row.cells(), kGuestTypes);
}

// A count that fails reads as "not taken", which makes addGuest return the insert's own error
// instead of drawing more keys.
bool DataPortal::guestKeyTaken(const std::string& key) {
    int count = 0;
    return RZDatabaseUtils::getCountFromTableOnQualification(m_db, kGuests, kGuestKey, rz::DB_TEXT,
                                                             CellValue::ofText(key), false, count) == rz::DB_OK &&
           count > 0;
}

// The insert is tried first and the key is looked up only after a failure. A failure with the key
// still free has another cause, so it is returned at once rather than retried.
int DataPortal::addGuest(GuestInfo* info) {
    if (!info) return rz::DB_FAILED;
    for (int attempt = 0; attempt < kKeyAttempts; ++attempt) {
        const int result = insertGuest(*info);
        if (result == rz::DB_OK || !guestKeyTaken(info->guest)) return result;
        info->guest = genKeyForNewItem();
    }
    // Reached after sixteen taken keys in a row; the record then holds a last key that was drawn
    // but never tried.
    return rz::DB_FAILED;
}

int DataPortal::updateGuestInfo(const GuestInfo* info) {
    if (!info) return rz::DB_FAILED;
    // An update in place changes the row's page only; a replace would also
    // rewrite the key's index entry.
    const save_cells::Written key{CellValue::ofText(info->guest)};
    // Same order as the column names in the call below; the key itself is only the condition.
    const save_cells::Written values{CellValue::ofInt(info->gusetNo), CellValue::ofInt(info->chairNo),
                                     CellValue::ofText(info->tipKey), CellValue::ofInt(info->isCompleted)};
    const int result = RZDatabaseUtils::updateRecordInTableOnQualifications(
        m_db, kGuests, {kGuestKey}, {rz::DB_TEXT}, key.cells(), {"gusetNo", "chairNo", "tipKey", "isCompleted"},
        {rz::DB_INTEGER, rz::DB_INTEGER, rz::DB_TEXT, rz::DB_INTEGER}, values.cells());
    // SQLite counts matched rows even when the values are unchanged, so 0 means no row has this
    // key and the guest is inserted instead. The count belongs to the latest write, so no other
    // statement may come between.
    if (result != rz::DB_OK || sqlite3_changes(m_db) > 0) return result;
    return insertGuest(*info);
}

// The row is built in a local record and moved out only when complete. A null info is allowed and
// makes this a check that a readable row exists.
int DataPortal::getGuestInfo(const std::string& key, GuestInfo* info) {
    save_cells::Read read;
    const int result = RZDatabaseUtils::getRecord(m_db, kGuests, kGuestKey, key, kGuestTypes, read.cells);
    if (result != rz::DB_OK) return result;
    GuestInfo found;
    if (read.cells.size() != kGuestTypes.size() || !guestFromCells(read.cells, 0, found)) return rz::DB_FAILED;
    if (info) *info = std::move(found);
    return rz::DB_OK;
}

int DataPortal::getAllGuest(std::map<std::string, GuestInfo>& guests) {
    save_cells::Read read;
    int rows = 0;
    const int result = RZDatabaseUtils::getAllRecordsFromTable(m_db, kGuests, kGuestTypes, rows, read.cells);
    if (result != rz::DB_OK) return result;
    // Two guests give ten cells, with rows starting at 0 and 5.
    for (size_t first = 0; first < read.cells.size(); first += kGuestTypes.size()) {
        GuestInfo info;
        // A row with a NULL is skipped without changing the result, so 0 can come back with fewer
        // guests than rows.
        if (guestFromCells(read.cells, first, info)) guests.try_emplace(info.guest, info);
    }
    return rz::DB_OK;
}

int DataPortal::removeGuestInfo(const std::string& key) {
    return RZDatabaseUtils::removeRecord(m_db, kGuests, kGuestKey, key);
}

int DataPortal::setSnackShelfSlot(int shelf, int slot, int snack) {
    const save_cells::Written row{CellValue::ofInt(shelf), CellValue::ofInt(slot), CellValue::ofInt(snack)};
    return kept(RZDatabaseUtils::insertRecord(m_db, kShelves, row.cells(), kShelfTypes));
}

// Inside setSnackShelf the open transaction turns autocommit off, so kept() makes no good copy of
// the half-changed shelf.
int DataPortal::clearSnackShelf(int shelf) {
    const save_cells::Written condition{CellValue::ofInt(shelf)};
    return kept(RZDatabaseUtils::removeRecordsFromTableOnQualifications(m_db, kShelves, {kShelf}, {rz::DB_INTEGER},
                                                                        condition.cells()));
}

int DataPortal::setSnackShelf(int shelf, const std::vector<int>& snacks) {
    SaveTransaction transaction(m_db);
    if (!transaction.begun()) return rz::DB_FAILED;
    if (const int cleared = clearSnackShelf(shelf); cleared != rz::DB_OK) return cleared;
    save_cells::Written rows{};
    for (size_t slot = 0; slot < snacks.size(); ++slot) {
        // Snacks {4, 7} on shelf 2 become the cells 2, 0, 4, 2, 1, 7: shelf, slot, snack for each
        // row.
        rows.append({CellValue::ofInt(shelf), CellValue::ofInt(static_cast<int>(slot)), CellValue::ofInt(snacks[slot])});
    }
    if (const int inserted = RZDatabaseUtils::bulkInsertRecord(m_db, kShelves, rows.cells(), kShelfTypes);
        inserted != rz::DB_OK) {
        return inserted;
    }
    // The commit runs before kept() looks at autocommit, so the good copy is made from the
    // finished shelf.
    return kept(transaction.commit());
}

int DataPortal::getSnacksFromShelf(int shelf, std::vector<int>& snacks) {
    save_cells::Read read;
    int rows = 0;
    const int result = RZDatabaseUtils::getRecordsFromTableOnQualification(
        m_db, kShelves, kShelf, rz::DB_INTEGER, CellValue::ofInt(shelf), kShelfTypes, rows, read.cells);
    if (result != rz::DB_OK) return result;
    // Stepping by three, the snack is the third cell of each row; the bound stops before a row too
    // short to have one.
    for (size_t first = 0; first + 2 < read.cells.size(); first += kShelfTypes.size()) {
        snacks.push_back(read.cells[first + 2]->intValue);
    }
    return rz::DB_OK;
}
