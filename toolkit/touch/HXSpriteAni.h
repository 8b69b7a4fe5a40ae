#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/sprites/Animation.h"
#include "toolkit/touch/HXSprite.h"

namespace eng {
class Action;
}

// A touchable sprite with a frame animation made of numbered image files.
class HXSpriteAni : public HXSprite {
public:
    // The tag of the running frame animation.
    static constexpr int kAnimationTag = 1331;

    static HXSpriteAni* create(const std::string& fileName);
    ~HXSpriteAni() override;

    // Stops the sprite's actions and builds a new animation from the images
    // prefix + number (from `firstNumber`, padded to `digits`) + ".png", one
    // frame each. With `restoreOriginalFrame` the image shown before comes
    // back when the animation ends.
    void initAni(const char* prefix, int count, float delayPerUnit, unsigned loops, bool restoreOriginalFrame,
                 int firstNumber, int digits);
    eng::Animation* getAnimation() const { return m_animation.get(); }
    // Shows the sprite's own image again, where it stood.
    void restoreToOriginalFrame();
    void stopAni(bool restore);
    void playAni(bool forever, bool restore, bool reverse);
    // Runs the given action as the sprite's frame animation.
    void playAni(eng::Action* action, bool restore);

private:
    eng::RefPtr<eng::Animation> m_animation;
};
