#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"
#include "shell/save/MakeupType.h"

namespace eng {
class Node;
}
struct HXMoveEvent;
class HXSprite;
class MakeupMenuOwner;
class MakeupScrollItem;

// The copy of a menu item's icon that a sideways drag pulls out of the list
// and the player drops onto the princess: it follows the finger on the
// dress-up scene's layer, and on release lands on the half of the princess
// that the item's kind dresses (the item is then put on) or flies back to
// where it came from. The waits after a release run on the scene's layer,
// not on the cell: a tab change that takes the cell away keeps the queued
// put-on. The dress-up scene owns one and hands it its layer and itself.
class MakeupItemDrag : public eng::Ref {
public:
    static constexpr int kCopyZ = 100;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kPutOnDelay = 0.5f;
    static constexpr float kSettleDelay = 1;
    static constexpr float kBackDelay = 0.6f;

    // Both held weakly (the owner through its node); the owner is usually the layer.
    MakeupItemDrag(eng::Node* layer, MakeupMenuOwner* owner);

    // The princess's half that the item aims at, from her world rectangle:
    // the upper half for accessories, crowns, hair and the second gloves
    // (index above 4), the lower one for dresses and the first gloves.
    static eng::Rect getTargetRect(makeup_type type, int index, const eng::Rect& princess);
    // Where in that half a landing copy comes to rest (world space).
    static eng::Point getLandingPoint(makeup_type type, int index, const eng::Rect& target);

    // A new copy of the item's icon where the icon is, replacing an older
    // one; the list that holds the item stops scrolling.
    void createCopiedItem(MakeupScrollItem* item);
    // The copy goes under the finger.
    void updateCopiedItemPosition(HXMoveEvent* event);
    // The copy touches the item's half of the princess.
    bool checkCopiedItemToTargetRect(const MakeupScrollItem* item, const eng::Rect& princess) const;
    // The copy flies to the landing point and vanishes; 0.5 s later the item
    // is put on (unless worn), the list scrolls again and the cell is
    // enabled again; 1 s after that the idle voice restarts.
    void moveInCopiedItem(MakeupScrollItem* item, const eng::Rect& princess);
    // Only while a copy exists: it flies back growing to its own size and
    // vanishes; 0.6 s later the list scrolls, the idle voice restarts and
    // the cell is enabled again.
    void moveBackCopiedItem(MakeupScrollItem* item);

    bool hasCopiedItem() const { return m_copiedItem.get() != nullptr; }
    HXSprite* getCopiedItem() const { return m_copiedItem.get(); }

    // Action callbacks on the layer; the object is the released item's record.
    void onCopyLanded(eng::Ref* drop);
    void onCopyReturned(eng::Ref* drop);
    void onLandingSettled();

private:
    MakeupMenuOwner* owner() const;
    // The copy leaves for the point (in its parent's space) and removes itself.
    void sendCopy(bool home, const eng::Point& to);
    void runAfterRelease(float delay, eng::SelCallFuncO callback, MakeupScrollItem* item, bool settle);

    eng::WeakRef<eng::Node> m_layer;
    eng::WeakRef<eng::Node> m_ownerNode;
    eng::WeakRef<HXSprite> m_copiedItem;
};
