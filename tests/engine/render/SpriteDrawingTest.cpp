#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {
using eng::Color4B;

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class SpriteDrawingTest : public GLTest {
protected:
    // 2 x 2: red, green on the top row; blue, white below.
    std::string quadrants() {
        return writePng("quadrants.png", 2, 2, [](int x, int y) {
            if (y == 0) return x == 0 ? kRed : kGreen;
            return x == 0 ? kBlue : kWhite;
        });
    }
};

struct FlipCase {
    bool flipX, flipY;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(SpriteDrawingTest, DrawsItsImageUprightAndMirroredByTheFlips) {
    const FlipCase cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    eng::Scene* scene = runScene();
    eng::Sprite* sprite = eng::Sprite::create(quadrants());
    ASSERT_NE(sprite, nullptr);
    sprite->getTexture()->setAliasTexParameters();
    sprite->setPosition(100, 100);
    sprite->setScale(20);  // 40 x 40 pixels centred on (100, 100)
    scene->addChild(sprite);
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        drawFrame();
        EXPECT_TRUE(colorNear(pixelAt(90, 110), c.topLeft));
        EXPECT_TRUE(colorNear(pixelAt(110, 110), c.topRight));
        EXPECT_TRUE(colorNear(pixelAt(90, 90), c.bottomLeft));
        EXPECT_TRUE(colorNear(pixelAt(110, 90), c.bottomRight));
        // Outside the sprite the clear colour shows.
        EXPECT_TRUE(colorNear(pixelAt(125, 100), Color4B{0, 0, 0, 255}));
        EXPECT_TRUE(colorNear(pixelAt(100, 75), Color4B{0, 0, 0, 255}));
    }
}

TEST_F(SpriteDrawingTest, TintAndOpacityScaleTheImageOverWhatLiesBehind) {
    const std::string white = writePng("white.png", 4, 4, [](int, int) { return kWhite; });
    eng::Scene* scene = runScene();
    scene->addChild(eng::LayerColor::create(Color4B{0, 0, 255, 255}));
    eng::Sprite* tinted = eng::Sprite::create(white);
    tinted->setPosition(50, 50);
    tinted->setColor({255, 128, 0});
    eng::Sprite* faded = eng::Sprite::create(white);
    faded->setPosition(150, 50);
    faded->setOpacity(64);
    eng::Sprite* both = eng::Sprite::create(white);
    both->setPosition(250, 50);
    both->setColor({0, 255, 0});
    both->setOpacity(128);
    for (eng::Sprite* s : {tinted, faded, both}) {
        s->setScale(10);
        scene->addChild(s);
    }
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt(50, 50), Color4B{255, 128, 0, 255}, 1));
    // 64/255 of white over blue.
    EXPECT_TRUE(colorNear(pixelAt(150, 50), Color4B{64, 64, 255, 255}, 1));
    EXPECT_TRUE(colorNear(pixelAt(250, 50), Color4B{0, 128, 127, 255}, 1));
}

TEST_F(SpriteDrawingTest, QuadsSharingTextureProgramAndBlendGoOutInOneDrawCall) {
    const std::string a = writePng("a.png", 4, 4, [](int, int) { return kRed; });
    const std::string b = writePng("b.png", 4, 4, [](int, int) { return kGreen; });
    eng::Scene* scene = runScene();
    for (int i = 0; i < 200; ++i) {
        eng::Sprite* s = eng::Sprite::create(a);
        s->setPosition(static_cast<float>(5 + (i % 40) * 30), static_cast<float>(5 + (i / 40) * 30));
        scene->addChild(s);
    }
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 1u);

    // A different blend function on one sprite splits the run around it.
    static_cast<eng::Sprite*>(scene->getChildren()[100])->setBlendFunc(eng::BlendFunc::additive());
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 3u);

    scene->removeAllChildren();
    for (int i = 0; i < 200; ++i) {
        eng::Sprite* s = eng::Sprite::create(i % 2 ? a : b);
        s->setPosition(static_cast<float>(5 + (i % 40) * 30), static_cast<float>(5 + (i / 40) * 30));
        scene->addChild(s);
    }
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 200u);
}

struct EdgeCase {
    const char* edge;
    eng::Point outside, partly;  // a 4 x 4 sprite's centre
};

TEST_F(SpriteDrawingTest, WhatLiesWhollyBeyondAnEdgeIsLeftOutAndKeepsItsNeighboursBatch) {
    const std::string a = writePng("a.png", 4, 4, [](int, int) { return kRed; });
    const std::string b = writePng("b.png", 4, 4, [](int, int) { return kGreen; });
    // The frame is 1363 x 768 pixels showing as many points.
    const EdgeCase cases[] = {
        {"left", {-3, 300}, {-1, 300}},
        {"right", {1366, 300}, {1364, 300}},
        {"bottom", {600, -3}, {600, -1}},
        {"top", {600, 771}, {600, 769}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.edge);
        eng::Scene* scene = runScene();
        eng::Sprite* left = eng::Sprite::create(a);
        eng::Sprite* green = eng::Sprite::create(b);
        eng::Sprite* right = eng::Sprite::create(a);
        left->setPosition(100, 100);
        right->setPosition(300, 100);
        // Drawn in the order added: red, green, red.
        for (eng::Sprite* s : {left, green, right}) scene->addChild(s);
        green->setPosition(c.outside);
        drawFrame();
        EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 1u);

        green->setPosition(c.partly);
        drawFrame();
        EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 3u);
        const int px = std::clamp(static_cast<int>(c.partly.x), 0, 1362);
        const int py = std::clamp(static_cast<int>(c.partly.y), 0, 767);
        EXPECT_TRUE(colorNear(pixelAt(px, py), kGreen));
    }
}

TEST_F(SpriteDrawingTest, AMissingOrBrokenImageGivesNullAndALogLine) {
    testsupport::writeFile(m_dir.file("broken.png"), "\x89PNG\r\n\x1a\n not really");
    for (const std::string& path : {m_dir.file("absent.png"), m_dir.file("broken.png")}) {
        eng::LogCapture log;
        EXPECT_EQ(eng::TextureCache::shared()->addImage(path), nullptr) << path;
        EXPECT_EQ(eng::Sprite::create(path), nullptr) << path;
        EXPECT_TRUE(log.contains(path)) << path;
    }
}

TEST_F(SpriteDrawingTest, InitialisingALiveSpriteAgainKeepsPlacementAndChildren) {
    const std::string small = writePng("small.png", 4, 4, [](int, int) { return kRed; });
    const std::string large = writePng("large.png", 10, 6, [](int, int) { return kBlue; });
    eng::Scene* scene = runScene();
    eng::Sprite* sprite = eng::Sprite::create(small);
    sprite->setPosition(300, 200);
    sprite->setScale(3);
    sprite->setRotation(90);
    sprite->setColor({10, 20, 30});
    sprite->setFlipX(true);
    eng::Node* child = eng::Node::create();
    sprite->addChild(child, 7);
    scene->addChild(sprite, 4);

    ASSERT_TRUE(sprite->initWithTexture(eng::TextureCache::shared()->addImage(large)));
    EXPECT_EQ(sprite->getPosition(), eng::Point(300, 200));
    EXPECT_EQ(sprite->getScale(), 3);
    EXPECT_EQ(sprite->getRotation(), 90);
    EXPECT_EQ(sprite->getZOrder(), 4);
    EXPECT_EQ(sprite->getColor(), (eng::Color3B{10, 20, 30}));
    EXPECT_TRUE(sprite->isFlipX());
    ASSERT_EQ(sprite->getChildrenCount(), 1u);
    EXPECT_EQ(sprite->getChildren()[0], child);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(10, 6));
    EXPECT_EQ(sprite->getAnchorPointInPoints(), eng::Point(5, 3));
}

TEST_F(SpriteDrawingTest, ColourAndGradientLayersFillTheirArea) {
    eng::Scene* scene = runScene();
    eng::LayerColor* half = eng::LayerColor::create(Color4B{255, 0, 0, 128}, 200, 100);
    half->setPosition(10, 10);
    scene->addChild(half);
    eng::LayerGradient* gradient = eng::LayerGradient::create(Color4B{0, 0, 0, 255}, Color4B{0, 255, 0, 255},
                                                              eng::Point(1, 0));
    gradient->setContentSize({256, 50});
    gradient->setPosition(400, 300);
    scene->addChild(gradient);
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B{128, 0, 0, 255}, 1));
    EXPECT_TRUE(colorNear(pixelAt(215, 20), Color4B{0, 0, 0, 255}));
    // Along x from black to green.
    EXPECT_LT(pixelAt(402, 325).g, 8);
    EXPECT_TRUE(colorNear(pixelAt(528, 325), Color4B{0, 128, 0, 255}, 3));
    EXPECT_GT(pixelAt(653, 325).g, 248);
}

}  // namespace
}  // namespace rendertest
