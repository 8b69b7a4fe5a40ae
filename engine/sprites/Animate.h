#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Animation;
class SpriteFrame;

// Shows an animation's frames on a sprite, each for its share of the
// duration (one pass times the loop count). With the animation's
// restore setting, the sprite gets back the frame it showed at the start
// when the action stops.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    Animation* getAnimation() const { return m_animation.get(); }

    Animate* copy() const override;
    // The frames backwards, same timing.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

private:
    Animate() = default;

    RefPtr<Animation> m_animation;
    // Start of each frame as a share of one pass.
    std::vector<float> m_splitTimes;
    RefPtr<SpriteFrame> m_originalFrame;
    size_t m_nextFrame = 0;
    unsigned m_executedLoops = 0;
};

}  // namespace eng
