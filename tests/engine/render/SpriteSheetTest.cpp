/*
 * Checks sprite sheets, batched sprites and frame animations by drawing small generated images and
 * reading pixels back. The sheet tests compute an atlas pixel by pixel, wrap frame entries in a
 * property list, load both through the shared frame cache and look up a sprite by frame name. The
 * batch and animation tests cut their cells straight from a texture. Images are enlarged on screen
 * so that each probe lands well inside one colour. The frame and texture caches are shared state,
 * so the sheet test empties them before each case.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/node/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/GLTestFixture.h"

namespace rendertest {
namespace {
using eng::Color4B;

// kClear fills the atlas around its two pictures, while kBlack is what a probe reads where nothing
// was drawn. A frame cut from the wrong place therefore shows up as background.
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kClear{0, 0, 0, 0}, kBlack{0, 0, 0, 255};

// The picture: 6 x 4 with quadrants red, green (top) and blue, white
// (bottom), trimmed out of an 8 x 8 image whose top-left it filled. The
// 16 x 10 atlas holds it turned a quarter clockwise at (2, 1), and upright at (8, 1).
Color4B picture(int px, int py) {
    // Row 0 is the top row, as in the image file, so py 0 and 1 are red and green.
    if (py < 2) return px < 3 ? kRed : kGreen;
    return px < 3 ? kBlue : kWhite;
}

Color4B atlas(int ax, int ay) {
    // The turned copy covers 4 columns by 6 rows. Atlas (5, 1), its top right corner, reads
    // picture(0, 0), red; atlas (2, 1) reads picture(0, 3), blue, so the picture's left edge lies
    // along the top.
    if (ax >= 2 && ax < 6 && ay >= 1 && ay < 7) return picture(ay - 1, 3 - (ax - 2));
    if (ax >= 8 && ax < 14 && ay >= 1 && ay < 5) return picture(ax - 8, ay - 1);
    return kClear;
}

// Frames must be ready-made key and dict pairs, as they are pasted in unescaped. An empty string
// still gives a well-formed sheet, one without frames.
std::string plistText(const std::string& frames, int format) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>atlas.png</string></dict></dict></plist>\n";
}

class SpriteSheetTest : public GLTest {
protected:
    // The image is written under the very name that plistText puts into textureFileName, and
    // before the caller gets the path, so it is there when the sheet is loaded.
    std::string sheet(const std::string& name, const std::string& frames, int format) {
        writePng("atlas.png", 16, 10, atlas);
        const std::string path = m_dir.file(name);
        testsupport::writeFile(path, plistText(frames, format));
        return path;
    }
};

// The four cases describe one picture in four formats, so a single set of probes serves them all.
// The quadrants differ in colour, so a wrong turn, a mirror image or a wrong offset changes at
// least one probe.
TEST_F(SpriteSheetTest, RotatedTrimmedFramesLandTheRightPixelsTheRightWayUp) {
    struct Case {
        const char* label;
        int format;
        std::string frames;
        std::string frameName;
    };
    // Rotated entries give the size as 6 x 4, the upright picture, although the atlas area is 4 x
    // 6. The offset runs from the centre of the 8 x 8 image to that of the picture, with y up: (3,
    // 6) - (4, 4) = (-1, 2).
    const Case cases[] = {
        {"format 2, rotated", 2,
         "<key>pic</key><dict><key>frame</key><string>{{2,1},{6,4}}</string><key>offset</key><string>{-1,2}</string>"
         "<key>rotated</key><true/><key>sourceColorRect</key><string>{{0,0},{6,4}}</string>"
         "<key>sourceSize</key><string>{8,8}</string></dict>",
         "pic"},
        {"format 3, rotated, by alias", 3,
         "<key>pic</key><dict><key>aliases</key><array><string>other</string></array><key>spriteOffset</key>"
         "<string>{-1,2}</string><key>spriteSize</key><string>{6,4}</string><key>spriteSourceSize</key>"
         "<string>{8,8}</string><key>textureRect</key><string>{{2,1},{6,4}}</string><key>textureRotated</key>"
         "<true/></dict>",
         "other"},
        {"format 1, upright", 1,
         "<key>pic</key><dict><key>frame</key><string>{{8,1},{6,4}}</string><key>offset</key><string>{-1,2}</string>"
         "<key>sourceSize</key><string>{8,8}</string></dict>",
         "pic"},
        {"format 0, upright", 0,
         "<key>pic</key><dict><key>x</key><integer>8</integer><key>y</key><integer>1</integer><key>width</key>"
         "<integer>6</integer><key>height</key><integer>4</integer><key>offsetX</key><real>-1</real>"
         "<key>offsetY</key><real>2</real><key>originalWidth</key><integer>8</integer>"
         "<key>originalHeight</key><integer>8</integer></dict>",
         "pic"},
    };
    eng::Scene* scene = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case reuses the same file names and mostly the frame name "pic", so entries left
        // from the case before could answer for this one.
        eng::SpriteFrameCache::shared().removeSpriteFrames();
        eng::TextureCache::shared()->removeAllTextures();
        ASSERT_TRUE(eng::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet("sheet.plist", c.frames, c.format)));
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(c.frameName);
        ASSERT_NE(sprite, nullptr);
        // Nearest sampling keeps the texel edges hard at ten times the size.
        sprite->getTexture()->setAliasTexParameters();
        // The size is that of the untrimmed image, not the 6 x 4 that is stored.
        EXPECT_EQ(sprite->getContentSize(), eng::Size(8, 8));
        // 80 x 80 points centred on (200, 200): node x 0..8 is world 160..240.
        sprite->setPosition(200, 200);
        sprite->setScale(10);
        scene->addChild(sprite);
        drawFrame();
        // The trimmed picture fills node (0..6, 4..8): world (160..220, 200..240).
        EXPECT_TRUE(colorNear(pixelAt(175, 235), kRed));
        EXPECT_TRUE(colorNear(pixelAt(205, 235), kGreen));
        EXPECT_TRUE(colorNear(pixelAt(175, 205), kBlue));
        EXPECT_TRUE(colorNear(pixelAt(205, 205), kWhite));
        // These two probes hit the trimmed margin: node (1.5, 3.5) lies below the picture and node
        // (7, 7.5) to its right.
        EXPECT_TRUE(colorNear(pixelAt(175, 195), kBlack));
        EXPECT_TRUE(colorNear(pixelAt(230, 235), kBlack));
        // Flipped sideways the picture mirrors inside the same content box.
        sprite->setFlipX(true);
        drawFrame();
        // Flipping maps node x to 8 - x, so the picture now fills 2..8. World 195 is node 3.5,
        // which shows what was at 4.5, green; world 170 is node 1, now in the margin.
        EXPECT_TRUE(colorNear(pixelAt(195, 235), kGreen));
        EXPECT_TRUE(colorNear(pixelAt(225, 235), kRed));
        EXPECT_TRUE(colorNear(pixelAt(170, 235), kBlack));
        sprite->removeFromParent();
    }
}

TEST_F(SpriteSheetTest, UnreadableSheetsAndUnknownFramesAreLoggedNotFatal) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::SpriteFrameCache::shared().addSpriteFramesWithFile(m_dir.file("none.plist")));
    testsupport::writeFile(m_dir.file("bad.plist"), "<plist><dict><key>frames</key>");
    EXPECT_FALSE(eng::SpriteFrameCache::shared().addSpriteFramesWithFile(m_dir.file("bad.plist")));
    // This sheet parses, but the atlas.png it names is not written in this test, so the load fails
    // on the image and the log names that file.
    testsupport::writeFile(m_dir.file("noimage.plist"), plistText("", 2));
    EXPECT_FALSE(eng::SpriteFrameCache::shared().addSpriteFramesWithFile(m_dir.file("noimage.plist")));
    EXPECT_TRUE(log.contains("none.plist"));
    EXPECT_TRUE(log.contains("bad.plist"));
    EXPECT_TRUE(log.contains("atlas.png"));
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("missing"), nullptr);
}

TEST_F(SpriteSheetTest, ABatchNodeDrawsItsSpritesInOneCallInTreeOrder) {
    eng::Scene* scene = runScene();
    const std::string file = writePng("cells.png", 4, 2, [](int x, int) { return x < 2 ? kRed : kBlue; });
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create(file, 100);
    ASSERT_NE(batch, nullptr);
    scene->addChild(batch);
    eng::Sprite* second = nullptr;
    for (int i = 0; i < 50; ++i) {
        // Even sprites take the left, red cell and odd ones the right, blue cell. At scale 5 each
        // is 10 wide and they stand 20 apart, so none overlaps its neighbour.
        eng::Sprite* s = eng::Sprite::createWithTexture(batch->getTexture(), eng::Rect(i % 2 ? 2 : 0, 0, 2, 2));
        if (i == 1) second = s;
        s->setPosition(static_cast<float>(20 + i * 20), 100);
        s->setScale(5);
        batch->addChild(s, i % 2 ? 1 : -1);
    }
    // A child of a batched sprite draws in the same pass, over its parent.
    eng::Sprite* nested = eng::Sprite::createWithTexture(batch->getTexture(), eng::Rect(2, 0, 2, 2));
    nested->setPosition(1, 1);
    // Sprite 0 comes first both by insertion and by z order (-1), so it is the parent. Position
    // (1, 1) is the centre of its 2 x 2 box, at world x 20.
    batch->getChildAt(0)->addChild(nested);
    // Anything else is refused.
    eng::LogCapture log;
    batch->addChild(eng::Node::create());
    // Still 50: the plain node was turned away, and the nested sprite counts as a child of sprite
    // 0, not of the batch.
    EXPECT_EQ(batch->getChildrenCount(), 50u);
    EXPECT_TRUE(log.contains("only sprites"));

    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 1u);
    EXPECT_TRUE(colorNear(pixelAt(60, 100), kRed));
    EXPECT_TRUE(colorNear(pixelAt(80, 100), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(20, 100), kBlue)) << "the nested sprite covers its parent's centre";

    batch->setBlendFunc(eng::BlendFunc::additive());
    // The second sprite is the one at x = 40, where the probe below must find background. Neither
    // the hidden sprite nor the new blend function may split the batch into more calls.
    second->setVisible(false);
    drawFrame();
    EXPECT_EQ(renderer()->getLastFrameDrawCalls(), 1u);
    EXPECT_TRUE(colorNear(pixelAt(40, 100), kBlack));
    batch->removeAllChildrenWithCleanup(false);
    EXPECT_EQ(batch->getChildAt(0), nullptr);
}

TEST_F(SpriteSheetTest, AnimateShowsEachFrameForItsShareAndRestoresTheOriginal) {
    eng::Scene* scene = runScene();
    const std::string strip = writePng("strip.png", 3, 1, [](int x, int) {
        return x == 0 ? kRed : x == 1 ? kGreen : kBlue;
    });
    eng::Texture2D* texture = eng::TextureCache::shared()->addImage(strip);
    texture->setAliasTexParameters();
    eng::RefPtr<eng::Animation> animation = eng::Animation::create();
    for (int i = 0; i < 3; ++i) animation->addSpriteFrameWithTexture(texture, eng::Rect(static_cast<float>(i), 0, 1, 1));
    animation->setDelayPerUnit(0.1f);
    animation->setLoops(2);
    animation->setRestoreOriginalFrame(true);
    // White occurs nowhere in the strip, so reading it later proves that the original frame came
    // back.
    const std::string plain = writePng("plain.png", 1, 1, [](int, int) { return kWhite; });
    eng::Sprite* sprite = eng::Sprite::create(plain);
    sprite->setPosition(50, 50);
    sprite->setScale(10);
    scene->addChild(sprite);
    eng::Animate* animate = eng::Animate::create(animation.get());
    // Three frames of 0.1 s, played twice.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite->runAction(animate);

    // 0.1 s a frame, twice around; probed half-way through each frame.
    const Color4B expected[] = {kRed, kGreen, kBlue, kRed, kGreen, kBlue};
    // Three steps of 1/60 s reach 0.05 s, the middle of the first frame, and six more move on by
    // one whole frame. The last probe comes after 33 steps; the four steps below pass the end at
    // 36.
    const int frameCounts[] = {3, 6, 6, 6, 6, 6};
    for (size_t i = 0; i < std::size(expected); ++i) {
        stepFrames(frameCounts[i]);
        EXPECT_TRUE(colorNear(pixelAt(50, 50), expected[i])) << "step " << i;
    }
    stepFrames(4);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_TRUE(colorNear(pixelAt(50, 50), kWhite)) << "back to the original frame";

    // Reversed: the frames backwards.
    animation->setRestoreOriginalFrame(false);
    animation->setLoops(1);
    sprite->runAction(eng::Animate::create(animation.get())->reverse());
    stepFrames(1);
    EXPECT_TRUE(colorNear(pixelAt(50, 50), kBlue));
    // One pass takes 18 steps. With restoring switched off the last frame shown, the strip's
    // first, stays instead of white.
    stepFrames(30);
    EXPECT_TRUE(colorNear(pixelAt(50, 50), kRed));
}

}  // namespace
}  // namespace rendertest
