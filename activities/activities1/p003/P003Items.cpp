// The tea table's items: the copy a touch makes, its drag, its return and
// the taking away of a decided copy; and the finger hint (see P003.h).
#include "activities/activities1/p003/P003.h"
#include "activities/activities1/p003/TeaWareBase.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/node/NodeWorld.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {
// The finger hint picks an outline nearer to its item than this.
constexpr float kHintReach = 1000;
}  // namespace

// ---- items and copies

void P003::onToolTouchAble(eng::Node* node, eng::Touch*) {
    // A node that is not an HXSprite is ignored before any state changes, so a copy already under
    // way is left alone.
    auto* item = dynamic_cast<HXSprite*>(node);
    if (!item) return;
    // The earlier copy is settled before this item is hidden. If that copy was made from the same
    // item, takeAwayClone makes the item visible again, so hiding it first would leave both the
    // item and its new copy on show.
    takeAwayClone();
    item->setVisible(false);
    TeaWareBase* clone = TeaWareBase::create(item->getSpriteFileName(), m_currentTarget.get(), item, m_isSingleValue);
    if (!clone) {
        // Without a copy nothing would ever bring the hidden item back, so it is shown again here.
        item->setVisible(true);
        return;
    }
    // The copy needs a parent before it is placed: onUpdatePosition does nothing on a node without
    // one, and the position saved next would then not be the item's place.
    addChild(clone, TeaWareBase::kZOrder);
    clone->onUpdatePosition(item);
    // Position and scale are saved while the copy still lies over the item at the item's scale.
    // Both return animations head for these values, so saving after a drag or after the growth
    // would send the copy to the wrong place or size.
    clone->saveCurrentPosition();
    clone->saveCurrentScale();
    clone->setUserMoveDoneCallBack(this, static_cast<TeaWareBase::MoveDoneHandler>(&P003::onFinishedGame), m_moveStatus);
    clone->setPlayOperationSoundCallBack(this, static_cast<TeaWareBase::SoundHandler>(&P003::onPlayOperationSound));
    m_currentClone = clone;
    m_lastOperationTime = HXUtils::millisecond();
    onPlayGoodsOperationUpSound();
    doStopTip();
}

// Settles whatever copy exists, so that at most one is current. onRemoveNewTeaware first finishes
// a placed copy and clears m_currentClone; a copy still held, gliding back or in mid-snap is left
// over and is dropped here at once, without animation.
void P003::takeAwayClone() {
    onRemoveNewTeaware();
    TeaWareBase* clone = m_currentClone.get();
    if (!clone) return;
    if (HXSprite* item = clone->getSourceItem()) item->setVisible(true);
    // A snap not yet revealed is undone: its outline is free again, still dark.
    if (HXSprite* outline = clone->getMatchedOutline()) {
        // isFilled compares the tag with kFilledTag (1) only, so the value 2 makes the outline
        // count as free in later checks and in the hint.
        outline->setUserTag(TeaWareBase::kFreedTag);
        clone->clearMatchedOutline();
    }
    clone->removeFromParentAndCleanup(true);
    m_currentClone.reset(nullptr);
}

bool P003::onToolTouchMove(eng::Node*, HXMoveEvent* event) {
    TeaWareBase* clone = m_currentClone.get();
    // Once the copy has snapped or been judged wrong, getIsMove is false and the finger no longer
    // pulls it, so its own move is not disturbed.
    if (clone && clone->getIsMove()) clone->onUpdatePosition(event);
    // The item stays where it lies.
    return false;
}

void P003::onToolTouchEnd(eng::Node* item, HXMoveEvent*) { onRestoreNewTeaware(item); }

void P003::onRestoreNewTeaware(eng::Node*) {
    TeaWareBase* clone = m_currentClone.get();
    // A copy that snapped or was judged wrong goes its own way.
    if (!clone || !clone->getIsMove()) return;
    // The outline check stops first, or the copy could snap to an outline it passes on the way
    // back.
    clone->unscheduleUpdate();
    // The growth to scale 1 may still be running and would compete with the ScaleTo below.
    clone->stopAllActions();
    // Move and scale run side by side for kReturnSeconds; only then does the callback remove the
    // copy and show the item.
    clone->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveTo::create(kReturnSeconds, clone->getSavedPosition()),
                             eng::ScaleTo::create(kReturnSeconds, clone->getSavedScaleX(), clone->getSavedScaleY())}),
         eng::CallFuncN::create(this, ENG_CALLFUNC_N(P003::onRemoveNewTeawareEx))}));
}

void P003::onRemoveNewTeawareEx(eng::Node* node) {
    auto* clone = dynamic_cast<TeaWareBase*>(node);
    if (!clone) return;
    // Leaving the parent may drop the last reference to the copy, yet its source item is read
    // afterwards, so this handle keeps it alive until the method ends.
    const eng::RefPtr<TeaWareBase> keep(clone);
    // Only the copy that is still current is forgotten, so a late callback cannot clear the handle
    // of another one.
    if (m_currentClone.get() == clone) m_currentClone.reset(nullptr);
    clone->removeFromParentAndCleanup(true);
    if (HXSprite* item = clone->getSourceItem()) item->setVisible(true);
    onPlayGoodsOperationDownSound();
}

void P003::onRemoveNewTeaware() {
    TeaWareBase* clone = m_currentClone.get();
    // An undecided copy, or one whose snap has not yet been revealed, is left as it is, so calling
    // this at any moment is harmless to a drag.
    if (!clone || !clone->getIsRemove()) return;
    clone->unscheduleUpdate();
    // The last outline of a kind has been revealed, so the container moves out; with no kind being
    // laid there is nothing to move.
    if (clone->getIsUpdateTeaware() && m_moveStatus != kMoveCutleryNone) onMoveOutContainer();
    if (!clone->getIsUpdateTeaware() && clone->getCurrEqualStatus() == kTeapotEqualWrong) {
        // A wrong copy stays current and decided during its glide, so this method can meet it
        // again. The tag shows that the glide is running; restarting it each time would keep the
        // copy from arriving.
        if (clone->getActionByTag(kWrongReturnTag)) return;
        clone->stopAllActions();
        eng::Action* back = eng::Sequence::create(
            {eng::Spawn::create({eng::ScaleTo::create(kReturnSeconds, clone->getSavedScaleX(), clone->getSavedScaleY()),
                                 eng::MoveTo::create(kReturnSeconds, clone->getSavedPosition())}),
             eng::CallFuncN::create(this, ENG_CALLFUNC_N(P003::onRemoveNewTeawareEx))});
        back->setTag(kWrongReturnTag);
        clone->runAction(back);
        return;
    }
    // Placed: the item is used up.
    HXSprite* item = clone->getSourceItem();
    clone->removeFromParentAndCleanup(true);
    m_currentClone.reset(nullptr);
    if (item) {
        // The used item stays in the panel but is hidden and deaf to touches. Being invisible also
        // keeps getCurrTipPosition from offering it again.
        item->setOpacity2(kUsedItemOpacity);
        item->setVisible(false);
        item->touchAble = false;
        item->moveAble = false;
    }
    // One outline more is filled and one item less is on show, so the old hint could point at
    // either of them.
    m_tipPoints = getCurrTipPosition();
}

// ---- the finger hint

std::vector<eng::Point> P003::getCurrTipPosition() const {
    const HXLayer* target = m_currentTarget.get();
    const HXLayer* panel = m_currentPanel.get();
    if (!target || !panel) return {};
    const std::vector<HXSprite*> outlines = outlinesOf(target);
    const std::vector<HXSprite*> items = itemsOf(panel);
    // The first free outline, in order, whose picture an item still shows.
    HXSprite* found = nullptr;
    // This pass only chooses the item. With a free plate outline followed by a free cup outline,
    // and only a cup left in the panel, the plate finds no item and the cup is chosen.
    for (const HXSprite* outline : outlines) {
        if (TeaWareBase::isFilled(outline)) continue;
        for (HXSprite* item : items) {
            if (item->isVisible() && item->getSpriteFileName() == outline->getSpriteFileName()) {
                found = item;
                break;
            }
        }
        if (found) break;
    }
    if (!found || !found->getParent()) return {};
    // The nearest free outline of that picture.
    const HXSprite* nearest = nullptr;
    // Starting at the limit makes it a strict bound: of outlines 1200 and 400 points away the
    // second is taken, while a lone one at 1000 or more yields no hint.
    float best = kHintReach;
    for (const HXSprite* outline : outlines) {
        if (TeaWareBase::isFilled(outline) || outline->getSpriteFileName() != found->getSpriteFileName()) continue;
        // The item's position is in its parent's space, so the outline is converted into that
        // space before the two are compared.
        const float distance =
            found->getPosition().distance(found->getParent()->convertToNodeSpace(eng::worldPositionOf(outline)));
        if (distance < best) {
            best = distance;
            nearest = outline;
        }
    }
    if (!nearest) return {};
    // World points, start first, because the finger may hang under another parent; doRunTip
    // converts them.
    return {eng::worldPositionOf(found), eng::worldPositionOf(nearest)};
}

void P003::doRunTip() {
    // An empty list means that no hint is possible; any other result of getCurrTipPosition holds
    // exactly two points.
    if (m_tipPoints.size() != 2) return;
    HXSprite* finger = layoutSprite("tips");
    if (!finger || !finger->getParent()) return;
    const eng::Point from = finger->getParent()->convertToNodeSpace(m_tipPoints[0]);
    const eng::Point to = finger->getParent()->convertToNodeSpace(m_tipPoints[1]);
    finger->stopAllActions();
    HXUtils::setNodeAnchorPoint(finger, {0, 1});
    showFingerTips(finger, from, to, 1, kHintSpeed);
}

void P003::doStopTip() {
    if (!m_tipPoints.empty()) hideFingerTips(layoutSprite("tips"));
}
