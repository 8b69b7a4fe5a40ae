/*
 * Draws into off-screen textures and compares the result with what was drawn, either as an image
 * read back from the texture or on the screen through the render texture's own node. Drawing goes
 * between a begin and an end, while a plain clear works outside such a pair. Much of the
 * arithmetic comes from two opposite directions: points count upwards from the bottom, rows of an
 * upright image downwards from the top.
 */
#include <gtest/gtest.h>

#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {
using eng::Color4B;
using eng::RefPtr;

// Reads one pixel, counting rows from the image's first. It takes four bytes to a pixel and does
// not check the range, so x and y must lie inside the image.
Color4B at(const eng::Image& image, int x, int y) {
    const uint8_t* p = image.row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

class RenderTextureTest : public GLTest {
protected:
    // A render texture with red in its top half and blue in its bottom half.
    RefPtr<eng::RenderTexture> redOverBlue(int w, int h) {
        RefPtr<eng::RenderTexture> rt = eng::RenderTexture::create(w, h);
        // The clear paints the whole texture blue, so the layer has to cover just the upper half,
        // from h / 2 upwards.
        rt->beginWithClear(0, 0, 1, 1);
        eng::LayerColor* top = eng::LayerColor::create(Color4B{255, 0, 0, 255}, static_cast<float>(w), h / 2.0f);
        top->setPosition(0, h / 2.0f);
        rt->visitInto(top);
        rt->end();
        return rt;
    }
};

TEST_F(RenderTextureTest, ImagesFlippedAndNotComeInOppositeRowOrder) {
    runScene();
    RefPtr<eng::RenderTexture> rt = redOverBlue(6, 4);
    // The image comes with a reference that belongs to the caller; adopt takes it over without
    // adding another, which would leak the image.
    RefPtr<eng::Image> upright = RefPtr<eng::Image>::adopt(rt->newImage(true));
    RefPtr<eng::Image> stored = RefPtr<eng::Image>::adopt(rt->newImage(false));
    ASSERT_TRUE(upright && stored);
    ASSERT_EQ(upright->getWidth(), 6);
    ASSERT_EQ(upright->getHeight(), 4);
    EXPECT_TRUE(upright->isPremultipliedAlpha());
    EXPECT_TRUE(colorNear(at(*upright, 0, 0), Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(at(*upright, 5, 3), Color4B{0, 0, 255, 255}));
    for (int y = 0; y < 4; ++y) {
        // Row 0 of the upright image is row 3 of the stored one, and so on; a row is six pixels of
        // four bytes.
        EXPECT_EQ(0, memcmp(upright->row(y), stored->row(3 - y), 6 * 4)) << "row " << y;
    }
}

TEST_F(RenderTextureTest, ItsSpriteShowsTheContentUprightWhereTheNodeStands) {
    eng::Scene* scene = runScene();
    RefPtr<eng::RenderTexture> rt = redOverBlue(40, 20);
    rt->setPosition(100, 200);  // lower-left corner
    scene->addChild(rt.get());
    drawFrame();
    // The node covers x 100 to 140 and y 200 to 220, with red from y 210 upwards; the third probe
    // lies 5 points past its right edge.
    EXPECT_TRUE(colorNear(pixelAt(120, 215), Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(120, 205), Color4B{0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(145, 205), Color4B{0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, WhatLiesBeyondTheScreenIsDrawnInsideALargerTexture) {
    runScene();
    const std::string green = writePng("green.png", 4, 4, [](int, int) { return Color4B{0, 255, 0, 255}; });
    // Larger than the screen in both directions, so leaving out what is out of view has to go by
    // the texture's size here. Measured against the screen, the sprite would be dropped.
    RefPtr<eng::RenderTexture> rt = eng::RenderTexture::create(2000, 1000);
    eng::Sprite* sprite = eng::Sprite::create(green);
    sprite->setPosition(1800, 900);  // beyond the 1363 x 768 points of the screen
    rt->beginWithClear(0, 0, 0, 1);
    rt->visitInto(sprite);
    rt->end();
    RefPtr<eng::Image> image = RefPtr<eng::Image>::adopt(rt->newImage(true));
    ASSERT_TRUE(image);
    // A height of 900 in a texture of 1000 is row 100 from the top. The 4 x 4 sprite reaches 2
    // pixels from its centre, so 1810 is already clear of it.
    EXPECT_TRUE(colorNear(at(*image, 1800, 100), Color4B{0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(at(*image, 1810, 100), Color4B{0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, RenderTexturesDrawIntoEachOtherAndClearOutsideAPair) {
    runScene();
    RefPtr<eng::RenderTexture> inner = redOverBlue(4, 4);
    RefPtr<eng::RenderTexture> outer = eng::RenderTexture::create(8, 8);
    // The outer texture stays open from here to its end, while another render texture is drawn
    // into it and a third is cleared.
    outer->beginWithClear(0, 1, 0, 1);
    inner->setPosition(4, 4);
    outer->visitInto(inner.get());
    // A pair inside a pair: the outer one goes on afterwards.
    RefPtr<eng::RenderTexture> scratch = eng::RenderTexture::create(2, 2);
    scratch->clear(1, 1, 1, 1);
    eng::Sprite* white = eng::Sprite::createWithTexture(scratch->getTexture());
    // Two points wide and centred on (1, 1), it fills the bottom-left corner, which is rows 6 and
    // 7 of the upright image.
    white->setPosition(1, 1);
    outer->visitInto(white);
    outer->end();
    RefPtr<eng::Image> image = RefPtr<eng::Image>::adopt(outer->newImage(true));
    EXPECT_TRUE(colorNear(at(*image, 0, 7), Color4B{255, 255, 255, 255}));  // bottom-left: white
    EXPECT_TRUE(colorNear(at(*image, 3, 3), Color4B{0, 255, 0, 255}));
    // The inner one covers the top-right quarter, red over blue.
    EXPECT_TRUE(colorNear(at(*image, 5, 1), Color4B{255, 0, 0, 255}));
    // The inner texture stands on y 4 to 8, which is rows 0 to 3: red in rows 0 and 1, blue in
    // rows 2 and 3. Row 5 lies below it and keeps the green.
    EXPECT_TRUE(colorNear(at(*image, 5, 3), Color4B{0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(at(*image, 5, 5), Color4B{0, 255, 0, 255}));

    outer->clear(0, 0, 0, 0);
    image = RefPtr<eng::Image>::adopt(outer->newImage(true));
    EXPECT_TRUE(colorNear(at(*image, 5, 1), Color4B{0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, ReplacedTextureAndNewFramebufferPutASnapshotBack) {
    runScene();
    RefPtr<eng::RenderTexture> rt = redOverBlue(6, 4);
    // Taken in stored row order, the order in which it goes back into the texture and is compared
    // below.
    RefPtr<eng::Image> snapshot = RefPtr<eng::Image>::adopt(rt->newImage(false));
    const uint32_t oldName = rt->getTexture()->getName();
    // Overwrites the content, so that a later match with the snapshot can come from nothing but
    // the replacement.
    rt->clear(0, 1, 0, 1);

    // The replacement gives the texture object a new GL name, so the render texture has to be told
    // afterwards; until then its framebuffer would still belong to the old name.
    rt->getTexture()->hx_replaceTextureFromImage(snapshot.get());
    rt->hx_renderTextureChanged();
    EXPECT_NE(rt->getTexture()->getName(), oldName);
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), 6);
    EXPECT_TRUE(rt->getTexture()->isLinearFilter());
    RefPtr<eng::Image> back = RefPtr<eng::Image>::adopt(rt->newImage(false));
    EXPECT_EQ(0, memcmp(back->getData(), snapshot->getData(), snapshot->getDataLen()));

    // Drawing goes into the new texture.
    rt->clear(1, 1, 1, 1);
    back = RefPtr<eng::Image>::adopt(rt->newImage(false));
    EXPECT_TRUE(colorNear(at(*back, 2, 2), Color4B{255, 255, 255, 255}));
}

TEST_F(RenderTextureTest, SavesAnUprightFileAndCapturesNodesAndFrames) {
    eng::Scene* scene = runScene();
    RefPtr<eng::RenderTexture> rt = redOverBlue(6, 4);
    const std::string path = m_dir.file("rt.png");
    ASSERT_TRUE(rt->saveToFile(path));
    RefPtr<eng::Image> read = RefPtr<eng::Image>::adopt(new eng::Image());
    ASSERT_TRUE(read->initWithImageFile(path));
    EXPECT_TRUE(colorNear(at(*read, 0, 0), Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(at(*read, 0, 3), Color4B{0, 0, 255, 255}));

    eng::LayerColor* layer = eng::LayerColor::create(Color4B{0, 255, 0, 255}, 10, 10);
    layer->setPosition(20, 30);
    scene->addChild(layer);
    // The area's origin lands at the image's origin, twice the size.
    RefPtr<eng::Image> node = RefPtr<eng::Image>::adopt(eng::newImageOfNode(layer, eng::Rect(20, 30, 20, 20), 2));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getWidth(), 40);
    EXPECT_TRUE(colorNear(at(*node, 5, 35), Color4B{0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(at(*node, 25, 35), Color4B{0, 0, 0, 0}));
    EXPECT_TRUE(colorNear(at(*node, 5, 15), Color4B{0, 0, 0, 0}));

    RefPtr<eng::Image> frame = RefPtr<eng::Image>::adopt(eng::newImageOfFrame());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getWidth(), 1363);
    // Turns a height of 35 points into a row counted from the top: 768 - 1 - 35 is 732. The layer
    // spans x 20 to 30, so column 35 shows the background.
    EXPECT_TRUE(colorNear(at(*frame, 25, 768 - 1 - 35), Color4B{0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(at(*frame, 35, 768 - 1 - 35), Color4B{0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, AutoDrawRendersItsChildrenOnlyThroughTheTexture) {
    eng::Scene* scene = runScene();
    RefPtr<eng::RenderTexture> rt = eng::RenderTexture::create(20, 20);
    rt->setAutoDraw(true);
    rt->setAutoDrawClearColor({0, 0, 0, 0});
    // Ten points wider than the texture and half its height, so one probe can test the cut at the
    // right edge and another the transparent part above the child.
    eng::LayerColor* child = eng::LayerColor::create(Color4B{255, 255, 0, 255}, 30, 10);
    rt->addChild(child);
    rt->setPosition(300, 300);
    scene->addChild(rt.get());
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt(305, 305), Color4B{255, 255, 0, 255}));
    // Cut at the texture's edge and not drawn directly.
    EXPECT_TRUE(colorNear(pixelAt(325, 305), Color4B{0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(305, 315), Color4B{0, 0, 0, 255}));
}

}  // namespace
}  // namespace rendertest
