#include <gtest/gtest.h>

#include <string>

#include "engine/actions/ActionFades.h"
#include "engine/base/Log.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimationNode.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "tests/support/GLTestFixture.h"
#include "tests/engine/skeleton/SkeletonTestData.h"

namespace {

using eng::Color4B;

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kGrey{128, 128, 128, 255}, kBlack{0, 0, 0, 255}, kNone{0, 0, 0, 0};

// The hero's page drawn for real, loaded through the texture cache by the
// default page hooks. The fist is a 4 x 2 image (red, green on the top row;
// blue, white below) that the packer stored a quarter turn counter-clockwise
// at (4, 0): there its top row runs up the region's left column.
class SkeletonDrawing : public rendertest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        writePng("hero.png", 8, 4, [](int x, int y) {
            if (x < 4) return kGrey;
            if (x >= 6) return kNone;
            const int imageX = 3 - y, imageY = x - 4;
            if (imageY == 0) return imageX < 2 ? kRed : kGreen;
            return imageX < 2 ? kBlue : kWhite;
        });
        const std::string text = testsupport::readFile(skeletontest::fixture("hero.atlas"));
        atlas = eng::SkeletonAtlas::createFromText(text.data(), text.size(), m_dir.path());
        ASSERT_TRUE(atlas);
        eng::SkeletonJsonReader reader(*atlas);
        data = reader.readSkeletonDataFile(skeletontest::fixture("hero.json"));
        ASSERT_TRUE(data);
    }
    void TearDown() override {
        data.reset();
        atlas.reset();
        GLTest::TearDown();
    }

    // A node whose fist (4 x 2 around (62, 20) in skeleton space) covers
    // (360, 280)..(440, 320) on the screen, shown in white.
    eng::SkeletonAnimationNode* fistNode(eng::Scene* scene) {
        eng::SkeletonAnimationNode* node = eng::SkeletonAnimationNode::createWithData(data.get());
        node->setPosition(400 - 62 * 20, 300 - 20 * 20);
        node->setScale(20);
        node->findSlot("fist")->color = eng::Color4F{};
        scene->addChild(node);
        return node;
    }
    struct Quadrants {
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    void expectFist(const Quadrants& q, int tolerance = 0) {
        EXPECT_TRUE(rendertest::colorNear(pixelAt(380, 310), q.topLeft, tolerance));
        EXPECT_TRUE(rendertest::colorNear(pixelAt(420, 310), q.topRight, tolerance));
        EXPECT_TRUE(rendertest::colorNear(pixelAt(380, 290), q.bottomLeft, tolerance));
        EXPECT_TRUE(rendertest::colorNear(pixelAt(420, 290), q.bottomRight, tolerance));
    }

    std::unique_ptr<eng::SkeletonAtlas> atlas;
    std::unique_ptr<eng::SkeletonData> data;
};

TEST_F(SkeletonDrawing, RotatedRegionDrawsTheRightWayUp) {
    const eng::AtlasPage& page = *atlas->getPages()[0];
    ASSERT_TRUE(page.texture);
    EXPECT_EQ(page.width, 8);
    EXPECT_EQ(eng::TextureCache::shared()->addImage(page.path), page.texture);

    eng::Scene* scene = runScene();
    fistNode(scene);
    drawFrame();
    expectFist({kRed, kGreen, kBlue, kWhite});
    EXPECT_TRUE(rendertest::colorNear(pixelAt(445, 300), kBlack));  // just beside the fist
    EXPECT_TRUE(rendertest::colorNear(pixelAt(400, 325), kBlack));
}

// The node's displayed colour and opacity (what a fade changes) tint every
// attachment, its blend function combines them with what lies behind, and
// the slots of one page go out in one draw call.
TEST_F(SkeletonDrawing, TintOpacityAndBlendReachTheAttachments) {
    eng::Scene* scene = runScene();
    eng::SkeletonAnimationNode* node = fistNode(scene);
    // The body: a 6 x 6 image around the root, of which the packer kept the
    // grey 4 x 4 middle; on screen (500, 300)..(580, 380) of (480, 280)..(600, 400).
    eng::SkeletonAnimationNode* body = eng::SkeletonAnimationNode::createWithData(data.get());
    body->setPosition(540, 340);
    body->setScale(20);
    scene->addChild(body);

    node->setColor({0, 255, 255});
    node->setOpacity(128);
    drawFrame();
    expectFist({kBlack, {0, 128, 0, 255}, {0, 0, 128, 255}, {0, 128, 128, 255}}, 1);
    EXPECT_TRUE(rendertest::colorNear(pixelAt(505, 340), kGrey));
    EXPECT_TRUE(rendertest::colorNear(pixelAt(490, 340), kBlack));  // the trimmed border
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 1u);

    node->setColor({255, 255, 255});
    node->setOpacity(255);
    node->setBlendFunc({eng::blend::kOne, eng::blend::kOne});
    scene->addChild(eng::LayerColor::create({0, 0, 255, 255}), -1);
    drawFrame();
    expectFist({{255, 0, 255, 255}, {0, 255, 255, 255}, kBlue, kWhite});
}

TEST_F(SkeletonDrawing, AFadeReachesTheDrawing) {
    eng::Scene* scene = runScene();
    eng::SkeletonAnimationNode* node = fistNode(scene);
    node->runAction(eng::FadeOut::create(1));
    stepFrames(30);  // half way
    const uint8_t half = node->getDisplayedOpacity();
    EXPECT_NEAR(half, 128, 3);
    expectFist({{half, 0, 0, 255}, {0, half, 0, 255}, {0, 0, half, 255}, {half, half, half, 255}}, 1);
    stepFrames(31);
    expectFist({kBlack, kBlack, kBlack, kBlack});
}

TEST_F(SkeletonDrawing, MissingPageImageDrawsNothingAndSaysWhy) {
    eng::LogCapture log;
    const std::string text = "lost.png\nsize: 4,4\nr\n  xy: 0, 0\n  size: 4, 4\n";
    auto lost = eng::SkeletonAtlas::createFromText(text.data(), text.size(), m_dir.path());
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->getPages()[0]->texture, nullptr);
    EXPECT_TRUE(log.contains("atlas page \"lost.png\": no image"));
    const std::string json = R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root",
        "attachment": "r" } ], "skins": { "default": { "s": { "r": { "width": 4, "height": 4 } } } } })";
    eng::SkeletonJsonReader reader(*lost);
    auto lostData = reader.readSkeletonData(json.data(), json.size());
    ASSERT_TRUE(lostData);
    eng::Scene* scene = runScene();
    eng::SkeletonAnimationNode* node = eng::SkeletonAnimationNode::createWithData(lostData.get());
    node->setPosition(100, 100);
    node->setScale(10);
    scene->addChild(node);
    drawFrame();
    EXPECT_TRUE(rendertest::colorNear(pixelAt(100, 100), kBlack));
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 0u);
    node->removeFromParent();
}

}  // namespace
