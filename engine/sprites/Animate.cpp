/*
 * Plays an animation by turning action progress into frame switches. Initialisation stores each
 * frame's start as a share of one pass; update() scales progress by the loop count and shows the
 * frames now due. The next frame and the loop reached carry over between updates, so
 * startWithTarget() must reset them before each run.
 */
#include "engine/sprites/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"

namespace eng {

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    return autoreleasedIfInit(action, action->initWithAnimation(animation));
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    // A loop count of 0 plays once, here and in update().
    const unsigned loops = std::max(1u, animation->getLoops());
    if (!initWithDuration(animation->getDuration() * static_cast<float>(loops))) return false;
    m_animation = animation;
    m_splitTimes.clear();
    const float total = animation->getTotalDelayUnits();
    float accumulated = 0;
    for (const auto& frame : animation->getFrames()) {
        // Delay units 1, 2 and 1 give starts at 0, 0.25 and 0.75.
        m_splitTimes.push_back(total > 0 ? accumulated / total : 0);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

// The copy gets its own clone, so later changes to one animation's settings do not reach the
// other.
Animate* Animate::copy() const { return create(m_animation->clone()); }

Animate* Animate::reverse() const { return create(m_animation->reversed()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalFrame.reset();
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && m_animation->getRestoreOriginalFrame()) {
        m_originalFrame = sprite->displayFrame();
    }
    m_nextFrame = 0;
    m_executedLoops = 0;
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(m_target); sprite && m_originalFrame) {
        sprite->setDisplayFrame(m_originalFrame.get());
    }
    ActionInterval::stop();
}

void Animate::update(float time) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite) return;
    const unsigned loops = std::max(1u, m_animation->getLoops());
    float t = time;
    // Progress 0.6 over two loops becomes 1.2: loop 1, at 0.2 of the pass. Progress 1 skips this
    // step, since wrapping to 0 would keep the last frames from showing.
    if (t < 1) {
        t *= static_cast<float>(loops);
        const auto loop = static_cast<unsigned>(t);
        if (loop > m_executedLoops) {
            m_nextFrame = 0;
            m_executedLoops = loop;
        }
        t = std::fmod(t, 1.0f);
    }
    const auto& frames = m_animation->getFrames();
    // A long step may pass several frames; each is set in turn and the last one due remains.
    while (m_nextFrame < frames.size() && m_splitTimes[m_nextFrame] <= t) {
        sprite->setDisplayFrame(frames[m_nextFrame]->getSpriteFrame());
        ++m_nextFrame;
    }
}

}  // namespace eng
