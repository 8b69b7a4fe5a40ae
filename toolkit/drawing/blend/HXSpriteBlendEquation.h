#pragma once

#include <string>

#include "engine/sprites/Sprite.h"

// A plain sprite drawn with another GL blend equation against what lies
// behind it: subtract (sprite minus background) or reverse subtract
// (background minus sprite), each weighed by the sprite's blend function.
class HXSpriteBlendEquation : public eng::Sprite {
public:
    // Null when the image cannot be loaded.
    static HXSpriteBlendEquation* create(const std::string& file);

    void setGL_FUNC_ADD() { m_blendEquation = 0; }
    void setGL_FUNC_SUBTRACT() { m_blendEquation = 1; }
    void setGL_FUNC_REVERSE_SUBTRACT() { m_blendEquation = 2; }

    void draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld) override;

private:
    int m_blendEquation = 0;
};
