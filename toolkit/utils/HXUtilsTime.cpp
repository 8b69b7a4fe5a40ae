#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "engine/base/Clock.h"
#include "toolkit/utils/HXUtils.h"

int64_t HXUtils::millisecond() { return eng::Clock::shared().milliseconds(); }

namespace {
bool s_randomSeedFixed = false;
}  // namespace

void HXUtils::randomize() {
    if (!s_randomSeedFixed) std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void HXUtils::fixRandomSeed(unsigned seed) {
    s_randomSeedFixed = true;
    std::srand(seed);
}

void HXUtils::releaseRandomSeed() { s_randomSeedFixed = false; }

int HXUtils::randomInt(int n) { return n == 0 ? 0 : std::rand() % n; }

namespace {
// Key to the time of its last accepted click; lives for the whole process.
std::map<std::string, int64_t>& clickTimes() {
    static std::map<std::string, int64_t> times;
    return times;
}
}  // namespace

bool HXUtils::canClick(const char* key, long intervalMs) {
    const int64_t now = millisecond();
    auto [it, inserted] = clickTimes().try_emplace(key ? key : "", now);
    if (inserted) return true;
    // A rejected tap does not extend the wait.
    if (now - it->second <= intervalMs) return false;
    it->second = now;
    return true;
}

bool HXUtils::canClick(long intervalMs) { return canClick("_default_", intervalMs); }
