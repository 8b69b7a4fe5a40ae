// The touch cover over a stage: it swallows new touches on the tools below
// it, a drag begun before it went up goes on to its end, one cover at a
// time, and it goes with its scene.
#include <gtest/gtest.h>

#include "engine/node/NodeWorld.h"
#include "shell/bases/TouchCover.h"
#include "shell/scene/SceneWithLayer.h"
#include "tests/shell/bases/BaseTest.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXMoveEvent.h"
#include "toolkit/touch/HXSprite.h"

namespace shelltest {
namespace {

// Counts what its "cup" tool reports.
class CoveredStage : public TestStageTwo {
public:
    static eng::Scene* scene() { return sceneWithLayer<CoveredStage>(); }
    bool init() override {
        // The base init has to come first: it loads the layout in which part() finds the cup.
        if (!TestStageTwo::init()) return false;
        return setUpTool(part("cup"), {.touchAble = HX_TOUCH_HANDLER(CoveredStage::onTouch),
                                       .moving = HX_MOVE_HANDLER(CoveredStage::onMoving),
                                       .touchEnded = HX_MOVE_HANDLER(CoveredStage::onEnded)});
    }
    void onTouch(eng::Node*, eng::Touch*) {
        ++touches;
        // Puts the cover up from inside the touch's own handler, so the cover appears while that
        // finger is still down on the cup.
        if (coverOnTouch) cover.show(this);
    }
    void onMoving(eng::Node*, HXMoveEvent*) { ++moves; }
    void onEnded(eng::Node*, HXMoveEvent*) { ++ends; }

    TouchCover cover;
    bool coverOnTouch = false;
    int touches = 0, moves = 0, ends = 0;
};

class TouchCoverTest : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        // The replacement takes effect as frames run, so one is stepped before the running stage
        // is looked up.
        eng::Director::shared()->replaceScene(CoveredStage::scene());
        stepFrames(1);
        stage = runningStage<CoveredStage>();
        ASSERT_NE(stage, nullptr);
        cup = stage->part("cup");
    }
    // Compares with the cover's current layer alone. An older cover still attached would not be
    // counted, which is why the replacement test also checks the first layer's parent.
    int coversIn() const {
        int count = 0;
        for (eng::Node* child : stage->getChildren()) count += child == stage->cover.layer() ? 1 : 0;
        return count;
    }
    // Begins and ends at the same point with no move between, so onTouch is the handler that shows
    // whether the tap arrived.
    void tapCup() {
        const eng::Point at = eng::worldPositionOf(cup);
        touchBegin(1, at);
        touchEnd(1, at);
        stepFrames(1);
    }

    CoveredStage* stage = nullptr;
    eng::Node* cup = nullptr;
};

TEST_F(TouchCoverTest, TheCoverSwallowsNewTouchesUntilItGoes) {
    stage->cover.show(stage);
    stepFrames(1);
    ASSERT_TRUE(stage->cover.isShown());
    HXLayer* layer = stage->cover.layer();
    EXPECT_EQ(layer->getZOrder(), TouchCover::kZOrder);
    EXPECT_EQ(layer->touchPriority, TouchCover::kTouchPriority);
    // The layer must be clickable to receive touches and swallow them to keep them from the tools,
    // yet must not be draggable itself.
    EXPECT_TRUE(layer->clickAble && layer->swallowsTouches && !layer->moveAble);
    tapCup();
    EXPECT_EQ(stage->touches, 0) << "the tool below takes no touch";

    stage->cover.hide();
    stepFrames(1);
    EXPECT_FALSE(stage->cover.isShown());
    EXPECT_EQ(coversIn(), 0);
    // The same tap as before now reaches the cup, which shows that the cover was what stopped it.
    tapCup();
    EXPECT_EQ(stage->touches, 1);
    stage->cover.hide();  // none shown: nothing happens
}

TEST_F(TouchCoverTest, ADragThatPutTheCoverUpGoesOnToItsEnd) {
    // The first touch both starts the drag and raises the cover, so all later moves of finger 1
    // happen under a shown cover.
    stage->coverOnTouch = true;
    const eng::Point from = eng::worldPositionOf(cup);
    touchBegin(1, from);
    stepFrames(1);
    ASSERT_TRUE(stage->cover.isShown());
    touchMove(1, from + eng::Point(40, 0));
    stepFrames(1);
    touchMove(1, from + eng::Point(80, 0));
    touchEnd(1, from + eng::Point(80, 0));
    stepFrames(1);
    // The moves to 40 and 80 points give two reports and the release gives one end. The cup
    // finishes 80 points to the right, so it followed the finger to the last move.
    EXPECT_EQ(stage->moves, 2);
    EXPECT_EQ(stage->ends, 1);
    EXPECT_NEAR(eng::worldPositionOf(cup).x, from.x + 80, 0.01);
}

TEST_F(TouchCoverTest, OneCoverAtATimeAndItGoesWithItsScene) {
    stage->cover.show(stage);
    HXLayer* first = stage->cover.layer();
    // Shown again without a hide between, so show itself has to take the first layer away.
    stage->cover.show(stage);
    EXPECT_NE(stage->cover.layer(), first);
    EXPECT_EQ(coversIn(), 1);
    EXPECT_EQ(first->getParent(), nullptr) << "the first one went";

    // A weak reference does not keep the layer alive and reads null once it is destroyed. The
    // stage and cup pointers must not be used after the scene is replaced.
    const eng::WeakRef<HXLayer> shown(stage->cover.layer());
    eng::Director::shared()->replaceScene(eng::Scene::create());
    stepFrames(2);
    EXPECT_EQ(shown.get(), nullptr);
}

}  // namespace
}  // namespace shelltest
