/*
 * Drives the director frame by frame and checks scene changes, fades, frame times, pausing,
 * ending, view scaling and key delivery. Scene changes are requested at once but carried out by
 * the next stepFrames call, so the tests request, step and then compare. LoggingScene writes its
 * lifecycle calls to a list owned by the fixture, which shows the order between outgoing and
 * incoming scenes. Tests that look at a scene after the director drops it retain it first and
 * release it at the end.
 */
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionScene.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/KeypadDispatcher.h"
#include "tests/support/EngineTest.h"
#include "tests/support/InputProbeLayer.h"

namespace {

using eng::Director;
using eng::Scene;

// A scene that logs its lifecycle into a shared list.
class LoggingScene : public Scene {
public:
    // The log pointer and name are set after init(), so the scene must not enter before make()
    // returns. The result is autoreleased: a caller who needs it after the director lets go has to
    // retain it.
    static LoggingScene* make(std::vector<std::string>* log, std::string name) {
        auto* s = new LoggingScene();
        s->init();
        s->m_log = log;
        s->m_name = std::move(name);
        return static_cast<LoggingScene*>(s->autorelease());
    }
    // The base class runs first in these overrides, so a line appears only after the scene's own
    // step is done.
    void onEnter() override {
        Scene::onEnter();
        add("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        add("entered");
    }
    void onExit() override {
        Scene::onExit();
        add("exit");
    }
    void cleanup() override {
        Scene::cleanup();
        add("cleanup");
    }
    void onTimer(float) { add("timer"); }

private:
    void add(const std::string& what) { m_log->push_back(m_name + "." + what); }
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

class DirectorTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> log;  // outlives the scenes, which leave in TearDown
};

TEST_F(DirectorTest, ReplaceTakesEffectInTheSameFrame) {
    Director* director = Director::shared();
    director->runWithScene(LoggingScene::make(&log, "a"));
    stepFrames(1);
    // Clearing the list after the first frame leaves only what the change itself causes.
    log.clear();
    director->replaceScene(LoggingScene::make(&log, "b"));
    EXPECT_TRUE(log.empty()) << "nothing happens before the frame";
    stepFrames(1);
    // The old scene is left and cleaned up before the new one enters, all within one frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "a.cleanup", "b.enter", "b.entered"}));
    EXPECT_EQ(director->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, PushAndPopKeepTheSceneBelowUncleaned) {
    Director* director = Director::shared();
    director->runWithScene(LoggingScene::make(&log, "a"));
    stepFrames(1);
    log.clear();
    director->pushScene(LoggingScene::make(&log, "b"));
    stepFrames(1);
    // There is no "a.cleanup" here: the scene below is only left, because a later pop has to enter
    // it again.
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "b.enter", "b.entered"}));
    log.clear();
    director->popScene();
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b.exit", "b.cleanup", "a.enter", "a.entered"}));
    // Popping the last scene leaves nothing to run, so the director ends on the next frame.
    director->popScene();
    stepFrames(1);
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, FadeTransitionKeepsBothScenesAliveUntilItEnds) {
    Director* director = Director::shared();
    auto* a = LoggingScene::make(&log, "a");
    a->retain();  // inspected after the director lets it go
    director->runWithScene(a);
    stepFrames(1);
    log.clear();
    auto* b = LoggingScene::make(&log, "b");
    auto* fade = eng::TransitionFade::create(0.5f, b);
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);
    stepFrames(1);
    // During the fade both scenes run: b has entered but not finished entering, and a has not been
    // left.
    EXPECT_EQ(log, (std::vector<std::string>{"b.enter"}));
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    stepFrames(14);  // just short of half-way: the old scene shows, nearly dark
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    // The first frame starts the fade at zero, so 14/60 s of the 0.25 s half have passed: 0.933 of
    // 255 is 238.
    EXPECT_NEAR(fade->getColorLayer()->getOpacity(), 238, 2);
    stepFrames(2);  // past half-way: the new scene shows through the colour
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
    // At 16/60 s the colour is as far past the middle as it was short of it before, so the opacity
    // is the same.
    EXPECT_NEAR(fade->getColorLayer()->getOpacity(), 238, 2);
    log.clear();
    // These bring the total to 30/60 s, the full length of the fade, and the transition hands over
    // to b.
    stepFrames(14);
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "b.entered", "a.cleanup"}));
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(a->getReferenceCount(), 1u) << "nothing but the test holds the old scene";
    a->release();
}

TEST_F(DirectorTest, ATransitionReplacedBeforeItEndsTakesItsIncomingSceneWithIt) {
    // The fade from a to b is cut short either by a plain scene or by another fade. A plain scene
    // enters after both are gone; a fade lets c enter first and leaves a and b only when it ends.
    struct Case {
        const char* by;
        bool transition;
        int frames;
        std::vector<std::string> log;
    } cases[] = {
        {"a scene", false, 1, {"a.exit", "b.exit", "a.cleanup", "b.cleanup", "c.enter", "c.entered"}},
        {"a transition", true, 60, {"c.enter", "a.exit", "b.exit", "c.entered", "a.cleanup", "b.cleanup"}},
    };
    Director* director = Director::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by);
        // Drops the scenes of the previous case so that this one starts from an empty director.
        director->reset();
        std::vector<std::string> touches;
        const auto probe = [&touches](const char* scene) {
            return testsupport::InputProbeLayer::create(
                [&touches, scene](const std::string& line) { touches.push_back(scene + (" " + line)); });
        };
        director->runWithScene(LoggingScene::make(&log, "a"));
        stepFrames(1);
        auto* b = LoggingScene::make(&log, "b");
        b->retain();
        b->addChild(probe("b"));
        director->replaceScene(eng::TransitionFade::create(1.0f, b));
        // The fade lasts 60 frames and changes scenes at 30, so at 40 b is visible but the fade
        // still owns both scenes.
        stepFrames(40);  // past half-way: the new scene shows
        ASSERT_TRUE(b->isVisible());
        log.clear();
        auto* next = LoggingScene::make(&log, "c");
        next->addChild(probe("c"));
        // The cast gives both branches a common type; TransitionFade and LoggingScene pointers do
        // not convert to each other.
        director->replaceScene(c.transition ? static_cast<Scene*>(eng::TransitionFade::create(0.5f, next)) : next);
        stepFrames(c.frames);
        EXPECT_EQ(director->getRunningScene(), next);
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(b->isRunning());
        touchBegin(1, {100, 100});
        touchEnd(1, {100, 100});
        // Only c gets the touch. The layer in b still exists, since the test holds b, but it must
        // no longer receive input.
        EXPECT_EQ(touches, (std::vector<std::string>{"c began 1 100,100", "c ended 1 100,100"}));
        // Runs past the time at which the first fade would have ended, to show that it does not
        // put b on stage after all.
        stepFrames(60);
        EXPECT_EQ(director->getRunningScene(), next) << "the first transition never hands over";
        EXPECT_EQ(b->getReferenceCount(), 1u) << "nothing but the test holds the scene cut short";
        b->release();
    }
}

// Its content takes half a second to build when it enters.
class SlowScene : public Scene {
public:
    static SlowScene* make() {
        auto* s = new SlowScene();
        s->init();
        return static_cast<SlowScene*>(s->autorelease());
    }
    void onEnter() override {
        Scene::onEnter();
        // Moving the engine clock stands in for slow loading without making the test wait.
        eng::Clock::shared().advance(0.5);
    }
};

TEST_F(DirectorTest, AFrameHandsOnAtMostATenthOfASecondAndNothingOfASceneChange) {
    Director* director = Director::shared();
    runScene();
    // The five seconds are cut to 0.1, so timers and actions do not leap ahead after a stall.
    stepFrames(1, 5.0);  // a stall
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.1f);
    stepFrames(1);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60);
    director->replaceScene(SlowScene::make());
    // This frame carries out the change, during which the clock jumps by half a second. The next
    // one measures its time; with the jump counted in, it would report 0.1 and not 1/60.
    stepFrames(1);
    stepFrames(1);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60) << "the time the new scene took to enter is not handed on";
}

TEST_F(DirectorTest, PauseStopsTimersAndResumeHandsOnNoBacklog) {
    Director* director = Director::shared();
    auto* a = LoggingScene::make(&log, "a");
    director->runWithScene(a);
    stepFrames(1);
    a->schedule(ENG_SCHEDULE(LoggingScene::onTimer), 1.0f);
    log.clear();
    director->pause();
    // Two seconds of frames would have fired the one-second timer if it were running.
    stepFrames(120);
    EXPECT_TRUE(log.empty());
    director->resume();
    stepFrames(1, 100.0);  // a long absence
    // The first frame after resuming hands on nothing at all, not even the 0.1 a stall is cut to.
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    EXPECT_TRUE(log.empty());
    // One second of frames gives exactly one call, so no time from the pause was saved up.
    stepFrames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"a.timer"}));
}

TEST_F(DirectorTest, EndLeavesEveryScene) {
    Director* director = Director::shared();
    director->runWithScene(LoggingScene::make(&log, "a"));
    stepFrames(1);
    log.clear();
    director->end();
    // end() only asks for the end; the scene is left and cleaned up in the next frame.
    EXPECT_FALSE(director->isEnded());
    stepFrames(1);
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "a.cleanup"}));
}

TEST(GLView, ResolutionPolicies) {
    // FixedHeight on 2400x1080 scales by 1080/768 = 1.40625. The width 2400/1.40625 is 1706.67 and
    // becomes 1707, which covers 2400.46875 pixels, so the view port starts half the excess to the
    // left, at -0.234375. NoBorder takes the larger scale, 2: the height becomes 1536, 384 pixels
    // fall off at top and bottom, and 768/2 = 384 units stay visible.
    struct Case {
        eng::ResolutionPolicy policy;
        eng::Size frame;
        eng::Size window;
        eng::Size visible;
        float scaleX, scaleY;
        eng::Rect viewPort;
    } cases[] = {
        {eng::ResolutionPolicy::FixedHeight, {1024, 768}, {1024, 768}, {1024, 768}, 1, 1, {0, 0, 1024, 768}},
        {eng::ResolutionPolicy::FixedHeight, {2400, 1080}, {1707, 768}, {1707, 768}, 1.40625f, 1.40625f,
         {-0.234375f, 0, 2400.46875f, 1080}},
        {eng::ResolutionPolicy::FixedWidth, {1363, 1022}, {1363, 1022}, {1363, 1022}, 1, 1, {0, 0, 1363, 1022}},
        {eng::ResolutionPolicy::ShowAll, {2726, 768}, {1363, 768}, {1363, 768}, 1, 1, {681.5f, 0, 1363, 768}},
        {eng::ResolutionPolicy::NoBorder, {2726, 768}, {1363, 768}, {1363, 384}, 2, 2, {0, -384, 2726, 1536}},
        {eng::ResolutionPolicy::ExactFit, {2726, 768}, {1363, 768}, {1363, 768}, 2, 1, {0, 0, 2726, 768}},
    };
    for (const auto& c : cases) {
        eng::GLView view;
        view.setFrameSize(c.frame.width, c.frame.height);
        view.setDesignResolutionSize(1363, 768, c.policy);
        SCOPED_TRACE(static_cast<int>(c.policy));
        EXPECT_EQ(view.getDesignResolutionSize(), c.window);
        // The visible size may be smaller than the design size, as under NoBorder, so both are
        // checked.
        EXPECT_NEAR(view.getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(view.getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scaleY);
        EXPECT_NEAR(view.getViewPortRect().origin.x, c.viewPort.origin.x, 1e-3);
        EXPECT_NEAR(view.getViewPortRect().origin.y, c.viewPort.origin.y, 1e-3);
        EXPECT_NEAR(view.getViewPortRect().size.width, c.viewPort.size.width, 1e-3);
        EXPECT_NEAR(view.getViewPortRect().size.height, c.viewPort.size.height, 1e-3);
    }
}

// Counts the keys it receives; whether it gets them depends on setKeypadEnabled, which make()
// leaves to the test.
class KeyLayer : public eng::Layer {
public:
    static KeyLayer* make() {
        auto* l = new KeyLayer();
        l->init();
        return static_cast<KeyLayer*>(l->autorelease());
    }
    void keyBackClicked() override { ++back; }
    void keyMenuClicked() override { ++menu; }
    int back = 0;
    int menu = 0;
};

TEST_F(DirectorTest, KeysReachTheLayersThatEnabledThemWhileTheyAreOnStage) {
    Scene* scene = runScene();
    KeyLayer* enabled = KeyLayer::make();
    enabled->setKeypadEnabled(true);
    KeyLayer* plain = KeyLayer::make();
    scene->addChild(enabled);
    scene->addChild(plain);
    auto* keypad = Director::shared()->getKeypadDispatcher();
    // The result tells whether a layer took the key, so a caller can act on an unhandled Back
    // itself.
    EXPECT_TRUE(keypad->dispatchKeypad(eng::KeypadKey::Back));
    keypad->dispatchKeypad(eng::KeypadKey::Menu);
    EXPECT_EQ(enabled->back, 1);
    EXPECT_EQ(enabled->menu, 1);
    EXPECT_EQ(plain->back, 0);
    // Without this the removal could destroy the layer, and its counter is read afterwards.
    enabled->retain();
    enabled->removeFromParentAndCleanup(true);
    // The layer was not disabled, only removed: leaving the stage alone ends delivery, and the
    // plain layer still there does not count as a receiver.
    EXPECT_FALSE(keypad->dispatchKeypad(eng::KeypadKey::Back));
    EXPECT_EQ(enabled->back, 1);
    enabled->release();
}

}  // namespace
