// The heart account over the engine's user defaults and notification centre:
// the total, the hearts owed until they land, and what a killed run left.
#include "shell/heart/HeartAccount.h"

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "shell/heart/HeartRecords.h"

using namespace heart_records;

namespace {

// Hearts are kept in the user defaults as a total, a count still owed and a purchase note. Changes
// to the total go through store, which limits, writes and announces them, while oweHeart saves its
// count without an announcement because the total has not moved. settleAtLaunch folds what is left
// of the other two into the total.
constexpr int kStartingHearts = 10;

eng::UserDefaults& defaults() { return eng::UserDefaults::shared(); }

}  // namespace

bool heart_records::store(int64_t total) {
    // Callers add and subtract in 64 bits, so INT_MAX + 1 arrives intact and is cut to INT_MAX,
    // and 3 - 5 becomes 0.
    defaults().setIntegerForKey(kTotal, static_cast<int>(std::clamp<int64_t>(total, 0, INT_MAX)));
    const bool saved = defaults().flush();
    if (!saved) eng::logPrint(eng::LogPriority::Error, kLogTag, "the hearts were not saved (%lld)", (long long)total);
    // Posted even after a failed flush, because the value in memory has changed and getTotalHeart
    // already returns it.
    eng::NotificationCenter::shared().postNotification(HeartAccount::kHeartChanged);
    return saved;
}

int HeartAccount::getTotalHeart() { return defaults().getIntegerForKey(kTotal, kStartingHearts); }

bool HeartAccount::addHeart(int count) { return store(int64_t{getTotalHeart()} + count); }

bool HeartAccount::subHeart(int count) { return store(int64_t{getTotalHeart()} - count); }

int HeartAccount::getOwedHearts() { return std::max(0, defaults().getIntegerForKey(kOwed, 0)); }

bool HeartAccount::oweHeart() {
    defaults().setIntegerForKey(kOwed, getOwedHearts() + 1);
    const bool saved = defaults().flush();
    if (!saved) eng::logPrint(eng::LogPriority::Error, kLogTag, "%s", "the heart owed was not saved");
    return saved;
}

bool HeartAccount::creditOwedHeart() {
    const int owed = getOwedHearts();
    if (owed > 1) {
        defaults().setIntegerForKey(kOwed, owed - 1);
    } else {
        // With one heart owed, or none, the key goes altogether, so the count cannot fall below
        // zero.
        defaults().removeKey(kOwed);
    }
    return store(int64_t{getTotalHeart()} + 1);
}

void HeartAccount::settleAtLaunch() {
    eng::UserDefaults& values = defaults();
    int64_t total = getTotalHeart();
    bool settled = false;
    if (values.hasKey(kPurchase)) {
        const int refund = refundOf(values.getStringForKey(kPurchase));
        // A negative answer means it could not be told whether the item was recorded; the note
        // then stays for a later launch.
        if (refund >= 0) {
            if (refund > 0) {
                eng::logPrint(eng::LogPriority::Info, kLogTag, "%d hearts back for a purchase not saved", refund);
            }
            total += refund;
            values.removeKey(kPurchase);
            settled = true;
        }
    }
    if (values.hasKey(kOwed)) {
        const int owed = getOwedHearts();
        if (owed > 0) eng::logPrint(eng::LogPriority::Info, kLogTag, "%d hearts earned in the last run credited", owed);
        total += owed;
        values.removeKey(kOwed);
        settled = true;
    }
    // One store covers the new total and the removed keys, so hearts are not credited again next
    // time: 20 with 5 refunded and 2 owed becomes 27. With nothing settled, nothing is written or
    // announced.
    if (settled) store(total);
}
