// The shake (see ShakeAction.h), drawing from rand() as every random draw of
// the game does.
#include "shell/effects/ShakeAction.h"

#include <cstdlib>

#include "engine/node/Node.h"
#include "toolkit/utils/HXUtils.h"

// Each update draws fresh random offsets and places the target relative to the position saved in
// startWithTarget, so the jitter does not add up over the frames. initWith must have set strength
// and mode before the action starts, and stop puts the saved position back.
ShakeAction* ShakeAction::create(float duration, float strength, shakeMode mode) {
    auto* action = new ShakeAction();
    return eng::autoreleasedIfInit(action, action->initWith(duration, strength, mode));
}

bool ShakeAction::initWith(float duration, float strength, shakeMode mode) {
    if (!initWithDuration(duration)) return false;
    m_strength = strength;
    m_mode = mode;
    return true;
}

void ShakeAction::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    HXUtils::randomize();
}

void ShakeAction::update(float) {
    // The offsets take `range` whole values from -strength on; a strength
    // below 0.5 (or not a number) gives none.
    const float span = 2 * m_strength;
    if (!(span >= 1)) {
        m_target->setPosition(m_startPosition);
        return;
    }
    // With strength 5 the span is 10, so rand() % 10 gives 0 to 9 and the offset runs from -5 to
    // 4. The test above keeps the range at 1 or more, so % never divides by zero; the cap keeps a
    // huge span from overflowing the cast to int.
    const int range = span >= static_cast<float>(RAND_MAX) ? RAND_MAX : static_cast<int>(span);
    const float dx = static_cast<float>(std::rand() % range) - m_strength;
    const float dy = static_cast<float>(std::rand() % range) - m_strength;
    switch (m_mode) {
        case kShakeAlongX: m_target->setPosition(m_startPosition.x + dx, m_startPosition.y); break;
        case kShakeAlongY: m_target->setPosition(m_startPosition.x, m_startPosition.y + dy); break;
        default: m_target->setPosition(m_startPosition.x + dx, m_startPosition.y + dy); break;
    }
}

void ShakeAction::stop() {
    // Done before the base class's stop, so that it does not depend on what that does with
    // m_target.
    if (m_target) m_target->setPosition(m_startPosition);
    eng::ActionInterval::stop();
}

ShakeAction* ShakeAction::copy() const { return create(getDuration(), m_strength, m_mode); }
