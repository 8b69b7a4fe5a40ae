#pragma once

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "toolkit/touch/HXLayer.h"

namespace eng {
class Touch;
}  // namespace eng
class TrayChildLayer;
struct HXMoveEvent;

// The plate's cup slots, in the plate's child order; a slot is free unless
// its user tag is TrayChildLayer::kSlotTaken.
using PlateSlots = std::vector<eng::WeakRef<HXLayer>>;
// The copies standing on the plate, in the order they snapped.
using PlacedCups = std::vector<eng::WeakRef<TrayChildLayer>>;

// A copy of a cup of the pudding tray that the player carries to the
// plate. The scene moves it under the finger (it does not follow drags of
// its own); every frame it looks for the nearest free plate slot within
// 100 points (the later slot of two as near) and, once it finds one, takes
// the slot, joins the placed cups and snaps onto it in 0.5 s, shrinking to
// 0.7. A copy on the plate can be touched and thrown off: it frees its slot
// (user tag kSlotFreed), leaves the placed cups, slides off the left edge
// and removes itself; the scene locks the copies once the plate is full.
//
// A snapped copy's user object is its slot and its tag the slot's tag. The
// slot and placed-cup lists are the scene's, shared with every copy. The
// copy's children are toolkit sprites made from the cup's: among them the
// filling (kFillingTag, hidden at first) and the filling's target place
// and scale (kFillingTargetTag). It posts its touch and leave sounds to
// the sound target the scene sets; none play before it is set.
class TrayChildLayer : public HXLayer {
public:
    static constexpr float kReach = 100;
    static constexpr float kSnapSeconds = 0.5f;
    static constexpr float kPlacedScale = 0.7f;
    static constexpr float kPickUpSeconds = 0.1f;
    static constexpr float kLeaveSeconds = 0.5f;
    static constexpr float kSlotTaken = 1;
    static constexpr float kSlotFreed = 2;
    static constexpr int kFillingTag = 3;
    static constexpr int kFillingTargetTag = 4;

    // A copy of the cup with copies of its sprite children; null when the
    // layer cannot be made (or there is no cup).
    static TrayChildLayer* create(HXLayer* cup);
    TrayChildLayer() = default;
    ~TrayChildLayer() override;

    virtual std::shared_ptr<PlateSlots> getPlateVector() const { return m_plateSlots; }
    virtual void setPlateVector(std::shared_ptr<PlateSlots> slots) { m_plateSlots = std::move(slots); }
    virtual std::shared_ptr<PlacedCups> getIntoPlatVector() const { return m_placedCups; }
    virtual void setIntoPlatVector(std::shared_ptr<PlacedCups> cups) { m_placedCups = std::move(cups); }
    virtual bool getIsFinished() const { return m_isFinished; }
    virtual void setIsFinished(bool finished) { m_isFinished = finished; }
    virtual bool getIsFinishedEx() const { return m_isFinishedEx; }
    virtual void setIsFinishedEx(bool filled) { m_isFinishedEx = filled; }
    virtual bool getIsMove() const { return m_isMove; }
    virtual void setIsMove(bool move) { m_isMove = move; }
    using HXLayer::init;
    virtual bool init(HXLayer* cup);

    void update(float dt) override;
    // Off its own drags, and the per-frame look for a slot.
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void setSoundTarget(eng::Ref* target, eng::SelCallFunc touchSound, eng::SelCallFunc leaveSound);
    void onPlayCommon0002();
    void onPlayCommon0029();

    // At the touch of the event, in the copy's parent's space.
    void onUpdateTrayPosition(HXMoveEvent* event);
    // The frame's look for a slot (see the class comment).
    void onCheckToPlate();
    // The nearest free slot within reach, or null.
    HXLayer* getNearPlateChild() const;
    void onMoveToPlate(HXLayer* slot);
    void onMoveToPlateDone();
    void onTouchAble(eng::Node* node, eng::Touch* touch);
    void onTouchEnded(eng::Node* node, HXMoveEvent* event);
    // Thrown off the plate: the slot freed, the copy out of the placed cups.
    void onMoveOutScreen();
    void onMoveOutScreenDone();

    // The slot the copy took, while it still stands.
    HXLayer* getSlot() const;

private:
    void initLayerAttribute(HXLayer* cup);
    void onCreateTargetChild(HXLayer* cup);
    // A slot's position in the copy's parent's space.
    eng::Point slotPoint(const HXLayer* slot) const;

    std::shared_ptr<PlateSlots> m_plateSlots;
    std::shared_ptr<PlacedCups> m_placedCups;
    bool m_isFinished = false;
    bool m_isFinishedEx = false;
    bool m_isMove = false;
    eng::WeakRef<eng::Ref> m_soundTarget;
    eng::SelCallFunc m_touchSound = nullptr;
    eng::SelCallFunc m_leaveSound = nullptr;
};
