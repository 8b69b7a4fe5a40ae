#include <gtest/gtest.h>

#include "engine/clipping/ClippingNode.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {
using eng::Color4B;

const Color4B kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};

// Clips its subtree to a rect of its own space, as a scrolling panel does.
class ScissorLayer : public eng::Layer {
public:
    static ScissorLayer* create(const eng::Rect& clip) {
        auto* layer = new ScissorLayer();
        layer->init();
        layer->m_clip = clip;
        return static_cast<ScissorLayer*>(layer->autorelease());
    }
    void visit(eng::Renderer* renderer, const eng::AffineTransform& parentToWorld) override {
        const eng::Rect world = nodeToParentTransform().concat(parentToWorld).applyToRect(m_clip);
        if (renderer) renderer->enableScissorInPoints(world);
        Layer::visit(renderer, parentToWorld);
        if (renderer) renderer->disableScissor();
    }

private:
    eng::Rect m_clip;
};

using ClippingTest = GLTest;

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
    EXPECT_TRUE(colorNear(pixelAt(448, 198), kRed));
    EXPECT_TRUE(colorNear(pixelAt(248, 150), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(452, 150), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(300, 98), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(300, 202), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(60, 10), Color4B{0, 0, 255, 255}));
    EXPECT_FALSE(renderer()->isScissorEnabled());
}

TEST_F(ClippingTest, AStencilCutsTheContentAndTheAlphaThresholdDropsClearPixels) {
    eng::Scene* scene = runScene();
    // The stencil: a 20 x 20 sprite whose left half is transparent.
    const std::string half = writePng("half.png", 2, 1, [](int x, int) {
        return x == 0 ? Color4B{0, 0, 0, 0} : Color4B{255, 255, 255, 255};
    });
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
        scene->removeAllChildren();
        eng::Sprite* stencil = eng::Sprite::create(half);
        stencil->getTexture()->setAliasTexParameters();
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

}  // namespace
}  // namespace rendertest
