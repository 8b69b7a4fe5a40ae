// Step 102 of the cupcake scene, from step 101's filled tray: the tray into
// the oven at the first tap only, the 5 s bake at the first press only, one
// decoration per cake top within 50 points, a top decorated by its own mark
// (a cup without a top skipped), and the completion with no node.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "shell/hints/TZTips.h"
#include "tests/activities/p010/CupcakeTest.h"
#include "toolkit/touch/HXButton.h"

namespace activitytest {
namespace {

// Plays baking and decorating on a tray that was really filled, by running the previous step in
// SetUp and clearing its sounds so that counts start at zero. A guest is served before the scene
// is entered, and the guest's key lets the last test see the result of the completion. From there
// the order is fixed: the tray goes in, the button bakes, the tray comes out with cake tops, and
// only then can decorations be carried. Tests that are about decorating run bake first to get
// there.
class OvenStepTest : public CupcakeTest {
protected:
    void SetUp() override {
        CupcakeTest::SetUp();
        guestKey = serveNewGuest("P010", 3);
        enterOvenStep();
    }
    // The scene played through step 101 into step 102.
    void enterOvenStep() {
        // No wait for the shelf is needed here, since playCupsStep begins with it. Calling this
        // again replaces the scene with a fresh one, so pointers into the earlier scene must not
        // be kept.
        stage = enterCupcake();
        ASSERT_NE(stage, nullptr);
        stage->toStepTwo();
        playCupsStep(stage);
        ASSERT_EQ(stage->step, P010::kStepOven);
        ASSERT_NE(stage->getPlate(), nullptr);
        keys->device().clearCalls();
    }
    std::vector<HXSprite*> cups() const { return spritesIn(stage->getPlate()); }
    HXSprite* decoration(int number) const {
        return spritesIn(part(stage, "plateCake"))[static_cast<size_t>(number)];
    }
    // The scene's children at the z-order of carried copies and the steam, of the class.
    template <class T>
    int raised() const {
        // Only direct children of the scene count, so a decoration that has landed on a cake top
        // is no longer included.
        int count = 0;
        for (eng::Node* child : stage->getChildren())
            count += dynamic_cast<T*>(child) && child->getZOrder() == P010::kHeldZOrder ? 1 : 0;
        return count;
    }
    // A copy of the decoration carried to `to` and let go there.
    void carryDecoration(int number, const eng::Point& to) {
        drag(at(decoration(number)), to);
        stepTime(0.35);
    }

    P010* stage = nullptr;
    std::string guestKey;
};

TEST_F(OvenStepTest, TheFirstTapSendsTheTrayIntoTheOvenOnceWhetherItRestsOrStillSlidesIn) {
    // The slide-in takes up to about 1.35 s (the wait bake uses), so 1.15 taps a moving tray and
    // 1.4 a resting one. The second round needs its own scene because the first tray is already in
    // the oven.
    for (const float tapAfter : {1.15f, 1.4f}) {
        SCOPED_TRACE(tapAfter);
        if (tapAfter > 1.2f) enterOvenStep();
        HXSprite* tray = stage->getPlate();
        eng::Node* inOven = part(stage, "plate_pos_oven");
        EXPECT_LT(tray->getPositionY(), 0) << "it comes from below";
        stepTime(tapAfter);
        tap(tray);
        EXPECT_EQ(keys->timesPlayed("P010:0001"), 1);
        EXPECT_EQ(stage->getTipSlot(P010::kFingerSlot), nullptr);
        stepTime(0.55);
        // In the 1.15 round this also shows that the interrupted slide no longer pulls the tray
        // towards its resting place. The tray sits 15 above the marker and 0.1 smaller, so a
        // marker scale of 0.6 would give 0.5.
        EXPECT_TRUE(samePoint(tray->getPosition(), inOven->getPosition() + eng::Point(0, 15)));
        EXPECT_FLOAT_EQ(tray->getScale(), inOven->getScale() - 0.1f);
        EXPECT_TRUE(part(stage, "oven_close_0")->isVisible());
        EXPECT_FALSE(part(stage, "oven_open")->isVisible());
        EXPECT_EQ(keys->timesPlayed("P010:0004"), 1) << "the door shut";
        tap(tray);
        stepTime(0.6);
        EXPECT_EQ(keys->timesPlayed("P010:0001"), 1) << "it never answers again";
        EXPECT_TRUE(samePoint(tray->getPosition(), inOven->getPosition() + eng::Point(0, 15)));
        ASSERT_NE(stage->getTipSlot(P010::kFingerSlot), nullptr) << "the button's hint";
        EXPECT_EQ(stage->getTipSlot(P010::kFingerSlot)->getTipTarget(), part(stage, "finger_2"));
        keys->device().clearCalls();
    }
}

TEST_F(OvenStepTest, TheButtonBakesFiveSecondsOnlyOnceAndTheTrayComesOutWithCakeTops) {
    HXSprite* button = sprite(stage, "oven_button");
    stepTime(1.35);
    tap(button);
    EXPECT_EQ(keys->timesPlayed("P010:0002"), 0) << "nothing to bake yet";
    tap(stage->getPlate());
    stepTime(0.55);

    // No time is stepped between the two presses, so the second one arrives when the bake has
    // barely begun.
    tap(button);
    tap(button);
    EXPECT_EQ(keys->timesPlayed("P010:0002"), 1) << "a second press does nothing";
    EXPECT_TRUE(part(stage, "oven_inside_hot")->isVisible());
    EXPECT_TRUE(part(stage, "oven_button_0")->isVisible());
    HXSprite* cup = cups().front();
    eng::Node* batter = cup->getChildByTag(P010::kBatterTag);
    HXSprite* top = P010::cakeTopOf(cup);
    stepTime(P010::kBakeSeconds / 2);
    EXPECT_TRUE(top->isVisible());
    // Halfway through a fade, 255 / 2 is about 128. Over 5 s an even fade moves 51 units a second,
    // so the tolerance of 8 allows about 0.16 s for the frames spent on the taps.
    EXPECT_NEAR(top->getOpacity(), 128, 8) << "the top rises as the batter sinks";
    EXPECT_NEAR(batter->getOpacity(), 128, 8);
    stepTime(P010::kBakeSeconds / 2 + 0.05);
    EXPECT_EQ(keys->timesPlayed("P010:0003"), 1);
    // The remainder makes full turns count as zero: a dial that ends at 360 or 720 is back at its
    // start.
    EXPECT_FLOAT_EQ(std::fmod(part(stage, "timebutton")->getRotation(), 360.0f), 0) << "the dial back at 0";
    EXPECT_FALSE(part(stage, "oven_inside_hot")->isVisible());
    EXPECT_TRUE(part(stage, "oven_open")->isVisible());
    for (HXSprite* each : cups()) {
        EXPECT_TRUE(P010::cakeTopOf(each)->isVisible());
        EXPECT_EQ(P010::cakeTopOf(each)->getOpacity(), 255);
        EXPECT_FALSE(each->getChildByTag(P010::kBatterTag)->isVisible());
    }
    EXPECT_EQ(raised<eng::ParticleSystem>(), 1) << "steam from the oven";
    stepTime(0.55);
    EXPECT_EQ(keys->timesPlayed("P008:0016"), 1) << "the steam's hiss";

    // Out of the oven, the oven away, the tray up and the decorations in.
    stepTime(2 + 0.5 - 0.55 + 0.05);
    eng::Node* rest = part(stage, "plate_pos");
    // A null lookup means that the part has left the layout, which is more than being hidden.
    EXPECT_EQ(part(stage, "oven_close_0"), nullptr);
    EXPECT_FLOAT_EQ(stage->getPlate()->getScale(), rest->getScale());
    stepTime(1.35);
    EXPECT_EQ(part(stage, "oven"), nullptr);
    EXPECT_TRUE(samePoint(stage->getPlate()->getPosition(),
                          rest->getPosition() + eng::Point(0, stage->getPlate()->getContentSize().height)));
    EXPECT_TRUE(decoration(0)->moveAble);
    EXPECT_GT(at(decoration(0)).y, 0) << "the decorations came up";
}

TEST_F(OvenStepTest, ADecorationCopyTakesOneFreeCakeTopWithinFiftyPointsAndTheSourceStays) {
    bake(stage);
    HXSprite* top = P010::cakeTopOf(cups().front());
    const eng::Point onTop = part(stage, "cake_in_puff")->getPosition();
    const struct {
        float offset;
        // The order matters: 51 has to be refused while the top is still free, and 0 only tests
        // the taken mark because 49 was placed before it.
        bool placed;
    } cases[] = {{51, false}, {49, true}, {0, false}};  // the last: that top is taken
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        ASSERT_EQ(raised<HXSprite>(), 0);
        // Counted relative to the start of the case, as a top may carry children that are no
        // decorations.
        const size_t onTopBefore = top->getChildrenCount();
        const eng::Point source = decoration(1)->getPosition();
        carryDecoration(1, at(top) + eng::Point(c.offset, 0));
        EXPECT_TRUE(samePoint(decoration(1)->getPosition(), source)) << "the plate's decoration never moves";
        EXPECT_EQ(stage->getDecorationClone(), nullptr);
        if (c.placed) {
            ASSERT_EQ(top->getChildrenCount(), onTopBefore + 1);
            auto* placed = dynamic_cast<HXSprite*>(top->getChildren().back());
            ASSERT_NE(placed, nullptr);
            EXPECT_FLOAT_EQ(placed->getScale(), P010::kDecorationScale);
            EXPECT_TRUE(samePoint(placed->getPosition(), onTop)) << "wherever it was dropped";
            EXPECT_EQ(placed->getUserTag(), P010::kTakenTag);
            EXPECT_EQ(top->getUserTag(), P010::kTakenTag);
            EXPECT_EQ(keys->timesPlayed("P010:0007"), 1);
        } else {
            EXPECT_EQ(top->getChildrenCount(), onTopBefore);
            EXPECT_EQ(raised<HXSprite>(), 0) << "the copy flew back and went";
        }
    }
    // The sounds are not cleared between the cases, so this is the sum of both refusals, at 51 and
    // at 0.
    EXPECT_EQ(keys->timesPlayed("Common:0003"), 2);
    EXPECT_FALSE(stage->isCompleted());
}

TEST_F(OvenStepTest, ATopCountsByItsOwnMarkAndACupWithoutATopIsSkipped) {
    bake(stage);
    const std::vector<HXSprite*> tray = cups();
    ASSERT_EQ(tray.size(), 3u);
    // A top that carries a picture of its own, and a cup that has no top.
    P010::cakeTopOf(tray[0])->addChild(HXSprite::create("game/03_minigame/P010/deco_star.png"));
    P010::cakeTopOf(tray[2])->removeFromParentAndCleanup(true);

    drag(at(decoration(0)), at(P010::cakeTopOf(tray[1])));
    // Completion takes about 1.35 s after the last decoration, so 2 s rules out that it is merely
    // late.
    stepTime(2);
    EXPECT_FALSE(stage->isCompleted()) << "the first top is not decorated yet";
    EXPECT_TRUE(decoration(2)->moveAble);

    drag(at(decoration(2)), at(P010::cakeTopOf(tray[0])));
    EXPECT_FALSE(decoration(2)->moveAble) << "the decorations are put away";
    stepTime(1 + 0.3 + 0.05);
    EXPECT_TRUE(stage->isCompleted());
}

TEST_F(OvenStepTest, TheCompletionServesACupcakePictureAndHidesTheBackButton) {
    playOvenStep(stage);
    ASSERT_TRUE(stage->isCompleted());
    EXPECT_FALSE(stage->getBackButton()->isVisible());
    GameManager* game = GameManager::sharedGameManager();
    auto* treat = dynamic_cast<HXSprite*>(game->m_foodNode.get());
    ASSERT_NE(treat, nullptr);
    // The picture hangs in no tree, so the game manager's reference has to keep it alive once the
    // scene is gone.
    EXPECT_EQ(treat->getParent(), nullptr) << "no node of the scene";
    EXPECT_TRUE(treat->getSpriteFileName().starts_with("game/02_main/dessert/cupcake00"));
    EXPECT_EQ(guestState(guestKey), 1);
}

}  // namespace
}  // namespace activitytest
