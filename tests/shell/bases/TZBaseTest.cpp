// The TZ scene base: its set-up and hooks, the named queue nodes, the
// return of a dragged sprite and the hint slots.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/node/Scene.h"
#include "shell/hints/TZTips.h"
#include "shell/skeleton/TZSkeletonAnimationHelper.h"
#include "tests/shell/bases/BaseTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXSprite.h"

namespace shelltest {
namespace {

using eng::Point;

// Puts a TestTZStage into the running scene before each test and drives the TZ base through it.
// The stage's init loads the shared test layout and registers a skeleton queue called "spoon", so
// the tests begin with a layout, one queue and empty hint slots. Tests reach layout sprites
// through part() and move time on with stepFrames or stepTime, because updates, moves and hints
// advance with the frames. The scene owns the stage, and the stage and scene pointers are
// borrowed.
class TZBaseTest : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        scene = eng::Director::shared()->getRunningScene();
        stage = TestTZStage::create();
        ASSERT_NE(stage, nullptr);
        scene->addChild(stage);
        stepFrames(1);
    }
    // Looks in the stage's current layout, so after a second initSceneLayerJson it would search
    // the new one.
    HXSprite* part(const char* name) { return stage->getJsonLayer()->getSubSpriteByKey(name); }

    eng::Scene* scene = nullptr;
    TestTZStage* stage = nullptr;
};

TEST_F(TZBaseTest, SetUpBuildsTheLayoutThenTheSkeletonsThenTheSounds) {
    // Each hook appends its word, so this one string proves both the order and that each ran once.
    EXPECT_EQ(stage->hooks, "skeletons sounds ");
    EXPECT_EQ(stage->step, -1);
    ASSERT_NE(stage->getJsonLayer(), nullptr);
    EXPECT_EQ(stage->getJsonLayer()->getZOrder(), 0);
    const int frames = stage->frames;
    stepFrames(3);
    EXPECT_EQ(stage->frames, frames + 3) << "the per-frame update runs";
    for (int slot = 0; slot < TZBase::kTipSlotCount; ++slot) EXPECT_EQ(stage->getTipSlot(slot), nullptr);

    HXLayerJson* first = stage->getJsonLayer();
    // The second load switches getJsonLayer to the new layout but leaves the old one attached,
    // which is why first can still be read below.
    stage->initSceneLayerJson(kTestActivityLayout);
    EXPECT_NE(stage->getJsonLayer(), first);
    EXPECT_EQ(first->getParent(), stage) << "the earlier layout stays until the scene removes it";
    stage->hideBackBtn();
    EXPECT_FALSE(stage->getBackButton()->isVisible());
}

TEST_F(TZBaseTest, QueueNodesAreRegisteredOnceByName) {
    TZSkeletonAnimationHelper* spoon = stage->skAnimation("spoon");
    ASSERT_NE(spoon, nullptr) << "a null node key names the layout node by the queue's name";
    EXPECT_EQ(spoon->getTarget(), part("spoon"));
    // The name is already taken, so the missing files and the other node "cup" must make no
    // difference.
    stage->createSkeletonAnimation("none.json", "none.atlas", "spoon", "cup");
    EXPECT_EQ(stage->skAnimation("spoon"), spoon) << "the first registration stays";

    stage->createSkeletonAnimation("game/skeleton/end/end.json", "game/skeleton/end/end.atlas", "pour", "cup12");
    ASSERT_NE(stage->skAnimation("pour"), nullptr);
    EXPECT_EQ(stage->skAnimation("pour")->getTarget(), part("cup12"));
    // The two ways to fail: real files with a node the layout lacks, then a real node with files
    // that do not exist. Neither may leave an entry behind.
    stage->createSkeletonAnimation("game/skeleton/end/end.json", "game/skeleton/end/end.atlas", "lid", "nothing");
    stage->createSkeletonAnimation("none.json", "none.atlas", "cup", nullptr);
    EXPECT_EQ(stage->skAnimation("lid"), nullptr);
    EXPECT_EQ(stage->skAnimation("cup"), nullptr);
    EXPECT_EQ(stage->skAnimation("Spoon"), nullptr) << "names match exactly";

    spoon->destroySkeletonAnimationHelper();
    stepFrames(1);
    EXPECT_EQ(stage->skAnimation("spoon"), nullptr) << "a queue node that is gone is not handed out";
}

TEST_F(TZBaseTest, ADraggedSpriteGoesBackToItsSavedPlace) {
    HXSprite* cup = part("cup01");
    cup->moveAble = true;
    cup->saveCurrentPosition();
    // Position, scale and z order are saved separately, and the restore below relies on all three.
    cup->saveCurrentScale();
    cup->saveCurrentZOrder();
    const Point home = cup->getPosition();
    const int z = cup->getZOrder();

    cup->setPosition(900, 100);
    cup->setScale(2);
    cup->setZOrder(1000);
    // A duration of 0 restores at once, so the checks need no frame in between and no action may
    // be left running.
    stage->restoreSpriteState(cup, 0, nullptr);
    EXPECT_EQ(cup->getPosition(), home);
    EXPECT_FLOAT_EQ(cup->getScale(), 1);
    EXPECT_EQ(cup->getZOrder(), z);
    EXPECT_EQ(cup->numberOfRunningActions(), 0u);

    cup->setPosition(900, 100);
    cup->setZOrder(1000);
    int after = 0;
    struct Counter : eng::Ref {
        int* count;
        void tick() { ++*count; }
    };
    eng::RefPtr<Counter> counter = eng::RefPtr<Counter>::adopt(new Counter());
    counter->count = &after;
    // The timed return takes 0.3 s. At 0.2 s the cup is still locked and on its raised z order
    // 1000; at 0.35 s it is home, draggable again, and the callback has run once.
    stage->restoreSpriteState(cup, 0.3f, eng::CallFunc::create(counter.get(), ENG_CALLFUNC(Counter::tick)));
    EXPECT_FALSE(cup->moveAble);
    stepTime(0.2);
    EXPECT_FALSE(cup->moveAble) << "not draggable while it moves back";
    EXPECT_EQ(cup->getZOrder(), 1000);
    stepTime(0.15);
    EXPECT_TRUE(cup->moveAble);
    EXPECT_EQ(cup->getPosition(), home);
    EXPECT_EQ(cup->getZOrder(), z);
    EXPECT_EQ(after, 1);
}

TEST_F(TZBaseTest, AHintInASlotReplacesTheSlotsHintAndTheSceneStopsThemAsItGoes) {
    HXSprite* cup = part("cup");
    const Point home = cup->getPosition();
    TZTips* pulse = TZTips::createWithTipTarget(cup);
    stage->setTipSlot(0, pulse);
    EXPECT_EQ(pulse->getParent(), stage);
    EXPECT_EQ(pulse->getZOrder(), TZBase::kTipZOrder);
    pulse->scheduleTipsInDelay(0.1f, -1);
    stepTime(1);
    // Moves the cup by hand, so finding it at home later shows that stopping the hint put it back.
    cup->setPosition(5, 5);

    TZTips* next = TZTips::createWithTipTarget(part("spoon"));
    stage->setTipSlot(0, next);
    EXPECT_EQ(stage->getTipSlot(0), next);
    EXPECT_EQ(cup->numberOfRunningActions(), 0u) << "the old hint stopped";
    EXPECT_EQ(cup->getPosition(), home);

    // The layout goes with the stage, so without this reference the sprite could not be read after
    // the removal.
    eng::RefPtr<HXSprite> spoon(part("spoon"));  // outlives the scene
    next->scheduleTipsInDelay(0.1f, -1);
    stepTime(0.5);
    spoon->setPosition(1, 1);
    stage->removeFromParentAndCleanup(true);
    stepFrames(1);
    // The place writeTestActivityLayout gives the spoon, not the (1, 1) set just above.
    EXPECT_EQ(spoon->getPosition(), Point(600, 400)) << "the scene's end stops its hints";
}

}  // namespace
}  // namespace shelltest
