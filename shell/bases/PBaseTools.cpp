// The scene base's utilities for draggable tools, finger hints and short
// sounds (see PBase.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/touch/Touch.h"
#include "shell/bases/PBase.h"
#include "shell/common/Common.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// Serves a scene's draggable tools, finger hints, shadows, particles and short sounds. Methods
// taking a plain node first convert it to its touch mix-in, and a node without one is left alone.
// setUpTool wires a tool and saves its resting position, scale, z-order and rotation; pulseTool
// later works from that saved scale, and retireTool unhooks the callbacks. Delayed or repeated
// work runs as engine actions, so stopping an action by tag, or all of a node's actions, is how it
// gets cancelled.
constexpr const char* kTag = "PBase";
constexpr int kToolParticleZOrder = 9999;

// Zero is left out on purpose of the rule: "cup12" gives 12, but "cup10" ends in a 0, so its run
// is empty and the index is -1, and "cup105" gives 5.
bool isIndexDigit(char c) { return c >= '1' && c <= '9'; }

// The number the run of digits 1 to 9 at the end of the text makes; -1
// without one (or for a run too long for an int).
int trailingIndex(std::string_view text) {
    size_t start = text.size();
    while (start > 0 && isIndexDigit(text[start - 1])) --start;
    const std::string_view run = text.substr(start);
    // Nine digits make at most 999999999, which fits a 32-bit int, so the loop below cannot
    // overflow.
    if (run.empty() || run.size() > 9) return -1;
    int value = 0;
    // For "12" the value goes 0, then 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12.
    for (char c : run) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

void PBase::enableTool(eng::Node* node) {
    if (HXBase* tool = HXBase::convertToHXBase(node)) tool->setEnabled(true, true);
}

void PBase::disableTool(eng::Node* node) {
    if (HXBase* tool = HXBase::convertToHXBase(node)) tool->setEnabled(false, true);
}

void PBase::updateToolPosition(eng::Node* node, HXMoveEvent* event) {
    if (!node || !event || !event->touch || !node->getParent()) return;
    // A node's position is measured in its parent's space, so the touch is converted there; using
    // the tool's own space would make it jump as it moves.
    node->setPosition(node->getParent()->convertTouchToNodeSpace(event->touch));
}

// Returns how long the whole hint lasts, so a caller can time what follows. The result is 0 when
// nothing runs and also when the hint is endless, so 0 alone doesn't tell the two apart.
float PBase::showFingerTips(eng::Node* finger, const eng::Point& from, const eng::Point& to, int count, float speed) {
    if (!finger) return 0;
    // Written as a negated test so that NaN is refused too, along with zero and negative speeds,
    // before the division below.
    if (!(speed > 0)) {
        eng::logPrint(eng::LogPriority::Error, kTag, "a finger hint needs a speed above 0, not %g", speed);
        return 0;
    }
    finger->setPosition(from);
    finger->setVisible(true);
    const float moveSeconds = from.distance(to) / speed;
    // One pass ends hidden and back at the start point, so a repeated pass begins just as the
    // first one did.
    eng::ActionInterval* pass = eng::Sequence::create({eng::Show::create(), eng::FadeIn::create(0.01f),
                                                        eng::MoveTo::create(moveSeconds, to),
                                                        eng::FadeOut::create(0.5f), eng::Place::create(from),
                                                        eng::Hide::create()});
    // A count of 0 or less means endless: the hint goes on until hideFingerTips or something else
    // stops the finger's actions.
    if (count < 1) {
        finger->runAction(eng::RepeatForever::create(pass));
        return 0;
    }
    finger->runAction(eng::Repeat::create(pass, static_cast<unsigned>(count)));
    // The 0.51 is the fade-in of 0.01 s plus the fade-out of 0.5 s; the other steps take no time.
    // For 300 units at speed 200 and a count of 3, that is (1.5 + 0.51) * 3 = 6.03 s. Change it
    // together with the fades above.
    return (moveSeconds + 0.51f) * static_cast<float>(count);
}

void PBase::hideFingerTips(eng::Node* finger) {
    if (!finger) return;
    // Stops every action on the finger, not just the hint's. Hiding alone would not do, because
    // the next pass of a running hint shows the finger again.
    finger->stopAllActions();
    finger->setVisible(false);
}

void PBase::setToolShadowVisible(const char* key, bool visible, float delay) {
    if (!jsonLayer || !key) return;
    // The shadow is found by naming rule: the tool under "cup" has its shadow under "cup_shadow"
    // in the same layout.
    HXSprite* shadow = jsonLayer->getSubSpriteByKey(std::string(key) + "_shadow");
    if (!shadow) return;
    // A pending switch is dropped first, so the latest request wins; otherwise an earlier delayed
    // hide could fire after a newer show.
    shadow->stopAllActions();
    shadow->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay),
         eng::CallFuncN::create(this, visible ? ENG_CALLFUNC_N(PBase::_onShowToolShadow)
                                              : ENG_CALLFUNC_N(PBase::_onHideToolShadow))}));
}

void PBase::setToolShadowVisible(eng::Node* tool, bool visible, float delay) {
    if (!jsonLayer) return;
    if (const char* key = jsonLayer->getSubKeyByNode(tool)) setToolShadowVisible(key, visible, delay);
}

void PBase::_onShowToolShadow(eng::Node* node) { node->setVisible(true); }

void PBase::_onHideToolShadow(eng::Node* node) { node->setVisible(false); }

int PBase::getToolIndex(eng::Node* tool) {
    const char* key = jsonLayer ? jsonLayer->getSubKeyByNode(tool) : nullptr;
    return key ? trailingIndex(key) : -1;
}

int PBase::getToolIndexByFileName(const char* fileName) {
    if (!fileName) return -1;
    const std::string_view name(fileName);
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return -1;
    // Only the text before the last dot counts, so "tools/cup3.png" gives 3; a name with no dot
    // gives -1 even if it ends in a digit.
    return trailingIndex(name.substr(0, dot));
}

// Plays the animation once in place of the tool. The position is in the space of the tool's
// parent, since the skeleton becomes the tool's sibling. The tool stays hidden afterwards: this
// method doesn't show it again or remove the skeleton, so that falls to the completion handler or
// the caller.
HXSkeletonAnimation* PBase::playToolSkeletonAni(eng::Node* tool, const char* jsonFile, const char* atlasFile,
                                                const char* animation, const eng::Point& position,
                                                HXSkeletonCompleted completion) {
    if (!tool || !tool->getParent() || !jsonFile || !atlasFile || !animation) return nullptr;
    HXSkeletonAnimation* skeleton = HXSkeletonAnimation::createWithFile(jsonFile, atlasFile, 1.0f);
    // The tool is hidden only after this check, so a skeleton that cannot be made leaves it on
    // screen.
    if (!skeleton) return nullptr;
    skeleton->setPosition(position);
    skeleton->setOnSkeletonCompleted(this, completion);
    // Lets the completion handler get from the skeleton back to the tool it replaced.
    skeleton->setUserData(tool);
    tool->getParent()->addChild(skeleton, kToolSkeletonZOrder);
    tool->setVisible(false);
    skeleton->playAnimation(animation, false, 0);
    return skeleton;
}

void PBase::playParticleOnTool(eng::Node* tool, const char* particleFile) {
    if (!tool || !particleFile) return;
    // Keeps one effect per tool: the earlier one goes before the new file is loaded, so it is gone
    // even when loading fails.
    tool->removeChildByTag(kToolParticleTag, true);
    eng::ParticleSystem* particle = eng::ParticleSystem::create(particleFile);
    if (!particle) return;
    const eng::Size size = tool->getContentSize();
    // Child positions count from the tool's lower left corner, so half the content size is its
    // centre: (50, 30) for a 100 by 60 tool.
    particle->setPosition(size.width / 2, size.height / 2);
    tool->addChild(particle, kToolParticleZOrder, kToolParticleTag);
}

HXSprite* PBase::cloneSpriteAndChild(HXSprite* sprite) {
    if (!sprite) return nullptr;
    auto* copy = dynamic_cast<HXSprite*>(sprite->clone(false, false));
    if (!copy) return nullptr;
    // Goes one level deep: direct children that are HXSprites are cloned and given the original's
    // position, scales, rotation and z-order. Other children are skipped, and this loop doesn't
    // visit grandchildren.
    for (eng::Node* child : sprite->getChildren()) {
        auto* childSprite = dynamic_cast<HXSprite*>(child);
        if (!childSprite) continue;
        auto* childCopy = dynamic_cast<HXSprite*>(childSprite->clone(false, false));
        if (!childCopy) continue;
        childCopy->setPosition(child->getPosition());
        childCopy->setScaleX(child->getScaleX());
        childCopy->setScaleY(child->getScaleY());
        childCopy->setRotation(child->getRotation());
        copy->addChild(childCopy, child->getZOrder());
    }
    return copy;
}

// Each factor multiplies the base scale, not the previous step's result. With a base of 0.8 and
// factors 1.1 and 1 the steps go to 0.88 and then 0.8, so a list must end in 1 to finish at the
// base.
eng::ActionInterval* PBase::scalePulse(float baseScaleX, float baseScaleY, std::initializer_list<float> factors,
                                       float stepSeconds) {
    std::vector<eng::FiniteTimeAction*> steps;
    for (const float factor : factors)
        steps.push_back(eng::ScaleTo::create(stepSeconds, baseScaleX * factor, baseScaleY * factor));
    return eng::Sequence::create(steps);
}

void PBase::pulseTool(eng::Node* tool, std::initializer_list<float> factors, float stepSeconds) {
    const HXBase* saved = HXBase::convertToHXBase(tool);
    if (!saved) return;
    // Only the earlier pulse is stopped, and other actions go on. As the new one starts from the
    // saved scale rather than the current one, a pulse cut off halfway doesn't make the tool grow
    // or shrink for good.
    tool->stopActionByTag(kPulseActionTag);
    eng::Action* pulse = scalePulse(saved->getSavedScaleX(), saved->getSavedScaleY(), factors, stepSeconds);
    pulse->setTag(kPulseActionTag);
    tool->runAction(pulse);
}

// Call it once the node is at its resting place, because the state saved here is what later
// returns and pulses use. A null handler is skipped, so a callback set earlier stays in force;
// retireTool clears them.
bool PBase::setUpTool(eng::Node* node, const ToolHandlers& handlers, int priority) {
    HXBase* tool = HXBase::convertToHXBase(node);
    if (!tool) {
        eng::logPrint(eng::LogPriority::Error, kTag, "%s cannot be a tool: it takes no touches",
                      node ? "a node without the touch mix-in" : "a missing node");
        return false;
    }
    tool->moveAble = handlers.movable;
    tool->touchAble = true;
    tool->swallowsTouches = true;
    tool->touchPriority = priority;
    if (handlers.touchAble) tool->setOnTouchAble(this, handlers.touchAble);
    if (handlers.willMoveTo) tool->setOnWillMoveTo(this, handlers.willMoveTo);
    // Set before the drag callbacks, which would make the tool movable.
    if (handlers.click) tool->setOnClick(this, handlers.click);
    if (handlers.moving) tool->setOnMoving(this, handlers.moving);
    if (handlers.touchEnded) tool->setOnTouchEnded(this, handlers.touchEnded);
    // Set again because installing the callbacks can change it; the caller's choice must come
    // last.
    tool->moveAble = handlers.movable;
    tool->saveCurrentPosition();
    tool->saveCurrentScale();
    tool->saveCurrentZOrder();
    tool->saveCurrentRotate();
    // A tool set up after it entered the scene takes touches from now on.
    if (node->isRunning()) tool->addTouchDelegate();
    return true;
}

// The node stays in the tree with its look and place unchanged; only the flags and the five
// callbacks that setUpTool may install are cleared.
void PBase::retireTool(eng::Node* node) {
    HXBase* tool = HXBase::convertToHXBase(node);
    if (!tool) return;
    tool->moveAble = false;
    tool->clickAble = false;
    tool->touchAble = false;
    tool->setOnTouchAble(nullptr, nullptr);
    tool->setOnWillMoveTo(nullptr, nullptr);
    tool->setOnClick(nullptr, nullptr);
    tool->setOnMoving(nullptr, nullptr);
    tool->setOnTouchEnded(nullptr, nullptr);
}

void PBase::callAfter(float seconds, eng::SelCallFunc call, int tag) {
    // One call per tag: asking for 2 s, and after 1 s asking again for 2 s with the same tag,
    // makes a single call at 3 s. The tag must differ from those of the scene's other actions,
    // which would be stopped here as well.
    stopActionByTag(tag);
    eng::Action* later = eng::Sequence::create({eng::DelayTime::create(seconds), eng::CallFunc::create(this, call)});
    later->setTag(tag);
    runAction(later);
}

void PBase::cancelCall(int tag) { stopActionByTag(tag); }

void PBase::onPlayCommonSound(const char* key) {
    if (!key) return;
    // Stopped first so that quick repeats restart the sound from its beginning.
    Common::sound.stop(key);
    Common::sound.play(key);
}

// These take no arguments so that they can be handed over as plain callbacks, such as the one
// callAfter expects.
void PBase::onPlayCommon0002() { onPlayCommonSound("Common:0002"); }
void PBase::onPlayCommon0003() { onPlayCommonSound("Common:0003"); }
void PBase::onPlayCommon0004() { onPlayCommonSound("Common:0004"); }
void PBase::onPlayCommon0005() { onPlayCommonSound("Common:0005"); }
void PBase::onPlayCommon0006() { onPlayCommonSound("Common:0006"); }
void PBase::onPlayCommon0027() { onPlayCommonSound("Common:0027"); }
void PBase::onPlayCommon0028() { onPlayCommonSound("Common:0028"); }
void PBase::onPlayCommon0029() { onPlayCommonSound("Common:0029"); }
void PBase::onPlayCommon0036() { onPlayCommonSound("Common:0036"); }
void PBase::onPlayCommon0037() { onPlayCommonSound("Common:0037"); }
void PBase::onPlayCommon0040() { onPlayCommonSound("Common:0040"); }
void PBase::onPlayCommon0042() { onPlayCommonSound("Common:0042"); }
void PBase::onPlayCommon0043() { onPlayCommonSound("Common:0043"); }
