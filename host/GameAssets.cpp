// The check that an asset folder is the game's (see GameAssets.h).
#include "host/GameAssets.h"

#include <filesystem>

namespace host {
namespace {

// The order here is also the order of names in gameAssetNames().
constexpr const char* kStartFiles[] = {"game/json/main.json", "game/skeleton/title/title.json", "button/start.png",
                                       "game/json/heart.json", "game/04_UI/loading/bg.png"};

}  // namespace

bool holdsGameAssets(const std::string& folder) {
    std::error_code error;
    for (const char* file : kStartFiles) {
        // The error_code overload makes a missing or unreadable folder count as "not found"
        // instead of throwing; one file present is enough.
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / file, error)) return true;
    }
    return false;
}

std::string gameAssetNames() {
    std::string names;
    // The separator goes before every name but the first.
    for (const char* file : kStartFiles) names += (names.empty() ? "" : ", ") + std::string(file);
    return names;
}

}  // namespace host
