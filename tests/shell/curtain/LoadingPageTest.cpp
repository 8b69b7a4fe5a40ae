// The loading curtain: its slides, the touches it holds, its width at every
// aspect ratio and its dots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Scene.h"
#include "shell/curtain/LoadingPage.h"
#include "tests/shell/support/ShellTest.h"
#include "tests/support/InputProbeLayer.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"

namespace {

// Counts the curtain's callbacks.
class Ends : public eng::Ref {
public:
    void onShowed() { ++showed; }
    void onHided() { ++hided; }
    int showed = 0, hided = 0;
};

class LoadingPageTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        scene = runScene();
        // The probe lies below the curtain and notes the touches that reach it, so an empty list
        // means the curtain held them.
        scene->addChild(testsupport::InputProbeLayer::create([this](const std::string& line) { touches.push_back(line); }));
    }
    // Adds a curtain with both callbacks set but does not place it; the test chooses placeOffLeft
    // or placeAtCentre before show.
    LoadingPage* addCurtain() {
        LoadingPage* page = LoadingPage::create();
        page->setOnShowed(ends.get(), ENG_CALLFUNC(Ends::onShowed));
        page->setOnHided(ends.get(), ENG_CALLFUNC(Ends::onHided));
        scene->addChild(page, LoadingPage::kZOrder);
        return page;
    }
    // Whether a touch at the point reached the layer below the curtain.
    bool touchGetsThrough(const eng::Point& at) {
        // Earlier touches are dropped, so the answer concerns this one alone.
        touches.clear();
        touchBegin(3, at);
        touchEnd(3, at);
        return !touches.empty();
    }
    // Converts two opposite corners to world space and sorts them, so a mirrored node still gets a
    // positive size: corners at x 50 and -100 give a left edge of -100 and a width of 150. It does
    // not allow for rotation.
    static eng::Rect worldBox(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        const eng::Point a = node->convertToWorldSpace({0, 0}), b = node->convertToWorldSpace({size.width, size.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    eng::Scene* scene = nullptr;
    eng::RefPtr<Ends> ends = eng::RefPtr<Ends>::adopt(new Ends());
    std::vector<std::string> touches;
};

TEST_F(LoadingPageTest, ItHoldsTouchesFromTheStartOfASlideInUntilItHasSlidOut) {
    LoadingPage* page = addCurtain();
    page->placeOffLeft();
    const eng::Point right(1300, 400), left(40, 400);
    EXPECT_TRUE(touchGetsThrough(right)) << "a curtain at rest off the window lets touches by";

    page->show();
    // Six frames leave the slide unfinished, and the 0.6 s after them completes it.
    stepFrames(6);
    EXPECT_FALSE(touchGetsThrough(right)) << "while it slides in, also where it does not cover yet";
    stepTime(0.6);
    EXPECT_EQ(ends->showed, 1);
    // The middle of the 1363 x 768 design: 1363 / 2 = 681.5 and 768 / 2 = 384.
    EXPECT_EQ(page->getPosition(), eng::Point(681.5f, 384));
    EXPECT_FALSE(touchGetsThrough(left)) << "a shown curtain keeps holding touches";

    page->hide();
    stepFrames(6);
    EXPECT_FALSE(touchGetsThrough(left));
    stepTime(0.6);
    EXPECT_EQ(ends->hided, 1);
    // Still 1, so sliding out does not report a second showing.
    EXPECT_EQ(ends->showed, 1);
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(touchGetsThrough(left)) << "once it has slid out, touches reach the scene again";
}

TEST_F(LoadingPageTest, WithoutCallbacksTheSlidesEndAndHideTheCurtain) {
    LoadingPage* page = LoadingPage::create();
    scene->addChild(page, LoadingPage::kZOrder);
    // The curtain starts at the centre here, and show and hide must still run through with no
    // target to call.
    page->placeAtCentre();
    page->show();
    stepTime(0.6);
    page->hide();
    stepTime(0.6);
    EXPECT_FALSE(page->isVisible());
}

TEST_F(LoadingPageTest, ItCoversTheVisibleWidthAtEveryAspectRatioAndSlidesOutByItsOwnWidth) {
    const struct {
        float width, height;
    } frames[] = {{1024, 768}, {1363, 768}, {2340, 1080}, {2960, 1440}, {3200, 1080}};
    for (const auto& frame : frames) {
        eng::GLView* view = eng::Director::shared()->getOpenGLView();
        view->setFrameSize(frame.width, frame.height);
        // The height stays at 768 points and the width follows the frame's shape: 2340 x 1080
        // gives 2340 * 768 / 1080 = 1664 points. The resolution is set before the curtain is
        // created, so each curtain is built for its own window.
        view->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::FixedHeight);
        const float window = eng::Director::shared()->getWinSize().width;
        SCOPED_TRACE(std::to_string(window) + " points across");

        LoadingPage* page = addCurtain();
        ASSERT_TRUE(page);
        page->placeOffLeft();
        // The right edge must be at or left of 0, or a strip of the curtain would show before the
        // slide.
        EXPECT_LE(worldBox(page).getMaxX(), 0) << "off the window before it slides in";
        page->show();
        stepTime(0.6);
        ASSERT_TRUE(page->getTouchBlocker());
        // The curtain and its picture, widened with it.
        auto* layout = dynamic_cast<HXLayerJson*>(page->getChildren().front());
        ASSERT_TRUE(layout);
        // The picture is checked apart from the page, since a page of full width could still hold
        // a picture too narrow for the window.
        for (eng::Node* node : {static_cast<eng::Node*>(page), layout->getSubNodeByKey("bg")}) {
            ASSERT_TRUE(node);
            const eng::Rect box = worldBox(node);
            EXPECT_LE(box.getMinX(), 0);
            EXPECT_GE(box.getMaxX(), window);
        }
        page->hide();
        stepTime(0.6);
        EXPECT_GE(worldBox(page).getMinX(), window) << "wholly beyond the right edge";
        // Removed so that the next size is tested with a single curtain in the scene.
        page->removeFromParent();
    }
}

TEST_F(LoadingPageTest, DisablingItsSceneLeavesItAndItsBlockerAlone) {
    // The curtain sits under an HXLayer here because disabling that layer, with true as the second
    // argument, must not reach the page or its blocker.
    HXLayer* holder = HXLayer::create();
    scene->addChild(holder);
    LoadingPage* page = LoadingPage::create();
    holder->addChild(page, LoadingPage::kZOrder);
    page->placeAtCentre();
    page->show();
    stepTime(0.6);
    holder->setEnabled(false, true);
    EXPECT_TRUE(page->isEnabled());
    EXPECT_TRUE(page->getTouchBlocker()->isEnabled());
    // The blocker has to work as well as report itself enabled, so a real touch is tried while the
    // holder is disabled.
    EXPECT_FALSE(touchGetsThrough({600, 300}));
    holder->setEnabled(true, true);
    page->hide();
    stepTime(0.6);
    EXPECT_FALSE(page->getTouchBlocker()->isEnabled());
}

TEST_F(LoadingPageTest, TheDotsShowOneTwoThreeNoneEveryPointEightSeconds) {
    LoadingPage* page = addCurtain();
    page->placeAtCentre();
    stepFrames(1);
    // Walks the page's whole tree once for each of the three dot tags, so the dots may lie at any
    // depth. A node's own visible flag is read, not that of its parents.
    const auto shownDots = [page] {
        int shown = 0;
        for (int tag = LoadingPage::kFirstDotTag; tag < LoadingPage::kFirstDotTag + 3; ++tag) {
            std::vector<eng::Node*> pending{page};
            while (!pending.empty()) {
                eng::Node* node = pending.back();
                pending.pop_back();
                if (node->getTag() == tag && node->isVisible()) ++shown;
                pending.insert(pending.end(), node->getChildren().begin(), node->getChildren().end());
            }
        }
        return shown;
    };
    std::vector<int> counts;
    for (int step = 0; step < 9; ++step) {
        counts.push_back(shownDots());
        stepTime(0.2);
    }
    // Sampled before each 0.2 s step, so the four states last 0.8 s together. Nine samples cover
    // two full rounds and the start of a third.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
}

}  // namespace
