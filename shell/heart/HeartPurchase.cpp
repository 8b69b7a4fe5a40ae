// Buying with hearts: the debit and its note saved first, then the item,
// then the note dropped (see HeartAccount.h); and the note a killed run left,
// resolved at the next launch. Stands on the save data (dress-up items'
// heart locks) and the game state (decorations' flags).
#include <functional>
#include <sstream>

#include "RZFramework/RZLibrary/ext/database/RZDatabaseUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefaults.h"
#include "shell/heart/HeartAccount.h"
#include "shell/heart/HeartRecords.h"
#include "shell/save/DataPortal.h"
#include "shell/state/GameManager.h"

using namespace heart_records;

namespace {

constexpr const char* kMakeupNote = "makeup";
constexpr const char* kDecorationNote = "decoration";

// Whether the dress-up item is recorded as bought; -1 when that cannot be read.
int makeupItemBought(makeup_type type, int index) {
    int lock = 1;
    const int read = DataPortal::getInstance()->getMakeupLockStatus(type, index, &lock);
    if (read == rz::DB_OK || read == rz::DB_NO_ROW) return read == rz::DB_OK && lock == 0;
    return -1;
}

// The purchase of what `record` saves (true when it is saved), described by `note`.
bool buy(int price, const std::string& note, const std::function<bool()>& record) {
    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    const int total = HeartAccount::getTotalHeart();
    if (price < 0 || price > total) return false;
    const bool totalWasSet = defaults.hasKey(kTotal);
    const auto undo = [&] {
        if (totalWasSet) {
            defaults.setIntegerForKey(kTotal, total);
        } else {
            defaults.removeKey(kTotal);
        }
        defaults.removeKey(kPurchase);
    };
    defaults.setIntegerForKey(kTotal, total - price);
    defaults.setStringForKey(kPurchase, note);
    if (!defaults.flush()) {
        undo();
        eng::logPrint(eng::LogPriority::Error, kLogTag, "the purchase \"%s\" is undone: the hearts could not be saved",
                      note.c_str());
        return false;
    }
    if (!record()) {
        // Saved back now or, failing that, given back by the next launch.
        undo();
        defaults.flush();
        eng::logPrint(eng::LogPriority::Error, kLogTag,
                      "the purchase \"%s\" is undone: what it buys could not be saved", note.c_str());
        return false;
    }
    // Should this write fail, the note left on file finds the item recorded.
    defaults.removeKey(kPurchase);
    store(total - price);
    return true;
}

}  // namespace

bool HeartAccount::buyMakeupItem(makeup_type type, int index, int price) {
    std::ostringstream note;
    note << kMakeupNote << ' ' << static_cast<int>(type) << ' ' << index << ' ' << price;
    return buy(price, note.str(), [type, index] {
        return DataPortal::getInstance()->setMakeupLockStatus(type, index, 0) == rz::DB_OK &&
               makeupItemBought(type, index) == 1;
    });
}

bool HeartAccount::buyDecoration(const std::string& key, int price) {
    if (key.empty() || key.find(' ') != std::string::npos) return false;
    return buy(price, std::string(kDecorationNote) + ' ' + key + ' ' + std::to_string(price), [&key] {
        GameManager::sharedGameManager()->setDecorUnLock(key.c_str(), true);
        return true;
    });
}

int heart_records::refundOf(const std::string& note) {
    std::istringstream words(note);
    std::string kind;
    words >> kind;
    int price = 0;
    int bought = -1;
    if (kind == kMakeupNote) {
        int type = 0, index = 0;
        if (!(words >> type >> index >> price) || type < makeup_accessory || type > makeup_hair) {
            price = -1;
        } else if (DataPortal::getInstance()->isKeptOnFile()) {
            bought = makeupItemBought(static_cast<makeup_type>(type), index);
        }
    } else if (kind == kDecorationNote) {
        std::string key;
        if (!(words >> key >> price)) {
            price = -1;
        } else {
            bought = GameManager::sharedGameManager()->getDecorUnLock(key.c_str());
        }
    }
    if (price < 0) {
        eng::logPrint(eng::LogPriority::Error, kLogTag, "an unreadable purchase note is dropped: %s", note.c_str());
        return 0;
    }
    if (bought < 0) return -1;
    return bought ? 0 : price;
}
