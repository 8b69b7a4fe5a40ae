/*
 * Checks a preview that shows a picture in a frame over the whole window: its layout for different
 * window shapes, which buttons are visible, what the owner hears and how touches are held during
 * the flash. The main fixture generates the images, adds buttons before the preview enters the
 * scene and then calls show with a blank texture. Two records are compared: the owner notes the
 * buttons clicked, and the layer beneath notes clicks that got past the preview. The last fixture
 * draws real pixels and goes through snapShow instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RZFramework/RZLibrary/snapshot/RZSnapshotLayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "tests/RZFramework/support/ItemClicks.h"
#include "tests/support/GLTestFixture.h"
#include "tests/toolkit/support/HXImageTest.h"
#include "toolkit/touch/HXSprite.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using eng::Point;
using rztest::ItemClicks;

// The texture is handed out autoreleased, so whoever needs it after the pool is next drained has
// to retain it.
eng::Texture2D* picture(int width, int height) {
    auto* texture = new eng::Texture2D();
    texture->initBlank(width, height);
    return static_cast<eng::Texture2D*>(texture->autorelease());
}

// A frame of 1000 x 600, buttons of 100 x 50 and a close button of 40 x 40;
// a clickable layer under the whole window notes what gets through.
class RZSnapshotLayerTest : public hxtest::HXImageTest {
protected:
    void SetUp() override {
        HXImageTest::SetUp();
        // The frame image must be there before a preview is made, because init fails without it.
        image(RZSnapshotLayer::kFrameImage, 1000, 600);
        image(RZSnapshotLayer::kFlashImage, 10, 10);
        image("button.png", 100, 50);
        image("close.png", 40, 40);
        owner = ItemClicks::create();
        owner->retain();
        // Larger than the windows used here and added before the preview, so a click that passes
        // the preview lands on it wherever it was made.
        below = addLayer("below", {0, 0, 3000, 3000}, {});
    }
    void TearDown() override {
        owner->release();
        HXImageTest::TearDown();
    }
    // FixedHeight keeps the height of 768 and lets the width follow the device: 1920 x 1080 gives
    // 768 * 1920 / 1080 = 1365.3, a window 1366 wide, while 1536 x 768 gives 1536 and 720 x 1280
    // gives 432. The 1363 passed in is therefore not the final width.
    static void setWindow(float frameW, float frameH) {
        eng::GLView* view = eng::Director::shared()->getOpenGLView();
        view->setFrameSize(frameW, frameH);
        view->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
    }
    // Buttons go in before addChild, because entering the scene is when the preview notes which
    // row buttons are visible; one added later would stay hidden on show. Row buttons get the tags
    // from 100 up. The positions of 0, 0 are placeholders that the layout replaces.
    RZSnapshotLayer* makePreview(int rowButtons) {
        auto* preview = new RZSnapshotLayer();
        EXPECT_TRUE(preview->init());
        preview->autorelease();
        preview->setOnButtonClick(owner, ENG_MENU(ItemClicks::onItem));
        preview->addButton("close.png", kRZSnapshotCloseTag, 1, 0, 0, "_", "selected", -128);
        for (int i = 0; i < rowButtons; ++i) preview->addButton("button.png", 100 + i, 1, 0, 0, nullptr, nullptr, -128);
        scene->addChild(preview, 100);
        return preview;
    }
    static eng::Node* button(RZSnapshotLayer* preview, int tag) { return preview->getChildByTag(tag); }

    ItemClicks* owner = nullptr;
    HXLayer* below = nullptr;
};

TEST_F(RZSnapshotLayerTest, TheLayoutFollowsTheWindowsShape) {
    struct Case {
        const char* what;
        float frameW, frameH;  // the device's pixels
        int pictureW, pictureH;
        bool wide;
        float layerScale, frameBoxW, frameBoxH, photoTop;
        Point close;
    } cases[] = {
        // 16:9 (a window of 1366 x 768): laid out for the visible size; the
        // frame is the photo's shape, 20 points narrower.
        {"16:9", 1920, 1080, 1365, 768, false, 1, 1345, 768, 698.88f, {1266.73f, 714.24f}},
        // 2:1: laid out for 1363 x 768; the frame, wider than that, shrinks the whole preview.
        {"2:1", 1536, 768, 1536, 768, true, 1363.0f / 1516, 1516, 768, 698.88f, {1425.944f, 714.24f}},
        // Portrait: 15 points lower than the photo's shape, the close button in the corner.
        {"portrait", 720, 1280, 432, 768, false, 1, 432, 753, 720.756f, {427, 760.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window is set before the preview is built, so init and show both work with the new
        // size.
        setWindow(c.frameW, c.frameH);
        EXPECT_EQ(RZSnapshotLayer::isWideScreenDevice(), c.wide);
        RZSnapshotLayer* preview = makePreview(3);
        preview->show(picture(c.pictureW, c.pictureH), false);
        const eng::Size window = eng::Director::shared()->getWinSize();
        // Bounding boxes are in the preview's own coordinates, before its scale. That is why the
        // 2:1 frame measures 1536 - 20 = 1516 although the preview is shrunk by 1363 / 1516, about
        // 0.9.
        const eng::Rect frame = preview->getFrameSprite()->getBoundingBox();
        const eng::Rect photo = preview->getPhotoSprite()->getBoundingBox();
        EXPECT_NEAR(preview->getScale(), c.layerScale, 1e-4);
        EXPECT_NEAR(frame.size.width, c.frameBoxW, 0.01);
        EXPECT_NEAR(frame.size.height, c.frameBoxH, 0.01);
        EXPECT_NEAR(frame.getMidX(), window.width / 2, 0.01);
        EXPECT_NEAR(photo.getMidX(), window.width / 2, 0.01);
        EXPECT_NEAR(photo.getMaxY(), c.photoTop, 0.01);
        // In the landscape cases the expected centre lies 0.934 of the frame's width from its left
        // edge and 0.93 of its height up. For 2:1 the frame starts at 768 - 758 = 10, so x is 10 +
        // 0.934 * 1516 = 1425.944 and y is 0.93 * 768 = 714.24. In portrait it is 5 points in from
        // the window's right edge, level with the frame's top.
        EXPECT_NEAR(preview->getCloseButton()->getPositionX(), c.close.x, 0.01);
        EXPECT_NEAR(preview->getCloseButton()->getPositionY(), c.close.y, 0.01);

        // The row: equal gaps from the photo's left edge to its right edge,
        // halfway down to 34 frame points above the frame's bottom.
        std::vector<float> edges{photo.getMinX()};
        for (int tag : {100, 101, 102}) {
            const eng::Node* b = button(preview, tag);
            // A button is 100 wide and placed by its centre, so its sides are 50 to the left and
            // right.
            edges.push_back(b->getPositionX() - 50);
            edges.push_back(b->getPositionX() + 50);
            // The 34 points are measured on the 600 high frame image and scale with it: at a
            // height of 768 the factor is 1.28, which makes them 43.52.
            EXPECT_NEAR(b->getPositionY(), (photo.getMinY() + frame.getMinY() + preview->getFrameSprite()->getScaleY() * 34) / 2,
                        0.01);
        }
        edges.push_back(photo.getMaxX());
        // The list holds the photo's left edge, a left and a right side for each of three buttons,
        // and the photo's right edge. Gaps therefore end at the odd indexes 1, 3, 5 and 7, and the
        // last three are compared with the first.
        for (size_t i = 3; i < edges.size(); i += 2) EXPECT_NEAR(edges[i] - edges[i - 1], edges[1] - edges[0], 0.01);
        preview->removeFromParent();
    }
}

TEST_F(RZSnapshotLayerTest, OneRowButtonSitsTwentyPointsInsideThePhotosRightEdge) {
    RZSnapshotLayer* preview = makePreview(1);
    preview->show(picture(1363, 768), false);
    // A single button isn't centred between the edges: half its width and the margin put its
    // centre 70 points left of the photo's right edge.
    EXPECT_NEAR(button(preview, 100)->getPositionX(), preview->getPhotoSprite()->getBoundingBox().getMaxX() - 50 - 20,
                0.01);
}

TEST_F(RZSnapshotLayerTest, RowButtonsShowAsTheyWereWhenThePreviewEntered) {
    auto* preview = new RZSnapshotLayer();
    ASSERT_TRUE(preview->init());
    preview->autorelease();
    preview->addButton("button.png", 100, 1, 0, 0, nullptr, nullptr, -128);
    preview->addButton("button.png", 101, 1, 0, 0, nullptr, nullptr, -128)->setVisible(false);
    scene->addChild(preview);
    // This button comes after addChild, so there is no note of it being visible and show leaves it
    // hidden.
    preview->addButton("button.png", 102, 1, 0, 0, nullptr, nullptr, -128);
    preview->show(picture(1363, 768), false);
    EXPECT_TRUE(button(preview, 100)->isVisible());
    EXPECT_FALSE(button(preview, 101)->isVisible()) << "hidden when the preview entered";
    EXPECT_FALSE(button(preview, 102)->isVisible()) << "added after it entered";
    // The pending autorelease keeps the preview alive while it has no parent, so the pool mustn't
    // be drained before it is added again.
    preview->removeFromParent();
    button(preview, 102)->setVisible(true);
    scene->addChild(preview);
    preview->show(picture(1363, 768), false);
    EXPECT_TRUE(button(preview, 102)->isVisible()) << "entering again takes its memo";
    EXPECT_FALSE(button(preview, 101)->isVisible());
}

TEST_F(RZSnapshotLayerTest, TheCloseButtonHidesThePreviewAndReachesTheOwnerOnce) {
    RZSnapshotLayer* preview = makePreview(1);
    preview->show(picture(1363, 768), false);
    // Read after show, which is what puts the button in its place.
    const Point close = preview->getCloseButton()->getPosition();
    stroke(1, close);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(owner->tags, (std::vector<int>{kRZSnapshotCloseTag}));

    preview->show(picture(1363, 768), false);
    stroke(2, button(preview, 100)->getPosition());
    EXPECT_TRUE(preview->isVisible()) << "a row button leaves the preview up";
    // The first call hides without a report. The second finds the preview already hidden and still
    // reports, which gives the last of the three tags.
    preview->hide(false);
    preview->hide(true);
    EXPECT_EQ(owner->tags, (std::vector<int>{kRZSnapshotCloseTag, 100, kRZSnapshotCloseTag}));
    EXPECT_EQ(owner->senders.back(), preview->getCloseButton()) << "hide(true) reports the close button";
    EXPECT_FALSE(preview->getCloseButton()->isVisible());
    EXPECT_TRUE(recorder->only({"click"}).empty()) << "nothing reached the screen beneath";
}

TEST_F(RZSnapshotLayerTest, TouchesDuringTheFlashAreHeldAndThenThePreviewTakesThemAll) {
    RZSnapshotLayer* preview = makePreview(1);
    stroke(1, {50, 50});
    EXPECT_EQ(recorder->only({"click"}), (std::vector<std::string>{"click below"})) << "a hidden preview takes nothing";
    // Drops the click just checked, so the later checks for no clicks start from an empty record.
    recorder->events.clear();

    preview->show(picture(1363, 768), true);
    EXPECT_TRUE(preview->getFlashSprite()->isVisible());
    EXPECT_FALSE(preview->getPhotoSprite()->isVisible());
    const Point row = button(preview, 100)->getPosition();
    stepFrames(18);  // 0.3 s into the flash
    stroke(2, row);
    stroke(3, {50, 50});
    EXPECT_TRUE(owner->tags.empty()) << "no button can be pressed yet";
    EXPECT_TRUE(recorder->only({"click"}).empty()) << "and nothing goes past the preview";

    // With the 18 frames before, this makes 34, or 0.57 s at 60 frames a second.
    stepFrames(16);  // 0.57 s: shown
    EXPECT_TRUE(preview->getPhotoSprite()->isVisible());
    EXPECT_FALSE(preview->getFlashSprite()->isVisible());
    stroke(4, row);
    stroke(5, {50, 50});
    EXPECT_EQ(owner->tags, (std::vector<int>{100}));
    EXPECT_TRUE(recorder->only({"click"}).empty());

    preview->show(picture(1363, 768), true);
    preview->hide(false);
    // Forty frames are 0.67 s, longer than the flash took above, so anything it still had pending
    // would have shown by now.
    stepFrames(40);
    EXPECT_FALSE(preview->getCloseButton()->isVisible()) << "a flash cut short brings nothing back";
}

// A fixture of its own that registers no images, so each test adds just the ones it wants to be
// found.
class RZSnapshotLayerImages : public hxtest::HXImageTest {};

TEST_F(RZSnapshotLayerImages, WithoutTheFrameThereIsNoPreviewAndWithoutTheFlashNoFlash) {
    eng::LogCapture log;
    auto* broken = new RZSnapshotLayer();
    EXPECT_FALSE(broken->init());
    // A preview whose init failed was never autoreleased or added to a parent, so it is deleted
    // directly.
    delete broken;
    EXPECT_TRUE(log.contains("cannot load snapshotBg.png"));

    image(RZSnapshotLayer::kFrameImage, 1000, 600);
    auto* preview = new RZSnapshotLayer();
    ASSERT_TRUE(preview->init());
    preview->autorelease();
    scene->addChild(preview);
    preview->show(nullptr, false);
    EXPECT_FALSE(preview->isVisible()) << "nothing to show";
    preview->show(picture(100, 100), true);
    EXPECT_TRUE(preview->getPhotoSprite()->isVisible()) << "no flash image: shown at once";
}

// The screen drawn for real: the preview shows what the capture took.
class RZSnapshotLayerCapture : public rendertest::GLTest {
protected:
    // The last screen shot, the texture cache and the search paths are shared by the whole
    // process. They are cleared or put back before the base class tears down, so that nothing of
    // this test is left for the next.
    void TearDown() override {
        HXUtils::releaseLastScreenShot();
        eng::TextureCache::shared()->removeAllTextures();
        eng::FileUtils::shared().setSearchPaths(m_saved);
        GLTest::TearDown();
    }
    // Filled when the fixture is constructed, before the test body replaces the search paths.
    std::vector<std::string> m_saved = eng::FileUtils::shared().getSearchPaths();
};

TEST_F(RZSnapshotLayerCapture, SnapShowFramesACaptureOfTheScreen) {
    writePng(RZSnapshotLayer::kFrameImage, 100, 60, [](int, int) { return eng::Color4B{255, 255, 255, 255}; });
    // The frame image is written to the test's own directory, so this path has to be set before
    // init looks for it.
    eng::FileUtils::shared().setSearchPaths({m_dir.path() + "/"});
    eng::Scene* scene = runScene();
    scene->addChild(eng::LayerColor::create({255, 0, 0, 255}, 200, 100));
    auto* preview = new RZSnapshotLayer();
    ASSERT_TRUE(preview->init());
    preview->autorelease();
    scene->addChild(preview);
    // The rectangle, not the 200 x 100 red layer, sets the size of the picture: 400 x 200 pixels
    // are expected below.
    preview->snapShow(scene, {0, 0, 400, 200}, false, false);
    ASSERT_TRUE(preview->isVisible());
    eng::Texture2D* shown = preview->getPhotoSprite()->getTexture();
    EXPECT_EQ(shown, HXUtils::getLastScreenShotTexture());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getPixelsWide(), 400);
    EXPECT_EQ(shown->getPixelsHigh(), 200);
}

}  // namespace
