// The heart account over the engine's user defaults and notification centre.
#include "shell/heart/HeartAccount.h"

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
    eng::NotificationCenter::shared().postNotification(HeartAccount::kHeartChanged);
}

}  // namespace

int HeartAccount::getTotalHeart() { return eng::UserDefaults::shared().getIntegerForKey(kHeartKey, kStartingHearts); }

void HeartAccount::addHeart(int count) { store(int64_t{getTotalHeart()} + count); }

void HeartAccount::subHeart(int count) { store(int64_t{getTotalHeart()} - count); }
