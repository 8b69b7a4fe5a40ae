// The TZ scene base (see TZBase.h), over the hint nodes and the
// skeleton-animation queue.
#include "shell/bases/TZBase.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "shell/hints/TZTips.h"
#include "shell/skeleton/TZSkeletonAnimationHelper.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

// Builds a scene from a layout file and then looks after its hints, skeleton queues and returning
// sprites. Set-up loads the layout before running the hooks, because createSkeletonAnimation looks
// its target up in that layout. Hints and queues are held by weak references, so lookups must
// allow for null. A sprite going back to its saved place is locked against dragging until
// resumeMoveble frees it.
TZBase::TZBase() = default;

TZBase::~TZBase() {
    // Going through setTipSlot stops each remaining hint, which merely dropping the references
    // would not do.
    for (int slot = 0; slot < kTipSlotCount; ++slot) setTipSlot(slot, nullptr);
    m_skeletonHelpers.clear();
}

bool TZBase::initWithJsonLayerPath(const char* path) {
    if (!PBase::init()) return false;
    HXUtils::randomize();
    initSceneLayerJson(path);
    initSkAnimation();
    loadSounds();
    scheduleUpdate();
    return true;
}

void TZBase::initSceneLayerJson(const char* path) { loadLayout(path, kStepLayoutZOrder); }

void TZBase::createSkeletonAnimation(const char* jsonFile, const char* atlasFile, const char* name,
                                     const char* nodeKey) {
    // A name whose queue node has gone reads null in skAnimation, so it can be registered again.
    if (!name || skAnimation(name) || !jsonLayer) return;
    eng::Node* target = jsonLayer->getSubNodeByKey(nodeKey ? nodeKey : name);
    if (!target) return;
    if (TZSkeletonAnimationHelper* queue = TZSkeletonAnimationHelper::createWithFileAndTarget(jsonFile, atlasFile, target))
        m_skeletonHelpers[name] = queue;
}

TZSkeletonAnimationHelper* TZBase::skAnimation(const std::string& name) const {
    const auto it = m_skeletonHelpers.find(name);
    return it == m_skeletonHelpers.end() ? nullptr : it->second.get();
}

void TZBase::restoreSpriteState(HXSprite* sprite, float duration, eng::FiniteTimeAction* action) {
    if (!sprite) return;
    // The immediate return leaves moveAble as it was; only the timed one locks the sprite.
    if (duration == 0) {
        sprite->setPosition(sprite->getSavedPosition());
        sprite->setScaleX(sprite->getSavedScaleX());
        sprite->setScaleY(sprite->getSavedScaleY());
        sprite->restoreSavedZOrder();
        if (action) sprite->runAction(action);
        return;
    }
    sprite->moveAble = false;
    std::vector<eng::FiniteTimeAction*> steps = {
        eng::Spawn::create({eng::MoveTo::create(duration, sprite->getSavedPosition()),
                            eng::ScaleTo::create(duration, sprite->getSavedScaleX(), sprite->getSavedScaleY())}),
        eng::CallFuncN::create(this, ENG_CALLFUNC_N(TZBase::resumeMoveble))};
    // Added after resumeMoveble, so the sprite can already be dragged while this action runs.
    if (action) steps.push_back(action);
    sprite->runAction(eng::Sequence::create(steps));
}

void TZBase::resumeMoveble(eng::Node* node) {
    HXBase* tool = HXBase::convertToHXBase(node);
    if (!tool) return;
    tool->moveAble = true;
    tool->restoreSavedZOrder();
}

void TZBase::hideBackBtn() {
    if (backButton) backButton->setVisible(false);
}

void TZBase::setTipSlot(int slot, TZTips* tips) {
    if (slot < 0 || slot >= kTipSlotCount) return;
    // Putting the same hint into its slot again doesn't stop it.
    if (TZTips* old = tipSlots[static_cast<size_t>(slot)].get(); old && old != tips) old->unScheduleTips();
    tipSlots[static_cast<size_t>(slot)] = tips;
    if (tips && tips->getParent() != this) {
        // A node can have just one parent, so the hint leaves its old one first; without cleanup,
        // its running actions are kept.
        if (tips->getParent()) tips->removeFromParentAndCleanup(false);
        addChild(tips, kTipZOrder);
    }
}

TZTips* TZBase::getTipSlot(int slot) const {
    return slot >= 0 && slot < kTipSlotCount ? tipSlots[static_cast<size_t>(slot)].get() : nullptr;
}
