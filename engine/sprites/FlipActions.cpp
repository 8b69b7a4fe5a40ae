/*
 * Writes a stored flip value to the target sprite, ignoring the time. The value is set and not
 * toggled, so repeated updates agree; targets that are not sprites are left alone.
 */
#include "engine/sprites/FlipActions.h"

#include "engine/sprites/Sprite.h"

namespace eng {

FlipX* FlipX::create(bool flip) {
    auto* action = new FlipX();
    action->m_flip = flip;
    return autoreleased(action);
}

void FlipX::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setFlipX(m_flip);
}

FlipY* FlipY::create(bool flip) {
    auto* action = new FlipY();
    action->m_flip = flip;
    return autoreleased(action);
}

void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setFlipY(m_flip);
}

}  // namespace eng
