#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "activities/activities1/p006/P006.h"
#include "engine/desktop/EGLHeadlessContext.h"
#include "engine/node/NodeWorld.h"
#include "engine/render/Renderer.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {

// The sandwich scene on the activity fixture, with a GL context current for
// its cut (a render texture); the director draws no frames. Plays each step
// by touch, as the player does, for the tests of the steps and of the whole
// activity.
class SandwichPlay : public ActivityTest {
public:
    // A slice dragged this far up has cleared its marker.
    static constexpr float kOutOfToaster = 200;

    // The scene entered and its opening sound gone by.
    static P006* enter() {
        P006* stage = show<P006>(P006::scene());
        stepTime(0.2);
        return stage;
    }
    static HXSprite* sprite(P006* stage, const std::string& name) {
        return stage->getJsonLayer()->getSubSpriteByKey(name);
    }
    static eng::Node* node(P006* stage, const std::string& name) { return stage->getJsonLayer()->getSubNodeByKey(name); }

    // A finger down at the first point, moved through the others (`steps`
    // moves a frame apart for each leg) and lifted at the last unless `lift` is false.
    static void dragThrough(const std::vector<eng::Point>& path, int steps = 6, bool lift = true) {
        touchBegin(kDrag, path.front());
        stepFrames(1);
        for (size_t leg = 1; leg < path.size(); ++leg) {
            for (int i = 1; i <= steps; ++i) {
                touchMove(kDrag, path[leg - 1] + (path[leg] - path[leg - 1]) * (static_cast<float>(i) / steps));
                stepFrames(1);
            }
        }
        if (lift) touchEnd(kDrag, path.back());
    }

    // ---- step 100
    // The switch tapped and the slices popped up.
    static void switchOn(P006* stage) {
        tap(sprite(stage, "switch_off"));
        stepTime(1.7);
    }
    // The slice lifted out of the toaster and dropped on the dish.
    static void sliceOntoDish(P006* stage, const char* name) {
        HXSprite* slice = sprite(stage, name);
        const eng::Point at = eng::worldPositionOf(slice);
        const eng::Point out = at + eng::Point(0, kOutOfToaster);
        dragThrough({at, out, eng::worldPositionOf(sprite(stage, "dish"))});
        stepFrames(1);
    }
    // Step 100 whole; the layout of step 101 in and its first plate risen.
    static void playToaster(P006* stage) {
        switchOn(stage);
        sliceOntoDish(stage, "toast001_a");
        sliceOntoDish(stage, "toast001_b");
        stepTime(0.5 + 0.8 + 1.6);
    }

    // ---- step 101
    // The first item of the plate's variant on show, or null.
    static HXSprite* shownItem(P006* stage, const char* stem) {
        for (int i = 0;; ++i) {
            HXSprite* item = sprite(stage, stem + std::to_string(i));
            if (!item) return nullptr;
            if (HXUtils::isVisibleInParent(item) && item->moveAble) return item;
        }
    }
    // The item's copy dragged to `offset` from the sandwich's centre and let go.
    static void dropItem(P006* stage, HXSprite* item, const eng::Point& offset = {}) {
        dragThrough({centreOf(item), eng::worldPositionOf(sprite(stage, "toast")) + offset});
        stepFrames(1);
    }
    // The four fillings, each from the plate on show; step 102's tools in.
    static void playFillings(P006* stage) {
        for (const char* stem : {"vgtb", "meat", "vgtb", "meat"}) {
            dropItem(stage, shownItem(stage, stem));
            stepTime(1.6);
        }
        stepTime(0.2);
    }

    // ---- step 102
    // Where the knife must be for its blade point to be at `blade`.
    static eng::Point knifeFor(P006* stage, const eng::Point& blade) {
        HXSprite* knife = sprite(stage, "knife");
        const eng::Point point = knife->convertToWorldSpace(knife->getChildren().front()->getPosition());
        return blade + (eng::worldPositionOf(knife) - point);
    }
    // The blade's path through the points (world space), the finger starting on the knife.
    static void strokeKnife(P006* stage, const std::vector<eng::Point>& bladePath, bool lift = true) {
        std::vector<eng::Point> path{eng::worldPositionOf(sprite(stage, "knife"))};
        for (const eng::Point& at : bladePath) path.push_back(knifeFor(stage, at));
        dragThrough(path, 6, lift);
    }
    // The hint line's middle, top and bottom (inside, 10 points in), in world space.
    static eng::Point lineAt(P006* stage, float fromBottom) {
        auto* line = dynamic_cast<HXLayer*>(node(stage, "hintLine"));
        const eng::Size size = line->getContentSize();
        return line->convertToWorldSpace({size.width / 2, fromBottom});
    }
    // One stroke down the whole line: the cut, then the halves.
    static void cut(P006* stage) {
        const float height = node(stage, "hintLine")->getContentSize().height;
        strokeKnife(stage, {lineAt(stage, height - 10), lineAt(stage, 10)});
        stepTime(0.6);
    }
    // The stick's tip (its position) dragged to the point and let go there.
    static void stickTo(P006* stage, int stick, const eng::Point& tip, bool lift = true) {
        HXSprite* held = sprite(stage, "stick" + std::to_string(stick));
        const eng::Point at = eng::worldPositionOf(held);
        const eng::Point grip = centreOf(held);
        dragThrough({grip, tip + (grip - at)}, 6, lift);
    }
    // Both sticks into the marks (coming from the tray on the right, the
    // right mark first), the sinking and the finish: the completion.
    static void playSticks(P006* stage) {
        stickTo(stage, 0, eng::worldPositionOf(stage->stickMark(1)));
        stepTime(1.1);
        stickTo(stage, 1, eng::worldPositionOf(stage->stickMark(0)));
        stepTime(1.1 + 1.1);
    }
    // The whole activity from the scene's entry to its completion.
    static void playAll(P006* stage) {
        playToaster(stage);
        playFillings(stage);
        cut(stage);
        playSticks(stage);
    }

    // One GL context and renderer for the process, made current: the
    // director draws nothing, the cut's render textures draw through it.
    static bool makeSandwichGLCurrent() {
        struct Graphics {
            std::unique_ptr<eng::EGLHeadlessContext> context;
            std::unique_ptr<eng::Renderer> renderer;
        };
        static Graphics* made = [] {
            // llvmpipe draws on the test's own thread, as the GL tests do.
            setenv("LP_NUM_THREADS", "0", 0);
            auto* g = new Graphics();
            g->context = eng::EGLHeadlessContext::create(1363, 768);
            if (g->context) g->renderer = std::make_unique<eng::Renderer>(g->context.get());
            return g;
        }();
        return made->context && made->context->makeCurrent();
    }

protected:
    void SetUp() override {
        ActivityTest::SetUp();
        ASSERT_TRUE(makeSandwichGLCurrent()) << "no headless EGL context";
        SceneManager::registerScene(6, P006::scene);
    }
};

}  // namespace activitytest
