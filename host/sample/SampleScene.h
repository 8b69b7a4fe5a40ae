#pragma once

#include "engine/node/Layer.h"

namespace eng {
class Scene;
}

namespace host {

// The engine's sample: a few moving sprites, a label, a skeleton, a particle
// system and a sprite to drag. The back key asks the Java side to quit; the
// menu key shows and hides the label.
class SampleScene : public eng::Layer {
public:
    static eng::Scene* scene();
    static SampleScene* create();
    bool init() override;

    void keyBackClicked() override;
    void keyMenuClicked() override;

    // Where the sprite to drag starts, in design points.
    static constexpr float kDraggableX = 260, kDraggableY = 300;

private:
    eng::Node* m_caption = nullptr;
};

}  // namespace host
