// What the Java side tells about the device, the store and the network, with
// the answers that never change kept for the process once they are known.
#include <string>

#include "engine/platform/UserDefaults.h"
#include "toolkit/bridge/HXRequestText.h"
#include "toolkit/utils/HXUtils.h"

std::string HXUtils::s_deviceType;
// Only 0 and 1 are answers, so the start values -2 and -1 both mean that deviceTest still has to
// work the result out.
int HXUtils::s_isLowPerformanceDevice = -2;
int HXUtils::s_isIPhone5 = -2;
int HXUtils::s_isIosLowPerformanceDevice = -1;
std::string HXUtils::s_platformStoreName;
std::string HXUtils::s_tovanChannel;

namespace {

constexpr const char* kNewNativeVersionKey = "IsNewTovanAndroidNativeVersion";

// The cached answer; asked again while the Java side answers nothing.
const std::string& askOnce(std::string& cache, int action) {
    // An empty string doubles as the mark for not known yet, so an empty answer is never kept and
    // the next call asks again.
    if (cache.empty()) cache = HXUtils::callaction_retstr(action, "");
    return cache;
}

// A test of the device type, kept once the type is known (0 or 1; any
// other value: not computed yet).
bool deviceTest(int& cache, bool (*test)(const std::string&)) {
    if (cache == 0 || cache == 1) return cache == 1;
    const std::string type = HXUtils::getDeviceType();
    const bool result = test(type);
    // With an empty type the result is returned but not kept; otherwise a false given too early
    // would stick for the whole process.
    if (!type.empty()) cache = result ? 1 : 0;
    return result;
}

// A search limited to position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

struct ChannelSuffix {
    const char* channel;
    const char* suffix;
};
// Channels are compared whole, so HUAWEI does not catch HUAWEI_GAME and the order of the rows does
// not matter.
constexpr ChannelSuffix kChannelSuffixes[] = {
    {"MEIZU", ".mz"},          {"HUAWEI", ".huawei"}, {"HUAWEI_GAME", ".game.huawei"},
    {"HIAPP", ".huawei.hiapp"}, {"M4399", ".m4399"},   {"XIAOMI", ".mi"},
    {"ALI", ".uc"},            {"WANDOUJIA", ".wdj"}, {"OPPO", ".nearme.gamecenter"},
    {"VIVO", ".vivo"},         {"TOUTIAO", ".toutiao"}, {"CAFE_BAZAAR", ".ir"},
    {"XYX233", ".xyx233"},     {"SHUNWAN", ".sw"},    {"ZHANGYUE", ".zy"},
    {"MEITU", ".meitu"},       {"ZS2345", ".zs2345"}, {"CHONGCHONG", ".cc"},
    {"XQ2345", ".xq2345"},
};

}  // namespace

std::string HXUtils::getDeviceType() { return askOnce(s_deviceType, HXAction::DeviceType); }

std::string HXUtils::getPlatformStoreName() { return askOnce(s_platformStoreName, HXAction::StoreName); }

std::string HXUtils::getTovanChannel() { return askOnce(s_tovanChannel, HXAction::Channel); }

bool HXUtils::isIPhone5() {
    return deviceTest(s_isIPhone5, [](const std::string& type) { return type == "iPhone5"; });
}

bool HXUtils::isSmallScreen() { return startsWith(getDeviceType(), "iPhone"); }

// The plain "iPhone" must match exactly, so "iPhone5" is not counted as slow, while any type
// beginning with "Android" is.
bool HXUtils::isLowPerformanceDevice() {
    return deviceTest(s_isLowPerformanceDevice,
                      [](const std::string& type) { return type == "iPhone" || startsWith(type, "Android"); });
}

bool HXUtils::isIosLowPerformanceDevice() {
    return deviceTest(s_isIosLowPerformanceDevice,
                      [](const std::string& type) { return type == "iPad1" || type == "iPhone"; });
}

// This and the next two are fixed answers; the Java side is not asked.
float HXUtils::getDeviceOSVersion() { return 0; }

bool HXUtils::isIosRetina() { return true; }

int HXUtils::getIOSDisplayScaleTimes() { return 1; }

// For the channel VIVO, "app.demo" becomes "app.demo.vivo", and a name that already ends so is
// returned as it is. A channel without a row leaves the name unchanged, and a null base counts as
// empty.
std::string HXUtils::getFullPackageName(const char* base) {
    std::string name = hxbridge::textOf(base);
    const std::string channel = getTovanChannel();
    for (const ChannelSuffix& entry : kChannelSuffixes) {
        if (channel != entry.channel) continue;
        if (!endWith(name, entry.suffix)) name += entry.suffix;
        break;
    }
    return name;
}

bool HXUtils::isUseNewAndroidAdRule() {
    return eng::UserDefaults::shared().getIntegerForKey(kNewNativeVersionKey, 0) == 1;
}

// Only a "Y" writes the flag that isUseNewAndroidAdRule reads. Any other answer leaves the stored
// value alone, so a later refusal does not clear it.
void HXUtils::setTovanNativeAndroidVersion(int version) {
    if (callaction_retstr(HXAction::NativeVersion, std::to_string(version).c_str()) == "Y") {
        eng::UserDefaults::shared().setIntegerForKey(kNewNativeVersionKey, 1);
    }
}

bool HXUtils::isNetworkAvailable() { return hxbridge::isYes(callaction_retstr(HXAction::IsNetworkAvailable, "")); }

// Only the first character decides, so "1" and "10" both mean true; an empty answer means false.
bool HXUtils::backPressed() {
    const std::string answer = callaction_retstr(HXAction::BackPressed, "");
    return !answer.empty() && answer[0] == '1';
}

// Enabled unless the answer is exactly "0", so an empty answer counts as enabled, the reverse of
// the "Y" tests.
bool HXUtils::isMoreGameEnabled() { return callaction_retstr(HXAction::IsMoreGameEnabled, "") != "0"; }
