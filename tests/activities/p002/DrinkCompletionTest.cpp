// The drink scene from its own entry to its hand-over: every cup kind
// played through its three steps to the completion with the cup on the
// dish, whose tag picks the drink the guest is served; and the stand-in
// layout as it stands, with the wishes its draws make.
#include <gtest/gtest.h>

#include "shell/goods/ActivityGoods.h"
#include "shell/state/GameManager.h"
#include "tests/activities/p002/DrinkTest.h"

namespace activitytest {
namespace {

class DrinkCompletionTest : public DrinkTest {};

struct Drink {
    int cup, mixture, accessory;
    int served;  // the DrinkKind the completion serves
    const char* mixturePicture;
    const char* accessoryPicture;
};

TEST_F(DrinkCompletionTest, EveryCupKindIsPlayedThroughItsStepsAndServesTheDrinkItsCupOnTheDishNames) {
    const Drink drinks[] = {
        {100, 104, 201, DrinkKind::kCoffee, "coffee_milk", "cup100201"},
        {100, 101, 200, DrinkKind::kCoffee, "coffee_sugar", "cup100200"},
        {101, 102, 200, DrinkKind::kTea, "cup101102", "cup101200"},
        {102, 101, 202, DrinkKind::kCoffee, "cup102101", "cup102202"},
        {102, 104, 200, DrinkKind::kCoffee, "cup102104", "cup102200"},
        {103, 103, 201, DrinkKind::kJuice, "cup103103", "cup103201"},
    };
    for (const Drink& d : drinks) {
        SCOPED_TRACE(testing::Message() << "cup " << d.cup << ", mixture " << d.mixture << ", accessory " << d.accessory);
        resetGameState();
        pinWishes(d.cup, d.mixture, d.accessory);
        ASSERT_NE(enter(), nullptr);
        playAllSteps(drink);
        ASSERT_TRUE(drink->isCompleted());

        EXPECT_EQ(drink->getChosenCup()->getTag(), d.cup);
        EXPECT_FALSE(drink->getChosenCup()->isVisible()) << "taken off its plate";
        EXPECT_TRUE(part(CupKind::cupOnDish(d.cup))->isVisible());
        EXPECT_EQ(drink->getPlacedMixture()->getTag(), d.mixture);
        EXPECT_EQ(drink->getPlacedAccessory()->getTag(), d.accessory);
        EXPECT_TRUE(part(d.mixturePicture)->isVisible());
        EXPECT_TRUE(part(d.accessoryPicture)->isVisible());
        EXPECT_FALSE(drink->isLiveChoice(drink->getPlacedAccessory()));

        GameManager* game = GameManager::sharedGameManager();
        EXPECT_EQ(game->m_lastCompletedScene, SceneId::kDrink);
        EXPECT_EQ(game->m_drinkKind, d.served);
        ASSERT_NE(game->m_foodNode.get(), nullptr) << "a cup for the guest's plate";
        EXPECT_EQ(guestState(guestKey), GuestRowState::kServed);
        EXPECT_EQ(keys->timesPlayed("P002:0009"), 1);
        EXPECT_FALSE(drink->getBackButton()->isVisible());
        keys->device().clearCalls();
    }
}

TEST_F(DrinkCompletionTest, TheStandInLayoutIsPlayedThroughOnTheWishesItsDrawsMake) {
    for (const unsigned seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        resetGameState();
        HXUtils::fixRandomSeed(seed);
        ASSERT_NE(enter(5), nullptr);
        playAllSteps(drink);
        EXPECT_GE(GameManager::sharedGameManager()->m_drinkKind, 0);
        EXPECT_EQ(guestState(guestKey), GuestRowState::kServed);
    }
}

}  // namespace
}  // namespace activitytest
