/*
 * Taps the room's decorations and watches them on the stepped clock. The radio keeps its state in
 * its tag and sends its notes out as child sprites, the fountain's jets are children of the water
 * node, and the bird is picked out among the layout's skeletons. The radio depends on the guest
 * cycle, since a carriage in the room silences it, so its tests either keep carriages away or wait
 * for one.
 */
#include <gtest/gtest.h>

#include "room/carriage/Carriage.h"
#include "shell/save/DataPortal.h"
#include "shell/state/GameManager.h"
#include "tests/room/welcome/RoomSceneTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/touch/HXSprite.h"

// The fountain, the radio and the bird.
namespace roomtest {
namespace {

class RoomAmbienceTest : public RoomSceneTest {
protected:
    HXLayerJson* layout() const { return room->getLayerJson(); }
    // The notes the radio has sent that are still in the air.
    size_t notes() const {
        size_t count = 0;
        for (eng::Node* child : radio()->getChildren()) count += dynamic_cast<HXSprite*>(child) != nullptr;
        return count - 1;  // less the notes' start mark
    }
    HXSprite* radio() const { return layout()->getSubSpriteByKey("radio"); }
    // Found by its z order, which sets it apart from the layout's other skeletons.
    HXSkeletonAnimation* bird() const {
        for (eng::Node* child : layout()->getChildren()) {
            auto* skeleton = dynamic_cast<HXSkeletonAnimation*>(child);
            if (skeleton && child->getZOrder() == Welcome::kBirdZ) return skeleton;
        }
        return nullptr;
    }
};

TEST_F(RoomAmbienceTest, TheRadioPlaysTwoWobblesWithNotesAndIgnoresTapsMeanwhile) {
    // No free clean chair: no carriage comes to silence the radio.
    for (int n = 1; n <= 6; ++n) DataPortal::getInstance()->setPlateValue(n, 2);
    GameManager::sharedGameManager()->m_roomPosition = {-800, 0};
    enterRoom(false);
    HXSprite* theRadio = radio();
    ASSERT_TRUE(theRadio);
    // Anchored at the middle of its foot, the radio keeps its base in place while it is scaled.
    EXPECT_EQ(theRadio->getAnchorPoint(), eng::Point(0.5f, 0));
    tapNode(theRadio);
    // Tag 1 means playing and 0 idle; a tap starts the radio only at 0.
    EXPECT_EQ(theRadio->getTag(), 1);
    EXPECT_EQ(timesPlayed("Brewlynn:0008"), 1);
    advance(1.3);
    const size_t first = notes();
    // A wobble sends one or two notes, so the test checks ranges and not exact counts.
    EXPECT_GE(first, 1u);
    EXPECT_LE(first, 2u);
    tapNode(theRadio);
    EXPECT_EQ(timesPlayed("Brewlynn:0008"), 1);
    advance(2.4);
    // At 1.3 + 2.4 = 3.7 s the second wobble has added its one or two notes, and those of the
    // first are still in the air.
    EXPECT_GE(notes(), first + 1);
    EXPECT_LE(notes(), first + 2);
    advance(1.2);
    EXPECT_EQ(theRadio->getTag(), 0);
    EXPECT_FLOAT_EQ(theRadio->getScaleX(), 1);
    tapNode(theRadio);
    EXPECT_EQ(timesPlayed("Brewlynn:0008"), 2);
    // Every note floats away within five seconds.
    advance(10);
    EXPECT_EQ(notes(), 0u);
}

TEST_F(RoomAmbienceTest, TheRadioIsSilentWhileACarriageIsInTheRoom) {
    GameManager::sharedGameManager()->m_roomPosition = {-800, 0};
    enterRoom(false);
    // Just past 3 s, when the first carriage comes.
    advance(3.1);
    bool carriage = false;
    for (eng::Node* child : layout()->getChildren()) carriage |= dynamic_cast<Carriage*>(child) != nullptr;
    ASSERT_TRUE(carriage);
    tapNode(radio());
    EXPECT_EQ(radio()->getTag(), 0);
    EXPECT_EQ(timesPlayed("Brewlynn:0008"), 0);
}

TEST_F(RoomAmbienceTest, AFountainTapTurnsAJetIntoASplashOnceAndReplaysIt) {
    GameManager::sharedGameManager()->m_roomPosition = {0, 0};
    enterRoom(false);
    HXSkeletonAnimation* fountain = layout()->getSubSkeletonByKey("fountain");
    eng::Node* water = layout()->getSubNodeByKey("water");
    ASSERT_TRUE(fountain && water);
    EXPECT_EQ(fountain->getAnimationName(0), "aniFountain");
    // The jets spread over the fountain, centred on it.
    float jetsX = 0;
    // Compared in world coordinates, because the jets and the fountain are placed in the spaces of
    // their own parents.
    for (eng::Node* jet : water->getChildren()) jetsX += water->convertToWorldSpace(jet->getPosition()).x;
    EXPECT_NEAR(jetsX / static_cast<float>(water->getChildrenCount()),
                fountain->getParent()->convertToWorldSpace(fountain->getPosition()).x, 10);
    size_t splashes = 0;
    for (int taps = 0; taps < 12; ++taps) {
        tap(worldOf(fountain, {0, 100}));
        advance(0.2);
        size_t now = 0;
        // A jet becomes an HXSkeletonAnimation when it turns into a splash, so the cast tells the
        // two apart.
        for (eng::Node* jet : water->getChildren()) now += dynamic_cast<HXSkeletonAnimation*>(jet) != nullptr;
        EXPECT_GE(now, splashes);
        splashes = now;
        // A splash takes the place of its jet, so the water keeps five children however often it
        // is tapped.
        EXPECT_EQ(water->getChildrenCount(), 5u);
    }
    EXPECT_GE(splashes, 2u);
    EXPECT_EQ(water->getZOrder(), fountain->getZOrder() + 1);
    EXPECT_EQ(timesPlayed("Common:0049"), 12);
}

TEST_F(RoomAmbienceTest, TheBirdCrossesOnceFromTheRightAndIsGone) {
    enterRoom(false);
    HXSkeletonAnimation* theBird = bird();
    ASSERT_TRUE(theBird);
    const eng::Point start = theBird->getPosition();
    // The bird waits in sight at its start for 0.9 s, is on its way left at 2.9 s and gone by 4.1
    // s.
    advance(0.9);
    EXPECT_EQ(theBird->getPosition(), start);
    EXPECT_TRUE(theBird->isVisible());
    advance(2);
    EXPECT_LT(theBird->getPositionX(), start.x);
    advance(1.2);
    EXPECT_FALSE(theBird->isVisible());
}

}  // namespace
}  // namespace roomtest
