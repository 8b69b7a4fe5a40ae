/*
 * Drives RZModalDialog inside a scene with simulated touches and stepped time, and checks who
 * receives a click, how the mask fades, how the content animates and when the dialog hides or
 * leaves its parent. The fixture places a clickable layer below the dialog, and a shared recorder
 * notes the clicks of both and of the content. Nothing moves unless a test steps frames or time,
 * so the order of show, step, touch and close is part of what is tested.
 */
#include <gtest/gtest.h>

#include "RZFramework/RZLibrary/dialog/RZModalDialog.h"
#include "engine/node/Layer.h"
#include "engine/node/Scene.h"
#include "tests/toolkit/support/HXTouchTest.h"

namespace {

using eng::Point;

// A clickable layer under the whole window and a dialog whose content is a
// 400 x 300 layer at (400, 200), both reporting to the recorder.
class RZModalDialogTest : public hxtest::HXTouchTest {
protected:
    // The dialog is added above the "below" layer but not shown, so tests begin with it hidden.
    // Listening to the content, the dialog and the layer below lets one event list tell where a
    // click went.
    void SetUp() override {
        HXTouchTest::SetUp();
        addLayer("below", {0, 0, 1363, 768}, {});
        content = HXLayer::create();
        content->setContentSize({400, 300});
        content->setPosition(400, 200);
        dialog = RZModalDialog::create(content);
        ASSERT_NE(dialog, nullptr);
        recorder->listenTo(content, "content");
        recorder->listenTo(dialog, "dialog");
        dialog->setOnClickOutside(recorder, HX_TOUCH_HANDLER(hxtest::Recorder::onClick));
        scene->addChild(dialog, 10);
    }
    std::vector<std::string> clicks() { return recorder->only({"click"}); }
    uint8_t mask() const { return dialog->getMaskLayer()->getOpacity(); }

    // Lies left of and below the content's area but within the layer underneath, so a touch that
    // got past the dialog would be recorded there.
    static constexpr Point kOutside{100, 100};
    static constexpr Point kInside{600, 350};  // on the content
    // Plain pointers that own nothing: they are usable while the scene holds the dialog, and the
    // dialog its content.
    HXLayer* content = nullptr;
    RZModalDialog* dialog = nullptr;
};

TEST_F(RZModalDialogTest, HoldsTouchesOutsideItsContentOnlyWhileShown) {
    EXPECT_FALSE(dialog->isVisible());
    stroke(1, kOutside);
    stroke(2, kInside);
    EXPECT_EQ(clicks(), (std::vector<std::string>{"click below", "click below"})) << "a hidden dialog takes nothing";

    recorder->events.clear();
    dialog->show(RZModalDialogAnimationBounce);
    EXPECT_TRUE(dialog->isShowing());
    stepFrames(1);  // the content appears
    stroke(3, kOutside);
    stroke(4, kInside);
    EXPECT_EQ(clicks(), (std::vector<std::string>{"click dialog", "click content"}))
        << "outside: the dialog's own click; inside: the content";

    recorder->events.clear();
    // A begin, a 40-point move and an end. The layer below must not see this either, even though
    // no click of the dialog results.
    touchBegin(5, kOutside);
    touchMove(5, kOutside + Point(40, 0));
    touchEnd(5, kOutside + Point(40, 0));
    EXPECT_TRUE(clicks().empty()) << "a drag outside is swallowed, not a click";

    dialog->close(false);
    stroke(6, kOutside);
    EXPECT_EQ(clicks(), (std::vector<std::string>{"click dialog"})) << "held while the dialog closes";
    recorder->events.clear();
    // 36 frames of 1/60 s make the 0.6 s after which the dialog hides.
    stepFrames(36);
    EXPECT_FALSE(dialog->isVisible()) << "hidden 0.6 s after close";
    stroke(7, kOutside);
    EXPECT_EQ(clicks(), (std::vector<std::string>{"click below"}));
}

TEST_F(RZModalDialogTest, TheMaskFadesByElapsedTimeTruncatedAndStopsExactly) {
    const float window = 1363;
    dialog->show(RZModalDialogAnimationEaseBack);
    EXPECT_EQ(dialog->getMaskLayer()->getContentSize().width, window);
    EXPECT_EQ(mask(), 0);
    // The mask gains 300 per second, and the fraction is lost at each step, not at the end: 0.013
    // s adds 3.9 and gives 3, then 3 + 3.9 gives 6, where the total time would give 7. The fifth
    // step would reach 156 and is held at 150.
    struct Step {
        double dt;
        uint8_t opacity;
    } steps[] = {{0.013, 3}, {0.013, 6}, {0.1, 36}, {0.3, 126}, {0.1, 150}, {0.5, 150}};
    for (const Step& s : steps) {
        stepTime(s.dt);
        EXPECT_EQ(mask(), s.opacity) << "after a step of " << s.dt;
    }
    dialog->close(false);
    // Fading out uses the same rate: 150 - 60 = 90. The next step would subtract 120 and stops at
    // 0.
    stepTime(0.2);
    EXPECT_EQ(mask(), 90);
    stepTime(0.4);
    EXPECT_EQ(mask(), 0);
}

TEST_F(RZModalDialogTest, AnimationsEndAtTheSavedScaleAndASecondShowChangesNothing) {
    // A scale other than 1 shows that the animation works relative to the content's own scale: it
    // starts at half of 2 and has to end at 2 again.
    HXLayer* big = HXLayer::create();
    big->setScale(2);
    auto* scaled = RZModalDialog::create(big);
    scene->addChild(scaled);
    // The second round reuses the same dialog, so it would also reveal a saved scale that had
    // drifted during the first show and close.
    for (int type : {RZModalDialogAnimationBounce, RZModalDialogAnimationEaseBack}) {
        scaled->show(type);
        EXPECT_EQ(big->getScale(), 1) << "starts at half size";
        stepFrames(3);
        // Asks for the other of the two types while the first animation is running.
        scaled->show(type == 1 ? 2 : 1);
        EXPECT_EQ(scaled->getAnimationType(), type) << "a second show keeps the first type";
        stepFrames(40);
        EXPECT_TRUE(big->isVisible());
        EXPECT_FLOAT_EQ(big->getScale(), 2);
        scaled->close(false);
        stepFrames(40);
        EXPECT_FALSE(big->isVisible());
        EXPECT_FALSE(scaled->isVisible());
    }
}

TEST_F(RZModalDialogTest, AgainAfterAFadingCloseOrWithAnUnknownTypeTheContentIsOpaque) {
    // Closing fades the content together with its children, so the displayed opacity of a child
    // shows whether a later show restores the whole subtree.
    auto* picture = eng::LayerColor::create(eng::Color4B(255, 0, 0, 255), 100, 100);
    content->addChild(picture);
    dialog->show(RZModalDialogAnimationEaseBack);
    stepFrames(40);
    dialog->close(false);
    stepFrames(40);
    EXPECT_EQ(picture->getDisplayedOpacity(), 0) << "the close fade reaches the content's children";

    dialog->show(RZModalDialogAnimationEaseBack);
    stepFrames(40);
    EXPECT_EQ(content->getOpacity(), 255);
    EXPECT_EQ(picture->getDisplayedOpacity(), 255);

    dialog->close(false);
    stepFrames(40);
    // 7 is no known animation type. Content then appears at full scale without a frame being
    // stepped, and close hides it at once too.
    dialog->show(7);
    EXPECT_TRUE(content->isVisible()) << "no animation: shown at once";
    EXPECT_EQ(content->getScale(), 1);
    EXPECT_EQ(picture->getDisplayedOpacity(), 255);
    dialog->close(false);
    EXPECT_FALSE(content->isVisible());
}

TEST_F(RZModalDialogTest, CloseWithRemovalLeavesTheParentAfterTheHide) {
    // Removal drops the scene's reference. This one keeps the object alive for the checks on
    // getParent afterwards.
    const eng::RefPtr<RZModalDialog> hold(dialog);  // the scene holds it no longer
    dialog->show(RZModalDialogAnimationBounce);
    stepFrames(30);
    dialog->close(true);
    dialog->close(true);  // closing already: ignored
    stepFrames(36);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->getParent(), scene) << "still there at 0.6 s";
    stepFrames(6);
    EXPECT_EQ(dialog->getParent(), nullptr) << "gone at 0.7 s";
}

TEST(RZModalDialogCreate, WithoutContentThereIsNoDialog) { EXPECT_EQ(RZModalDialog::create(nullptr), nullptr); }

}  // namespace
