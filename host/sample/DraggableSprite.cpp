/*
 * A sprite that registers for touches while it is in a running scene and moves with the finger
 * that picked it up. ccTouchBegan() stores the grip in m_grab, and the later callbacks all place
 * the sprite through follow().
 */
#include "host/sample/DraggableSprite.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

namespace host {

DraggableSprite* DraggableSprite::create(const std::string& picture, const std::string& dropSound) {
    auto* sprite = new DraggableSprite();
    // A picture that cannot be loaded gives null, so callers have to check the result.
    if (!sprite->initWithFile(picture)) {
        delete sprite;
        return nullptr;
    }
    sprite->m_dropSound = dropSound;
    eng::AudioEngine::shared().preloadEffect(dropSound);
    return static_cast<DraggableSprite*>(sprite->autorelease());
}

void DraggableSprite::onEnter() {
    Sprite::onEnter();
    // Above the rest of the scene, and a touch it takes is its own.
    eng::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, -10, true);
}

void DraggableSprite::onExit() {
    // Undoes the registration made in onEnter(); the two must stay paired.
    eng::Director::shared()->getTouchDispatcher()->removeDelegate(this);
    Sprite::onExit();
}

bool DraggableSprite::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    const eng::Point inParent = getParent()->convertTouchToNodeSpace(touch);
    if (!getBoundingBox().containsPoint(inParent)) return false;
    // Keeping the offset stops the sprite from jumping to the finger. Held at (110, 45) with its
    // position at (100, 50), the grip is (10, -5); a move to (200, 80) puts it at (190, 85).
    m_grab = {inParent.x - getPositionX(), inParent.y - getPositionY()};
    return true;
}

void DraggableSprite::follow(eng::Touch* touch) {
    const eng::Point inParent = getParent()->convertTouchToNodeSpace(touch);
    setPosition(inParent.x - m_grab.x, inParent.y - m_grab.y);
}

void DraggableSprite::ccTouchMoved(eng::Touch* touch, eng::Event*) { follow(touch); }

void DraggableSprite::ccTouchEnded(eng::Touch* touch, eng::Event*) {
    follow(touch);
    eng::AudioEngine::shared().playEffect(m_dropSound);
}

// A cancelled touch leaves the sprite where the finger was, without the drop sound.
void DraggableSprite::ccTouchCancelled(eng::Touch* touch, eng::Event*) { follow(touch); }

}  // namespace host
