#pragma once

#include <string>

#include "activities/activities1/p003/MoveCutlery.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "toolkit/touch/HXSprite.h"

namespace eng {
class Node;
}  // namespace eng
class HXLayer;
struct HXMoveEvent;

// How a copy's drop was judged.
enum kTeapotEqual {
    kTeapotEqualMatched = 1,
    kTeapotEqualWrong = 2,
    kTeapotEqualUndecided = 3,
};

// The copy of a tea-table item that follows the finger in the item's place
// (the item itself never moves). Every frame it compares itself with the
// outlines of one target layer (the kind being laid): within 100 points of
// a free outline of its own picture it snaps onto it in 0.3 s and reveals
// it (a one-by-one kind: that outline; an all-at-once kind: every outline of
// the layer); within 100 points of a free outline of another picture only,
// it is judged wrong. Either way it decides once, marks itself to be taken
// away and never removes itself: its owner does.
//
// An outline is free unless its user tag is kFilledTag; a snap marks it
// filled at once, and an owner that abandons the snap gives it back with
// kFreedTag. What it holds of the scene (the target layer, the item it was
// made from, the outline it snapped to, the callbacks' target) are weak
// handles. It posts to its owner: the move-done callback (an all-at-once
// kind was laid, with the kind the copy was made in) and the sound callback
// (an outline was revealed, with whether the kind is one-by-one).
class TeaWareBase : public HXSprite {
public:
    // An outline within this many points decides the drop.
    static constexpr float kReach = 100;
    static constexpr float kSnapSeconds = 0.3f;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr int kZOrder = 100;
    static constexpr float kFilledTag = 1;
    static constexpr float kFreedTag = 2;
    static constexpr int kParticleTag = 1;
    static constexpr const char* kParticleFile = "particles/minigame_complete.plist";

    using MoveDoneHandler = void (eng::Ref::*)(eng::Node*, kMoveCutlery);
    using SoundHandler = void (eng::Ref::*)(bool);

    // A copy showing `imageFile` over `targetLayer`'s outlines, at the
    // source item's scale and growing to 1; null only when the sprite
    // cannot be made. A missing image shows the stand-in of the item's size.
    static TeaWareBase* create(const std::string& imageFile, HXLayer* targetLayer, HXSprite* sourceItem, bool single);

    TeaWareBase() = default;
    ~TeaWareBase() override;
    // Runs the check while the copy follows the finger.
    void update(float dt) override;
    void onExit() override;

    kTeapotEqual getCurrEqualStatus() const { return m_equalStatus; }
    // The drop is decided: the owner may take the copy away.
    bool getIsRemove() const { return m_isRemove; }
    bool getIsMove() const { return m_isMove; }
    // The kind is complete: every outline of the layer is revealed.
    bool getIsUpdateTeaware() const { return m_isUpdateTeaware; }
    HXSprite* getSourceItem() const { return m_sourceItem.get(); }
    HXLayer* getTargetLayer() const { return m_targetLayer.get(); }
    // The outline the copy snapped to, until its owner clears it.
    HXSprite* getMatchedOutline() const { return m_matchedOutline.get(); }
    void clearMatchedOutline() { m_matchedOutline.reset(nullptr); }

    // At the touch of the event, in the copy's parent's space.
    void onUpdatePosition(HXMoveEvent* event);
    // Over the node, wherever it is in the tree.
    void onUpdatePosition(eng::Node* node);
    void setUserMoveDoneCallBack(eng::Ref* target, MoveDoneHandler handler, kMoveCutlery kind);
    void setPlayOperationSoundCallBack(eng::Ref* target, SoundHandler handler);
    void onMoveDoneCallBack();
    void doPlayOperatioinSoundEvent(bool single);

    // The frame's comparison with the outlines (see the class comment).
    void onCheckTeaware();
    // The snap: the check stops, a 0.3 s move to the point, then the reveal.
    void onMoveToEnd(const eng::Point& point);
    // The reveal of a match (nothing for a wrong drop); the copy is then decided.
    void onUpdateOpacity();
    // The finishing sparkles at the node's centre, one set at a time.
    static void onPlayParticle(eng::Node* node);

    static bool isFilled(const HXBase* outline) { return outline->getUserTag() == kFilledTag; }

protected:
    bool init(const std::string& imageFile, HXLayer* targetLayer, HXSprite* sourceItem, bool single);

private:
    // The outline's position in the copy's parent's space.
    eng::Point outlinePoint(const eng::Node* outline) const;
    void snapTo(HXSprite* outline, const eng::Point& point);
    static void reveal(HXSprite* outline);

    eng::WeakRef<HXLayer> m_targetLayer;
    bool m_isSingle = false;
    eng::WeakRef<HXSprite> m_sourceItem;
    kTeapotEqual m_equalStatus = kTeapotEqualUndecided;
    bool m_isRemove = false;
    bool m_isMove = true;
    bool m_isUpdateTeaware = false;
    kMoveCutlery m_moveDoneKind = kMoveCutleryNone;
    eng::WeakRef<eng::Ref> m_moveDoneTarget;
    MoveDoneHandler m_moveDone = nullptr;
    eng::WeakRef<eng::Ref> m_soundTarget;
    SoundHandler m_sound = nullptr;
    eng::WeakRef<HXSprite> m_matchedOutline;
};
