#pragma once

#include "toolkit/drawing/blend/HXShaderSources.h"
#include "toolkit/drawing/blend/HXSpriteShader.h"

// The classic blend modes of a sprite's texture T with its mask M. The four
// HSL modes take hue, saturation or lightness from M and the rest from T
// (where either is transparent the sprite shows plain); overlay and screen
// mix each colour channel; multiply multiplies all four.
class HXSpriteShaderHue : public HXSpriteShader {
public:
    const char* getShader_frag() override { return hxshader_sprite_hue_frag; }
};

class HXSpriteShaderSaturation : public HXSpriteShader {
public:
    const char* getShader_frag() override { return hxshader_sprite_saturation_frag; }
};

// Hue and saturation of M, lightness of T.
class HXSpriteShaderColor : public HXSpriteShader {
public:
    const char* getShader_frag() override { return hxshader_sprite_color_frag; }
};

class HXSpriteShaderLuminosity : public HXSpriteShader {
public:
    const char* getShader_frag() override { return hxshader_sprite_luminosity_frag; }
};

class HXSpriteShaderOverlay : public HXSpriteShader {
public:
    const char* getShader_frag() override { return hxshader_sprite_overlay_frag; }
};

class HXSpriteShaderScreen : public HXSpriteShader {
public:
    const char* getShader_frag() override { return hxshader_sprite_screen_frag; }
};

class HXSpriteShaderMultiply : public HXSpriteShader {
public:
    const char* getShader_frag() override { return hxshader_sprite_multiply_frag; }
};
