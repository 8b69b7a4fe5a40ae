// The heart account over the engine's user defaults and notification centre.
#include "room/heart/Heart.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"

namespace {

constexpr const char* kHeartKey = "heart";
constexpr int kStartingHearts = 10;

void store(int64_t total) {
    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    defaults.setIntegerForKey(kHeartKey, static_cast<int>(std::clamp<int64_t>(total, 0, INT_MAX)));
    defaults.flush();
    eng::NotificationCenter::shared().postNotification("heartChanged");
}

}  // namespace

int Heart::getTotalHeart() { return eng::UserDefaults::shared().getIntegerForKey(kHeartKey, kStartingHearts); }

void Heart::addHeart(int count) { store(int64_t{getTotalHeart()} + count); }

void Heart::subHeart(int count) { store(int64_t{getTotalHeart()} - count); }
