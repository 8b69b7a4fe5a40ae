/*
 * Draws sprites, colour layers and a progress timer into a test frame and checks two things: the
 * pixels that come out, and how many draw calls they took. The counts rest on one rule: neighbours
 * in drawing order share a batch while program and blend function stay the same and the batch has
 * room for their textures. That room is a setting on the renderer, which the batching tests change
 * and the teardown puts back. Scenes are altered between frames, and a count belongs to the last
 * frame drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/render/GLProgram.h"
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
    void TearDown() override {
        // Undoes a limit set by the test, so that it does not reach the next one through the
        // renderer.
        renderer()->setBatchTextureLimit(0);
        GLTest::TearDown();
    }
    // Batches across pictures as a phone's GPU draws them: this machine's
    // software rasterizer holds one texture to a batch by default.
    void batchAsAGPUDoes() { renderer()->setBatchTextureLimit(8); }
    // 2 x 2: red, green on the top row; blue, white below.
    std::string quadrants() {
        return writePng("quadrants.png", 2, 2, [](int x, int y) {
            if (y == 0) return x == 0 ? kRed : kGreen;
            return x == 0 ? kBlue : kWhite;
        });
    }
};

// One setting of the flips with the colours then expected in the four corners as seen on the
// screen.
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
    // Nearest filtering keeps each of the four texels a flat block of 20 x 20 pixels; linear
    // filtering would run their colours into each other.
    sprite->getTexture()->setAliasTexParameters();
    sprite->setPosition(100, 100);
    sprite->setScale(20);  // 40 x 40 pixels centred on (100, 100)
    scene->addChild(sprite);
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        drawFrame();
        // The probes lie 10 pixels from the centre in x and y, in the middle of a block. Screen y
        // points up, so 110 is the upper row.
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
    // Added before the sprites so that they blend over it; its blue shows how much of the
    // background comes through.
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
    // Half-opaque green adds 128 in green, and 255 - 128 = 127 of the blue behind it remains.
    EXPECT_TRUE(colorNear(pixelAt(250, 50), Color4B{0, 128, 127, 255}, 1));
}

TEST_F(SpriteDrawingTest, QuadsSharingProgramAndBlendGoOutInOneDrawCallWhateverTheirPictures) {
    batchAsAGPUDoes();
    const std::string a = writePng("a.png", 4, 4, [](int, int) { return kRed; });
    const std::string b = writePng("b.png", 4, 4, [](int, int) { return kGreen; });
    eng::Scene* scene = runScene();
    // Forty columns of five rows, 30 points apart, reach to about x 1177 and y 127, so the sprites
    // are in view and count towards the batch.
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
    // The 100 sprites before the changed one, that sprite alone, and the 99 after it.
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 3u);

    // Two pictures taking turns share the batch.
    scene->removeAllChildren();
    for (int i = 0; i < 200; ++i) {
        // Even numbers take b, so the sprite at (5, 5) is green and its neighbour at (35, 5) is
        // red.
        eng::Sprite* s = eng::Sprite::create(i % 2 ? a : b);
        s->setPosition(static_cast<float>(5 + (i % 40) * 30), static_cast<float>(5 + (i / 40) * 30));
        scene->addChild(s);
    }
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 1u);
    EXPECT_TRUE(colorNear(pixelAt(5, 5), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(35, 5), kRed));

    // A program of its own takes a batch of its own.
    eng::GLProgram* own = eng::GLProgram::create(eng::GLProgram::kPositionTextureColorVert,
                                                 eng::GLProgram::kPositionTextureColorFrag);
    ASSERT_NE(own, nullptr);
    static_cast<eng::Sprite*>(scene->getChildren()[100])->setShaderProgram(own);
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 3u);
}

// Ten pictures, each of its own texture and colour, overlapping in a row:
// each one's left half shows, its right half lies under the next.
TEST_F(SpriteDrawingTest, OnTheSoftwareRasterizerABatchHoldsOneTextureUnlessAsked) {
    const std::string a = writePng("a.png", 4, 4, [](int, int) { return kRed; });
    const std::string b = writePng("b.png", 4, 4, [](int, int) { return kGreen; });
    eng::Scene* scene = runScene();
    // The two pictures alternate, so every sprite after the first changes the texture.
    for (int i = 0; i < 20; ++i) {
        eng::Sprite* s = eng::Sprite::create(i % 2 ? a : b);
        s->setPosition(static_cast<float>(5 + i * 30), 5);
        scene->addChild(s);
    }
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 20u) << "llvmpipe: a texture change splits the batch";
    batchAsAGPUDoes();
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 1u);
    // The limit counts different textures, not changes between them: nineteen changes among two
    // textures still fit in one batch.
    renderer()->setBatchTextureLimit(2);
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 1u) << "two pictures fit in a batch of two";
}

TEST_F(SpriteDrawingTest, PicturesOfManyTexturesDrawInTheirOrderEightTexturesToABatch) {
    batchAsAGPUDoes();
    eng::Scene* scene = runScene();
    std::vector<Color4B> colours;
    for (int i = 0; i < 10; ++i) {
        // Red rises by 25 and green falls by 20 from one picture to the next, which keeps the ten
        // colours apart and within a byte.
        const Color4B colour{static_cast<uint8_t>(25 * i), static_cast<uint8_t>(250 - 20 * i),
                             static_cast<uint8_t>(i % 2 ? 200 : 40), 255};
        colours.push_back(colour);
        // A file name of its own for each picture gives each a texture of its own in the cache,
        // which the count below depends on.
        eng::Sprite* s = eng::Sprite::create(
            writePng("picture" + std::to_string(i) + ".png", 20, 20, [&](int, int) { return colour; }));
        ASSERT_NE(s, nullptr);
        // The pictures are 20 wide and 10 apart, so each one covers the right half of the one
        // before.
        s->setPosition(static_cast<float>(100 + 10 * i), 100);
        scene->addChild(s);
    }
    drawFrame();
    // Ten textures at eight to a batch: the first eight pictures, then the remaining two.
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 2u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Picture i spans x from 90 + 10 * i to 110 + 10 * i, so the probe at 92 + 10 * i also
        // lies on picture i - 1. The right colour there shows that i was drawn later, across the
        // change of batch too.
        EXPECT_TRUE(colorNear(pixelAt(92 + 10 * i, 100), colours[i]));
    }

    // The first eight again after the ninth and tenth: the batch of those
    // two takes six of them, and the last two start a third.
    for (int i = 0; i < 8; ++i) {
        // Takes the existing texture object, so no new texture enters the count. New children go
        // behind the old ones, so indexes 0 to 7 still pick the first row.
        eng::Sprite* again = eng::Sprite::createWithTexture(static_cast<eng::Sprite*>(scene->getChildren()[i])->getTexture());
        again->setPosition(static_cast<float>(100 + 10 * i), 200);
        scene->addChild(again);
    }
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 3u);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(colorNear(pixelAt(92 + 10 * i, 200), colours[i])) << i;
}

// A batch of several textures costs each of its pixels a read per texture
// on a GPU that runs every branch: a picture covering most of the frame
// draws in a batch of its own texture, between the small ones' batches.
TEST_F(SpriteDrawingTest, ALargePictureTakesABatchOfItsOwnTexture) {
    batchAsAGPUDoes();
    eng::Scene* scene = runScene();
    const std::string small1 = writePng("s1.png", 8, 8, [](int, int) { return kRed; });
    const std::string small2 = writePng("s2.png", 8, 8, [](int, int) { return kGreen; });
    const std::string large = writePng("large.png", 64, 64, [](int, int) { return kBlue; });
    eng::Sprite* back = eng::Sprite::create(large);
    // Scaled, it covers x 296 to 1064 over the frame's full height, more than half of the 1363 x
    // 768 pixels.
    back->setPosition(680, 384);
    back->setScale(12);  // 768 x 768 pixels
    for (eng::Sprite* s : {eng::Sprite::create(small1), eng::Sprite::create(small2), back,
                           eng::Sprite::create(small1), eng::Sprite::create(small2)}) {
        // The child count sets the place: 400 and 420 for the two before the large picture, 460
        // and 480 for the two after it, as the large one counts as well.
        if (s != back) s->setPosition(static_cast<float>(400 + 20 * scene->getChildrenCount()), 100);
        scene->addChild(s);
    }
    drawFrame();
    // The two small ones below share a batch, the large one has its own, and the two small ones
    // above share the third. Without the rule for large pictures, three textures would fit in a
    // single batch.
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 3u);
    EXPECT_TRUE(colorNear(pixelAt(340, 300), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(460, 100), kRed)) << "drawn over the large one";
}

// The same frame drawn a batch per picture (each sprite on a program of
// its own, like the standard one) and batched across pictures: every pixel
// the same, translucent overlaps, tints, a progress timer's triangles and
// a colour layer among them.
TEST_F(SpriteDrawingTest, BatchingAcrossPicturesChangesNoPixel) {
    batchAsAGPUDoes();
    eng::Scene* scene = runScene();
    std::vector<eng::Sprite*> sprites;
    for (int i = 0; i < 12; ++i) {
        // Differing names and widths give twelve separate textures, more than one batch of eight
        // can hold.
        const std::string file = writePng("p" + std::to_string(i) + ".png", 16 + i, 12, [i](int x, int y) {
            // The largest red is 20 * 11 + 26 = 246 and the largest blue 26 * 7 = 182, so no
            // channel wraps. The alpha of 90 on every third diagonal makes the overlaps depend on
            // the drawing order.
            return Color4B{static_cast<uint8_t>(20 * i + x), static_cast<uint8_t>(255 - 9 * y),
                           static_cast<uint8_t>(x * 7), static_cast<uint8_t>((x + y + i) % 3 ? 255 : 90)};
        });
        eng::Sprite* s = eng::Sprite::create(file);
        ASSERT_NE(s, nullptr);
        // Small steps between large, turned sprites make them overlap, so that a wrong order would
        // change pixels.
        s->setPosition(static_cast<float>(200 + 23 * (i % 6)), static_cast<float>(200 + 17 * (i / 2)));
        s->setRotation(static_cast<float>(13 * i));
        s->setScale(2.5f + 0.3f * static_cast<float>(i % 4));
        if (i % 3 == 0) s->setColor({255, 120, 60});
        if (i % 4 == 1) s->setOpacity(150);
        scene->addChild(s);
        sprites.push_back(s);
        // Placed halfway through the order, so that the layer and the timer's triangles have
        // sprites both beneath and above them.
        if (i == 5) {
            eng::LayerColor* layer = eng::LayerColor::create({30, 200, 90, 120}, 80, 60);
            layer->setPosition(230, 240);
            scene->addChild(layer);
            eng::ProgressTimer* timer = eng::ProgressTimer::create(eng::Sprite::create(file));
            timer->setPercentage(62);
            timer->setScale(4);
            timer->setPosition(260, 230);
            scene->addChild(timer);
        }
    }
    drawFrame();
    // Twelve textures at eight to a batch need two draw calls at the least.
    EXPECT_LE(renderer()->getLastFrameDrawCalls(), 3u);
    // Kept as an image because the next frame draws over the screen.
    const eng::RefPtr<eng::Image> batched = screenImage();

    eng::GLProgram* own = eng::GLProgram::create(eng::GLProgram::kPositionTextureColorVert,
                                                 eng::GLProgram::kPositionTextureColorFrag);
    ASSERT_NE(own, nullptr);
    // The sprites share this one program. Its batches still break at each change of texture, and
    // with twelve different pictures that makes at least twelve draw calls. The layer and the
    // timer keep the programs they had.
    for (eng::Sprite* s : sprites) s->setShaderProgram(own);
    drawFrame();
    EXPECT_GE(renderer()->getLastFrameDrawCalls(), 12u);
    const eng::RefPtr<eng::Image> separate = screenImage();
    // Checked first because std::equal below reads as many bytes from the second image as the
    // first one has. The comparison allows no tolerance.
    ASSERT_EQ(batched->getDataLen(), separate->getDataLen());
    EXPECT_TRUE(std::equal(batched->getData(), batched->getData() + batched->getDataLen(), separate->getData()));
}

// Two places for a sprite at one edge of the frame. It reaches 2 points from its centre, so at x =
// -3 it ends at -1, out of view, and at x = -1 it ends at 1, with one column of pixels showing.
struct EdgeCase {
    const char* edge;
    eng::Point outside, partly;  // a 4 x 4 sprite's centre
};

TEST_F(SpriteDrawingTest, WhatLiesWhollyBeyondAnEdgeIsLeftOutAndTheRestKeepsItsBatch) {
    batchAsAGPUDoes();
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
        // Out of view, the green one costs no vertices; in part in view, it
        // is drawn between the red ones, in the same batch.
        drawFrame();
        // The red sprites on either side of it in the order still share a single call.
        EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 1u);

        green->setPosition(c.partly);
        drawFrame();
        EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 1u);
        // Brings the centre, which lies beyond the edge, to the nearest pixel of the frame: 1364
        // becomes 1362 and -1 becomes 0, which the sprite just covers.
        const int px = std::clamp(static_cast<int>(c.partly.x), 0, 1362);
        const int py = std::clamp(static_cast<int>(c.partly.y), 0, 767);
        EXPECT_TRUE(colorNear(pixelAt(px, py), kGreen));
    }
}

TEST_F(SpriteDrawingTest, AMissingOrBrokenImageGivesNullAndALogLine) {
    // Starts with the PNG signature but has no picture data after it, so the file exists and fails
    // on decoding, where the absent one fails on reading.
    testsupport::writeFile(m_dir.file("broken.png"), "\x89PNG\r\n\x1a\n not really");
    for (const std::string& path : {m_dir.file("absent.png"), m_dir.file("broken.png")}) {
        // A new capture for each path, so that the line found below comes from this path's
        // attempts and not from the previous one's.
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
    // These values differ from a new sprite's, so a second initialisation that set them back would
    // show.
    sprite->setPosition(300, 200);
    sprite->setScale(3);
    sprite->setRotation(90);
    sprite->setColor({10, 20, 30});
    sprite->setFlipX(true);
    eng::Node* child = eng::Node::create();
    sprite->addChild(child, 7);
    scene->addChild(sprite, 4);

    // Runs on a sprite that already has a parent and a child, with a picture of another size.
    ASSERT_TRUE(sprite->initWithTexture(eng::TextureCache::shared()->addImage(large)));
    EXPECT_EQ(sprite->getPosition(), eng::Point(300, 200));
    EXPECT_EQ(sprite->getScale(), 3);
    EXPECT_EQ(sprite->getRotation(), 90);
    EXPECT_EQ(sprite->getZOrder(), 4);
    EXPECT_EQ(sprite->getColor(), (eng::Color3B{10, 20, 30}));
    EXPECT_TRUE(sprite->isFlipX());
    ASSERT_EQ(sprite->getChildrenCount(), 1u);
    EXPECT_EQ(sprite->getChildren()[0], child);
    // The size does follow the new picture, and the anchor in points is worked out again from it:
    // half of 10 x 6 is (5, 3).
    EXPECT_EQ(sprite->getContentSize(), eng::Size(10, 6));
    EXPECT_EQ(sprite->getAnchorPointInPoints(), eng::Point(5, 3));
}

TEST_F(SpriteDrawingTest, ColourAndGradientLayersFillTheirArea) {
    eng::Scene* scene = runScene();
    // Covers x 10 to 210, so the probe at 215 sees the background. Half-opaque red over black
    // leaves 128.
    eng::LayerColor* half = eng::LayerColor::create(Color4B{255, 0, 0, 128}, 200, 100);
    half->setPosition(10, 10);
    scene->addChild(half);
    eng::LayerGradient* gradient = eng::LayerGradient::create(Color4B{0, 0, 0, 255}, Color4B{0, 255, 0, 255},
                                                              eng::Point(1, 0));
    // At 256 points wide the gradient gains about one level of green per pixel: x = 402 is near 2,
    // 528 near 128 and 653 near 253.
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
