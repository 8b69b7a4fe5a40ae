/*
 * Draws one scene before and after the GL context is replaced, to check that its resources work
 * again under the same engine objects. The scene holds a texture from a file, one from raw pixels,
 * a render texture and a sprite with its own shader. The order matters: recreate the context,
 * restore the engine's resources, set the uniform again, then draw.
 */
#include <gtest/gtest.h>

#include "engine/desktop/EGLHeadlessContext.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/render/ContextRestore.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {
using eng::Color4B;

// The colour depends on u_level alone, so the pixel shows whether the program runs and its uniform
// arrived, whatever the sprite's texture holds.
const char* kHalfRedFrag = R"(
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_level;
void main() { gl_FragColor = vec4(u_level, 0.0, 0.0, 1.0); }
)";

using ContextLossTest = GLTest;

TEST_F(ContextLossTest, TexturesProgramsAndRenderTexturesComeBackWithANewContext) {
    eng::Scene* scene = runScene();
    const std::string red = writePng("red.png", 4, 4, [](int, int) { return Color4B{255, 0, 0, 255}; });
    eng::Sprite* fromFile = eng::Sprite::create(red);
    fromFile->setPosition(20, 20);
    scene->addChild(fromFile);

    // A single pixel supplied from memory, so this texture covers the case that has no picture
    // file to be read again.
    const uint8_t green[4] = {0, 255, 0, 255};
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    image->initWithRawData(green, 1, 1);
    eng::Sprite* fromImage = eng::Sprite::createWithTexture(eng::TextureCache::shared()->addImage(image.get(), "key"));
    fromImage->setPosition(40, 20);
    fromImage->setScale(4);
    scene->addChild(fromImage);

    eng::RenderTexture* rt = eng::RenderTexture::create(4, 4);
    rt->clear(0, 0, 1, 1);
    // The probe at (60, 20) is the middle of the 4 x 4 area that starts here.
    rt->setPosition(58, 18);
    scene->addChild(rt);

    eng::GLProgram* program = eng::GLProgram::create(eng::GLProgram::kPositionTextureColorVert, kHalfRedFrag);
    ASSERT_NE(program, nullptr);
    eng::Sprite* shaded = eng::Sprite::create(red);
    shaded->setShaderProgram(program);
    program->setUniform("u_level", 0.5f);
    shaded->setPosition(80, 20);
    scene->addChild(shaded);

    drawFrame();
    ASSERT_TRUE(colorNear(pixelAt(20, 20), Color4B{255, 0, 0, 255}));
    // A level of 0.5 is 127.5 of 255 and may be stored as 127 or 128, hence the tolerance of 1.
    ASSERT_TRUE(colorNear(pixelAt(80, 20), Color4B{128, 0, 0, 255}, 1));

    // Taken before the context goes, because restoring may give the same texture object another
    // name.
    const uint32_t oldName = fromFile->getTexture()->getName();
    ASSERT_TRUE(context()->recreate());
    EXPECT_FALSE(glIsTexture(oldName) && glIsProgram(program->getProgram()));
    // Must run once the new context exists and before anything is drawn, since GL objects are
    // created in the current context.
    eng::restoreGLContext();
    program->setUniform("u_level", 0.5f);  // uniform values live in the lost program
    drawFrame();

    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(40, 20), Color4B{0, 255, 0, 255}));
    // The render texture is back, cleared; it can be drawn into again.
    EXPECT_TRUE(colorNear(pixelAt(60, 20), Color4B{0, 0, 0, 255}));
    rt->clear(0, 0, 1, 1);
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt(60, 20), Color4B{0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(80, 20), Color4B{128, 0, 0, 255}, 1));
}

}  // namespace
}  // namespace rendertest
