// Step 100 of the clearing scene: the draw of the set and the rubbish, the
// rack sliding in, slots taking items within 100 points on a shown page
// only, the right-item hint, the page turns, the end of the step, the
// sounds by kind and the idle hint; a filled slot never takes a second item.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/director/Director.h"
#include "shell/hints/TZTips.h"
#include "tests/activities/p004/ClearingPlay.h"

namespace activitytest {
namespace {

// Plays the tableware step on a fresh stage and reads the result from slot tags, item visibility,
// hint slots and sound counts. enter() picks the set, by seed when a number is given, and tests
// that drop items first step past kRackIn so that the rack is at rest when slot positions are
// read. Items and slots are found by layout name, where set0_fork belongs to rack0_fork. dropItem
// includes the 0.35 s an item needs to settle, so its outcome can be checked at once.
class RackStepTest : public ClearingPlay {
protected:
    void SetUp() override {
        ClearingPlay::SetUp();
        markDirtyPlateTapped();
    }
    // The slot of the rack named `name` ("rack2_spoon1").
    static HXSprite* slot(P004* stage, const std::string& name) { return sprite(stage, name); }
    static HXSprite* item(P004* stage, const std::string& name) { return sprite(stage, name); }
    // Null means either no hint in the slot or a hint without a target, so the tests that expect
    // no hint ask getTipSlot directly.
    static eng::Node* tipTarget(P004* stage, int slot) {
        TZTips* tip = stage->getTipSlot(slot);
        return tip ? tip->getTipTarget() : nullptr;
    }
};

TEST_F(RackStepTest, EachEntryDrawsASetWithItsRackAndAlwaysKeepsTheFirstPieceOfRubbish) {
    std::set<int> sets;
    std::set<bool> laterPieces;
    for (int entry = 0; entry < 24; ++entry) {
        // enter() without a set does not fix a new seed, so the entries are free to differ; 24 of
        // them have to show all three sets.
        P004* stage = enter();
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->step, P004::kStepRack);
        for (int set = 0; set < P004::kSetCount; ++set) {
            eng::Node* items = node(stage, "tableware" + std::to_string(set));
            eng::Node* rack = node(stage, "plate_tableware" + std::to_string(set));
            const bool drawn = items == stage->getTablewareSet();
            if (drawn) sets.insert(set);
            // Compared in both directions: the drawn set's rack must be the stage's, and the rack
            // of a set not drawn must not be.
            EXPECT_EQ(rack == stage->getTablewareRack(), drawn) << "the set's own rack";
            EXPECT_EQ(items->isVisible(), drawn) << set;
            EXPECT_EQ(rack->isVisible(), drawn) << set;
            // Items of the sets not drawn must be unmoveable as well as hidden, so that a touch
            // cannot pick up something the player does not see.
            for (eng::Node* child : items->getChildren()) EXPECT_EQ(HXBase::convertToHXBase(child)->moveAble, drawn);
        }
        const auto& pieces = node(stage, "rubbish")->getChildren();
        EXPECT_TRUE(pieces.front()->isVisible()) << "the first piece stays";
        // The outcomes of all later pieces are pooled, so the final check proves that both
        // occurred somewhere, not that each single piece varied.
        for (size_t i = 1; i < pieces.size(); ++i) laterPieces.insert(pieces[i]->isVisible());
        EXPECT_FALSE(HXBase::convertToHXBase(pieces.front())->moveAble) << "thrown away in the next step only";
    }
    EXPECT_EQ(sets, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(laterPieces, (std::set<bool>{false, true})) << "each further piece stays with even odds";
}

TEST_F(RackStepTest, TheRackSlidesInAfterHalfASecondAndThenShowsItsArrows) {
    P004* stage = enter(0);
    HXSprite* rack = stage->getTablewareRack();
    const eng::Point home = rack->getPosition();
    // At 0.45 s the half-second delay is still running. The next 0.4 s brings the clock to 0.85 s,
    // which is kRackIn: the delay, the 0.3 s slide and a small margin.
    stepTime(0.45);
    EXPECT_TRUE(samePoint(rack->getPosition(), home));
    EXPECT_FALSE(sprite(stage, "anrrow1")->isVisible());
    stepTime(0.4);
    // Only y changes in the slide, ending at half the rack's height: a rack 200 points high would
    // rest at y = 100.
    EXPECT_TRUE(samePoint(rack->getPosition(), {home.x, rack->getContentSize().height / 2}));
    EXPECT_TRUE(sprite(stage, "anrrow0")->isVisible());
    EXPECT_TRUE(sprite(stage, "anrrow1")->isVisible());
    EXPECT_EQ(tipTarget(stage, P004::kArrowTip), sprite(stage, "anrrow1"));
}

TEST_F(RackStepTest, ASlotTakesItsItemOnlyWhenDroppedWithinAHundredPoints) {
    struct Case {
        float distance;
        bool placed;
    };
    // The pair 99.5 and 100 pins the limit as exclusive: exactly 100 points away is already
    // refused. Each case enters anew, so a slot filled by one case cannot affect the next.
    for (const Case c : {Case{0, true}, Case{99.5f, true}, Case{100, false}, Case{160, false}}) {
        P004* stage = enter(0);
        stepTime(kRackIn);
        HXSprite* fork = item(stage, "set0_fork");
        HXSprite* target = slot(stage, "rack0_fork");
        const eng::Point home = fork->getPosition();
        // Sound counts add up over the cases in this test, so each case compares against the count
        // taken just before its drop.
        const int settled = keys->timesPlayed("P004:0001");
        // The offset is purely vertical, which makes the distance from the slot's centre exactly
        // c.distance.
        dropItem(fork, eng::worldPositionOf(target) + eng::Point(0, c.distance));
        EXPECT_EQ(isFilled(target), c.placed) << c.distance;
        EXPECT_EQ(fork->isVisible(), !c.placed) << c.distance;
        EXPECT_EQ(keys->timesPlayed("P004:0001") - settled, c.placed ? 1 : 0) << c.distance;
        if (c.placed) {
            EXPECT_EQ(target->getOpacity(), 255) << "the slot's own picture of the fork shows";
            EXPECT_EQ(target->getColor(), eng::Color3B::white());
            EXPECT_FALSE(fork->moveAble);
            // The tick at the slot's right edge, upright on screen.
            stepFrames(1);
            ASSERT_EQ(target->getChildrenCount(), 2u) << "the tick and its sparkles";
            auto* tick = dynamic_cast<HXSprite*>(target->getChildren().front());
            ASSERT_NE(tick, nullptr);
            EXPECT_EQ(tick->getSpriteFileName(), "game/03_minigame/P004/right.png");
            EXPECT_FLOAT_EQ(tick->getScale(), 0.6f);
            // The tick is a child of the slot and turns with it, so its own rotation has to
            // complete the circle: in a slot turned by 90 degrees it needs 270.
            EXPECT_FLOAT_EQ(tick->getRotation() + target->getRotation(), 360);
            EXPECT_FLOAT_EQ(tick->getPositionX(), target->getContentSize().width);
        } else {
            EXPECT_TRUE(samePoint(fork->getPosition(), home)) << "back home in 0.3 s";
            EXPECT_TRUE(fork->moveAble);
        }
    }
}

TEST_F(RackStepTest, PickingUpAndPuttingDownSoundByTheItemsKind) {
    struct Case {
        const char* item;
        const char* pickUp;
        const char* putDown;
    };
    const Case cases[] = {{"set0_fork", "Common:0036", "Common:0037"},  {"set0_knife", "Common:0036", "Common:0037"},
                          {"set0_cup", "Common:0042", "Common:0043"},   {"set0_glass", "Common:0042", "Common:0043"},
                          {"set0_plate", "Common:0002", "Common:0003"}, {"set0_bowl", "Common:0002", "Common:0003"}};
    for (const Case& c : cases) {
        P004* stage = enter(0);
        stepTime(kRackIn);
        // Items of a kind share their sounds, so the fork's case has already raised the counts
        // that the knife's case reads. Baselines taken per case keep them apart.
        const int pickUps = keys->timesPlayed(c.pickUp);
        const int putDowns = keys->timesPlayed(c.putDown);
        HXSprite* held = item(stage, c.item);
        dropItem(held, eng::worldPositionOf(held) + eng::Point(0, -150));  // onto the bare table
        EXPECT_EQ(keys->timesPlayed(c.pickUp), pickUps + 1) << c.item;
        EXPECT_EQ(keys->timesPlayed(c.putDown), putDowns + 1) << c.item;
    }
}

TEST_F(RackStepTest, ADropNearAFreeSlotOfAnotherKindPulsesTheItemForThatSlotOnce) {
    P004* stage = enter(0);
    stepTime(kRackIn);
    // The knife onto the fork's slot: the fork is pointed out, once.
    dropItem(item(stage, "set0_knife"), eng::worldPositionOf(slot(stage, "rack0_fork")));
    EXPECT_EQ(tipTarget(stage, P004::kRightItemTip), item(stage, "set0_fork"));
    EXPECT_EQ(stage->getTipSlot(P004::kRightItemTip)->getInterval(), 0) << "shown once";
    EXPECT_FALSE(isFilled(slot(stage, "rack0_fork")));

    // Once the fork is in, a knife dropped there points at nothing.
    dropItem(item(stage, "set0_fork"), eng::worldPositionOf(slot(stage, "rack0_fork")));
    ASSERT_TRUE(isFilled(slot(stage, "rack0_fork")));
    EXPECT_EQ(stage->getTipSlot(P004::kRightItemTip), nullptr) << "touching an item ends the hint";
    // The refused drop sent the knife home still moveable, so it can be dragged again. The slot is
    // no longer free now, which leaves no item to point out.
    dropItem(item(stage, "set0_knife"), eng::worldPositionOf(slot(stage, "rack0_fork")));
    EXPECT_EQ(stage->getTipSlot(P004::kRightItemTip), nullptr);
}

TEST_F(RackStepTest, ASlotOnAHiddenPageTakesNothingUntilAnArrowTurnsThePage) {
    P004* stage = enter(0);
    stepTime(kRackIn);
    HXSprite* glass = item(stage, "set0_glass");
    HXSprite* glassSlot = slot(stage, "rack0_glass");  // on the second page, hidden
    ASSERT_FALSE(glassSlot->getParent()->isVisible());
    // The drop lands exactly on the hidden slot's position, so distance cannot be the reason for
    // the refusal; only the page's visibility can. The same drop is repeated after the page turn
    // and must succeed.
    dropItem(glass, eng::worldPositionOf(glassSlot));
    EXPECT_FALSE(isFilled(glassSlot));
    EXPECT_TRUE(glass->isVisible());

    tap(sprite(stage, "anrrow0"));
    stepFrames(1);
    EXPECT_EQ(keys->timesPlayed("Common:0039"), 1);
    EXPECT_TRUE(glassSlot->getParent()->isVisible());
    EXPECT_FALSE(slot(stage, "rack0_fork")->getParent()->isVisible());
    dropItem(glass, eng::worldPositionOf(glassSlot));
    EXPECT_TRUE(isFilled(glassSlot));
}

TEST_F(RackStepTest, AFullShownPageTurnsTheRackAndTheLastSlotSendsItAwayForStepOneHundredAndOne) {
    P004* stage = enter(0);
    stepTime(kRackIn);
    HXSprite* rack = stage->getTablewareRack();
    // The order of the rack's children is the order of its pages, and the first page is the one
    // shown on entry.
    eng::Node* first = rack->getChildren()[0];
    eng::Node* second = rack->getChildren()[1];
    // These three fill the first page. The turn must have happened by the time the third dropItem
    // returns, because no further time is stepped before the check.
    for (const char* kind : {"fork", "knife", "cup"})
        dropItem(item(stage, std::string("set0_") + kind),
                 eng::worldPositionOf(slot(stage, std::string("rack0_") + kind)));
    EXPECT_FALSE(first->isVisible()) << "the full page turned by itself";
    EXPECT_TRUE(second->isVisible());
    for (const char* kind : {"glass", "plate", "bowl"})
        dropItem(item(stage, std::string("set0_") + kind),
                 eng::worldPositionOf(slot(stage, std::string("rack0_") + kind)));
    EXPECT_TRUE(second->isVisible()) << "no turn once the rack is full";
    ASSERT_TRUE(stage->checkTableWareDone());

    // The last item has just settled: 1.5 s on the rack leaves, in 0.3 s.
    stepTime(P004::kRackLeaveDelay - 0.1);
    EXPECT_TRUE(sprite(stage, "anrrow1")->isVisible());
    EXPECT_EQ(stage->step, P004::kStepRack);
    stepTime(0.2);
    EXPECT_FALSE(sprite(stage, "anrrow1")->isVisible());
    stepTime(P004::kSlideSeconds);
    EXPECT_TRUE(samePoint(rack->getPosition(), rack->getSavedPosition()));
    EXPECT_EQ(stage->step, P004::kStepWashing);
}

TEST_F(RackStepTest, AFilledSlotNeverTakesASecondItemOfItsKind) {
    // The third set has two spoons for two spoon slots.
    P004* stage = enter(2);
    stepTime(kRackIn);
    HXSprite* first = slot(stage, "rack2_spoon1");
    HXSprite* second = slot(stage, "rack2_spoon2");
    HXSprite* spoon1 = item(stage, "set2_spoon1");
    HXSprite* spoon2 = item(stage, "set2_spoon2");

    // While the first spoon still flies in, its slot is taken already.
    drag(eng::worldPositionOf(spoon1), eng::worldPositionOf(first));
    drag(eng::worldPositionOf(spoon2), eng::worldPositionOf(first));
    // This one wait covers both the first spoon's arrival and the refused spoon's 0.3 s way home,
    // so spoon2 can be picked up again from its resting place.
    stepTime(0.35);
    EXPECT_TRUE(isFilled(first));
    EXPECT_TRUE(spoon2->isVisible()) << "refused";
    EXPECT_FALSE(isFilled(second));
    // And once it is in.
    dropItem(spoon2, eng::worldPositionOf(first));
    EXPECT_TRUE(spoon2->isVisible());
    // The refused spoon must not be passed on to the other free spoon slot either, although its
    // tag would fit there.
    EXPECT_FALSE(isFilled(second));
    EXPECT_FALSE(stage->checkTableWareDone());
    dropItem(spoon2, eng::worldPositionOf(second));
    EXPECT_TRUE(isFilled(second));
    EXPECT_FALSE(spoon2->isVisible());
}

TEST_F(RackStepTest, TheIdleHintPulsesTheFirstItemLeftEveryFiveSecondsExceptWhileOneIsHeld) {
    P004* stage = enter(0);
    // No wait for the rack here: the idle time is measured from the entry, and 4.9 s and 5.1 s
    // bracket the five seconds.
    stepTime(4.9);
    EXPECT_EQ(stage->getTipSlot(P004::kGeneralTip), nullptr);
    stepTime(0.2);
    EXPECT_EQ(tipTarget(stage, P004::kGeneralTip), item(stage, "set0_fork"));

    dropItem(item(stage, "set0_fork"), eng::worldPositionOf(slot(stage, "rack0_fork")));
    // With dropItem's own 0.35 s this is about 4.85 s after the release, just short of the five
    // seconds; the next step takes it to about 5.55 s.
    stepTime(4.5);
    EXPECT_EQ(stage->getTipSlot(P004::kGeneralTip), nullptr) << "the wait starts again at the drop";
    stepTime(0.7);
    EXPECT_EQ(tipTarget(stage, P004::kGeneralTip), item(stage, "set0_knife")) << "the first item still on the table";

    HXSprite* knife = item(stage, "set0_knife");
    touchBegin(kDrag, eng::worldPositionOf(knife));
    stepFrames(1);
    EXPECT_EQ(stage->getTipSlot(P004::kGeneralTip), nullptr);
    // Six seconds is longer than the five-second wait, so a hint that ignored the held knife would
    // have appeared by now.
    stepTime(6);
    EXPECT_EQ(stage->getTipSlot(P004::kGeneralTip), nullptr) << "none while an item is held";
    touchEnd(kDrag, eng::worldPositionOf(knife));
}

}  // namespace
}  // namespace activitytest
