#pragma once

#include <map>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "shell/save/DataPortal.h"

// The save data a run of the game program left in its writable folder, read
// as the game reads it: the guest table and the hearts.
namespace hosttest {

struct SavedGame {
    std::map<std::string, GuestInfo> guests;
    int hearts = -1;
};

inline SavedGame readSave(const std::string& writable) {
    SavedGame saved;
    eng::FileUtils& files = eng::FileUtils::shared();
    const std::string writableBefore = files.getWritablePath();
    files.setWritablePath(writable);
    DataPortal::destroyInstance();
    DataPortal::getInstance()->getAllGuest(saved.guests);
    DataPortal::destroyInstance();
    files.setWritablePath(writableBefore);

    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    const std::string defaultsBefore = defaults.filePath();
    defaults.reload(writable + "/UserDefault.xml");
    saved.hearts = defaults.getIntegerForKey("heart", -1);
    defaults.reload(defaultsBefore);
    return saved;
}

}  // namespace hosttest
