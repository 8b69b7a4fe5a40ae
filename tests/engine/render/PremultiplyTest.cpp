/*
 * Builds four kinds of node that each put half-transparent white on the point (400, 300), then
 * reads that one pixel back under four blend pairs, over black and over grey 100. The builders
 * share one signature, so the test picks them from a table of member pointers and runs the same
 * steps for each. Their pictures are written to the fixture's directory as they are needed. The
 * skeleton's atlas and data stay in the fixture, because its node is made from a raw pointer and
 * is drawn after the builder has returned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimationNode.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/GLTestFixture.h"
#include "tests/engine/skeleton/SkeletonTestData.h"

// Every node that draws a texture in a colour follows one rule: over the
// engine's premultiplied textures, half-transparent white is half as bright
// whatever the blend's source factor, and the destination factor decides
// how much of what lies behind shows.
namespace rendertest {
namespace {

using eng::BlendFunc;
using eng::Color4B;
namespace blend = eng::blend;

const Color4B kWhite{255, 255, 255, 255};

class PremultiplyTest : public GLTest {
public:
    // Releases both objects before the base teardown runs; left to the destructor, they would
    // outlive it.
    void TearDown() override {
        skeleton.reset();
        atlas.reset();
        GLTest::TearDown();
    }

    // Each covers (400, 300) with white at half opacity.
    eng::Node* sprite(const BlendFunc& b) {
        eng::Sprite* node = eng::Sprite::create(whitePng());
        node->setScale(10);
        node->setPosition(400, 300);
        node->setOpacity(128);
        node->setBlendFunc(b);
        return node;
    }
    eng::Node* bitmapLabel(const BlendFunc& b) {
        // Called for the file it writes, not for the path it returns: the font below names
        // white.png as its page, so the picture has to lie beside it before the label is created.
        whitePng();
        const std::string font = m_dir.file("white.fnt");
        testsupport::writeFile(font,
                               "info face=\"White\" size=4\n"
                               "common lineHeight=4 base=4 scaleW=4 scaleH=4 pages=1\n"
                               "page id=0 file=\"white.png\"\n"
                               "chars count=1\n"
                               "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n");
        eng::LabelBMFont* node = eng::LabelBMFont::create("A", font);
        node->setScale(20);
        node->setPosition(400, 300);
        node->setOpacity(128);
        node->setBlendFunc(b);
        return node;
    }
    eng::Node* skeletonNode(const BlendFunc& b) {
        // The hero's atlas over a white page: its body is a 4 x 4 region around the root.
        writePng("hero.png", 8, 4, [](int, int) { return kWhite; });
        // The atlas text comes from the shared fixtures, but the directory passed with it is the
        // test's own, so its page is the white picture written above.
        const std::string text = testsupport::readFile(skeletontest::fixture("hero.atlas"));
        atlas = eng::SkeletonAtlas::createFromText(text.data(), text.size(), m_dir.path());
        eng::SkeletonJsonReader reader(*atlas);
        skeleton = reader.readSkeletonDataFile(skeletontest::fixture("hero.json"));
        eng::SkeletonAnimationNode* node = eng::SkeletonAnimationNode::createWithData(skeleton.get());
        node->setScale(20);
        node->setPosition(400, 300);
        node->setOpacity(128);
        node->setBlendFunc(b);
        return node;
    }
    eng::Node* particles(const BlendFunc& b) {
        // One still particle of 200 points that lives long.
        eng::ParticleSystem* node = eng::ParticleSystem::createWithTotalParticles(1);
        eng::ParticleSystem::Settings& s = node->settings();
        s.life = 100;
        s.startSize = 200;
        // Equal start and end colours keep the particle from fading as it ages. An alpha of 0.5 is
        // 127.5 of 255, between two byte values, where the other nodes use 128.
        s.startColor = s.endColor = eng::Color4F{1, 1, 1, 0.5f};
        // At 1000 a second the particle is due after a millisecond, well within the single frame
        // the test steps.
        node->setEmissionRate(1000);
        node->setTexture(eng::TextureCache::shared()->addImage(whitePng()));
        node->setPosition(400, 300);
        node->setBlendFunc(b);
        return node;
    }

    std::string whitePng() { return writePng("white.png", 4, 4, [](int, int) { return kWhite; }); }

    // Keeps what the skeleton node draws from alive until the frame is drawn, since createWithData
    // receives a bare pointer.
    std::unique_ptr<eng::SkeletonAtlas> atlas;
    std::unique_ptr<eng::SkeletonData> skeleton;
};

TEST_F(PremultiplyTest, HalfTransparentWhiteFadesForEveryBlendPair) {
    const struct Kind {
        const char* name;
        eng::Node* (PremultiplyTest::*make)(const BlendFunc&);
    } kinds[] = {
        {"sprite", &PremultiplyTest::sprite},
        {"bitmap label", &PremultiplyTest::bitmapLabel},
        {"skeleton", &PremultiplyTest::skeletonNode},
        {"particles", &PremultiplyTest::particles},
    };
    // Over black the white reads half; over grey 100 the destination factor
    // adds half of it (one minus the source alpha) or all of it (one).
    const struct Pair {
        const char* name;
        BlendFunc blend;
        // Over grey, 128 + 100 * 127 / 255 is about 178, and 128 + 100 is 228. Multiplying the
        // white by its alpha a second time would give 128 * 128 / 255, about 64, so the 128 in the
        // source alpha rows shows that this does not happen.
        uint8_t overBlack, overGrey;
    } pairs[] = {
        {"one, one minus source alpha", {blend::kOne, blend::kOneMinusSrcAlpha}, 128, 178},
        {"source alpha, one minus source alpha", {blend::kSrcAlpha, blend::kOneMinusSrcAlpha}, 128, 178},
        {"source alpha, one", {blend::kSrcAlpha, blend::kOne}, 128, 228},
        {"one, one", {blend::kOne, blend::kOne}, 128, 228},
    };
    for (const Kind& kind : kinds) {
        for (const Pair& pair : pairs) {
            for (const uint8_t ground : {uint8_t{0}, uint8_t{100}}) {
                SCOPED_TRACE(testing::Message() << kind.name << ", " << pair.name << ", over " << int(ground));
                eng::Scene* scene = runScene();
                // Added first so that it lies behind the node; being opaque, it gives the pixel
                // exactly the ground's value to start from.
                scene->addChild(eng::LayerColor::create(Color4B{ground, ground, ground, 255}));
                scene->addChild((this->*kind.make)(pair.blend));
                // Advances time as well as drawing, which the particle system needs to emit its
                // particle.
                stepFrames(1);
                const uint8_t v = ground == 0 ? pair.overBlack : pair.overGrey;
                EXPECT_TRUE(colorNear(pixelAt(400, 300), Color4B{v, v, v, 255}, 1));
                // The next combination starts from a fresh scene and loads its textures again, so
                // nothing cached for one blend pair carries into another.
                eng::Director::shared()->reset();
                eng::TextureCache::shared()->removeAllTextures();
            }
        }
    }
}

}  // namespace
}  // namespace rendertest
