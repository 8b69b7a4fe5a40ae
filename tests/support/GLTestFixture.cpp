/*
 * Gives tests a real GL screen to draw on and ways to read it back and judge it. The context and
 * renderer are built on first use and shared by the tests of the process, while each SetUp
 * attaches that renderer to the test's director and TearDown detaches it and empties the texture
 * and sprite frame caches. A test sets the view, draws a frame, then reads one pixel or the whole
 * screen and passes the result to colorNear or matchesGolden.
 */
#include "tests/support/GLTestFixture.h"

#include <cstdlib>
#include <cstdio>
#include <memory>

#include "engine/desktop/EGLHeadlessContext.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/render/GL.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/TestSupport.h"

namespace rendertest {
namespace {
constexpr int kFrameW = 1363, kFrameH = 768;

struct Graphics {
    std::unique_ptr<eng::EGLHeadlessContext> context;
    std::unique_ptr<eng::Renderer> renderer;
};

// Made once and kept to the end of the process (the EGL display is never
// terminated, see the test main).
Graphics& graphics() {
    // The lambda runs on the first call only. The object is held by a plain pointer and never
    // deleted, so no destructor touches GL while the process exits.
    static Graphics* g = [] {
        // llvmpipe rasterises on the test's own thread: no driver threads
        // left running at exit for LeakSanitizer to trip over, and parallel
        // test processes do not crowd the machine.
        setenv("LP_NUM_THREADS", "0", 0);
        auto* made = new Graphics();
        made->context = eng::EGLHeadlessContext::create(kFrameW, kFrameH);
        // Without a context the renderer stays null too. SetUp then fails the test with its
        // assertion instead of crashing here.
        if (made->context) made->renderer = std::make_unique<eng::Renderer>(made->context.get());
        return made;
    }();
    return *g;
}
}  // namespace

eng::EGLHeadlessContext* GLTest::context() { return graphics().context.get(); }
eng::Renderer* GLTest::renderer() { return graphics().renderer.get(); }

void GLTest::SetUp() {
    EngineTest::SetUp();
    // A fatal failure leaves only this function: googletest skips the test body but still calls
    // TearDown, which therefore must cope with a renderer that was never attached.
    ASSERT_NE(context(), nullptr) << "no headless EGL context";
    context()->makeCurrent();
    eng::Director::shared()->setRenderer(renderer());
    eng::Director::shared()->setClearColor({0, 0, 0, 1});
}

void GLTest::TearDown() {
    // The renderer outlives the test, so the director lets go of it before the base fixture tears
    // down.
    eng::Director::shared()->setRenderer(nullptr);
    EngineTest::TearDown();
    // Both caches are shared by the process. Emptying them keeps a texture or frame stored under
    // some name from being found by the next test.
    eng::TextureCache::shared()->removeAllTextures();
    eng::SpriteFrameCache::shared().removeSpriteFrames();
}

void GLTest::setView(float frameW, float frameH, float designW, float designH) {
    eng::GLView* view = eng::Director::shared()->getOpenGLView();
    view->setFrameSize(frameW, frameH);
    view->setDesignResolutionSize(designW, designH, eng::ResolutionPolicy::ShowAll);
}

// The clock advances by 0, so drawing does not move running actions on and the picture shows the
// state the test set up.
void GLTest::drawFrame() { stepFrames(1, 0); }

eng::Color4B GLTest::pixelAt(int x, int y) {
    // Drawing still queued in the renderer has to reach the framebuffer before the read, or the
    // pixel could be an older one.
    renderer()->flush();
    // Binds the screen explicitly because drawing may have left another framebuffer bound. The
    // screen stays bound afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, context()->screenFramebuffer());
    uint8_t p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

eng::RefPtr<eng::Image> GLTest::screenImage() {
    renderer()->flush();
    const eng::Size size = context()->pixelSize();
    // Takes over the reference that comes with the new image instead of adding a second one, which
    // would leak it.
    return eng::RefPtr<eng::Image>::adopt(eng::newImageFromFramebuffer(
        context()->screenFramebuffer(), 0, 0, static_cast<int>(size.width), static_cast<int>(size.height), true));
}

std::string GLTest::writePng(const std::string& name, int width, int height,
                             const std::function<eng::Color4B(int, int)>& colour) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const eng::Color4B c = colour(x, y);
            // Rows are stored top first with four bytes a pixel: at width 4, the pixel x = 1, y =
            // 2 starts at byte (2 * 4 + 1) * 4 = 36.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    image->initWithRawData(rgba.data(), width, height);
    const std::string path = m_dir.file(name);
    EXPECT_TRUE(image->saveToFile(path));
    return path;
}

::testing::AssertionResult colorNear(const eng::Color4B& a, const eng::Color4B& e, int tolerance) {
    // The differences are signed ints, so 3 against 5 gives -2 and not a wrapped byte. The check
    // below takes the absolute value.
    const int d[4] = {a.r - e.r, a.g - e.g, a.b - e.b, a.a - e.a};
    for (int v : d) {
        if (std::abs(v) > tolerance) {
            return ::testing::AssertionFailure() << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ","
                                                 << int(a.a) << ") want (" << int(e.r) << "," << int(e.g) << ","
                                                 << int(e.b) << "," << int(e.a) << ") within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult matchesGolden(const eng::Image& actual, const std::string& name, int blendTolerance) {
    const std::string goldenPath = testsupport::dataPath("engine/render/" + name + ".png");
    const char* bless = std::getenv("GAME_BLESS_GOLDENS");
    // Only the exact value 1 turns blessing on. Nothing is compared then, and the picture goes to
    // the source tree, while comparisons read from the test data folder.
    if (bless && std::string(bless) == "1") {
        actual.saveToFile(testsupport::sourcePath("tests/data/engine/render/" + name + ".png"));
        return ::testing::AssertionSuccess();
    }
    eng::RefPtr<eng::Image> golden = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    if (!golden->initWithImageFile(goldenPath)) {
        return ::testing::AssertionFailure() << "no golden " << goldenPath << " (run with GAME_BLESS_GOLDENS=1)";
    }
    // The loop below uses offsets from the actual picture in both buffers, so a smaller golden
    // would be read past its end without this check.
    if (golden->getWidth() != actual.getWidth() || golden->getHeight() != actual.getHeight()) {
        return ::testing::AssertionFailure() << "golden is " << golden->getWidth() << "x" << golden->getHeight()
                                             << ", picture is " << actual.getWidth() << "x" << actual.getHeight();
    }
    std::vector<uint8_t> diff(actual.getDataLen(), 0);
    int bad = 0;
    for (size_t i = 0; i < actual.getDataLen(); i += 4) {
        const uint8_t* a = actual.getData() + i;
        const uint8_t* g = golden->getData() + i;
        // Exact equality needs both pixels opaque. With alpha 255 against 254 the tolerance is
        // blendTolerance, so at 2 that pixel passes if its colours are within 2 as well.
        const int tolerance = g[3] == 255 && a[3] == 255 ? 0 : blendTolerance;
        bool same = true;
        for (int c = 0; c < 4; ++c) same = same && std::abs(a[c] - g[c]) <= tolerance;
        // The diff is opaque black where the pictures agree and red where they do not.
        diff[i + 3] = 255;
        if (!same) {
            ++bad;
            diff[i] = 255;
        }
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    eng::RefPtr<eng::Image> diffImage = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    diffImage->initWithRawData(diff.data(), actual.getWidth(), actual.getHeight());
    actual.saveToFile(name + ".actual.png");
    diffImage->saveToFile(name + ".diff.png");
    return ::testing::AssertionFailure() << bad << " pixels differ from " << goldenPath << "; wrote " << name
                                         << ".actual.png and " << name << ".diff.png in the test folder";
}

}  // namespace rendertest
