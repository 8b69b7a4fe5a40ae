// The snapping copy of a tea-table item (see TeaWareBase.h). Stands on the
// toolkit's sprite and touch events and the engine's actions and particles.
#include "activities/activities1/p003/TeaWareBase.h"

#include "engine/actions/Actions.h"
#include "engine/node/NodeWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/touch/Touch.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"

// Makes a copy of an item that judges its own drop against a layer of outlines. Once created it
// checks the outlines each frame until it decides: a match marks the outline filled, glides onto
// it and then reveals it, while a wrong picture in reach skips straight to the end. Both ways
// finish in onUpdateOpacity, which raises the flag the owner waits for before taking the copy
// away. m_isMove is the switch between following the finger and having decided. The owner must add
// the copy to a parent before placing it, and set the callbacks before a drop can be decided.
TeaWareBase* TeaWareBase::create(const std::string& imageFile, HXLayer* targetLayer, HXSprite* sourceItem,
                                 bool single) {
    return makeAutoreleased<TeaWareBase>(
        [&](TeaWareBase* clone) { return clone->init(imageFile, targetLayer, sourceItem, single); });
}

TeaWareBase::~TeaWareBase() = default;

bool TeaWareBase::init(const std::string& imageFile, HXLayer* targetLayer, HXSprite* sourceItem, bool single) {
    if (!eng::Sprite::init()) return false;
    // The name is what the outlines are compared by, so it stays even
    // when the picture is missing.
    if (!initWithFile(imageFile)) showMissingImage(imageFile, sourceItem ? sourceItem->getContentSize() : eng::Size());
    // The layer is only remembered here; its outlines are looked up afresh in each check, so tags
    // changed meanwhile are respected.
    m_targetLayer = targetLayer;
    m_isSingle = single;
    m_sourceItem = sourceItem;
    if (sourceItem) {
        // The copy starts at the item's size so that the swap does not jump. An item at scale 0.5
        // gives a copy that grows from 0.5 to 1 in 0.3 s.
        setScaleX(sourceItem->getScaleX());
        setScaleY(sourceItem->getScaleY());
    }
    setZOrder(kZOrder);
    runAction(eng::ScaleTo::create(kGrowSeconds, 1.0f));
    scheduleUpdate();
    return true;
}

void TeaWareBase::update(float) { onCheckTeaware(); }

void TeaWareBase::onExit() {
    HXSprite::onExit();
    unscheduleUpdate();
}

void TeaWareBase::onUpdatePosition(HXMoveEvent* event) {
    // An event without a touch, or a copy without a parent, leaves the position unchanged.
    if (event && event->touch && getParent()) setPosition(getParent()->convertTouchToNodeSpace(event->touch));
}

void TeaWareBase::onUpdatePosition(eng::Node* node) {
    // The node may hang under another parent, so its place goes through world space into that of
    // the copy's parent.
    if (node && getParent()) setPosition(getParent()->convertToNodeSpace(eng::worldPositionOf(node)));
}

void TeaWareBase::setUserMoveDoneCallBack(eng::Ref* target, MoveDoneHandler handler, kMoveCutlery kind) {
    m_moveDoneTarget = target;
    m_moveDone = handler;
    // The kind is stored with the handler and handed back unchanged, so the owner learns which
    // kind this copy was made for even if its own state has moved on.
    m_moveDoneKind = kind;
}

void TeaWareBase::setPlayOperationSoundCallBack(eng::Ref* target, SoundHandler handler) {
    m_soundTarget = target;
    m_sound = handler;
}

void TeaWareBase::onMoveDoneCallBack() {
    // The target is held weakly, so it is looked up at the moment of the call; if it is gone,
    // nothing is called.
    eng::Ref* target = m_moveDoneTarget.get();
    if (target && m_moveDone) (target->*m_moveDone)(this, m_moveDoneKind);
}

void TeaWareBase::doPlayOperatioinSoundEvent(bool single) {
    eng::Ref* target = m_soundTarget.get();
    if (target && m_sound) (target->*m_sound)(single);
}

eng::Point TeaWareBase::outlinePoint(const eng::Node* outline) const {
    // There is no parent check here: onCheckTeaware has made sure of one before it calls this.
    return getParent()->convertToNodeSpace(eng::worldPositionOf(outline));
}

void TeaWareBase::onCheckTeaware() {
    HXLayer* layer = m_targetLayer.get();
    // After a decision m_isMove is false, so a further frame cannot judge the same drop twice.
    if (!layer || !getParent() || !m_isMove) return;
    // Two outlines in reach in one frame decide once: an outline of the
    // copy's own picture wins over one of another, the nearest among them.
    HXSprite* match = nullptr;
    eng::Point matchPoint;
    float matchDistance = 0;
    bool wrongInReach = false;
    for (eng::Node* child : layer->getChildren()) {
        auto* outline = dynamic_cast<HXSprite*>(child);
        // Children that are no sprites are skipped, and filled outlines neither attract the copy
        // nor count as wrong.
        if (!outline || isFilled(outline)) continue;
        const eng::Point point = outlinePoint(outline);
        const float distance = point.distance(getPosition());
        // A distance of exactly 100 is still in reach.
        if (distance > kReach) continue;
        if (outline->getSpriteFileName() != getSpriteFileName()) {
            // Only noted, not acted on, since a later child may still match. A wrong outline at 20
            // points loses to a matching one at 90.
            wrongInReach = true;
        } else if (!match || distance < matchDistance) {
            // Matches at 80 and then 60 points end with the second; at equal distance the earlier
            // child stays.
            match = outline;
            matchPoint = point;
            matchDistance = distance;
        }
    }
    if (match) {
        snapTo(match, matchPoint);
    } else if (wrongInReach) {
        m_isMove = false;
        m_equalStatus = kTeapotEqualWrong;
        // For a wrong drop this reveals nothing and only marks the copy for removal.
        // m_isUpdateTeaware stays false, which the owner needs to see to send the copy back.
        onUpdateOpacity();
    }
}

void TeaWareBase::snapTo(HXSprite* outline, const eng::Point& point) {
    // Marked before the glide rather than after it, so the outline already counts as taken during
    // those 0.3 s.
    outline->setUserTag(kFilledTag);
    m_isMove = false;
    m_equalStatus = kTeapotEqualMatched;
    // Remembered so that an owner who drops the copy in mid-glide can free the outline again.
    m_matchedOutline = outline;
    onMoveToEnd(point);
}

void TeaWareBase::onMoveToEnd(const eng::Point& point) {
    unscheduleUpdate();
    // m_isRemove stays false until the callback after the move, so the owner does not treat the
    // copy as placed before it arrives.
    runAction(eng::Sequence::create({eng::MoveTo::create(kSnapSeconds, point),
                                     eng::CallFunc::create(this, ENG_CALLFUNC(TeaWareBase::onUpdateOpacity))}));
}

void TeaWareBase::reveal(HXSprite* outline) {
    // Full opacity is also the sign by which onUpdateOpacity knows an outline that has been
    // revealed already.
    outline->setOpacity2(255);
    outline->setColor2(eng::Color3B::white());
    onPlayParticle(outline);
}

void TeaWareBase::onUpdateOpacity() {
    HXLayer* layer = m_targetLayer.get();
    // If the layer is gone there is nothing to reveal, but the copy is still marked below and can
    // be taken away.
    if (m_equalStatus != kTeapotEqualWrong && layer) {
        if (m_isSingle) {
            bool allFilled = true;
            for (eng::Node* child : layer->getChildren()) {
                auto* outline = dynamic_cast<HXSprite*>(child);
                if (!outline) continue;
                if (!isFilled(outline)) {
                    // One free outline is enough to keep the kind unfinished. With two of three
                    // filled the flag stays false; the third drop makes it true.
                    allFilled = false;
                } else if (outline->getOpacity() != 255) {
                    // Only filled outlines below full opacity get here, so earlier ones do not
                    // sparkle or sound again with each new drop.
                    reveal(outline);
                    doPlayOperatioinSoundEvent(true);
                }
            }
            m_isUpdateTeaware = allFilled;
        } else {
            // Every outline shows the laid picture now, so every one is
            // filled: a second item of the picture finds none free.
            for (eng::Node* child : layer->getChildren()) {
                auto* outline = dynamic_cast<HXSprite*>(child);
                if (!outline) continue;
                outline->setUserTag(kFilledTag);
                reveal(outline);
            }
            m_isUpdateTeaware = true;
            // The outlines and the completion flag are set before the owner is told. m_isRemove is
            // still false, so onRemoveNewTeaware leaves the copy alone until both callbacks have
            // returned.
            onMoveDoneCallBack();
            doPlayOperatioinSoundEvent(false);
        }
    }
    m_isRemove = true;
}

void TeaWareBase::onPlayParticle(eng::Node* node) {
    // An older set under the same tag goes first, so repeated reveals do not pile up on one node.
    if (dynamic_cast<eng::ParticleSystem*>(node->getChildByTag(kParticleTag))) node->removeChildByTag(kParticleTag, true);
    eng::ParticleSystem* sparkles = eng::ParticleSystem::create(kParticleFile);
    if (!sparkles) return;
    const eng::Size& size = node->getContentSize();
    // The sparkles are children of the node, so the point is in its own space: for a size of 80 by
    // 40 it is (40, 20).
    sparkles->setPosition(size.width / 2, size.height / 2);
    node->addChild(sparkles, 0, kParticleTag);
}
