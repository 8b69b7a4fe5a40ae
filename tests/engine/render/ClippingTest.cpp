/*
 * Draws small scenes and reads pixels back to check two ways of clipping: a scissor box pushed
 * around a subtree, and a ClippingNode that uses a sprite as its stencil. The scissor tests use a
 * view with scale 2 and side bars, so a box that misses the scale or the bar offset lands on the
 * wrong pixels. Content is made larger than its clip, which means a visible edge comes from the
 * clip and not from the content. Layers added after a clipped subtree show whether the earlier
 * clip state came back.
 */
#include <gtest/gtest.h>

#include "engine/clipping/ClippingNode.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {
using eng::Color4B;

// Black doubles as the background: it is what a probe expects where nothing was drawn.
const Color4B kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255};

// Clips its subtree to a rect of its own space, as a scrolling panel does.
class ScissorLayer : public eng::Layer {
public:
    // The new layer goes to the autorelease pool, so the caller does not own it and relies on
    // addChild to keep it.
    static ScissorLayer* create(const eng::Rect& clip) {
        auto* layer = new ScissorLayer();
        layer->init();
        layer->m_clip = clip;
        return static_cast<ScissorLayer*>(layer->autorelease());
    }
    // Carries the clip rect from the layer's own space to world points. With an unmoved parent, a
    // clip of 100 x 50 at position (100, 50) becomes (100, 50)-(200, 100). The base visit gets the
    // untouched parent transform, since adding this layer's own one here would apply it twice.
    void visit(eng::Renderer* renderer, const eng::AffineTransform& parentToWorld) override {
        const eng::Rect world = nodeToParentTransform().concat(parentToWorld).applyToRect(m_clip);
        // Push and pop hang on the same null test, so they stay paired. Without a renderer the
        // subtree is still visited, just not clipped.
        if (renderer) renderer->pushScissorInPoints(world);
        Layer::visit(renderer, parentToWorld);
        if (renderer) renderer->popScissor();
    }

private:
    eng::Rect m_clip;
};

// The scale is the smaller of 1100 / 500 = 2.2 and 500 / 250 = 2, which leaves 1100 - 1000 = 100
// pixels to share between the two bars. Point (75, 75) is therefore pixel (200, 150). The
// conversion is valid only after setView(1100, 500, 500, 250).
class ClippingTest : public GLTest {
protected:
    // With 500 x 250 design points in a 1100 x 500 frame a point is 2 px,
    // with bars of 50 px.
    static Color4B atPoint(float x, float y) { return pixelAt(static_cast<int>(2 * x + 50), static_cast<int>(2 * y)); }
};

TEST_F(ClippingTest, AClippedChildIsCutAtTheScissorBoxForAViewScaleThatIsNotOne) {
    // 500 x 250 design points shown in a 1100 x 500 frame: scale 2, bars of 50 px at the sides.
    setView(1100, 500, 500, 250);
    eng::Scene* scene = runScene();
    ScissorLayer* clip = ScissorLayer::create(eng::Rect(0, 0, 100, 50));
    clip->setPosition(100, 50);
    clip->addChild(eng::LayerColor::create(Color4B{255, 0, 0, 255}, 400, 400));
    scene->addChild(clip);
    // Not clipped: drawn after the clip ends.
    eng::LayerColor* after = eng::LayerColor::create(Color4B{0, 0, 255, 255}, 10, 10);
    scene->addChild(after);
    drawFrame();
    // (100, 50)-(200, 100) in points is (250, 100)-(450, 200) in pixels.
    EXPECT_TRUE(colorNear(pixelAt(251, 101), kRed));
    // The probes stand one or two pixels to either side of an edge, close enough to catch a small
    // offset while leaving room for rounding.
    EXPECT_TRUE(colorNear(pixelAt(448, 198), kRed));
    EXPECT_TRUE(colorNear(pixelAt(248, 150), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(452, 150), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(300, 98), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(300, 202), kBlack));
    // The blue layer covers pixels (50, 0)-(70, 20), wholly outside the earlier clip, so it would
    // be missing if the scissor had not been popped.
    EXPECT_TRUE(colorNear(pixelAt(60, 10), Color4B{0, 0, 255, 255}));
    EXPECT_FALSE(renderer()->isScissorEnabled());
}

eng::LayerColor* band(const Color4B& colour, float x, float y, float w, float h) {
    eng::LayerColor* layer = eng::LayerColor::create(colour, w, h);
    layer->setPosition(x, y);
    return layer;
}

TEST_F(ClippingTest, AnInnerClipCutsWithinTheOuterOneAndGivesItBack) {
    setView(1100, 500, 500, 250);
    eng::Scene* scene = runScene();
    ScissorLayer* outer = ScissorLayer::create(eng::Rect(0, 0, 100, 100));
    // This clip spans (50, 50)-(150, 150) and the outer one (0, 0)-(100, 100), so red may show
    // only in their overlap, (50, 50)-(100, 100).
    ScissorLayer* inner = ScissorLayer::create(eng::Rect(50, 50, 100, 100));
    inner->addChild(band(kRed, 0, 0, 400, 400));
    outer->addChild(inner);
    // The band reaches far past the outer clip's right edge at x = 100. If popping the inner clip
    // switched scissoring off instead of restoring the outer box, point (150, 20) would turn blue.
    outer->addChild(band(kBlue, 0, 0, 400, 40));  // after the inner clip ends
    scene->addChild(outer);
    scene->addChild(band(kYellow, 300, 200, 10, 10));  // after both
    drawFrame();
    EXPECT_TRUE(colorNear(atPoint(75, 75), kRed)) << "inside both";
    EXPECT_TRUE(colorNear(atPoint(125, 75), kBlack)) << "inside the inner clip only";
    EXPECT_TRUE(colorNear(atPoint(75, 125), kBlack)) << "inside the inner clip only";
    EXPECT_TRUE(colorNear(atPoint(50, 20), kBlue));
    EXPECT_TRUE(colorNear(atPoint(150, 20), kBlack)) << "the outer clip holds after the inner one";
    EXPECT_TRUE(colorNear(atPoint(305, 205), kYellow));
    EXPECT_FALSE(renderer()->isScissorEnabled());
}

TEST_F(ClippingTest, ARenderTextureInsideAClipHasClipsOfItsOwnInItsPixels) {
    setView(1100, 500, 500, 250);
    eng::Scene* scene = runScene();
    ScissorLayer* outer = ScissorLayer::create(eng::Rect(0, 0, 100, 100));
    eng::RenderTexture* texture = eng::RenderTexture::create(64, 64);
    ASSERT_NE(texture, nullptr);
    texture->setAutoDraw(true);
    texture->setAutoDrawClearColor({0, 0, 0, 0});
    // Inside the texture a point is a pixel: its left half, whatever the view's scale.
    ScissorLayer* half = ScissorLayer::create(eng::Rect(0, 0, 32, 64));
    // If the view's scale of 2 leaked in, the 32 wide clip would grow to 64 and cover the whole
    // texture, and the probe at (48, 32) would be green.
    half->addChild(band(kGreen, 0, 0, 64, 64));
    texture->addChild(half);
    outer->addChild(texture);
    outer->addChild(band(kBlue, 0, 80, 400, 10));  // after the texture
    scene->addChild(outer);
    drawFrame();
    EXPECT_TRUE(colorNear(atPoint(16, 32), kGreen));
    EXPECT_TRUE(colorNear(atPoint(48, 32), kBlack));
    EXPECT_TRUE(colorNear(atPoint(50, 85), kBlue));
    EXPECT_TRUE(colorNear(atPoint(150, 85), kBlack)) << "the screen's clip holds after the texture";
}

TEST_F(ClippingTest, AStencilCutsTheContentAndTheAlphaThresholdDropsClearPixels) {
    eng::Scene* scene = runScene();
    // The stencil: a 20 x 20 sprite whose left half is transparent.
    const std::string half = writePng("half.png", 2, 1, [](int x, int) {
        return x == 0 ? Color4B{0, 0, 0, 0} : Color4B{255, 255, 255, 255};
    });
    // The outcomes are for a probe in the left half of the stencil, one in its right half and one
    // beside it but still on the content.
    struct Case {
        float threshold;
        bool inverted;
        bool leftShown, rightShown, outsideShown;
    } cases[] = {
        {1, false, true, true, false},   // the whole quad counts
        {0.5f, false, false, true, false},
        {0.5f, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << " inverted " << c.inverted);
        // Drops the clipper of the case before, whose content would otherwise show through in this
        // one.
        scene->removeAllChildren();
        eng::Sprite* stencil = eng::Sprite::create(half);
        // Nearest sampling keeps the two texels apart. Linear filtering would blend their alpha
        // across the enlarged border and blur where the threshold cuts.
        stencil->getTexture()->setAliasTexParameters();
        // The 2 x 1 picture becomes 20 x 20 around (100, 100): the clear texel covers x 90 to 100
        // and the opaque one 100 to 110, with the probes at 95 and 105 in their middles.
        stencil->setScaleX(10);
        stencil->setScaleY(20);
        stencil->setPosition(100, 100);
        eng::ClippingNode* clipper = eng::ClippingNode::create(stencil);
        clipper->setAlphaThreshold(c.threshold);
        clipper->setInverted(c.inverted);
        clipper->addChild(eng::LayerColor::create(Color4B{255, 0, 0, 255}, 300, 300));
        scene->addChild(clipper);
        drawFrame();
        EXPECT_EQ(pixelAt(95, 100).r == 255, c.leftShown);
        EXPECT_EQ(pixelAt(105, 100).r == 255, c.rightShown);
        EXPECT_EQ(pixelAt(150, 100).r == 255, c.outsideShown);
        EXPECT_TRUE(colorNear(pixelAt(400, 100), kBlack)) << "beyond the content";
    }
}

// A jug's picture as the stencil, at the juicer's threshold of 0.2: only its
// pixels more opaque than that hold the juice, soft edges below it do not.
TEST_F(ClippingTest, AThresholdOfOneFifthKeepsOnlyThePixelsMoreOpaqueThanIt) {
    eng::Scene* scene = runScene();
    // Four columns of alpha 0, 0.1, 0.3 and 1.
    const std::string jug = writePng("jug.png", 4, 1, [](int x, int) {
        // The threshold of 0.2 corresponds to 51 of 255, which lies between 26 and 77, well away
        // from both, so rounding cannot change the result.
        const uint8_t alpha[] = {0, 26, 77, 255};
        return Color4B{255, 255, 255, alpha[x]};
    });
    eng::Sprite* stencil = eng::Sprite::create(jug);
    stencil->getTexture()->setAliasTexParameters();
    // Each column becomes 10 wide and the sprite spans x 80 to 120, so the probes at 85, 95, 105
    // and 115 hit the column centres.
    stencil->setScaleX(10);
    stencil->setScaleY(20);
    stencil->setPosition(100, 100);
    eng::ClippingNode* clipper = eng::ClippingNode::create(stencil);
    clipper->setAlphaThreshold(0.2f);
    clipper->addChild(eng::LayerColor::create(Color4B{255, 0, 0, 255}, 300, 300));
    scene->addChild(clipper);
    drawFrame();
    EXPECT_EQ(pixelAt(85, 100).r, 0) << "alpha 0";
    EXPECT_EQ(pixelAt(95, 100).r, 0) << "alpha 0.1";
    EXPECT_EQ(pixelAt(105, 100).r, 255) << "alpha 0.3";
    EXPECT_EQ(pixelAt(115, 100).r, 255) << "alpha 1";
}

}  // namespace
}  // namespace rendertest
