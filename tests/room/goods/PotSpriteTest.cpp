// The pots: their drinks in the cups and in the pot, the shared 300 ms click
// throttle, the teapot's touch area and the sparkle after a finished drink.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "room/goods/Plate.h"
#include "room/goods/PotSprite.h"
#include "tests/room/support/RoomModelsTest.h"

namespace {

using roomtest::Posts;
using roomtest::RoomModelsTest;

// Indexed by the pot type, so the order has to match the values of kTeapot, kCoffeePot and
// kJuiceJug.
const char* kPotImages[] = {"game/02_main/decoration/teapot/001.png", "game/02_main/decoration/coffeepot/001.png",
                            "game/02_main/decoration/juicejug/001.png"};

// Builds each pot with its cups under a parent of their own, so that two pots can stand side by
// side without sharing cup tags. Tests remove that parent to clear away a whole set.
class PotSpriteTest : public RoomModelsTest {
protected:
    struct PotSet {
        PotSprite* pot;
        HXSprite* cups[2];
    };
    // A pot with its two cups in a set of its own, as the room's layout has
    // them, with the saved status.
    PotSet potSet(int potType, int status, float x = 600) {
        DataPortal* save = DataPortal::getInstance();
        (potType == PotSprite::kTeapot     ? save->setTeapot(status)
         : potType == PotSprite::kCoffeePot ? save->setCoffeePot(status)
                                            : save->setJuicePot(status));
        eng::Node* set = eng::Node::create();
        room->addChild(set, 330);
        PotSet made{};
        for (int i = 0; i < 2; ++i) {
            made.cups[i] = HXSprite::create("game/02_main/decoration/teapot/001_cup.png");
            // The cups stand 50 to each side of the pot: at the default x of 600 they are at 550
            // and 650.
            made.cups[i]->setPosition(x - 50 + 100 * i, 232);
            set->addChild(made.cups[i], 1, 2 + i);
        }
        made.pot = PotSprite::create(kPotImages[potType], potType);
        EXPECT_TRUE(made.pot);
        made.pot->setPosition(x, 270);
        made.pot->setClickItemCallBack(owner.get(), ENG_CALLFUNC(roomtest::Owner::onTips));
        set->addChild(made.pot);
        // Comes last because the drinks go into the cups, which are siblings of the pot. Pot and
        // cups must share their parent by then.
        made.pot->resetPot(potType);
        return made;
    }
    static eng::Point inPot(PotSprite* pot, float x, float y) { return pot->convertToWorldSpace({x, y}); }
    static eng::Point centreOf(eng::Node* node) {
        return node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
    }
};

TEST_F(PotSpriteTest, AFilledPotShowsItsDrinkInItsCupsAndInItselfUnlessItIsTheTeapot) {
    struct Case {
        int potType;
        const char* cupDrink;
        const char* potDrink;  // null: none
    };
    for (const Case& c : {Case{PotSprite::kTeapot, "teapot/001_cup01.png", nullptr},
                          Case{PotSprite::kCoffeePot, "coffeepot/001_coffeecup01.png", "coffeepot/001_q.png"},
                          Case{PotSprite::kJuiceJug, "juicejug/001_juiceglass01.png", "juicejug/001_q.png"}}) {
        PotSet set = potSet(c.potType, 1);
        ASSERT_TRUE(set.pot);
        // A second reset must replace or keep the drink and not stack another one on it, so each
        // cup still has exactly one child.
        set.pot->resetPot(c.potType);  // twice: still one drink each
        for (HXSprite* cup : set.cups) {
            ASSERT_EQ(cup->getChildrenCount(), 1u) << c.potType;
            auto* drink = dynamic_cast<eng::Sprite*>(cup->getChildren()[0]);
            ASSERT_TRUE(drink);
            EXPECT_EQ(drink->getTexture()->getSourcePath().ends_with(c.cupDrink), true) << c.cupDrink;
            // The drink starts fully transparent; the check after 2.7 s finds it at 255.
            EXPECT_EQ(drink->getOpacity(), 0);
        }
        eng::Node* inside = set.pot->getChildByTag(PotSprite::kPotDrinkTag);
        // The teapot row has no drink image for the pot, so for it the tagged child must be
        // missing even though the status is 1.
        EXPECT_EQ(inside != nullptr, c.potDrink != nullptr) << c.potType;
        EXPECT_EQ(set.pot->getPotStatus(), 1);
        advance(1.2 + 1.5);
        EXPECT_EQ(set.cups[0]->getChildren()[0]->getOpacity(), 255) << "faded in";
        // Takes pot and cups away together, so the next type starts with an empty spot.
        set.pot->getParent()->removeFromParent();
    }
}

TEST_F(PotSpriteTest, TapsWithin300MsCountOnceAndAFilledPotOnlySounds) {
    eng::RefPtr<Posts> leaving = Posts::listen("gotoMinGame");
    PotSet filled = potSet(PotSprite::kCoffeePot, 1);
    ASSERT_TRUE(filled.pot);
    tapAt(centreOf(filled.pot));
    // The second tap comes 0.2 s after the first and is dropped. The third comes 0.35 s after the
    // first but only 0.15 s after the dropped one, and it sounds. A dropped tap therefore does not
    // start the 300 ms again, which gives two sounds for three taps.
    advance(0.2);
    tapAt(centreOf(filled.pot));
    advance(0.15);
    tapAt(centreOf(filled.pot));
    EXPECT_EQ(playCount("Brewlynn:0011"), 2);
    EXPECT_EQ(leaving->count(), 0) << "a filled pot leads nowhere";

    // Placed at x 1100, clear of the filled pot at 600, so each tap reaches the pot it is meant
    // for.
    PotSet empty = potSet(PotSprite::kJuiceJug, 0, 1100);
    ASSERT_TRUE(empty.pot);
    // No time is advanced since the last counted tap on the other pot, so this one falls into the
    // same 300 ms.
    tapAt(centreOf(empty.pot));
    EXPECT_EQ(playCount("Brewlynn:0010"), 0) << "the throttle is shared by every good";
    // With 0.35 s gone the shared wait is over, and the same tap now sounds, posts the departure,
    // tells the owner and picks scene 13.
    advance(0.35);
    tapAt(centreOf(empty.pot));
    EXPECT_EQ(playCount("Brewlynn:0010"), 1);
    EXPECT_EQ(leaving->count(), 1);
    EXPECT_EQ(owner->tips, 1);
    EXPECT_EQ(SceneManager::sharedSceneManager()->getNextSceneId(), 13);
    EXPECT_EQ(GameManager::sharedGameManager()->m_playMode, 0);
}

TEST_F(PotSpriteTest, TheTeapotTakesTouchesOnlyInsideItsBody) {
    PotSet set = potSet(PotSprite::kTeapot, 0);
    ASSERT_TRUE(set.pot);
    // The first point lies too far left and the second too high, while the third shares its x with
    // the second and its y with the first. No time is advanced between them, so the third one
    // counting also shows that refused touches do not start the throttle.
    tapAt(inPot(set.pot, 20, 60));
    tapAt(inPot(set.pot, 95, 125));
    EXPECT_EQ(playCount("Brewlynn:0009"), 0);
    tapAt(inPot(set.pot, 95, 60));
    EXPECT_EQ(playCount("Brewlynn:0009"), 1);
    EXPECT_EQ(SceneManager::sharedSceneManager()->getNextSceneId(), 12);
}

TEST_F(PotSpriteTest, BackFromAFinishedDrinkEveryFilledPotSparkles) {
    SceneManager* scenes = SceneManager::sharedSceneManager();
    // The run with false is the control: same scenes and same pots, but the drink was not
    // finished, so nothing may appear.
    for (bool completed : {false, true}) {
        // The scene ids say that the player came from 14 into 16, and they are set before the pots
        // are made.
        scenes->setPreNowAndNextScene(14, 16, -1);
        scenes->m_sceneCompleted = completed;
        PotSet tea = potSet(PotSprite::kTeapot, 1);
        PotSet empty = potSet(PotSprite::kCoffeePot, 0, 1100);
        eng::Node* set = tea.pot->getParent();
        // Counted after the set is complete, so any child added later is the sparkle.
        const size_t before = set->getChildrenCount();
        // The sparkle comes about one second after set-up: nothing at 0.9 s, one more child at 1.1
        // s.
        advance(0.9);
        EXPECT_EQ(set->getChildrenCount(), before);
        advance(0.2);
        EXPECT_EQ(set->getChildrenCount(), before + (completed ? 1 : 0)) << completed;
        int sparkles = 0;
        // Counting particle systems makes sure that the extra child is a sparkle and not some
        // other node.
        for (eng::Node* child : set->getChildren()) sparkles += dynamic_cast<eng::ParticleSystem*>(child) != nullptr;
        EXPECT_EQ(sparkles, completed ? 1 : 0);
        // Three children are the two cups and the pot, so nothing was added to the empty set in
        // either run.
        EXPECT_EQ(empty.pot->getParent()->getChildrenCount(), 3u) << "an empty pot does not";
        set->removeFromParent();
        empty.pot->getParent()->removeFromParent();
    }
}

}  // namespace
