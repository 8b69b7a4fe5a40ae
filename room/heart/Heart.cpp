// The heart counter, built on the layout loader; it follows the shell's
// heart account.
#include "room/heart/Heart.h"

#include "engine/base/Log.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/NotificationCenter.h"
#include "toolkit/utils/HXUtils.h"

namespace {

constexpr const char* kLayout = "game/json/heart.json";
constexpr const char* kFont = "game/04_UI/number/unmber.fnt";
constexpr int kLabelZOrder = 100;

// The total without leading zeros.
std::string totalText() { return HXUtils::stringAddInt("", Heart::getTotalHeart(), 1); }

}  // namespace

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
                                                  HeartAccount::kHeartChanged);
}

void Heart::onEnterTransitionDidFinish() { HXLayerJson::onEnterTransitionDidFinish(); }

void Heart::onExit() {
    HXLayerJson::onExit();
    eng::NotificationCenter::shared().removeObserver(this, HeartAccount::kHeartChanged);
}

void Heart::heartChangedNotification(eng::Ref*) {
    if (numLabel) numLabel->setString(totalText());
}
