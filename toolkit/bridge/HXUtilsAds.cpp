// Platform requests for advertising: the banner, the more-games button, the
// full-screen advertisement and the counted interstitials. Positions and
// sizes are given in design points and sent in screen pixels.
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/UserDefaults.h"
#include "toolkit/bridge/HXRequestText.h"
#include "toolkit/utils/HXUtils.h"

using hxbridge::flagOf;
using hxbridge::join;
using hxbridge::textOf;

// Calls counted since the last interstitial was sent. Start-up, resume and the play button all add
// to this one count, which is not stored, so each process starts from 0.
int HXUtils::s_interstitialCounter = 0;

namespace {

void send(int action, const std::string& text) { HXUtils::callaction_void(action, text.c_str()); }

std::string number(int n) { return std::to_string(n); }

}  // namespace

void HXUtils::showAds(const char* adUnitId, char position, int x, int y, int width, int height, HXAlignment alignment,
                      const eng::Size& size) {
    // Negative positions and empty sizes are the Java side's own codes.
    if (x >= 0) x = design2RuntimeX(x, alignment);
    // Zero is a real position and is converted; only values below zero pass through unchanged.
    if (y >= 0) y = design2RuntimeY(y, alignment);
    if (width > 0) width = design2RuntimeW(width);
    if (height > 0) height = design2RuntimeH(height);
    // The cast cuts the fraction before scaling, so 320.9 is converted as 320. Unlike width and
    // height above, these two are converted whatever their sign.
    const int sizeWidth = design2RuntimeW(static_cast<int>(size.width));
    const int sizeHeight = design2RuntimeH(static_cast<int>(size.height));
    // Eight fields whose order is their only label. A null id still leaves its empty field, so the
    // two sizes after it keep their places; an id containing a comma would shift them.
    send(HXAction::ShowAds, join(',', {std::string(1, position), number(x), number(y), number(width), number(height),
                                       textOf(adUnitId), number(sizeWidth), number(sizeHeight)}));
}

void HXUtils::hideAds() { send(HXAction::HideAds, ""); }

void HXUtils::showMoreGameButton(int x, int y, int width, int height, const char* appKey, const char* storeLink,
                                 HXAlignment alignment, char kind) {
    if (x >= 0) x = design2RuntimeX(x, alignment);
    if (y >= 0) y = design2RuntimeY(y, alignment);
    send(HXAction::ShowMoreGameButton,
         join(',', {number(x), number(y), number(design2RuntimeW(width)), number(design2RuntimeH(height)),
                    std::string(1, kind), textOf(appKey), textOf(storeLink)}));
}

// Uses the same action number as showMoreGameButton but sends five fields that begin with the
// size, not seven that begin with the position. Both alignments must be 1 or 2; otherwise the call
// is logged and nothing is sent.
void HXUtils::showMoreGameButtonNew(int width, int height, int hAlign, int vAlign, bool flag) {
    const auto valid = [](int align) { return align == 1 || align == 2; };
    if (!valid(hAlign) || !valid(vAlign)) {
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "showMoreGameButtonNew",
                      "Wrong Alignment Parameter for showMoreGameButtonNew.");
        return;
    }
    send(HXAction::ShowMoreGameButton, join(',', {number(design2RuntimeW(width)), number(design2RuntimeH(height)),
                                                  number(hAlign), number(vAlign), flagOf(flag)}));
}

void HXUtils::hideMoreGameButton() { send(HXAction::HideMoreGameButton, ""); }

void HXUtils::prepareAdsFullScreen(const char* adUnitId) { send(HXAction::PrepareAdsFullScreen, textOf(adUnitId)); }

void HXUtils::showAdsFullScreen() { send(HXAction::ShowAdsFullScreen, ""); }

bool HXUtils::isAdsVisible() { return hxbridge::isYes(callaction_retstr(HXAction::IsAdsVisible, "")); }

bool HXUtils::isAdsReallyVisible() { return hxbridge::isYes(callaction_retstr(HXAction::IsAdsReallyVisible, "")); }

// The answer is read as a number pair, such as "320,50" in screen pixels. Without a comma the
// parser leaves both values alone, so the zeros set here are what gets converted.
eng::Size HXUtils::getAdsSize(char position) {
    const std::string answer = callaction_retstr(HXAction::AdsSize, std::string(1, position).c_str());
    float width = 0, height = 0;
    parsePositionCString(answer.c_str(), width, height);
    return {runtime2DesignW(static_cast<int>(width)), runtime2DesignH(static_cast<int>(height))};
}

// ---- interstitials

void HXUtils::showChartboost(HXChartboostLocation location) {
    send(HXAction::ShowChartboost, number(location));
}

// With every at 3 and no force, the first two calls only count and the third sends and starts
// again from 0. A forced call also resets the count, so the next unforced one is a full round
// away. An every of 0 is never matched, which leaves only the force flags.
void HXUtils::showChartboost(int every, bool force, bool force2, HXChartboostLocation location) {
    ++s_interstitialCounter;
    if (s_interstitialCounter == every || force || force2) {
        showChartboost(location);
        s_interstitialCounter = 0;
    }
}

// A skipped start-up does not count towards the next interstitial either.
void HXUtils::showChartboostOnAppStartup(bool skip, bool force, bool force2, int every) {
    if (!skip) showChartboost(every, force, force2, HXChartboostLocationStartup);
}

void HXUtils::showChartboostOnAppResume(bool force, bool force2, int every) {
    showChartboost(every, force, force2, HXChartboostLocationResume);
}

// The unnamed first argument has no effect. A tap too soon after the last accepted one is dropped
// before it can count or use up the first play.
void HXUtils::showChartboostOnPlayButton(bool, bool force, bool force2, int every) {
    if (!canClick("playClick", 3000)) return;
    eng::UserDefaults& store = eng::UserDefaults::shared();
    // A key that was never stored reads as true, which is how a new installation is recognised.
    if (!store.getBoolForKey("isFirstPlay", true)) {
        showChartboost(every, force, force2, HXChartboostLocationStartup);
        return;
    }
    // No interstitial on the very first play.
    store.setBoolForKey("isFirstPlay", false);
    store.flush();
}

void HXUtils::setChartboostParentControlEnabled() { send(HXAction::ChartboostParentControl, ""); }

void HXUtils::showTovanCrossInterstitial() { send(HXAction::CrossInterstitial, ""); }

void HXUtils::setUseReplacementInterstitial(bool flag) { send(HXAction::UseReplacementInterstitial, flagOf(flag)); }
