// The session timers (see SessionTimer.h), over the toolkit's platform
// requests and the build's settings.
#include "shell/launch/SessionTimer.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/platform/UserDefaults.h"
#include "engine/scheduler/Scheduler.h"
#include "shell/common/GameSettings.h"
#include "toolkit/utils/HXUtils.h"

namespace {

void scheduleOnce(eng::SelSchedule selector, eng::Ref* target) {
    // Interval 0 and repeat 0 with a delay make a single call after 2 s; the final false schedules
    // it unpaused.
    eng::Director::shared()->getScheduler()->scheduleSelector(selector, target, 0, 0, SessionTimer::kDelay, false);
}

}  // namespace

void SessionTimer::sessionStart() { scheduleOnce(ENG_SCHEDULE(SessionTimer::onSessionStartTimer), this); }

void SessionTimer::sessionResume() { scheduleOnce(ENG_SCHEDULE(SessionTimer::onSessionResumeTimer), this); }

// The part common to launch and return; the advertisement and the first-run flag belong to the
// launch timer alone.
void SessionTimer::refreshSession() {
    HXUtils::updateMoreGameData("", true, GameSettings::appKey());
    // Kept in a local string so that the pointer passed below stays valid throughout the call.
    const std::string storeLink = "market://details?id=" + HXUtils::getFullPackageName(GameSettings::packageId());
    HXUtils::checkRatingOnStartup(nullptr, kRatingMessage, storeLink.c_str(), false);
}

void SessionTimer::onSessionStartTimer(float) {
    refreshSession();
    HXUtils::prepareAdsFullScreen(GameSettings::interstitialAdUnitId());
    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    // A missing key reads as true, so the first run enters here and stores false; later runs skip
    // the write. The flush puts the change on file at once instead of leaving it pending.
    if (defaults.getBoolForKey(kFirstRunAfterInstallKey, true)) {
        defaults.setBoolForKey(kFirstRunAfterInstallKey, false);
        defaults.flush();
    }
}

void SessionTimer::onSessionResumeTimer(float) { refreshSession(); }
