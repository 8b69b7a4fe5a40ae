#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "shell/bases/PBase.h"

namespace eng {
class FiniteTimeAction;
}
class TZSkeletonAnimationHelper;
class TZTips;

// The scene base of the drink, clearing, sandwich and cupcake scenes: PBase
// with a one-call set-up from a layout file, two set-up hooks (skeleton
// queues, sounds), a per-frame update, a step number, six hint slots and
// named skeleton-animation queue nodes, and the return of a dragged sprite
// to its saved place. A scene's init returns initWithJsonLayerPath(its
// layout). The slots and the queue names do not own their nodes (the hints
// and queues live in the node tree); they read null once a node is gone.
class TZBase : public PBase {
public:
    static constexpr int kTipSlotCount = 6;
    // Where the scenes put their hint nodes.
    static constexpr int kTipZOrder = 999999;
    // The z-order of these scenes' layout layers (the steps swap them).
    static constexpr int kStepLayoutZOrder = 0;

    ~TZBase() override;

    // PBase::init, the random generator seeded, the layout, the hooks
    // initSkAnimation and loadSounds, the per-frame update; false only when
    // PBase::init fails.
    virtual bool initWithJsonLayerPath(const char* path);
    virtual void loadSounds() {}
    virtual void initSkAnimation() {}

    // A layout layer from the file, centred, at z-order 0, made jsonLayer
    // (an earlier one stays in the scene until the scene removes it).
    void initSceneLayerJson(const char* path);
    // Unless `name` is taken: a queue node standing in for the layout node
    // `nodeKey` (or `name` when null), registered under `name`. Nothing when
    // the node or the skeleton is missing.
    void createSkeletonAnimation(const char* jsonFile, const char* atlasFile, const char* name, const char* nodeKey);
    // The queue node registered under exactly that name, or null.
    TZSkeletonAnimationHelper* skAnimation(const std::string& name) const;
    // Back to the position, scale and z-order saved in the sprite: at once
    // for a duration of 0, else not draggable while it moves back; then the
    // action (may be null).
    void restoreSpriteState(HXSprite* sprite, float duration, eng::FiniteTimeAction* action);
    // Draggable again, at its saved z-order.
    void resumeMoveble(eng::Node* node);
    void hideBackBtn();
    // Stops the slot's hint (restoring its target), then puts `tips` there
    // (null: empty), added to this scene at kTipZOrder.
    void setTipSlot(int slot, TZTips* tips);
    TZTips* getTipSlot(int slot) const;

    void update(float) override {}

    int step = -1;
    std::array<eng::WeakRef<TZTips>, kTipSlotCount> tipSlots;

protected:
    TZBase();

private:
    std::map<std::string, eng::WeakRef<TZSkeletonAnimationHelper>> m_skeletonHelpers;
};
