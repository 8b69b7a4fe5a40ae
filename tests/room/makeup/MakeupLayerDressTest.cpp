// The dress-up scene dresses the princess: taps and dropped copies put items
// on with sparkles and voices (one voice per 3 s), a worn item changes
// nothing, copies land only on their half of her, and the gloves come off
// slot by slot.
#include <gtest/gtest.h>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "room/heart/Heart.h"
#include "tests/room/makeup/MakeupSceneTest.h"
#include "tests/room/support/SlotImage.h"

namespace roomtest {
namespace {

// Dresses the princess through taps and drops, and reads the result from three places: the saved
// selection, the marks in the list and the figure's skeleton. Animation checks look at track 1,
// and the glove helpers look at the images in the skeleton's slots.
class MakeupLayerDressTest : public MakeupSceneTest {
protected:
    // Opens the tab and buys the item there when it is locked.
    void openWithItem(int category, int index) {
        openTab(category);
        const makeup_type type = menu()->getOpenType();
        if (MakeupUtils::isMakeupItemHeartLocked(type, index)) {
            setHearts(100);
            ASSERT_TRUE(MakeupUtils::purchaseMakeupItem(type, index));
            // The tab is opened once more after the purchase, so that its cells show the item as
            // bought before one is tapped or pulled.
            menu()->handleCategorySpriteClick(category, true);
        }
        showCell(index);
    }
    std::string action() const { return figure()->getPlayingAnimationName(1); }
    // The first gloves are spread over four slots, and one filled slot is enough to count them as
    // worn. The second gloves use the slot glove05 alone.
    bool firstGlovesShown() const {
        for (const char* slot : {"glove01", "glove02", "glove03", "glove04"}) {
            if (!slotImageOf(figure(), slot).empty()) return true;
        }
        return false;
    }
    bool secondGlovesShown() const { return !slotImageOf(figure(), "glove05").empty(); }
};

TEST_F(MakeupLayerDressTest, ATapBuysAndPutsOnWithSparklesTheVoiceAndTheMark) {
    ASSERT_TRUE(enterAndOpen());
    ASSERT_EQ(Heart::getTotalHeart(), 10);
    // The player starts with 10 hearts and the item costs 10, so a single tap both buys it and
    // puts it on, leaving nothing.
    tapCell(0);  // "H001", 10 hearts
    EXPECT_EQ(Heart::getTotalHeart(), 0);
    EXPECT_EQ(MakeupUtils::getSelectedItem(makeup_hair), 0);
    EXPECT_EQ(marked(), std::vector<int>{0});
    EXPECT_EQ(figure()->getSkeleton().getSkin()->getName(), "hair01");
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(timesPlayed("Common:0001"), 1);
    EXPECT_EQ(timesPlayed("Makeup:0005"), 1);
    EXPECT_EQ(timesPlayed("Makeup:0009"), 1);
    EXPECT_FALSE(action().empty()) << "the hair animation";
}

TEST_F(MakeupLayerDressTest, ASecondChangeWithinThreeSecondsKeepsItsVoiceButNotItsClothSound) {
    ASSERT_TRUE(enterAndOpen());
    // The accessory must not be worn already, as a worn item plays nothing and would not start the
    // voice wait this test relies on.
    ASSERT_NE(MakeupUtils::getSelectedItem(makeup_accessory), 0);
    openWithItem(1, 0);  // "A001"
    tapCell(0);
    EXPECT_EQ(timesPlayed("Makeup:0006"), 1);
    EXPECT_TRUE(layer->isVoiceBlocked());

    struct Step {
        double wait;
        int index;
        int dressVoices;
    };
    // Dresses D001 and D003, the first within 3 s of the accessory, the second after.
    int cloth = 0;
    // The first dress follows 1 s after the accessory, inside the 3 s wait, so its voice count
    // stays 0. Another 3.1 s later the wait is over and the count becomes 1. The cloth sound
    // ignores the wait and goes 1, 2.
    for (const Step& s : {Step{1, 0, 0}, Step{3.1, 2, 1}}) {
        stepTime(s.wait);
        openWithItem(3, s.index);
        const int before = sparkles();
        // Emptying the track means that an animation found after the tap was started by this
        // change and not by an earlier one.
        figure()->clearTrack(1);
        tapCell(s.index);
        EXPECT_EQ(MakeupUtils::getSelectedItem(makeup_dress), s.index);
        EXPECT_EQ(sparkles(), before + 1) << s.index;
        EXPECT_FALSE(action().empty()) << s.index << ": the dress animation";
        EXPECT_EQ(timesPlayed("Makeup:0001"), s.dressVoices) << s.index;
        EXPECT_EQ(timesPlayed("Makeup:0008"), ++cloth) << s.index << ": the cloth sound always";
    }
}

TEST_F(MakeupLayerDressTest, AWornItemChangesNothingWhetherTappedOrDropped) {
    ASSERT_TRUE(enterAndOpen());
    // Index 9 is worn from the start, so it can be tapped and dropped without any change being
    // due.
    ASSERT_EQ(MakeupUtils::getSelectedItem(makeup_hair), 9);
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "tapped");
        // Forgets the sounds of the entry and of the previous round, so the zero counts below
        // cover this round alone.
        sound->device->clearCalls();
        figure()->clearTrack(1);
        if (dropped) {
            pullTo(9, onPrincess(0.8f));
            ASSERT_TRUE(copy());
            HXSprite* flying = copy();
            // The copy is removed from its parent when it lands. This extra reference keeps the
            // pointer usable for the two checks that follow and is given back right after them.
            flying->retain();
            // High on her upper half, where hair lands.
            const eng::Point landing = onPrincess(0.5f + 0.5f * 0.85f);
            release();
            stepTime(0.55);
            EXPECT_FALSE(flying->getParent()) << "it still lands and vanishes";
            EXPECT_NEAR(flying->getPositionY(), landing.y, 0.5f);
            flying->release();
        } else {
            tapCell(9);
        }
        stepTime(1.1);
        EXPECT_EQ(MakeupUtils::getSelectedItem(makeup_hair), 9);
        EXPECT_EQ(sparkles(), 0);
        EXPECT_EQ(timesPlayed("Common:0001"), 0);
        EXPECT_EQ(timesPlayed("Makeup:0005"), 0);
        EXPECT_TRUE(action().empty());
        EXPECT_EQ(marked(), std::vector<int>{9});
        EXPECT_TRUE(wholeCellEnabled(cell(9)));
        // Wearing the same item again must not start the voice wait either, or the next real
        // change would be silent.
        EXPECT_FALSE(layer->isVoiceBlocked());
    }
}

TEST_F(MakeupLayerDressTest, ADroppedCopyDressesHerOnlyOnTheHalfItsKindAimsAt) {
    struct Case {
        int category, index;
        float dropAt;  // a part of her height
        bool lands;
    };
    // Hair aims at her upper half, dresses at her lower one.
    const Case cases[] = {{5, 0, 0.8f, true}, {5, 1, 0.2f, false}, {3, 0, 0.2f, true}, {3, 2, 0.8f, false}};
    ASSERT_TRUE(enterAndOpen());
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.category) + "/" + std::to_string(c.index);
        openWithItem(c.category, c.index);
        const makeup_type type = menu()->getOpenType();
        // Kept as the expected selection for the time before the landing, and for the drops that
        // miss.
        const int worn = MakeupUtils::getSelectedItem(type);
        const int before = sparkles();
        pullTo(c.index, onPrincess(c.dropAt));
        ASSERT_TRUE(copy()) << label;
        release();
        // A copy takes half a second to land: at 0.45 s the old item is still worn, and by 1.15 s
        // the outcome is settled.
        stepTime(0.45);
        EXPECT_EQ(MakeupUtils::getSelectedItem(type), worn) << label << ": not before half a second";
        stepTime(0.7);
        EXPECT_EQ(MakeupUtils::getSelectedItem(type), c.lands ? c.index : worn) << label;
        EXPECT_EQ(marked(), std::vector<int>{c.lands ? c.index : worn}) << label;
        EXPECT_EQ(sparkles(), before + (c.lands ? 1 : 0)) << label;
        EXPECT_TRUE(wholeCellEnabled(cell(c.index))) << label;
        // Pulling a copy out pauses the list. It has to scroll again after a miss as well as after
        // a landing.
        EXPECT_FALSE(list()->isScrollPaused()) << label;
        // Lets the 3 s voice wait of this row run out before the next one.
        stepTime(3.1);
    }
}

TEST_F(MakeupLayerDressTest, ACopyLandingAfterATabChangeMarksNothingOnTheNewTab) {
    ASSERT_TRUE(enterAndOpen());
    openWithItem(5, 0);
    pullTo(0, onPrincess(0.8f));
    release();
    // The copy is released but has not landed when the tab changes, so the landing finds another
    // category's list open.
    stepTime(0.2);
    openTab(3);
    // The marks are taken after the change of tab, so whatever differs later was caused by the
    // landing hair.
    const std::vector<int> dressMarks = marked();
    stepTime(0.5);
    EXPECT_EQ(MakeupUtils::getSelectedItem(makeup_hair), 0);
    EXPECT_EQ(figure()->getSkeleton().getSkin()->getName(), "hair01");
    EXPECT_EQ(marked(), dressMarks) << "a dress keeps its mark";
    // Back on the hair tab the mark is there, so it follows the saved selection and needs no
    // update at the moment of landing.
    openTab(5);
    EXPECT_EQ(marked(), std::vector<int>{0});
}

TEST_F(MakeupLayerDressTest, TheGlovesCancelTakesOffItsSlotAndLeavesTheOther) {
    struct Case {
        int cancelled, kept;
    };
    ASSERT_TRUE(enterAndOpen());
    for (const Case& c : {Case{2, 7}, Case{7, 2}}) {
        SCOPED_TRACE(c.cancelled);
        // Index 2 belongs to the first slot and 7 to the second, so both are worn at once and
        // neither replaces the other.
        for (int index : {2, 7}) {
            openWithItem(4, index);
            tapCell(index);
        }
        ASSERT_TRUE(firstGlovesShown());
        ASSERT_TRUE(secondGlovesShown());
        showCell(c.cancelled);
        tap(worldOf(cell(c.cancelled)->getCancelButton()));
        // Indexes 0 to 4 fill the first slot, so cancelling 2 empties that one and cancelling 7
        // the other.
        const bool firstGone = c.cancelled <= 4;
        EXPECT_EQ(firstGlovesShown(), !firstGone);
        EXPECT_EQ(secondGlovesShown(), firstGone);
        // The two slots use different values for empty: -1 for the first and -2 for the second.
        // Code that compares them must not mix them up.
        EXPECT_EQ(menu()->getSelectedIndex(), firstGone ? -1 : 2);
        EXPECT_EQ(menu()->getSecondSelectedIndex(), firstGone ? 7 : -2);
        EXPECT_EQ(marked(), std::vector<int>{c.kept});
        // Put on again, the cancelled gloves count as not worn.
        tapCell(c.cancelled);
        EXPECT_EQ(firstGlovesShown() && secondGlovesShown(), true);
        stepTime(3.1);
    }
}

}  // namespace
}  // namespace roomtest
