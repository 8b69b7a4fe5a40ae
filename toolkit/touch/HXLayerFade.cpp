// The layer's fades: HX children fade through their own operations, plain
// children through fade actions of their own.
#include <vector>

#include "engine/actions/Actions.h"
#include "toolkit/touch/HXLayer.h"

namespace {
// A delay when there is one, then the given steps.
eng::Sequence* afterDelay(float delay, std::vector<eng::FiniteTimeAction*> steps) {
    if (delay > 0) steps.insert(steps.begin(), eng::DelayTime::create(delay));
    return eng::Sequence::create(steps);
}

std::vector<eng::RefPtr<eng::Node>> childrenOf(const eng::Node* node) {
    // A copy with strong references, so cleanup or an action that changes the child list cannot
    // upset the loops below.
    return {node->getChildren().begin(), node->getChildren().end()};
}
}  // namespace

void HXLayer::runActionFadeIn(float duration, float delay, bool showHidden, int depth, bool stopActions) {
    if (!isVisible()) {
        // A hidden layer that may not be shown leaves its children untouched too.
        if (!showHidden) return;
        // Comes before the new action, which it would otherwise clear away.
        if (stopActions) cleanup();
        runAction(eng::Show::create());
    } else if (stopActions) {
        cleanup();
    }
    // Hidden descendants are shown only down to `depth` levels.
    const bool showHiddenChildren = depth > 0 && showHidden;
    for (auto& child : childrenOf(this)) {
        if (HXBase* hx = convertToHXBase(child.get())) {
            // With depth 1, hidden direct children are shown but get depth 0, so their own hidden
            // children stay hidden.
            hx->runActionFadeIn(duration, delay, showHiddenChildren, depth - 1, stopActions);
        } else if (child->isVisible() || showHiddenChildren) {
            if (stopActions) child->cleanup();
            // Show comes after the delay, so a hidden child does not appear before its fade
            // starts.
            child->runAction(afterDelay(delay, {eng::Show::create(), eng::FadeIn::create(duration)}));
        }
    }
}

void HXLayer::runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopActions) {
    if (!isVisible()) return;
    if (stopActions) cleanup();
    for (auto& child : childrenOf(this)) {
        if (HXBase* hx = convertToHXBase(child.get())) {
            // At depth 0 an HX child fades without hiding itself; if hide is set, this layer's own
            // Hide below covers it.
            hx->runActionFadeOut(duration, delay, depth > 0 && hide, depth - 1, stopActions);
        } else if (child->isVisible()) {
            if (stopActions) child->cleanup();
            std::vector<eng::FiniteTimeAction*> steps{eng::FadeOut::create(duration)};
            if (hide) steps.push_back(eng::Hide::create());
            child->runAction(afterDelay(delay, steps));
        }
    }
    // Waits until the children's fades are over: a duration of 0.5 and a delay of 0.2 hide the
    // layer after 0.7 s. Hiding sooner would cut them off.
    if (hide) runAction(eng::Sequence::create({eng::DelayTime::create(duration + delay), eng::Hide::create()}));
}

void HXLayer::runActionFadeTo(float duration, uint8_t opacity, float delay, bool stopActions) {
    if (stopActions) cleanup();
    // Plain children take no part here and keep their opacity.
    forEachHXChild([&](HXBase* child) { child->runActionFadeTo(duration, opacity, delay, stopActions); });
}
