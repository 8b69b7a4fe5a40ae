#pragma once

#include <string>

#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDelegate.h"

namespace host {

// A sprite a finger can pick up where it shows and drop anywhere; a drop
// plays a sound.
class DraggableSprite : public eng::Sprite, public eng::TargetedTouchDelegate {
public:
    static DraggableSprite* create(const std::string& picture, const std::string& dropSound);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void ccTouchCancelled(eng::Touch* touch, eng::Event* event) override;

private:
    void follow(eng::Touch* touch);

    std::string m_dropSound;
    eng::Point m_grab;  // where the finger holds it, from its position
};

}  // namespace host
