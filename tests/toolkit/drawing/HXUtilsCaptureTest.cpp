/*
 * Exercises the screenshot functions of HXUtils: capturing a scene or a node, taking a capture
 * from a render texture or a file, and saving it to a path, the temporary folder or the album. The
 * captures share static state, namely a last image, a last texture and a texture cache entry, so
 * the fixture releases them after each test. Most checks draw a red square and look for the red
 * area in the kept image, counted from the bottom left. Folder lookups and album requests go to a
 * fake Java side, which gets its answers before a save and is asked afterwards what it received.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/support/FakeJavaSide.h"
#include "tests/support/GLTestFixture.h"
#include "toolkit/drawing/HXGraphics.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using eng::Color4B;
using eng::RefPtr;
using rendertest::colorNear;
using testsupport::readFile;

constexpr Color4B kRed{255, 0, 0, 255}, kClear{0, 0, 0, 0};

// The colour at (x, y) counted from the bottom left, as GL counts.
Color4B at(const eng::Image* image, int x, int y) {
    // Image rows count from the top, so the row is turned round: y 0 in an image 8 high reads row
    // 7.
    return HXGraphics::getImagePointColor(image, x, image->getHeight() - 1 - y);
}

// The pixel rect (left, bottom, right, top; exclusive) that holds red.
eng::Rect redArea(const eng::Image* image) {
    // The bounds start inverted so that the first red pixel sets all four. If right is still -1 at
    // the end, no red was found and the result is a default rectangle.
    int left = image->getWidth(), bottom = image->getHeight(), right = -1, top = -1;
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            // The comparison is exact, so a pixel blended with its surroundings does not count as
            // red.
            if (at(image, x, y) != kRed) continue;
            left = std::min(left, x), bottom = std::min(bottom, y);
            right = std::max(right, x), top = std::max(top, y);
        }
    }
    // The rectangle is made of an origin and a size. The bounds include their last pixel, hence
    // the + 1: red columns 10 to 29 give a width of 20.
    return right < 0 ? eng::Rect() : eng::Rect(left, bottom, right - left + 1, top - bottom + 1);
}

// The rectangle is in the parent's space, so the parent's position and scale also shape the square
// on screen.
eng::LayerColor* redSquare(eng::Node* parent, const eng::Rect& rect) {
    eng::LayerColor* square = eng::LayerColor::create(kRed, rect.size.width, rect.size.height);
    square->setPosition(rect.origin);
    parent->addChild(square);
    return square;
}

class HXUtilsCapture : public rendertest::GLTest {
protected:
    void TearDown() override {
        // The last capture would outlive the test in static state.
        // SavingReportsWhetherTheFileWasWritten relies on starting with nothing captured.
        HXUtils::releaseLastScreenShot();
        GLTest::TearDown();
    }
    // Makes the frame exactly twice the design size, 2726 / 1363 = 1536 / 768 = 2, so one design
    // point covers two screen pixels each way.
    static void doubleScale() {
        eng::GLView* view = eng::Director::shared()->getOpenGLView();
        view->setFrameSize(2726, 1536);
        view->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
    }
    testsupport::FakeJavaSide java;
};

TEST_F(HXUtilsCapture, TheRunningSceneInDesignPointsOrScreenPixels) {
    eng::Scene* scene = runScene();
    redSquare(scene, {0, 0, 10, 10});
    eng::Texture2D* texture = HXUtils::captureScreen(scene, false);
    ASSERT_NE(texture, nullptr);
    const eng::Image* image = HXUtils::getLastScreenShotImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 1363);
    EXPECT_EQ(image->getHeight(), 768);
    EXPECT_EQ(redArea(image), eng::Rect(0, 0, 10, 10)) << "the content at the image's origin";
    EXPECT_EQ(eng::TextureCache::shared()->textureForKey("_K_HX_SC"), texture);

    doubleScale();
    // With true the image is measured in screen pixels: the design size doubles to 2726 x 1536,
    // and the square of 10 points comes out as 20 pixels.
    HXUtils::captureScreen(scene, true);
    image = HXUtils::getLastScreenShotImage();
    EXPECT_EQ(image->getWidth(), 2726);
    EXPECT_EQ(image->getHeight(), 1536);
    EXPECT_EQ(redArea(image), eng::Rect(0, 0, 20, 20));
}

TEST_F(HXUtilsCapture, ACaptureOfANodeKeepsItsPlacement) {
    eng::Scene* scene = runScene();
    eng::Node* parent = eng::Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    scene->addChild(parent);
    eng::LayerColor* square = redSquare(parent, {5, 5, 10, 10});  // (110, 60) to (130, 80) on screen
    const eng::Point anchor = square->getAnchorPoint();

    HXUtils::captureScreen(square, eng::Rect(100, 50, 40, 40), false);
    const eng::Image* image = HXUtils::getLastScreenShotImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 40);
    // The square's screen corner (110, 60) less the area's corner (100, 50) gives (10, 10), and
    // its 10 points at the parent's scale of 2 give 20.
    EXPECT_EQ(redArea(image), eng::Rect(10, 10, 20, 20)) << "where it stands on screen, inside the area";
    // A capture of a node must leave its own position, scale and anchor as they were, or the node
    // would jump in the next frame.
    EXPECT_EQ(square->getPosition(), eng::Point(5, 5));
    EXPECT_EQ(square->getScaleX(), 1);
    EXPECT_EQ(square->getAnchorPoint(), anchor);
}

TEST_F(HXUtilsCapture, AClippedLayerClipsInTheCapturesOwnPixels) {
    eng::Scene* scene = runScene();
    HXLayer* panel = HXLayer::create();
    panel->setPosition(100, 100);
    panel->setClipArea(eng::Rect(0, 0, 50, 50), false);
    scene->addChild(panel);
    // On screen this square would span (0, 0) to (400, 400), far more than the clip area, so the
    // red that remains shows exactly where the clipping falls.
    redSquare(panel, {-100, -100, 400, 400});
    drawFrame();
    // Read after a normal frame, this box is the reference that the captures below must not alter.
    const eng::Rect onScreen = panel->getScissorRect();
    EXPECT_EQ(onScreen, eng::Rect(100, 100, 50, 50));

    // The clip box spans (100, 100) to (150, 150) in design points. Seen from (80, 80) it starts
    // at 20, or at 40 with sides of 100 in doubled pixels. Seen from (90, 120) it starts at x 10
    // and loses its lower 20 rows, which leaves 150 - 120 = 30.
    const struct {
        const char* what;
        bool doubled;
        eng::Rect area;
        bool toScreenPixels;
        eng::Rect red;
    } cases[] = {
        {"an area away from the origin", false, {80, 80, 100, 100}, false, {20, 20, 50, 50}},
        {"the whole screen", false, {}, false, {100, 100, 50, 50}},
        {"screen pixels at twice the scale", true, {80, 80, 100, 100}, true, {40, 40, 100, 100}},
        {"design points at twice the scale", true, {90, 120, 100, 100}, false, {10, 0, 50, 30}},
    };
    for (const auto& c : cases) {
        // The scale is not put back within the loop, so the doubled cases have to stay last in the
        // table.
        if (c.doubled) doubleScale();
        HXUtils::captureScreen(scene, c.area, c.toScreenPixels);
        EXPECT_EQ(redArea(HXUtils::getLastScreenShotImage()), c.red) << c.what;
        EXPECT_FALSE(HXUtils::s_isCaptureScreen);
    }
    // No drawFrame() follows the change of scale, so the box from the first frame is still the
    // expected one.
    EXPECT_EQ(panel->getScissorRect(), onScreen) << "a capture leaves the on-screen box alone";
}

TEST_F(HXUtilsCapture, EachCaptureReplacesTheLastOne) {
    eng::Scene* scene = runScene();
    redSquare(scene, {0, 0, 4, 4});
    // Holding both textures keeps the first alive past the second capture. Otherwise a new texture
    // could land at the freed address and compare equal.
    RefPtr<eng::Texture2D> first(HXUtils::captureScreen(scene, eng::Rect(0, 0, 8, 8), false));
    RefPtr<eng::Texture2D> second(HXUtils::captureScreen(scene, eng::Rect(0, 0, 8, 8), false));
    EXPECT_NE(first, second);
    EXPECT_EQ(HXUtils::getLastScreenShotTexture(), second.get());
    EXPECT_EQ(eng::TextureCache::shared()->textureForKey("_K_HX_SC"), second.get());

    // From a render texture, upright.
    RefPtr<eng::RenderTexture> render(eng::RenderTexture::create(6, 4));
    render->beginWithClear(0, 0, 0, 0);
    eng::LayerColor* top = eng::LayerColor::create(kRed, 6, 2);
    // Only the upper half is red, so an image turned upside down would report y 0 instead of 2.
    top->setPosition(0, 2);
    render->visitInto(top);
    render->end();
    HXUtils::captureScreenFromRender(render.get());
    EXPECT_EQ(redArea(HXUtils::getLastScreenShotImage()), eng::Rect(0, 2, 6, 2));
    EXPECT_NE(HXUtils::getLastScreenShotTexture(), second.get());

    // From a file: no image, the file's texture.
    const std::string file = writePng("shot.png", 3, 2, [](int, int) { return kRed; });
    eng::Texture2D* fromFile = HXUtils::captureScreenFromFile(file.c_str());
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(HXUtils::getLastScreenShotImage(), nullptr);
    EXPECT_EQ(HXUtils::getLastScreenShotTexture(), fromFile);
    // The file capture also drops the cache entry of the previous capture, so the old texture can
    // no longer be found under that key.
    EXPECT_EQ(eng::TextureCache::shared()->textureForKey("_K_HX_SC"), nullptr);
    HXUtils::releaseLastScreenShot();
    EXPECT_EQ(eng::TextureCache::shared()->textureForKey(file), nullptr);
    EXPECT_EQ(HXUtils::getLastScreenShotTexture(), nullptr);
}

TEST_F(HXUtilsCapture, SavingReportsWhetherTheFileWasWritten) {
    eng::Scene* scene = runScene();
    // The folder is answered before anything is captured, so the empty path below comes from the
    // lack of a capture and not of a folder.
    java.answer(HXAction::TemporaryFolder, m_dir.path());
    EXPECT_EQ(HXUtils::saveLastScreenShot(true, false), "") << "nothing captured";
    EXPECT_FALSE(HXUtils::saveLastScreenShot(m_dir.file("none.png").c_str(), false, false));

    redSquare(scene, {0, 0, 4, 4});
    HXUtils::captureScreen(scene, eng::Rect(0, 0, 8, 8), false);
    EXPECT_EQ(HXUtils::saveLastScreenShot(true, false), m_dir.file("screenshot.jpg"));
    // A JPEG file begins with the bytes FF D8, so this checks the content and not just the
    // extension.
    EXPECT_EQ(readFile(m_dir.file("screenshot.jpg")).substr(0, 2), "\xFF\xD8");
    EXPECT_FALSE(HXUtils::saveLastScreenShot(m_dir.file("no/folder/shot.png").c_str(), false, false));
    java.answer(HXAction::TemporaryFolder, m_dir.file("no/folder"));
    EXPECT_EQ(HXUtils::saveLastScreenShot(false, false), "") << "a write that failed gives no path";
    java.answer(HXAction::TemporaryFolder, "relative/");
    EXPECT_EQ(HXUtils::saveLastScreenShot(false, false), "");
}

TEST_F(HXUtilsCapture, AFileCaptureIsReencodedOrCopied) {
    runScene();
    const std::string png = writePng("in.png", 3, 2, [](int, int) { return kRed; });
    // adopt() takes over the reference that the new image already carries instead of adding
    // another.
    RefPtr<eng::Image> jpegImage = RefPtr<eng::Image>::adopt(new eng::Image());
    ASSERT_TRUE(jpegImage->initWithImageFile(png));
    ASSERT_TRUE(jpegImage->saveToFile(m_dir.file("in.jpg")));
    // Equal bytes tell a copy from a re-encoding. The last two rows ask for the format the file
    // already has, so the file is expected to be copied as it is.
    const struct {
        std::string from;
        bool jpeg;
        const char* to;
        bool copied;
    } cases[] = {
        {png, true, "a.jpg", false},          // re-encoded through an image
        {m_dir.file("in.jpg"), true, "b.jpg", true},
        {png, false, "c.png", true},
    };
    for (const auto& c : cases) {
        HXUtils::captureScreenFromFile(c.from.c_str());
        ASSERT_TRUE(HXUtils::saveLastScreenShot(m_dir.file(c.to).c_str(), c.jpeg, false)) << c.to;
        EXPECT_EQ(readFile(m_dir.file(c.to)) == readFile(c.from), c.copied) << c.to;
    }
    EXPECT_EQ(readFile(m_dir.file("a.jpg")).substr(0, 2), "\xFF\xD8");
    // A copy that cannot be made is reported.
    HXUtils::captureScreenFromFile(m_dir.file("in.jpg").c_str());
    // The source goes away between capture and save; the copy needs it still to be there, so the
    // save has to return false.
    std::remove(m_dir.file("in.jpg").c_str());
    EXPECT_FALSE(HXUtils::saveLastScreenShot(m_dir.file("d.jpg").c_str(), true, false));
}

TEST_F(HXUtilsCapture, UnpremultiplyingForASaveLeavesTheKeptImage) {
    eng::Scene* scene = runScene();
    eng::LayerColor* half = eng::LayerColor::create(Color4B{200, 100, 0, 128}, 4, 4);
    scene->addChild(half);
    HXUtils::captureScreen(scene, eng::Rect(0, 0, 4, 4), false);
    // At alpha 128 the colour is stored multiplied by 128 / 255, so 200 becomes about 100 and 100
    // about 50.
    const Color4B kept = at(HXUtils::getLastScreenShotImage(), 1, 1);
    ASSERT_TRUE(colorNear(kept, Color4B{100, 50, 0, 128}, 2)) << "captured premultiplied";

    ASSERT_TRUE(HXUtils::saveLastScreenShot(m_dir.file("straight.png").c_str(), false, true));
    EXPECT_EQ(at(HXUtils::getLastScreenShotImage(), 1, 1), kept) << "the kept image is unchanged";
    RefPtr<eng::Image> saved = RefPtr<eng::Image>::adopt(new eng::Image());
    ASSERT_TRUE(saved->initWithImageFile(m_dir.file("straight.png")));
    // Dividing by the alpha again gives 100 * 255 / 128, about 199. It also roughly doubles the
    // rounding error, hence a tolerance of 4 where the premultiplied check allows 2.
    EXPECT_TRUE(colorNear(at(saved.get(), 1, 1), Color4B{200, 100, 0, 128}, 4));
}

TEST_F(HXUtilsCapture, TheAlbumHearsOfAPictureOnlyOnceItIsSaved) {
    eng::Scene* scene = runScene();
    redSquare(scene, {0, 0, 4, 4});
    HXUtils::captureScreen(scene, eng::Rect(0, 0, 8, 8), false);

    java.answer(HXAction::AlbumFolder, m_dir.file("album"));  // no such folder yet: the save fails
    HXUtils::saveLastScreenShotToSystemAlbum("Brewlynn", true, false);
    // The folder is asked for before the save is tried, so this request goes out even though the
    // save fails; the other two must not.
    EXPECT_EQ(java.textsFor(HXAction::AlbumFolder), (std::vector<std::string>{"Brewlynn"}));
    EXPECT_TRUE(java.requestsFor(HXAction::AlbumSavePicture).empty());
    EXPECT_TRUE(java.requestsFor(HXAction::AlbumRefresh).empty());

    java.answer(HXAction::AlbumFolder, m_dir.path());
    HXUtils::saveLastScreenShotToSystemAlbum("Brewlynn", true, false);
    const std::vector<std::string> saved = java.textsFor(HXAction::AlbumSavePicture);
    ASSERT_EQ(saved.size(), 1u);
    // The + 1 skips the slash between the folder and the file name.
    const std::string name = saved[0].substr(m_dir.path().size() + 1);
    EXPECT_EQ(name.substr(0, 8), "Brewlynn");
    // The name is the 8 letters of the album, 14 characters after them and 4 for the extension, 26
    // in all.
    EXPECT_EQ(name.size(), 8 + 14 + 4u) << name;
    EXPECT_TRUE(HXUtils::endWith(name, ".jpg"));
    EXPECT_EQ(readFile(saved[0]).substr(0, 2), "\xFF\xD8");
    // One entry after two attempts shows that the failed save asked for no refresh.
    EXPECT_EQ(java.textsFor(HXAction::AlbumRefresh), (std::vector<std::string>{""}));
}

}  // namespace
