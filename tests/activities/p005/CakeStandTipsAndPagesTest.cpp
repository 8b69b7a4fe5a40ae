// The cake-stand scene's idle tips and paged lists: a tip 3 s after the
// timer was last re-armed (by the start, a pulse's end, a copy home or
// landed, a page turned), none while an item is held; an interrupted pulse
// gives the item back its own scale, so neither it nor its copies grow; the
// pages' items and the arrows following the page of the phase's list.
#include <gtest/gtest.h>

#include "tests/activities/p005/CakeStandPlay.h"

namespace activitytest {
namespace {

class CakeStandTipsAndPagesTest : public CakeStandPlay {
protected:
    int tipsShown() const { return keys->timesPlayed("Common:0006"); }
    // Frames until a tip pulses, for at most `seconds`; the pulsing node.
    HXSprite* waitForTip(double seconds = P005::kTipSeconds + 0.1) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            eng::Node* tip = stage->getTipNode();
            if (tip && tip->getActionByTag(P005::kTipActionTag)) return dynamic_cast<HXSprite*>(tip);
            stepFrames(1);
        }
        return nullptr;
    }
    std::vector<std::string> pageImages(HXScrollLayer* list, int page) const {
        std::vector<std::string> files;
        for (eng::Node* child : list->getItem(page)->getContentNode()->getChildren()) {
            if (auto* item = dynamic_cast<HXSprite*>(child)) files.push_back(item->getSpriteFileName());
        }
        return files;
    }
};

TEST_F(CakeStandTipsAndPagesTest, ATipComesThreeSecondsAfterTheTimerWasLastReArmedAndNoneWhileAnItemIsHeld) {
    enter();  // the timer armed at the start, half a second ago
    keys->device().clearCalls();
    stepTime(P005::kTipSeconds - P005::kTrayMoveSeconds - 0.2);
    EXPECT_EQ(tipsShown(), 0);
    HXSprite* tip = waitForTip(0.4);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getParent(), part("plateLong001")) << "a placemat";
    EXPECT_EQ(tipsShown(), 1);

    // Its end re-arms the timer: three pulses of 0.4 s, then 3 s.
    stepTime(3 * 0.4 + P005::kTipSeconds - 0.2);
    EXPECT_EQ(tipsShown(), 1);
    stepTime(0.3);
    EXPECT_EQ(tipsShown(), 2);

    // Held for longer than the tip's wait: none; home again, 3 s later one.
    stepTime(3 * 0.4);
    keys->device().clearCalls();
    touchBegin(kDrag, at(placemat(2)));
    stepTime(P005::kTipSeconds + 1);
    EXPECT_EQ(tipsShown(), 0);
    touchEnd(kDrag, at(placemat(2)));
    stepTime(P005::kFlyBackSeconds + P005::kTipSeconds - 0.2);
    EXPECT_EQ(tipsShown(), 0);
    stepTime(0.3);
    EXPECT_EQ(tipsShown(), 1);
}

TEST_F(CakeStandTipsAndPagesTest, TurningAPageReArmsTheTimerAndTheTipComesFromTheShownPage) {
    playTo(P005::kPhaseCakeRack);
    stepTime(P005::kTipSeconds - 1);
    keys->device().clearCalls();
    tap(part("anrrow0"));
    stepTime(P005::kTipSeconds - 0.5);
    EXPECT_EQ(tipsShown(), 0) << "it would have come 1 s after the turn";
    HXSprite* tip = waitForTip(1);
    ASSERT_NE(tip, nullptr);
    EXPECT_GE(P005::getToolIndexByFileName(tip->getSpriteFileName().c_str()), 4) << "a stand of the second page";
}

TEST_F(CakeStandTipsAndPagesTest, AnInterruptedPulseGivesBackTheItemsOwnScaleSoNeitherItNorItsCopiesGrow) {
    struct Case {
        int phase;
        float growth;  // of the copy over the item
    };
    for (const Case c : {Case{P005::kPhaseTableCloth, P005::kCopyGrowth}, Case{P005::kPhaseCakeRack, P005::kCopyGrowth},
                         Case{P005::kPhaseDesserts, 1}}) {
        SCOPED_TRACE(c.phase);
        playTo(c.phase);
        const float own = c.phase == P005::kPhaseTableCloth ? placemat(1)->getScaleX()
                          : c.phase == P005::kPhaseCakeRack ? CakeScrollPage::kStandScale
                                                             : CakeScrollPage::kDessertScale;
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            HXSprite* tip = waitForTip();
            ASSERT_NE(tip, nullptr);
            stepTime(0.2);  // well into its first swell
            ASSERT_GT(tip->getScaleX(), own * 1.05f);
            touchBegin(kDrag, at(tip));
            stepFrames(1);
            EXPECT_FLOAT_EQ(tip->getScaleX(), own);
            EXPECT_FLOAT_EQ(tip->getScaleY(), own);
            HXSprite* copy = copyInScene(copyTag());
            ASSERT_NE(copy, nullptr);
            EXPECT_FLOAT_EQ(copy->getScaleX(), own * c.growth);
            EXPECT_FALSE(stage->isTipTimingOn());
            touchEnd(kDrag, at(tip));
            stepTime(kFlownBack);
            EXPECT_FLOAT_EQ(tip->getScaleX(), own);
        }
    }
}

TEST_F(CakeStandTipsAndPagesTest, EachListsPagesHoldTheirItemsInOrderAndTheArrowsFollowThePageOfThePhasesList) {
    playTo(P005::kPhaseCakeRack);
    auto stands = [](int from, int to) {
        std::vector<std::string> files;
        for (int n = from; n <= to; ++n) files.push_back(CakeScrollPage::standImage(n));
        return files;
    };
    auto desserts = [](int from, int to) {
        std::vector<std::string> files;
        for (int n = from; n <= to; ++n) files.push_back(CakeScrollPage::dessertImage(n));
        return files;
    };
    EXPECT_EQ(pageImages(stage->getRackList(), 0), stands(1, 3));
    EXPECT_EQ(pageImages(stage->getRackList(), 1), stands(4, 6));
    EXPECT_EQ(pageImages(stage->getDessertList(), 0), desserts(1, 5));
    EXPECT_EQ(pageImages(stage->getDessertList(), 1), desserts(6, 10));

    HXSprite* previous = part("anrrow1");
    HXSprite* next = part("anrrow0");
    auto arrows = [&](bool prev, bool nxt) {
        EXPECT_EQ(previous->isVisible(), prev);
        EXPECT_EQ(next->isVisible(), nxt);
    };
    arrows(false, true);
    tap(next);
    stepTime(0.5);
    EXPECT_FLOAT_EQ(stage->getRackList()->getCurrentPage(), 1);
    arrows(true, false);
    tap(previous);
    stepTime(0.5);
    EXPECT_FLOAT_EQ(stage->getRackList()->getCurrentPage(), 0);
    arrows(false, true);

    // Both away from the stand's landing until tray 2 has come up.
    drag(at(standItem(2)), at(layoutStand(2)));
    stepFrames(1);
    arrows(false, false);
    stepTime(P005::kTrayDelay + P005::kTrayMoveSeconds - 0.1);
    arrows(false, false);
    stepTime(0.15);
    arrows(false, true);
    // Now they turn the desserts.
    tap(next);
    stepTime(0.5);
    EXPECT_FLOAT_EQ(stage->getDessertList()->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(stage->getRackList()->getCurrentPage(), 0);
    arrows(true, false);
    dropDessert(7, at(slot(2, 0)));
    EXPECT_EQ(stage->getPlacedCount(), 1) << "a dessert of the second page";
}

}  // namespace
}  // namespace activitytest
