#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "tests/support/GLTestFixture.h"
#include "toolkit/drawing/blend/HXSpriteBlendEquation.h"
#include "toolkit/drawing/blend/HXSpriteShaderColorHSL.h"
#include "toolkit/drawing/blend/HXSpriteShaderModes.h"

namespace {
using eng::Color4B;
using rendertest::colorNear;

// The blend-mode sprites drawn on the screen and read back at their centre.
// The expected colours are worked out by hand from the HSL formulas; GL's
// rounding of the last bit allows a tolerance of 2.
class HXSpriteShaderTest : public rendertest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        scene = runScene();
    }
    // A texture of one colour, 8 x 8, or of two: `left` on the left half.
    eng::Texture2D* texture(const std::string& name, Color4B colour, std::optional<Color4B> left = {}) {
        const std::string path = writePng(name + ".png", 8, 8, [&](int x, int) { return left && x < 4 ? *left : colour; });
        return eng::TextureCache::shared()->addImage(path);
    }
    // Shows the sprite at (50, 50) and reads the pixel there.
    Color4B probe(eng::Sprite* sprite, int dx = 0) {
        sprite->setPosition(50, 50);
        scene->addChild(sprite);
        drawFrame();
        const Color4B c = pixelAt(50 + dx, 50);
        sprite->removeFromParent();
        return c;
    }

    eng::Scene* scene = nullptr;
};

// T: (0.8, 0.4, 0.4), hue 0, saturation 0.5, lightness 0.6.
// M: pure green, hue 1/3, saturation 1, lightness 0.5.
constexpr Color4B kT{204, 102, 102, 255}, kGreen{0, 255, 0, 255};

TEST_F(HXSpriteShaderTest, EachBlendModeMixesTheSpriteWithItsMask) {
    struct Case {
        const char* name;
        std::function<HXSpriteShader*(eng::Texture2D*)> make;
        Color4B expected;
    };
    const std::vector<Case> cases = {
        // (1/3, 0.5, 0.6): f2 = 0.8, f1 = 0.4.
        {"hue", HXSpriteShader::createWithTexture<HXSpriteShaderHue>, {102, 204, 102, 255}},
        // (0, 1, 0.6): f2 = 1, f1 = 0.2.
        {"saturation", HXSpriteShader::createWithTexture<HXSpriteShaderSaturation>, {255, 51, 51, 255}},
        // (1/3, 1, 0.6).
        {"colour", HXSpriteShader::createWithTexture<HXSpriteShaderColor>, {51, 255, 51, 255}},
        // (0, 0.5, 0.5): f2 = 0.75, f1 = 0.25.
        {"luminosity", HXSpriteShader::createWithTexture<HXSpriteShaderLuminosity>, {191, 64, 64, 255}},
        // r: 1 - 2(0.2)(1); g: 2(0.4)(1); b: 2(0.4)(0).
        {"overlay", HXSpriteShader::createWithTexture<HXSpriteShaderOverlay>, {153, 204, 0, 255}},
        // r: 1 - 0.2 * 0; g: 1 - 0.6 * 0; b: 1 - 0.6 * 1.
        {"screen", HXSpriteShader::createWithTexture<HXSpriteShaderScreen>, {204, 255, 102, 255}},
        {"multiply", HXSpriteShader::createWithTexture<HXSpriteShaderMultiply>, {0, 102, 0, 255}},
    };
    eng::Texture2D* t = texture("t", kT);
    eng::Texture2D* green = texture("green", kGreen);
    for (const Case& c : cases) {
        eng::RefPtr<HXSpriteShader> sprite = c.make(t);
        ASSERT_TRUE(sprite) << c.name;
        sprite->setMaskTexture(green);
        EXPECT_TRUE(colorNear(probe(sprite.get()), c.expected, 2)) << c.name;
    }
}

TEST_F(HXSpriteShaderTest, WithoutAMaskTheSpriteMixesWithItselfEvenAfterAMaskWasTakenAway) {
    eng::RefPtr<HXSpriteShaderHue> sprite = HXSpriteShader::createWithTexture<HXSpriteShaderHue>(texture("t", kT));
    EXPECT_TRUE(colorNear(probe(sprite.get()), kT, 2));
    sprite->setMaskTexture(texture("green", kGreen));
    EXPECT_TRUE(colorNear(probe(sprite.get()), Color4B{102, 204, 102, 255}, 2));
    sprite->setMaskTexture(nullptr);
    EXPECT_TRUE(colorNear(probe(sprite.get()), kT, 2));
}

TEST_F(HXSpriteShaderTest, ATransparentMaskPixelLeavesTheHslModesShowingThePlainSprite) {
    eng::Texture2D* mask = texture("halfmask", kGreen, Color4B{0, 0, 0, 0});
    eng::RefPtr<HXSpriteShaderColor> sprite = HXSpriteShader::createWithTexture<HXSpriteShaderColor>(texture("t", kT));
    sprite->setMaskTexture(mask);
    EXPECT_TRUE(colorNear(probe(sprite.get(), -2), kT, 2));
    EXPECT_TRUE(colorNear(probe(sprite.get(), 2), Color4B{51, 255, 51, 255}, 2));
}

TEST_F(HXSpriteShaderTest, TranslucentPixelsAreMixedAsStraightColoursAndStayPremultiplied) {
    // Half-transparent T over black: the screen blend of its straight colour
    // (0.8, 0.4, 0.4) with green is (0.8, 1, 0.4), at half strength.
    eng::Texture2D* t = texture("halft", Color4B{204, 102, 102, 128});
    eng::RefPtr<HXSpriteShaderScreen> sprite = HXSpriteShader::createWithTexture<HXSpriteShaderScreen>(t);
    sprite->setMaskTexture(texture("green", kGreen));
    EXPECT_TRUE(colorNear(probe(sprite.get()), Color4B{102, 128, 51, 255}, 2));
}

TEST_F(HXSpriteShaderTest, TheHslTintTakesTheColoursHueAndScalesSaturationAndLightness) {
    struct Case {
        const char* name;
        Color4B picture;
        std::optional<eng::Color3B> mask;
        float saturationScale, lightnessScale;
        Color4B expected;
    };
    const std::vector<Case> cases = {
        // Red (0, 1, 0.5): (0, 0.5, 0.3), f2 = 0.45, f1 = 0.15.
        {"red halves the lightness", kT, eng::Color3B{255, 0, 0}, 1, 1, {115, 38, 38, 255}},
        // Green (1/3, 1, 0.5): the same, turned to green.
        {"green turns the hue", kT, eng::Color3B{0, 255, 0}, 1, 1, {38, 115, 38, 255}},
        // Grey has no saturation to keep: 0.502 * 0.5.
        {"grey stays grey", {128, 128, 128, 255}, eng::Color3B{255, 0, 0}, 1, 1, {64, 64, 64, 255}},
        // Scales 2: (0, 1, 0.6) as in the saturation blend.
        {"scales", kT, eng::Color3B{255, 0, 0}, 2, 2, {255, 51, 51, 255}},
        // The mask colour starts white: saturation 0, lightness kept.
        {"white at first", kT, std::nullopt, 1, 1, {153, 153, 153, 255}},
    };
    for (const Case& c : cases) {
        eng::RefPtr<HXSpriteShaderColorHSL> sprite =
            HXSpriteShader::createWithTexture<HXSpriteShaderColorHSL>(texture("p", c.picture));
        if (c.mask) sprite->setMaskColor(*c.mask);
        sprite->setSaturationScale(c.saturationScale);
        sprite->setLuminosityScale(c.lightnessScale);
        EXPECT_TRUE(colorNear(probe(sprite.get()), c.expected, 2)) << c.name;
        eng::TextureCache::shared()->removeAllTextures();
    }
}

TEST_F(HXSpriteShaderTest, BlendEquationsSubtractAndTheNextDrawAddsAgain) {
    const std::string white = writePng("white.png", 8, 8, [](int, int) { return Color4B{255, 255, 255, 255}; });
    eng::LayerColor* background = eng::LayerColor::create(Color4B{200, 200, 200, 255}, 200, 100);
    scene->addChild(background);
    struct Case {
        const char* name;
        std::function<void(HXSpriteBlendEquation*)> set;
        Color4B expected;
    };
    // A sprite of 50 over 200, blending (one, one); alpha is subtracted too.
    const std::vector<Case> cases = {
        {"add", &HXSpriteBlendEquation::setGL_FUNC_ADD, {250, 250, 250, 255}},
        {"subtract", &HXSpriteBlendEquation::setGL_FUNC_SUBTRACT, {0, 0, 0, 0}},
        {"reverse subtract", &HXSpriteBlendEquation::setGL_FUNC_REVERSE_SUBTRACT, {150, 150, 150, 0}},
    };
    for (const Case& c : cases) {
        eng::RefPtr<HXSpriteBlendEquation> sprite = HXSpriteBlendEquation::create(white);
        ASSERT_TRUE(sprite);
        sprite->setColor({50, 50, 50});
        sprite->setBlendFunc({eng::blend::kOne, eng::blend::kOne});
        c.set(sprite.get());
        sprite->setPosition(50, 50);
        scene->addChild(sprite.get());
        // An additive sprite drawn next, elsewhere.
        eng::Sprite* next = eng::Sprite::create(white);
        next->setColor({50, 50, 50});
        next->setBlendFunc({eng::blend::kOne, eng::blend::kOne});
        next->setPosition(150, 50);
        scene->addChild(next);
        drawFrame();
        EXPECT_TRUE(colorNear(pixelAt(50, 50), c.expected, 1)) << c.name;
        EXPECT_TRUE(colorNear(pixelAt(150, 50), Color4B{250, 250, 250, 255}, 1)) << c.name;
        sprite->removeFromParent();
        next->removeFromParent();
    }

    // Opaque white with (one, one minus source alpha) under reverse
    // subtract turns the background black; the shader sprite alike.
    eng::RefPtr<HXSpriteBlendEquation> plain = HXSpriteBlendEquation::create(white);
    plain->setGL_FUNC_REVERSE_SUBTRACT();
    EXPECT_TRUE(colorNear(probe(plain.get()), Color4B{0, 0, 0, 0}, 1));
    eng::RefPtr<HXSpriteShaderMultiply> shader =
        HXSpriteShader::createWithTexture<HXSpriteShaderMultiply>(eng::TextureCache::shared()->addImage(white));
    shader->setGL_FUNC_REVERSE_SUBTRACT();
    EXPECT_TRUE(colorNear(probe(shader.get()), Color4B{0, 0, 0, 0}, 1));
    EXPECT_EQ(HXSpriteBlendEquation::create(m_dir.file("missing.png")), nullptr);
}

}  // namespace
