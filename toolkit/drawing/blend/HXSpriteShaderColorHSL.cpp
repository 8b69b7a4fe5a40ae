/*
 * Supplies the HSL tint program and, in each draw, its three extra uniforms; the setters only
 * store values.
 */
#include "toolkit/drawing/blend/HXSpriteShaderColorHSL.h"

#include "engine/render/GLProgram.h"
#include "toolkit/drawing/blend/HXShaderSources.h"

const char* HXSpriteShaderColorHSL::getShader_frag() { return hxshader_sprite_color_hsl_frag; }

void HXSpriteShaderColorHSL::onDrawBindParameters() {
    eng::GLProgram* program = getShaderProgram();
    program->setUniform("s_scale", m_saturationScale);
    program->setUniform("l_scale", m_lightnessScale);
    program->setUniform("c_mask", m_maskColor.r, m_maskColor.g, m_maskColor.b);
}

void HXSpriteShaderColorHSL::setMaskColor(const eng::Color3B& colour) {
    // The shader works with channels from 0 to 1: 51 becomes 0.2.
    m_maskColor = {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1};
}
