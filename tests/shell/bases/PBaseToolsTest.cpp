// The scene base's utilities for draggable tools, finger hints and sounds,
// on the test stage's layout.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "tests/shell/bases/BaseTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace shelltest {
namespace {

using eng::Point;

// Writes down the tool skeleton's completion.
class SkeletonEnds : public TestStageTwo {
public:
    void onToolDone(HXSkeletonAnimation* skeleton, int track) {
        ++ends;
        lastTrack = track;
        // User data is an untyped pointer, so this cast is right just when an eng::Node* was
        // stored. A pointer to a derived type could have a different address.
        lastTool = static_cast<eng::Node*>(skeleton->getUserData());
    }
    int ends = 0, lastTrack = -1;
    eng::Node* lastTool = nullptr;
};

// Runs stage two as the real scene, so the utilities work on nodes that come from the layout and
// on actions that the clock advances.
class PBaseToolsTest : public BaseTest {
protected:
    void SetUp() override {
        BaseTest::SetUp();
        eng::Director::shared()->replaceScene(TestStageTwo::scene());
        stepFrames(1);
        stage = runningStage<TestStageTwo>();
        ASSERT_NE(stage, nullptr);
    }
    TestStageTwo* stage = nullptr;
};

TEST_F(PBaseToolsTest, ToolIndexesAreTheTrailingDigitsOneToNine) {
    const struct {
        const char* key;
        int index;
    } keys[] = {{"cup1", 1}, {"cup01", 1}, {"cup12", 12}, {"cup10", -1}, {"cup", -1}, {"spoon", -1}};
    for (const auto& k : keys) EXPECT_EQ(stage->getToolIndex(stage->part(k.key)), k.index) << k.key;
    EXPECT_EQ(stage->getToolIndex(eng::Node::create()), -1) << "a node outside the layout";
    EXPECT_EQ(stage->getToolIndex(nullptr), -1);

    const struct {
        const char* file;
        // The digits must stand right before the last dot. a.b/rack2.x3.png gives 3, because
        // neither the dot in the folder nor the 2 counts, and a/9.x.png gives -1, since an x comes
        // before the last dot. Without an extension, as in rack005, there is no index either.
        int index;
    } files[] = {{"a/b/rack006.png", 6}, {"cup12.png", 12}, {"rack10.png", -1}, {"rack.png", -1},
                 {"7.png", 7},           {".png", -1},       {"rack005", -1},    {"a.b/rack2.x3.png", 3},
                 {"a/9.x.png", -1},      {"", -1}};
    for (const auto& f : files) EXPECT_EQ(PBase::getToolIndexByFileName(f.file), f.index) << f.file;
    EXPECT_EQ(PBase::getToolIndexByFileName(nullptr), -1);
}

TEST_F(PBaseToolsTest, AToolsShadowShowsOrHidesAfterItsDelay) {
    eng::Node* shadow = stage->part("spoon_shadow");
    ASSERT_NE(shadow, nullptr);
    stage->setToolShadowVisible("spoon", false, 0.3f);
    // With a delay of 0.3 s, the shadow must still show at 0.25 s and be gone at 0.35 s.
    stepTime(0.25);
    EXPECT_TRUE(shadow->isVisible());
    stepTime(0.1);
    EXPECT_FALSE(shadow->isVisible());
    stage->setToolShadowVisible(stage->part("spoon"), true, 0);
    stepFrames(1);
    EXPECT_TRUE(shadow->isVisible()) << "the node form finds the shadow by the node's name";
    stage->setToolShadowVisible("cup", false, 0);  // no shadow: nothing happens
    stage->setToolShadowVisible(eng::Node::create(), false, 0);
}

TEST_F(PBaseToolsTest, ToolsAreEnabledAndDisabledWithTheirChildren) {
    auto* spoon = static_cast<HXSprite*>(stage->part("spoon"));
    HXSprite* handle = HXSprite::create("button/back.png");
    // The handle is added after the layout was loaded, so disabling has to walk the children that
    // the tool has at the time of the call.
    spoon->addChild(handle);
    stage->disableTool(spoon);
    EXPECT_FALSE(spoon->isEnabled());
    EXPECT_FALSE(handle->isEnabled());
    stage->enableTool(spoon);
    EXPECT_TRUE(handle->isEnabled());
    stage->disableTool(eng::Node::create());  // not a toolkit node: left alone
}

TEST_F(PBaseToolsTest, AToolCarriesOneParticleEffect) {
    eng::Node* spoon = stage->part("spoon");
    stage->playParticleOnTool(spoon, "particles/magic_complete.plist");
    // The second effect takes the place of the first, and they do not pile up. Both would carry
    // kToolParticleTag, the tag by which the effect is found below.
    stage->playParticleOnTool(spoon, "particles/heart.plist");
    int particles = 0;
    for (eng::Node* child : spoon->getChildren()) particles += dynamic_cast<eng::ParticleSystem*>(child) ? 1 : 0;
    EXPECT_EQ(particles, 1);
    eng::Node* effect = spoon->getChildByTag(PBase::kToolParticleTag);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getZOrder(), 9999);
    // Half the content size is the middle of the spoon in its own coordinates, which are the ones
    // a child's position uses.
    EXPECT_EQ(effect->getPosition(), Point(spoon->getContentSize().width / 2, spoon->getContentSize().height / 2));
}

TEST_F(PBaseToolsTest, TheFingerLoopsAtItsSpeedAndASpeedOfZeroIsRefused) {
    eng::Node* finger = stage->part("finger");
    const float seconds = stage->showFingerTips(finger, Point(100, 100), Point(400, 500), 2, 300);
    // The way is 300 across and 400 up, so 500 long, and takes 1.67 s at speed 300. With 0.51 s
    // added for each pass, two passes come to about 4.35 s.
    EXPECT_FLOAT_EQ(seconds, (500.0f / 300 + 0.51f) * 2);
    EXPECT_TRUE(finger->isVisible());
    stepTime(1.0);
    // The x part of the direction is 300 / 500 = 0.6. With 0.99 s of movement in the first second,
    // x is about 278, and 5 either way is allowed.
    EXPECT_NEAR(finger->getPositionX(), 100 + 300 * 0.6f * 0.99f, 5) << "moving towards the target";
    stepTime(seconds - 1.0 + 0.1);
    EXPECT_FALSE(finger->isVisible()) << "hidden after the passes";
    EXPECT_EQ(finger->getPosition(), Point(100, 100));

    // A count of 0 means that the finger loops until hideFingerTips. There is no total time to
    // give, so the result is 0. The way is 50 long at speed 50, so the 20 s below cover many
    // passes.
    EXPECT_EQ(stage->showFingerTips(finger, Point(0, 0), Point(30, 40), 0, 50), 0) << "endless";
    stepTime(20);
    EXPECT_EQ(finger->numberOfRunningActions(), 1u);
    stage->hideFingerTips(finger);
    EXPECT_EQ(finger->numberOfRunningActions(), 0u);
    EXPECT_FALSE(finger->isVisible());

    // The speed divides the distance, so zero has no duration and a negative speed would give a
    // negative one. Both return 0 without starting an action. An endless hint returns 0 too, so
    // the value alone does not tell a refusal from a loop.
    EXPECT_EQ(stage->showFingerTips(finger, Point(0, 0), Point(30, 40), 1, 0), 0);
    EXPECT_EQ(stage->showFingerTips(finger, Point(0, 0), Point(30, 40), 1, -3), 0);
    EXPECT_FALSE(finger->isVisible());
    EXPECT_EQ(finger->numberOfRunningActions(), 0u);
}

TEST_F(PBaseToolsTest, ASkeletonPlaysOnceInTheToolsPlace) {
    auto* ends = new SkeletonEnds();
    ASSERT_TRUE(ends->init());
    // The scene takes ownership here and the pool lets go of its share later, so ends can be used
    // below while the scene runs.
    eng::Director::shared()->getRunningScene()->addChild(eng::autoreleased(ends));
    eng::Node* spoon = ends->part("spoon");
    HXSkeletonAnimation* pour = ends->playToolSkeletonAni(spoon, "game/skeleton/end/end.json",
                                                          "game/skeleton/end/end.atlas", "aniEnd", Point(640, 380),
                                                          HX_SKELETON_COMPLETED(SkeletonEnds::onToolDone));
    ASSERT_NE(pour, nullptr);
    // The skeleton is a sibling of the spoon and not its child. It can therefore be seen while the
    // spoon is hidden, and its position is in the coordinates of the spoon's parent.
    EXPECT_EQ(pour->getParent(), spoon->getParent());
    EXPECT_EQ(pour->getZOrder(), PBase::kToolSkeletonZOrder);
    EXPECT_EQ(pour->getPosition(), Point(640, 380));
    EXPECT_FALSE(spoon->isVisible());
    EXPECT_EQ(pour->getAnimationName(0), "aniEnd");
    stepTime(1.3);
    EXPECT_EQ(ends->ends, 1) << "once, not looping";
    EXPECT_EQ(ends->lastTrack, 0);
    // The callback gets the skeleton and not the tool, so the tool travels in the skeleton's user
    // data. A handler needs it to know which tool to show again.
    EXPECT_EQ(ends->lastTool, spoon);
    // Files that cannot be loaded give null, so callers have to check before they use the
    // skeleton.
    EXPECT_EQ(ends->playToolSkeletonAni(spoon, "none.json", "none.atlas", "aniEnd", Point(), nullptr), nullptr);
}

TEST_F(PBaseToolsTest, ACloneCopiesTheSpriteAndItsToolkitSpriteChildren) {
    auto* cup = static_cast<HXSprite*>(stage->part("cup12"));
    HXSprite* tea = HXSprite::create("game/02_main/decoration/teapot/001_cup01.png");
    tea->setPosition(5, 6);
    tea->setScale(0.5f);
    tea->setRotation(20);
    cup->addChild(tea, 4);
    // A plain node is no toolkit sprite and is left out of the copy, which is why one child is
    // expected although the cup got two.
    cup->addChild(eng::Node::create(), 5);
    HXSprite* copy = stage->cloneSpriteAndChild(cup);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getSpriteFileName(), cup->getSpriteFileName());
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    const eng::Node* teaCopy = copy->getChildren()[0];
    EXPECT_EQ(teaCopy->getPosition(), Point(5, 6));
    EXPECT_FLOAT_EQ(teaCopy->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(teaCopy->getRotation(), 20);
    EXPECT_EQ(teaCopy->getZOrder(), 4);
}

TEST_F(PBaseToolsTest, AHintPulseScalesBothAxesFromTheBaseScaleStepByStep) {
    eng::Node* cup = stage->part("cup");
    cup->setScale(2);
    // The first two arguments are the base scale, and the cup's present scale of 2 plays no part.
    // The factors follow at 0.25 s each: x goes to 0.6, 0.5 and 0.4, y to -0.3, -0.25 and -0.2.
    // The last factor is not 1, so the cup stays at 0.4 and -0.2.
    cup->runAction(PBase::scalePulse(0.5f, -0.25f, {1.2f, 1, 0.8f}, 0.25f));
    const struct {
        double at;
        float factor;
    } expected[] = {{0.25, 1.2f}, {0.5, 1}, {0.75, 0.8f}, {1.0, 0.8f}};
    double now = 0;
    for (const auto& e : expected) {
        // The table holds times from the start, while stepTime takes a duration, so the time
        // already passed is subtracted.
        stepTime(e.at - now);
        now = e.at;
        EXPECT_NEAR(cup->getScaleX(), 0.5f * e.factor, 1e-4) << e.at;
        EXPECT_NEAR(cup->getScaleY(), -0.25f * e.factor, 1e-4) << e.at;
    }
}

TEST_F(PBaseToolsTest, AToolPulseEndsAsItBeganAndOverlappingPulsesNeverGrowIt) {
    const struct {
        float x, y;
    } scales[] = {{1, 1}, {-1, 1}, {0.8f, 1}, {1, -0.6f}, {2, 0.5f}};
    for (const auto& scale : scales) {
        auto* cup = dynamic_cast<HXSprite*>(stage->part("cup"));
        ASSERT_NE(cup, nullptr);
        cup->stopAllActions();
        cup->setScaleX(scale.x);
        cup->setScaleY(scale.y);
        // Saves the resting scale before the first pulse. During the overlapping pulses the cup's
        // current scale is no measure of where it has to end.
        cup->saveCurrentScale();
        // Each new pulse starts half-way through the one before.
        for (int pulse = 0; pulse < 4; ++pulse) {
            // Four factors of 0.3 s make 1.2 s, and the next pulse begins after 0.45 s, while the
            // cup is between 1.2 and 1 times its size. A pulse that took this as its base would
            // leave the cup larger each time.
            PBase::pulseTool(cup, {1.2f, 1, 1.1f, 1}, 0.3f);
            stepTime(0.45);
        }
        // The last pulse began 0.45 s earlier, so 1.75 s have passed since then and its 1.2 s are
        // over. No action may be left, neither its own nor one of the pulses it overtook.
        stepTime(1.3);
        EXPECT_NEAR(cup->getScaleX(), scale.x, 1e-4) << scale.x << ", " << scale.y;
        EXPECT_NEAR(cup->getScaleY(), scale.y, 1e-4) << scale.x << ", " << scale.y;
        EXPECT_EQ(cup->numberOfRunningActions(), 0u);
    }
}

TEST_F(PBaseToolsTest, TheGuestBeingServedIsItsRowsModelOrElseTheBoy) {
    DataPortal* save = DataPortal::getInstance();
    const struct {
        int rowModel;  // -1: no row
        int model;
    } cases[] = {{-1, 2}, {2, 2}, {5, 5}, {8, 8}, {0, 2}, {1, 2}, {9, 2}};
    // A row's model is taken when it is one of the known ones, here 2, 5 and 8. Values outside,
    // such as 0, 1 and 9, fall back to 2, as does the case without a row.
    for (const auto& c : cases) {
        GameManager::sharedGameManager()->intoClickModel("");
        if (c.rowModel >= 0) {
            GuestInfo guest{save->genKeyForNewItem(), c.rowModel, 1, "P001", 0};
            save->addGuest(&guest);
            GameManager::sharedGameManager()->intoClickModel(guest.guest.c_str());
        }
        EXPECT_EQ(PBase::clickedGuestModelNo(), c.model) << "row model " << c.rowModel;
    }
}

TEST_F(PBaseToolsTest, ACommonSoundStartsAgainFromItsBeginning) {
    stage->onPlayCommon0002();
    // The first call had nothing to stop. The second stops the running sound and plays it anew,
    // which gives two plays but one stop.
    stage->onPlayCommon0002();
    EXPECT_EQ(keys->timesPlayed("Common:0002"), 2);
    EXPECT_EQ(keys->timesStopped("Common:0002"), 1) << "the first one stopped before the second";
    stage->onPlayCommon0003();
    stage->onPlayCommon0043();
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 1);
    EXPECT_EQ(keys->timesPlayed("Common:0043"), 1);
}

}  // namespace
}  // namespace shelltest
