#pragma once

#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/save/GuestInfo.h"
#include "shell/save/MakeupType.h"

// The game's save database, "data.db" in the writable folder: the table
// `misc` of small integer values by key (plates, pots, the princess's outfit,
// the dress-up items' heart locks), the guest rows of this run and the snack
// shelves. Every statement goes through RZDatabaseUtils, and every operation
// returns its codes (rz::DBResult: 0 done, -1 failed, -2 NULL, -4 no row);
// -3 also answers a plate or an item kind out of range, touching nothing.
// A read that does not return 0 leaves the caller's value as it was.
//
// Opening checks the file whole: a damaged one is set aside and the last
// good copy, kept beside it after every change that outlives a launch,
// takes its place (SaveFile.h). It then writes the first-run defaults once
// (in one transaction, "firstRun" last, so an interrupted first run is
// repeated whole), and on every launch shows plates 1, 3, 5, hides 2, 4, 6,
// empties the pots and forgets the guests. When no file can be opened the
// failure is logged and the game carries on, with the same defaults, in a
// database held in memory.
//
// Main thread only.
class DataPortal {
public:
    // How the first-run defaults read a dress-up icon record's kind and item
    // index. The room's item utilities own these conversions and register
    // them when the program starts (room/makeup/MakeupUtils.cpp); until they
    // are registered the first-run defaults wait for a later launch.
    struct MakeupItemIndexing {
        makeup_type (*typeByCategory)(int category) = nullptr;
        int (*indexFromKey)(std::string_view key) = nullptr;
    };
    static void setMakeupItemIndexing(const MakeupItemIndexing& indexing);

    // The single instance, opened on the first call.
    static DataPortal* getInstance();
    // Closes the database; the next getInstance opens it again.
    static void destroyInstance();
    virtual ~DataPortal();

    // False while this run is kept in memory: what is read then says
    // nothing of what the file holds.
    bool isKeptOnFile() const { return m_onFile; }

    // ---- misc: integers kept as decimal text
    int getIntValueFromMiscTable(const std::string& key, int* value);
    int setIntValueInMiscTable(const std::string& key, int value);

    int getFirstRunFlag(int* value);
    int setFirstRunFlag(int value);
    // Plates 1 to 6: 0 none shown, 1 a clean plate, 2 a dirty plate.
    int getPlateValue(int plate, int* value);
    int setPlateValue(int plate, int value);
    // Pots: 0 empty, 1 filled.
    int getTeapot(int* value);
    int setTeapot(int value);
    int getCoffeePot(int* value);
    int setCoffeePot(int value);
    int getJuicePot(int* value);
    int setJuicePot(int value);
    // The item index the princess wears per kind; gloves 0 to 4 in the first
    // slot (-1 none), 5 to 9 in the second (-2 none).
    int getPrincessAccessory(int* value);
    int setPrincessAccessory(int value);
    int getPrincessCrown(int* value);
    int setPrincessCrown(int value);
    int getPrincessDress(int* value);
    int setPrincessDress(int value);
    int getPrincessGloves(int* value);
    int setPrincessGloves(int value);
    int getPrincessGloves2(int* value);
    int setPrincessGloves2(int value);
    int getPrincessHair(int* value);
    int setPrincessHair(int value);
    // 1 locked until bought with hearts, 0 unlocked.
    int getMakeupLockStatus(makeup_type type, int index, int* value);
    int setMakeupLockStatus(makeup_type type, int index, int value);
    // Values that nothing in the game reads or writes.
    int getHeart(int* value);
    int setHeart(int value);
    int getTableCloth(int* value);
    int setTableCloth(int value);
    int getChair(int* value);
    int setChair(int value);
    int getDecoration(int* value);
    int setDecoration(int value);
    int getCakeRack(int shelf, int* value);
    int setCakeRack(int shelf, int value);

    // ---- guest rows
    // A key no guest row holds; a table-free key of the same form when the
    // table cannot be read. Always eight upper-case hexadecimal digits.
    std::string genKeyForNewItem();
    // Inserts a new guest. A key that another row already holds is drawn
    // again (and written back into the record), so no guest's row is ever
    // replaced.
    int addGuest(GuestInfo* info);
    // Writes the record over the row with its key (or adds it).
    int updateGuestInfo(const GuestInfo* info);
    // The record is filled only on 0; -1 when the row does not have five cells.
    int getGuestInfo(const std::string& key, GuestInfo* info);
    // Adds every row under its key; a key the map holds keeps its entry.
    // 0 when rows were read, -4 (map unchanged) when there are none.
    int getAllGuest(std::map<std::string, GuestInfo>& guests);
    // 0 also when no row has the key.
    int removeGuestInfo(const std::string& key);

    // ---- snack shelves (nothing in the game calls these)
    // Adds a row; an earlier row of the same shelf and slot stays beside it.
    int setSnackShelfSlot(int shelf, int slot, int snack);
    int clearSnackShelf(int shelf);
    // Replaces the shelf's rows by the list, slot i holding snacks[i], in
    // one transaction.
    int setSnackShelf(int shelf, const std::vector<int>& snacks);
    // Appends the shelf's snacks in the order the rows come back; -4 (list
    // unchanged) when the shelf has none.
    int getSnacksFromShelf(int shelf, std::vector<int>& snacks);

private:
    DataPortal();
    // The file's connection, or one held in memory when the file fails.
    void open();
    // The last good copy brought up to date, outside a transaction.
    void keepGoodCopy();
    // The result of a write that outlives a launch, kept in the good copy when done.
    int kept(int result);
    bool createTables();
    void initDefaultValues();
    // The outfit and the locks; false at the first write that fails.
    bool initMakeupDefaultValues();
    void resetForLaunch();
    int insertGuest(const GuestInfo& info);
    bool guestKeyTaken(const std::string& key);

    sqlite3* m_db = nullptr;
    std::string m_path;
    bool m_onFile = false;

    static std::unique_ptr<DataPortal> m_instance;
};
