// The coffee activity's cup gauge (see CoffeeBar.h).
#include "activities/activities3/p014/CoffeeBar.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/progress/ProgressActions.h"
#include "engine/progress/ProgressTimer.h"
#include "toolkit/touch/HXSprite.h"

namespace {
constexpr const char* kTag = "CoffeeBar";
}  // namespace

eng::ProgressTimer* CoffeeBar::replacePicture(HXSprite* picture, float percentage) {
    eng::Node* parent = picture ? picture->getParent() : nullptr;
    if (!parent) {
        eng::logPrint(eng::LogPriority::Error, kTag, "no picture in the layout to show as the coffee's bar");
        return nullptr;
    }
    // Removal drops the parent's hold on the picture, so this reference keeps it alive until the
    // bar has it and its position and scale have been read.
    const eng::RefPtr<HXSprite> kept(picture);
    const int zOrder = picture->getZOrder();
    picture->removeFromParentAndCleanup(true);
    eng::ProgressTimer* bar = eng::ProgressTimer::create(picture);
    bar->setType(eng::ProgressTimer::Type::Bar);
    // Grows upwards from the bottom edge.
    bar->setMidpoint({0, 0});
    // A zero rate in x keeps the full width at every percentage, so only the height follows the
    // value.
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(percentage);
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setIgnoreAnchorPointForPosition(false);
    bar->setPosition(picture->getPosition());
    bar->setScaleX(picture->getScaleX());
    bar->setScaleY(picture->getScaleY());
    bar->setVisible(true);
    parent->addChild(bar, zOrder);
    return bar;
}

float CoffeeBar::riseSeconds(float from, float to, float fullSeconds) {
    // Written as negated comparisons so that a NaN argument also ends in 0, and the division below
    // only meets a positive `to`.
    if (!(to > from) || !(to > 0) || !(fullSeconds > 0)) return 0;
    // With fullSeconds 3, a rise from 20 to 80 takes 60 * 3 / 80 = 2.25 s, the same speed as a
    // rise from empty.
    return (to - from) * fullSeconds / to;
}

void CoffeeBar::riseTo(eng::ProgressTimer* bar, float to, float fullSeconds) {
    if (!bar) return;
    bar->stopAllActions();
    const float target = std::clamp(to, 0.0f, 100.0f);
    // The percentage is read after the earlier actions stop, so an interrupted rise goes on from
    // the height it had reached. A target at or below that height gives 0 and is set directly.
    const float seconds = riseSeconds(bar->getPercentage(), target, fullSeconds);
    if (seconds > 0) bar->runAction(eng::ProgressTo::create(seconds, target));
    else bar->setPercentage(target);
}
