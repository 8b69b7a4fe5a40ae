#pragma once

#include "shell/save/MakeupType.h"

namespace eng {
class Node;
}
struct HXMoveEvent;
class MakeupScrollItem;

// What the dress-up item menu asks of the scene it is added to (the menu's
// parent): putting items on and gloves off, the princess's idle voice, and
// the copy of an item's icon that a sideways drag pulls out of the list and
// the scene lets the player drop onto the princess. The dress-up scene
// derives from it; a menu without one still opens its tabs and buys items.
class MakeupMenuOwner {
public:
    // The owner as a node: the heart-shortage dialog goes on it.
    virtual eng::Node* getMenuOwnerNode() = 0;

    // Puts the item on; with checkWorn an item worn already changes nothing.
    virtual void changeMakeupItemOnSkeleton(makeup_type type, int index, bool checkWorn) = 0;
    // Takes the gloves of the index's slot off.
    virtual void removeMakeupItemOnSkeleton(makeup_type type, int index) = 0;

    // The idle voice: on with its time at 0, or off.
    virtual void resetIdleSoundTiming() = 0;
    virtual void stopIdleSound() = 0;

    // The drag copy: at most one at a time.
    virtual bool hasCopiedItem() = 0;
    virtual void createCopiedItem(MakeupScrollItem* item) = 0;
    virtual void updateCopiedItemPosition(eng::Node* node, HXMoveEvent* event) = 0;
    virtual bool checkCopiedItemToTargetRect(MakeupScrollItem* item) = 0;
    // Lands the copy on the princess and puts the item on, or sends it
    // back; either way the list scrolls again and the cell is enabled again.
    virtual void moveInCopiedItem(MakeupScrollItem* item) = 0;
    virtual void moveBackCopiedItem(MakeupScrollItem* item) = 0;
    // The menu's list scrolls again.
    virtual void resumeScroll() = 0;

protected:
    ~MakeupMenuOwner() = default;
};
