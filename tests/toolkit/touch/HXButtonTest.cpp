/*
 * Drives HXButton with simulated taps and stepped frames, and checks how a click affects its
 * scale, its sound and its callback, and how its title and idle scaling behave. Each test builds a
 * button, acts on it, then reads the recorder's events, the sound device's call log or the node's
 * own state. A frame lasts a sixtieth of a second, so frame counts convert directly to effect
 * times. The click defaults are static and outlive a button, so the tests that change them set
 * them again before they end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/toolkit/support/HXImageTest.h"
#include "tests/toolkit/support/HXSoundTest.h"
#include "toolkit/touch/HXButton.h"

namespace {

using hxtest::HXImageTest;

class HXButtonTest : public HXImageTest {
protected:
    void SetUp() override {
        HXImageTest::SetUp();
        image("btn.png", 40, 20);
        HXUtils::addEffect("sound/button.mp3");
        HXUtils::addEffect("sound/pop.mp3");
    }
    // Puts the button at (200, 200), the point the tests tap, with its clicks going to the
    // recorder. Effect 1 wobbles and plays a sound, 2 only plays the sound, 0 does neither.
    HXButton* button(int clickEffect) {
        HXButton* b = HXButton::create("btn.png");
        b->buttonClickEffect = clickEffect;
        b->setPosition(200, 200);
        recorder->listenTo(b, "B");
        b->setOnClick(recorder, HX_TOUCH_HANDLER(hxtest::Recorder::onClick));
        scene->addChild(b);
        return b;
    }
    size_t soundsPlayed(const char* file) const {
        size_t n = 0;
        // The comparison is added as 0 or 1, so only effect plays of exactly this path are
        // counted.
        for (const auto& call : sound.device->calls()) n += call.what == "playEffect" && call.path == file;
        return n;
    }
    hxtest::SoundState sound;
};

TEST_F(HXButtonTest, ClicksDuringTheWobbleAreDropped) {
    struct Case {
        int clickEffect;
        double gapMs;
        size_t clicks, sounds;
    };
    const Case cases[] = {
        {1, 300, 1, 1},  // the second tap falls inside the 0.6 s wobble
        {1, 700, 2, 2},
        {2, 300, 2, 2},  // sound only: no wobble, no debounce
        {0, 300, 2, 0},  // no effect at all
    };
    for (const Case& c : cases) {
        hxtest::SoundState fresh;
        // soundsPlayed reads sound.device, so pointing it at this round's device starts the count
        // from zero. Otherwise the sounds of earlier rows would be added in.
        sound.device = fresh.device;
        // SetUp registered the effect before this round's sound state existed, so it is registered
        // again.
        HXUtils::addEffect("sound/button.mp3");
        HXButton* b = button(c.clickEffect);
        recorder->events.clear();
        stroke(1, {200, 200});
        waitMs(c.gapMs);
        stroke(1, {200, 200});
        EXPECT_EQ(recorder->count("click"), c.clicks) << "effect " << c.clickEffect << " gap " << c.gapMs;
        EXPECT_EQ(soundsPlayed("sound/button.mp3"), c.sounds) << "effect " << c.clickEffect << " gap " << c.gapMs;
        // The next row puts its button at the same point, so this one must leave first or both
        // would lie under the taps.
        b->removeFromParent();
        waitMs(1000);
    }
}

TEST_F(HXButtonTest, WobbleScalesUpAndBackInSixSteps) {
    HXButton* b = button(1);
    stroke(1, {200, 200});
    ASSERT_NE(b->getActionByTag(HXButton::kClickEffectTag), nullptr);
    // Six frames are 0.1 s, one step of the wobble. The last 18 frames cover steps four to six: 6
    // + 6 + 6 + 18 = 36 frames, or 0.6 s, after which the tagged action is gone.
    stepFrames(6);
    EXPECT_NEAR(b->getScale(), 1.2f, 1e-4);
    stepFrames(6);
    EXPECT_NEAR(b->getScale(), 1.0f, 1e-4);
    stepFrames(6);
    EXPECT_NEAR(b->getScale(), 1.15f, 1e-4);
    stepFrames(18);
    EXPECT_NEAR(b->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(b->getActionByTag(HXButton::kClickEffectTag), nullptr);
}

TEST_F(HXButtonTest, SoundNamesAreCopied) {
    char name[16];
    std::strcpy(name, "pop");
    HXButton::setClickButtonSoundName(name);
    HXButton* popping = button(2);
    std::strcpy(name, "xxx");  // the caller's text changes after the call
    // Changing the default must not reach the button already made, which keeps "pop". It also
    // leaves the static name at "button", which the defaults test expects of a new button.
    HXButton::setClickButtonSoundName("button");

    stroke(1, {200, 200});
    EXPECT_EQ(soundsPlayed("sound/pop.mp3"), 1u);
    EXPECT_STREQ(popping->getClickSoundName(), "pop");

    char own[16];
    std::strcpy(own, "button");
    popping->setClickSoundName(own);
    std::strcpy(own, "xxx");
    stroke(1, {200, 200});
    EXPECT_EQ(soundsPlayed("sound/button.mp3"), 1u);

    popping->setClickSoundName(nullptr);
    stroke(1, {200, 200});
    EXPECT_EQ(recorder->count("click"), 3u);
    EXPECT_EQ(soundsPlayed("sound/button.mp3") + soundsPlayed("sound/pop.mp3"), 2u) << "no name: no sound";
}

TEST_F(HXButtonTest, DefaultsApplyToButtonsMadeAfterwards) {
    HXButton* before = HXButton::create("btn.png");
    // The default is raised for just one creation, then put back, which shows that a button takes
    // its effect when it is created and keeps it.
    HXButton::setClickEffectDefault(1);
    HXButton* after = HXButton::create("btn.png");
    HXButton::setClickEffectDefault(0);
    EXPECT_EQ(before->buttonClickEffect, 0);
    EXPECT_EQ(after->buttonClickEffect, 1);
    EXPECT_STREQ(after->getClickSoundName(), "button");
    EXPECT_EQ(HXButton::create("missing.png"), nullptr);
}

TEST_F(HXButtonTest, IdleBreathingRunsOnceHoweverOftenTheButtonEnters) {
    HXButton* b = HXButton::create("btn.png");
    // Set before addChild because the breathing starts when the button enters the scene.
    b->idleEffect = 2;
    scene->addChild(b);
    stepFrames(60);
    EXPECT_NEAR(b->getScale(), 0.8f, 1e-4);
    stepFrames(60);
    EXPECT_NEAR(b->getScale(), 1.0f, 1e-4);

    // The extra reference keeps the button alive while it has no parent. Removing it without
    // cleanup leaves its actions in place, the case in which a second breathing could pile up on
    // the first.
    b->retain();
    scene->removeChild(b, false);
    scene->addChild(b);
    b->release();
    EXPECT_EQ(b->numberOfRunningActions(), 1u) << "entering again restarts, never stacks";
    // Half of the 60-frame shrink from 1.0 to 0.8 gives 0.9, so the cycle began afresh on entry.
    stepFrames(30);
    EXPECT_NEAR(b->getScale(), 0.9f, 1e-3);
}

TEST_F(HXButtonTest, TitleIsMadeOnFirstUseCentredAndShownForAText) {
    HXButton* b = HXButton::create("btn.png");
    EXPECT_EQ(b->getTitleControl(), nullptr);
    b->setTitleFontSize(30);
    eng::LabelTTF* title = b->getTitleControl();
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isVisible()) << "made empty and hidden";
    EXPECT_EQ(title->getString(), "");
    EXPECT_EQ(title->getFontSize(), 30);
    EXPECT_EQ(title->getFontName(), "Arial");
    // The centre of the 40 by 20 image, in the button's own space.
    EXPECT_EQ(title->getPosition(), eng::Point(20, 10));
    EXPECT_EQ(title->getParent(), b);

    b->setTitle("Play");
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->getString(), "Play");
    b->setTitleColor({1, 2, 3});
    EXPECT_EQ(title->getColor(), (eng::Color3B{1, 2, 3}));
    b->setTitle(nullptr);
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(b->getTitleControl(), title) << "made once";
}

}  // namespace
