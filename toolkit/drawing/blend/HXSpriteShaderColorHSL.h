#pragma once

#include "engine/base/Color.h"
#include "toolkit/drawing/blend/HXSpriteShader.h"

// Tints a sprite with one colour in HSL: every pixel takes the colour's hue,
// its own saturation and lightness times the colour's, times the two
// scales. The mask colour starts white (a grey picture of the sprite).
class HXSpriteShaderColorHSL : public HXSpriteShader {
public:
    const char* getShader_frag() override;
    void onDrawBindParameters() override;

    void setMaskColor(const eng::Color3B& colour);
    const eng::Color4F& getMaskColor() const { return m_maskColor; }
    void setSaturationScale(float scale) { m_saturationScale = scale; }
    void setLuminosityScale(float scale) { m_lightnessScale = scale; }

private:
    float m_saturationScale = 1.0f;
    float m_lightnessScale = 1.0f;
    eng::Color4F m_maskColor{1, 1, 1, 1};
};
