/*
 * Plays numbered-frame animations on a sprite and tells which image is showing by its width alone.
 * The fixture gives the sprite an animation of three files at 0.1 s per frame, and the tests then
 * start, step and stop it. stepFrames advances time in steps of 1/60 s, so one animation frame
 * lasts six steps. Step counts add up from one check to the next, so changing one moves the later
 * checks as well.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "tests/toolkit/support/HXImageTest.h"
#include "toolkit/touch/HXSpriteAni.h"
#include "toolkit/utils/HXUtils.h"

namespace {

using hxtest::HXImageTest;

// Each image is as wide as its number, the sprite's own image 10 points.
class HXSpriteAniTest : public HXImageTest {
protected:
    void SetUp() override {
        HXImageTest::SetUp();
        image("idle.png", 10, 10);
        // The padding of 2 writes run_01.png to run_03.png, which are the names initAni looks for
        // when its last argument is 2.
        for (int i = 1; i <= 3; ++i) image(HXUtils::createFileName("ani/run_", i, 2, nullptr), i, 5);
        sprite = HXSpriteAni::create("idle.png");
        scene->addChild(sprite);
        sprite->initAni("ani/run_", 3, 0.1f, 1, false, 1, 2);
    }
    float shown() const { return sprite->getContentSize().width; }
    HXSpriteAni* sprite = nullptr;
};

TEST_F(HXSpriteAniTest, FramesComeFromTheNumberedFiles) {
    ASSERT_NE(sprite->getAnimation(), nullptr);
    EXPECT_EQ(sprite->getAnimation()->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(sprite->getAnimation()->getDelayPerUnit(), 0.1f);

    sprite->playAni(false, false, false);
    // The first step only starts the action; the six that follow complete 0.1 s and bring up the
    // second image.
    stepFrames(1);
    EXPECT_EQ(shown(), 1);
    stepFrames(6);
    EXPECT_EQ(shown(), 2);
    stepFrames(6);
    EXPECT_EQ(shown(), 3);
    stepFrames(12);
    EXPECT_EQ(shown(), 3) << "without the restore setting the last frame stays";

    sprite->playAni(false, false, true);
    stepFrames(1);
    EXPECT_EQ(shown(), 3) << "reversed: the last frame first";
    stepFrames(7);
    EXPECT_EQ(shown(), 2);
}

TEST_F(HXSpriteAniTest, PlayForeverFromTheOwnImageAndStop) {
    sprite->playAni(false, false, false);
    stepFrames(8);
    ASSERT_EQ(shown(), 2);

    sprite->playAni(true, true, false);
    EXPECT_EQ(shown(), 10) << "the sprite's own image first";
    // One step to start, 18 for three frames of six steps each, and one more to enter the second
    // pass.
    stepFrames(1 + 18 + 1);
    EXPECT_EQ(shown(), 1) << "loops back to the first frame";
    stepFrames(7);
    EXPECT_EQ(shown(), 2);

    sprite->stopAni(false);
    stepFrames(20);
    EXPECT_EQ(shown(), 2) << "stopping without restore keeps the frame";
    EXPECT_EQ(sprite->getActionByTag(HXSpriteAni::kAnimationTag), nullptr);
    sprite->stopAni(true);
    EXPECT_EQ(shown(), 10);
}

TEST_F(HXSpriteAniTest, RestoreSettingAndGivenActions) {
    // Two frames counted from number 2 are run_02 and run_03, so the first width seen is 2 and not
    // 1.
    sprite->initAni("ani/run_", 2, 0.1f, 2, true, 2, 2);
    EXPECT_EQ(sprite->getAnimation()->getLoops(), 2u);
    sprite->playAni(false, false, false);
    stepFrames(1);
    EXPECT_EQ(shown(), 2);
    // Two passes of two frames take 24 steps, so 45 leave ample room for the restore to happen.
    stepFrames(45);
    EXPECT_EQ(shown(), 10) << "two passes, then the image shown before";

    sprite->playAni(eng::ScaleTo::create(0.5f, 2), false);
    EXPECT_NE(sprite->getActionByTag(HXSpriteAni::kAnimationTag), nullptr);
    // The half-second scale has not had a single step, so a count of zero means that initAni
    // stopped it rather than that it ended.
    sprite->initAni("ani/run_", 1, 0.1f, 1, false, 1, 2);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u) << "a new animation stops what ran";
}

// Showing the own image again keeps the sprite where it stood: a plain
// re-initialisation would centre its anchor and shift it.
TEST_F(HXSpriteAniTest, TheOwnImageComesBackInPlace) {
    // The corner anchor makes a shift visible: with the 10 by 10 image, an anchor put back to the
    // centre would move the rectangle 5 points left and down.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(40, 60);
    sprite->setOpacity2(120);
    const eng::Rect before = sprite->getContentRectInWorld();
    sprite->playAni(false, false, false);
    stepFrames(8);
    sprite->playAni(true, true, false);
    EXPECT_EQ(shown(), 10);
    EXPECT_EQ(sprite->getAnchorPoint(), eng::Point(0, 0));
    EXPECT_EQ(sprite->getContentRectInWorld(), before);
    EXPECT_EQ(sprite->getOpacity(), 120);
    stepFrames(8);
    sprite->stopAni(true);
    EXPECT_EQ(shown(), 10);
    EXPECT_EQ(sprite->getContentRectInWorld(), before);
}

}  // namespace
