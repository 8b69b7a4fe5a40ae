// The heart account over the engine's user defaults and notification
// centre, and its counter built on the layout loader.
#include "room/heart/Heart.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/UserDefaults.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kHeartKey = "heart";
constexpr const char* kHeartChanged = "heartChanged";
constexpr int kStartingHearts = 10;
constexpr const char* kLayout = "game/json/heart.json";
constexpr const char* kFont = "game/04_UI/number/unmber.fnt";
constexpr int kLabelZOrder = 100;

void store(int64_t total) {
    eng::UserDefaults& defaults = eng::UserDefaults::shared();
    defaults.setIntegerForKey(kHeartKey, static_cast<int>(std::clamp<int64_t>(total, 0, INT_MAX)));
    defaults.flush();
    eng::NotificationCenter::shared().postNotification(kHeartChanged);
}

// The total without leading zeros.
std::string totalText() { return HXUtils::stringAddInt("", Heart::getTotalHeart(), 1); }

}  // namespace

int Heart::getTotalHeart() { return eng::UserDefaults::shared().getIntegerForKey(kHeartKey, kStartingHearts); }

void Heart::addHeart(int count) { store(int64_t{getTotalHeart()} + count); }

void Heart::subHeart(int count) { store(int64_t{getTotalHeart()} - count); }

Heart* Heart::create() {
    auto* heart = new Heart();
    return eng::autoreleasedIfInit(heart, heart->initFromJsonFile(kLayout));
}

bool Heart::initFromJsonFile(const std::string& file) {
    if (!HXLayerJson::initFromJsonFile(file)) return false;
    const eng::LabelBMFont* times = takeLabelPlace("mul", "X");
    const std::string total = totalText();
    numLabel = takeLabelPlace("num", total);
    // Right of the "X" by the width the total has now; a longer total later
    // widens about the same centre.
    if (times && numLabel) {
        numLabel->setPosition(times->getPosition() + eng::Point(7.0f * static_cast<float>(total.size()) + 25, 0));
    }
    return true;
}

eng::LabelBMFont* Heart::takeLabelPlace(const char* name, const std::string& text) {
    eng::Node* layoutLabel = getSubNodeByKey(name);
    if (!layoutLabel || !layoutLabel->getParent()) {
        // The counter still shows its picture and takes flying hearts.
        eng::logPrint(eng::LogPriority::Error, "Heart", "%s has no label \"%s\"", getJsonFileName().c_str(), name);
        return nullptr;
    }
    // Without its font the layout's own label stays.
    eng::LabelBMFont* label = eng::LabelBMFont::create(text, kFont);
    if (!label) return nullptr;
    label->setAlignment(eng::TextHAlignment::Left);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(layoutLabel->getPosition());
    layoutLabel->getParent()->addChild(label, kLabelZOrder);
    removeSubNode(name, true);
    return label;
}

void Heart::onEnter() {
    HXLayerJson::onEnter();
    eng::NotificationCenter::shared().addObserver(this, ENG_CALLFUNC_O(Heart::heartChangedNotification),
                                                  kHeartChanged);
}

void Heart::onEnterTransitionDidFinish() { HXLayerJson::onEnterTransitionDidFinish(); }

void Heart::onExit() {
    HXLayerJson::onExit();
    eng::NotificationCenter::shared().removeObserver(this, kHeartChanged);
}

void Heart::heartChangedNotification(eng::Ref*) {
    if (numLabel) numLabel->setString(totalText());
}
