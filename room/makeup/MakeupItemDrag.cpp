// The dress-up scene's drag copy: made from a cell's icon, dropped onto the
// princess's target half or sent back, with the waits that follow a release.
#include "engine/node/NodeWorld.h"
#include "room/makeup/MakeupItemDrag.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/touch/Touch.h"
#include "room/makeup/MakeupMenuOwner.h"
#include "room/makeup/MakeupScrollItem.h"
#include "toolkit/scroll/HXScrollLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace {

// The released item, kept by the waits that follow the release.
class Drop : public eng::Ref {
public:
    // Type and index are copied out of the cell, so the put-on can still be done when the cell
    // itself is gone.
    Drop(makeup_type type, int index, MakeupScrollItem* item) : type(type), index(index), item(item) {}
    const makeup_type type;
    const int index;
    // Gone when a tab change has rebuilt the list.
    const eng::WeakRef<MakeupScrollItem> item;
};

void enable(const Drop& drop) {
    if (MakeupScrollItem* item = drop.item.get()) item->enableItem(item);
}

}  // namespace

MakeupItemDrag::MakeupItemDrag(eng::Node* layer, MakeupMenuOwner* owner)
    : m_layer(layer), m_ownerNode(owner ? owner->getMenuOwnerNode() : nullptr) {}

// Null once the owner's node is gone, so each callback asks again instead of keeping the pointer
// across a wait.
MakeupMenuOwner* MakeupItemDrag::owner() const { return dynamic_cast<MakeupMenuOwner*>(m_ownerNode.get()); }

// A princess at (100, 50) of 200 x 600 gives a dress the rectangle (100, 50, 200, 300) and a crown
// (100, 350, 200, 300). Gloves 4 aim at the lower half, gloves 5 at the upper.
eng::Rect MakeupItemDrag::getTargetRect(makeup_type type, int index, const eng::Rect& princess) {
    const float x = princess.getMinX(), y = princess.getMinY();
    const float w = princess.size.width, h = princess.size.height;
    const bool lower = type == makeup_dress || (type == makeup_gloves && index <= 4);
    return lower ? eng::Rect(x, y, w, h / 2) : eng::Rect(x, y + h / 2, w, h / 2);
}

// The height is a fraction of the target half, not of the whole princess. For a dress and the half
// (100, 50, 200, 300) the point is x = 200, y = 50 + 300 * 0.6 = 230.
eng::Point MakeupItemDrag::getLandingPoint(makeup_type type, int index, const eng::Rect& target) {
    float height = 0.5f;
    switch (type) {
        case makeup_accessory: height = 0.35f; break;
        case makeup_crown:
        case makeup_hair: height = 0.85f; break;
        case makeup_dress: height = 0.6f; break;
        // Three cases: index up to 4 rests high in the lower half, index 5 a little above the
        // middle of the upper half, and later ones low in the upper half.
        case makeup_gloves: height = index <= 4 ? 0.75f : index == 5 ? 0.6f : 0.25f; break;
        case makeup_none: break;
    }
    return {target.getMidX(), target.getMinY() + target.size.height * height};
}

void MakeupItemDrag::createCopiedItem(MakeupScrollItem* item) {
    eng::Node* layer = m_layer.get();
    if (!layer || !item) return;
    // Only a copy that has not been released is removed here; sendCopy() has already let go of one
    // in flight, which finishes by itself.
    if (HXSprite* old = m_copiedItem.get()) old->removeFromParentAndCleanup(true);
    m_copiedItem.reset(nullptr);

    const HXSprite* icon = item->getIconSprite();
    HXSprite* copy = icon ? HXSprite::create(icon->getSpriteFileName()) : nullptr;
    if (!copy) {
        eng::logPrint(eng::LogPriority::Error, "MakeupItemDrag", "no icon to drag for item %d of kind %d",
                      item->getItemIndex(), item->getItemType());
        return;
    }
    // The copy hangs on the layer and not in the list, so the icon's place goes through world
    // space.
    copy->setPosition(layer->convertToNodeSpace(eng::worldPositionOf(icon)));
    // Must follow setPosition(): this is the place that a copy sent home flies back to.
    copy->saveCurrentPosition();
    layer->addChild(copy, kCopyZ);
    m_copiedItem.reset(copy);
    // Reached only when a copy was made; without one the list keeps scrolling. onCopyLanded() and
    // onCopyReturned() let it scroll again through the owner.
    if (auto* list = dynamic_cast<HXScrollLayer*>(item->getParent())) list->pauseScroll();
}

void MakeupItemDrag::updateCopiedItemPosition(HXMoveEvent* event) {
    HXSprite* copy = m_copiedItem.get();
    const eng::Node* parent = copy ? copy->getParent() : nullptr;
    if (parent && event && event->touch) copy->setPosition(parent->convertToNodeSpace(event->touch->getLocation()));
}

bool MakeupItemDrag::checkCopiedItemToTargetRect(const MakeupScrollItem* item, const eng::Rect& princess) const {
    HXSprite* copy = m_copiedItem.get();
    if (!copy || !item) return false;
    // Both rectangles are in world space. Touching the half is enough; the copy need not lie
    // inside it.
    return copy->getContentRectInWorld().intersectsRect(
        getTargetRect(item->getItemType(), item->getItemIndex(), princess));
}

void MakeupItemDrag::sendCopy(bool home, const eng::Point& to) {
    HXSprite* copy = m_copiedItem.get();
    // Forgotten before the flight starts: hasCopiedItem() is false at once, and the next drag does
    // not cut this flight short.
    m_copiedItem.reset(nullptr);
    if (!copy) return;
    // On the way home `to` is ignored: the saved position is the goal, and the scale goes to 1
    // during the flight.
    eng::FiniteTimeAction* flight =
        home ? static_cast<eng::FiniteTimeAction*>(eng::Spawn::create(
                   {eng::MoveTo::create(kFlySeconds, copy->getSavedPosition()), eng::ScaleTo::create(kFlySeconds, 1)}))
             : eng::MoveTo::create(kFlySeconds, to);
    copy->runAction(eng::Sequence::create({flight, eng::Hide::create(), eng::RemoveSelf::create()}));
}

void MakeupItemDrag::runAfterRelease(float delay, eng::SelCallFuncO callback, MakeupScrollItem* item, bool settle) {
    eng::Node* layer = m_layer.get();
    if (!layer || !item) return;
    auto* drop = eng::autoreleased(new Drop(item->getItemType(), item->getItemIndex(), item));
    std::vector<eng::FiniteTimeAction*> steps = {eng::DelayTime::create(delay),
                                                 eng::CallFuncO::create(this, callback, drop)};
    // Counted from the release, a put-on comes after 0.5 s and the settling 1 s later, at 1.5 s.
    if (settle) {
        steps.push_back(eng::DelayTime::create(kSettleDelay));
        steps.push_back(eng::CallFunc::create(this, ENG_CALLFUNC(MakeupItemDrag::onLandingSettled)));
    }
    layer->runAction(eng::Sequence::create(steps));
}

void MakeupItemDrag::moveInCopiedItem(MakeupScrollItem* item, const eng::Rect& princess) {
    if (!item) return;
    if (HXSprite* copy = m_copiedItem.get()) {
        const eng::Rect target = getTargetRect(item->getItemType(), item->getItemIndex(), princess);
        const eng::Point landing = getLandingPoint(item->getItemType(), item->getItemIndex(), target);
        // getLandingPoint() answers in world space, while the flight moves the copy in its
        // parent's space.
        sendCopy(false, copy->getParent()->convertToNodeSpace(landing));
    }
    // The delay equals the flight time of 0.5 s, so the item appears on her as the copy vanishes.
    // It is queued without a copy too, which frees the list and the cell.
    runAfterRelease(kPutOnDelay, ENG_CALLFUNC_O(MakeupItemDrag::onCopyLanded), item, true);
}

void MakeupItemDrag::moveBackCopiedItem(MakeupScrollItem* item) {
    // Without a copy nothing flies, but the list and the cell are set free all the same.
    sendCopy(true, {});
    // The delay is 0.1 s longer than the flight, so the cell is enabled again after the copy has
    // reached its place.
    runAfterRelease(kBackDelay, ENG_CALLFUNC_O(MakeupItemDrag::onCopyReturned), item, false);
}

void MakeupItemDrag::onCopyLanded(eng::Ref* object) {
    const auto* drop = dynamic_cast<const Drop*>(object);
    if (!drop) return;
    if (MakeupMenuOwner* scene = owner()) {
        // Type and index come from the record and not from the cell, which a tab change may have
        // taken away by now.
        scene->changeMakeupItemOnSkeleton(drop->type, drop->index, true);
        scene->resumeScroll();
    }
    enable(*drop);
}

void MakeupItemDrag::onCopyReturned(eng::Ref* object) {
    const auto* drop = dynamic_cast<const Drop*>(object);
    if (!drop) return;
    if (MakeupMenuOwner* scene = owner()) {
        scene->resumeScroll();
        // Nothing was put on, so the idle count restarts at once instead of waiting for
        // onLandingSettled().
        scene->resetIdleSoundTiming();
    }
    enable(*drop);
}

void MakeupItemDrag::onLandingSettled() {
    if (MakeupMenuOwner* scene = owner()) scene->resetIdleSoundTiming();
}
