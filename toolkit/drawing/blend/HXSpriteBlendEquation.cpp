/*
 * Wraps the engine sprite's own draw in a scope that sets the chosen equation and restores add
 * when draw returns; equation 0 changes nothing.
 */
#include "toolkit/drawing/blend/HXSpriteBlendEquation.h"

#include "toolkit/drawing/blend/HXSpriteShader.h"

HXSpriteBlendEquation* HXSpriteBlendEquation::create(const std::string& file) {
    auto* sprite = new HXSpriteBlendEquation();
    return eng::autoreleasedIfInit(sprite, sprite->initWithFile(file));
}

void HXSpriteBlendEquation::draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld) {
    if (!renderer) return;
    HXBlendEquationScope equation(renderer, m_blendEquation);
    eng::Sprite::draw(renderer, nodeToWorld);
}
