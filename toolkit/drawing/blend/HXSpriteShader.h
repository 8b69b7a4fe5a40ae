#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"

// A sprite drawn through a fragment program that mixes its own texture with
// a second, mask texture sampled at the same coordinates (see the blend
// modes in HXSpriteShaderModes.h): the picture is recoloured or textured
// inside the sprite, whatever lies behind it. Without a mask the sprite's
// own texture stands in for it. The program is built (once per blend mode,
// then shared) when the sprite is initialised; the mask and the parameters
// take effect at the next draw.
class HXSpriteShader : public eng::Sprite {
public:
    enum BlendEquation { kFuncAdd = 0, kFuncSubtract = 1, kFuncReverseSubtract = 2 };

    // A sprite of the blend mode `Mode` showing the image; null when the
    // image cannot be loaded or the program cannot be built.
    template <class Mode>
    static Mode* create(const std::string& file) {
        auto* sprite = new Mode();
        return eng::autoreleasedIfInit(sprite, sprite->initWithFile(file));
    }
    template <class Mode>
    static Mode* createWithTexture(eng::Texture2D* texture) {
        auto* sprite = new Mode();
        return eng::autoreleasedIfInit(sprite, sprite->initWithTexture(texture));
    }

    HXSpriteShader();
    ~HXSpriteShader() override;

    using eng::Sprite::initWithTexture;
    // Every initialisation ends here: the engine sprite's own, then the program.
    bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated) override;

    // Null leaves the sprite without a mask.
    void setMaskTexture(eng::Texture2D* texture) { m_maskTexture = texture; }
    eng::Texture2D* getMaskTexture() const { return m_maskTexture.get(); }
    void setGL_FUNC_ADD() { m_blendEquation = kFuncAdd; }
    void setGL_FUNC_SUBTRACT() { m_blendEquation = kFuncSubtract; }
    void setGL_FUNC_REVERSE_SUBTRACT() { m_blendEquation = kFuncReverseSubtract; }

    void draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld) override;

    // The fragment program of the blend mode.
    virtual const char* getShader_frag() = 0;
    // In every draw, after the textures are bound: further uniforms.
    virtual void onDrawBindParameters() {}
    // Once the program is built.
    virtual void onInitShaderEnded() {}

protected:
    int m_blendEquation = kFuncAdd;
    eng::RefPtr<eng::Texture2D> m_maskTexture;
};

// Sets the GL blend equation (add, subtract or reverse subtract) for the
// drawing in between, and add again afterwards.
class HXBlendEquationScope {
public:
    HXBlendEquationScope(eng::Renderer* renderer, int equation);
    ~HXBlendEquationScope();
    HXBlendEquationScope(const HXBlendEquationScope&) = delete;
    HXBlendEquationScope& operator=(const HXBlendEquationScope&) = delete;

private:
    eng::Renderer* m_renderer;
    bool m_changed;
};
