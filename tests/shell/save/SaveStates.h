#pragma once

#include <cstdio>
#include <map>
#include <string>

// What the save data holds in the states the tests look for.
namespace savetest {

// The rows of `misc` that the first run writes: "firstRun", the outfit of the
// four items without a price and no gloves, and a heart lock per item,
// open for those four.
inline std::map<std::string, std::string> firstRunMisc() {
    std::map<std::string, std::string> misc{{"firstRun", "1"}, {"p_acc", "9"},      {"p_crown", "8"},
                                            {"p_dress", "1"},  {"p_gloves", "-1"}, {"p_gloves_2", "-2"},
                                            {"p_hair", "9"}};
    const std::map<std::string, int> freeItem{
        {"lock_acc_", 9}, {"lock_crown_", 8}, {"lock_dress_", 1}, {"lock_gloves_", -1}, {"lock_hair_", 9}};
    for (const auto& [prefix, free] : freeItem) {
        for (int index = 0; index < 10; ++index) {
            char key[32];
            std::snprintf(key, sizeof key, "%s%03d", prefix.c_str(), index);
            misc[key] = index == free ? "0" : "1";
        }
    }
    return misc;
}

// The rows every launch leaves.
inline std::map<std::string, std::string> launchMisc() {
    return {{"plate1", "1"}, {"plate2", "0"}, {"plate3", "1"},    {"plate4", "0"},   {"plate5", "1"},
            {"plate6", "0"}, {"teapot", "0"}, {"coffeepot", "0"}, {"juicepot", "0"}};
}

inline std::map<std::string, std::string> freshInstallMisc() {
    auto misc = firstRunMisc();
    misc.merge(launchMisc());
    return misc;
}

}  // namespace savetest
