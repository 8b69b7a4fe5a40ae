// The integer values of the save database's table `misc`, each stored as
// decimal text under its key.
#include <cstdio>

#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "engine/containers/TextValues.h"
#include "shell/save/DataPortal.h"
#include "shell/save/SaveSchema.h"
#include "toolkit/utils/HXUtils.h"

using namespace save_schema;
using rz::RZDatabaseUtils;

namespace {

// The key prefix of each kind's heart locks, by makeup_type.
constexpr const char* kLockPrefixes[] = {nullptr, "lock_acc_", "lock_crown_", "lock_dress_", "lock_gloves_",
                                         "lock_hair_"};

// Small integers are read and written by key, and the named accessors only choose the key. They
// all end in getIntValueFromMiscTable or setIntValueInMiscTable, which convert between int and
// decimal text. A successful write also refreshes the good copy, unless its key is one that every
// launch resets. Plates and locks are range-checked first and answer DB_TYPE_MISMATCH without
// touching the database.
bool isPlate(int plate) { return plate >= 1 && plate <= 6; }

// The values every launch writes afresh, which the good copy need not follow.
bool isLaunchValue(const std::string& key) {
    // These must match the keys that the plate and pot setters build. A reset value missing here
    // would refresh the good copy on every change.
    static const char* const kLaunchKeys[] = {"plate1", "plate2", "plate3", "plate4", "plate5",
                                              "plate6", "teapot", "coffeepot", "juicepot"};
    for (const char* launchKey : kLaunchKeys) {
        if (key == launchKey) return true;
    }
    return false;
}

// The lock key of an item, or empty for a type of no kind.
std::string lockKey(makeup_type type, int index) {
    // Keeps the type within 1 to 5, the filled entries of kLockPrefixes; entry 0 is null and must
    // not reach stringAddInt. The index is not checked.
    if (type < makeup_accessory || type > makeup_hair) return {};
    return HXUtils::stringAddInt(kLockPrefixes[type], index, 3);
}

}  // namespace

int DataPortal::getIntValueFromMiscTable(const std::string& key, int* value) {
    std::string text;
    const int result = RZDatabaseUtils::getTextAttributeValue(m_db, kMisc, kMiscKey, kMiscVal, key, text);
    // Converted only after a successful read, so a missing row leaves the caller's default
    // standing. A null value is allowed and just asks whether the row can be read.
    if (result == rz::DB_OK && value) *value = eng::textToInt(text);
    return result;
}

int DataPortal::setIntValueInMiscTable(const std::string& key, int value) {
    // The longest int, -2147483648, takes 11 characters and a terminator, so 16 bytes always
    // suffice.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    const int result = RZDatabaseUtils::setTextAttributeValue(m_db, kMisc, kMiscKey, kMiscVal, key, text);
    // During the first-run transaction kept() makes no copy, so the many lock writes do not each
    // cost one; the constructor makes one copy at the end.
    return isLaunchValue(key) ? result : kept(result);
}

// Startup tests only whether this row exists, not its number: a stored 0 also counts as a first
// run already done.
int DataPortal::getFirstRunFlag(int* value) { return getIntValueFromMiscTable("firstRun", value); }
int DataPortal::setFirstRunFlag(int value) { return setIntValueInMiscTable("firstRun", value); }

int DataPortal::getPlateValue(int plate, int* value) {
    if (!isPlate(plate)) return rz::DB_TYPE_MISMATCH;
    return getIntValueFromMiscTable("plate" + std::to_string(plate), value);
}

// Plates count from 1, so 0 and 7 are refused. Only the plate number is checked; the value is
// stored as given.
int DataPortal::setPlateValue(int plate, int value) {
    if (!isPlate(plate)) return rz::DB_TYPE_MISMATCH;
    return setIntValueInMiscTable("plate" + std::to_string(plate), value);
}

int DataPortal::getTeapot(int* value) { return getIntValueFromMiscTable("teapot", value); }
// The pot keys are among the launch values, so filling or emptying a pot never refreshes the good
// copy.
int DataPortal::setTeapot(int value) { return setIntValueInMiscTable("teapot", value); }
int DataPortal::getCoffeePot(int* value) { return getIntValueFromMiscTable("coffeepot", value); }
int DataPortal::setCoffeePot(int value) { return setIntValueInMiscTable("coffeepot", value); }
int DataPortal::getJuicePot(int* value) { return getIntValueFromMiscTable("juicepot", value); }
int DataPortal::setJuicePot(int value) { return setIntValueInMiscTable("juicepot", value); }

int DataPortal::getPrincessAccessory(int* value) { return getIntValueFromMiscTable("p_acc", value); }
// Outfit keys are not reset at launch, so each successful change outside a transaction also
// refreshes the good copy.
int DataPortal::setPrincessAccessory(int value) { return setIntValueInMiscTable("p_acc", value); }
int DataPortal::getPrincessCrown(int* value) { return getIntValueFromMiscTable("p_crown", value); }
int DataPortal::setPrincessCrown(int value) { return setIntValueInMiscTable("p_crown", value); }
int DataPortal::getPrincessDress(int* value) { return getIntValueFromMiscTable("p_dress", value); }
int DataPortal::setPrincessDress(int value) { return setIntValueInMiscTable("p_dress", value); }
int DataPortal::getPrincessGloves(int* value) { return getIntValueFromMiscTable("p_gloves", value); }
int DataPortal::setPrincessGloves(int value) { return setIntValueInMiscTable("p_gloves", value); }
int DataPortal::getPrincessGloves2(int* value) { return getIntValueFromMiscTable("p_gloves_2", value); }
// The second glove slot has a row of its own, so changing one slot leaves the other as it was.
int DataPortal::setPrincessGloves2(int value) { return setIntValueInMiscTable("p_gloves_2", value); }
int DataPortal::getPrincessHair(int* value) { return getIntValueFromMiscTable("p_hair", value); }
int DataPortal::setPrincessHair(int value) { return setIntValueInMiscTable("p_hair", value); }

int DataPortal::getMakeupLockStatus(makeup_type type, int index, int* value) {
    const std::string key = lockKey(type, index);
    // An empty key is how lockKey reports a type of no kind.
    return key.empty() ? rz::DB_TYPE_MISMATCH : getIntValueFromMiscTable(key, value);
}

// The first-run defaults stop at the first result other than DB_OK, so their loop must skip
// makeup_none before calling this.
int DataPortal::setMakeupLockStatus(makeup_type type, int index, int value) {
    const std::string key = lockKey(type, index);
    return key.empty() ? rz::DB_TYPE_MISMATCH : setIntValueInMiscTable(key, value);
}

int DataPortal::getHeart(int* value) { return getIntValueFromMiscTable("heart", value); }
int DataPortal::setHeart(int value) { return setIntValueInMiscTable("heart", value); }
int DataPortal::getTableCloth(int* value) { return getIntValueFromMiscTable("tablecloth", value); }
int DataPortal::setTableCloth(int value) { return setIntValueInMiscTable("tablecloth", value); }
int DataPortal::getChair(int* value) { return getIntValueFromMiscTable("chair", value); }
int DataPortal::setChair(int value) { return setIntValueInMiscTable("chair", value); }
int DataPortal::getDecoration(int* value) { return getIntValueFromMiscTable("decoration", value); }
int DataPortal::setDecoration(int value) { return setIntValueInMiscTable("decoration", value); }

// These values live in `misc` under keys starting with "shelf", apart from the snack rows in the
// shelves table; setSnackShelf does not change them.
int DataPortal::getCakeRack(int shelf, int* value) {
    return getIntValueFromMiscTable(HXUtils::stringAddInt("shelf", shelf, 3), value);
}

// Must build the key exactly as getCakeRack does, or the stored value would not be found again.
int DataPortal::setCakeRack(int shelf, int value) {
    return setIntValueInMiscTable(HXUtils::stringAddInt("shelf", shelf, 3), value);
}
