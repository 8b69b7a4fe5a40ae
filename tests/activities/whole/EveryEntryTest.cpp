// Every way into an activity, from the real room through the scene manager
// and back, with the activities as the game registers them: a guest's wish,
// a hidden or dirty plate, a cake rack, an empty pot. Each row enters by its
// room good, finds its activity running, completes it there (the activity's
// own tests play it; here only what the completion leaves in the room
// matters) and checks the room after: the guest eats and earns one heart,
// the plate is laid or cleared, the rack filled, the pot filled, each with
// exactly one heart. The developer jump menu reaches every activity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/menu/MenuItem.h"
#include "engine/node/Node.h"
#include "room/goods/CakeShelf.h"
#include "room/goods/Plate.h"
#include "room/goods/PotSprite.h"
#include "shell/bases/PBase.h"
#include "shell/devmenu/MiniGameMenuLayer.h"
#include "shell/goods/ActivityGoods.h"
#include "tests/activities/support/RoomRoundTrip.h"
#include "toolkit/touch/HXSprite.h"

namespace activitytest {
namespace {

enum class Entry { Guest, Plate, Rack, Pot };

struct EntryCase {
    const char* name;
    Entry entry;
    const char* key;  // the wish, or the activity the rack or the pot leads to
    int sceneId;
    int plateState = -1;  // Plate: the state it is tapped in
    const char* pot = "";  // Pot: its layout name
};

const EntryCase kCases[] = {
    {"MatchingForAGuest", Entry::Guest, "P001", SceneId::kMatching},
    {"DrinkForAGuest", Entry::Guest, "P002", SceneId::kDrink},
    {"SandwichForAGuest", Entry::Guest, "P006", SceneId::kSandwich},
    {"MacaronsForAGuest", Entry::Guest, "P007", SceneId::kMacaron},
    {"SconesForAGuest", Entry::Guest, "P008", SceneId::kScone},
    {"WafflesForAGuest", Entry::Guest, "P009", SceneId::kWaffle},
    {"CupcakesForAGuest", Entry::Guest, "P010", SceneId::kCupcake},
    {"PuddingForAGuest", Entry::Guest, "P011", SceneId::kPudding},
    {"TeaForAGuest", Entry::Guest, "P012", SceneId::kTea},
    {"JuiceForAGuest", Entry::Guest, "P013", SceneId::kJuice},
    {"CoffeeForAGuest", Entry::Guest, "P014", SceneId::kCoffee},
    {"TeaTableOnAHiddenPlate", Entry::Plate, "P003", SceneId::kTeaTable, Plate::kHidden},
    {"ClearingADirtyPlate", Entry::Plate, "P004", SceneId::kClearing, Plate::kDirty},
    {"CakeStandOnARack", Entry::Rack, "P005", SceneId::kCakeStand},
    {"SandwichOnARack", Entry::Rack, "P006", SceneId::kSandwich},
    {"MacaronsOnARack", Entry::Rack, "P007", SceneId::kMacaron},
    {"SconesOnARack", Entry::Rack, "P008", SceneId::kScone},
    {"WafflesOnARack", Entry::Rack, "P009", SceneId::kWaffle},
    {"CupcakesOnARack", Entry::Rack, "P010", SceneId::kCupcake},
    {"PuddingOnARack", Entry::Rack, "P011", SceneId::kPudding},
    {"TeaIntoTheTeapot", Entry::Pot, "P012", SceneId::kTea, -1, "teapot01"},
    {"JuiceIntoTheJug", Entry::Pot, "P013", SceneId::kJuice, -1, "juicejug01"},
    {"CoffeeIntoThePot", Entry::Pot, "P014", SceneId::kCoffee, -1, "cofeepot01"},
};

constexpr int kPlate = 2;
constexpr int kStandDesign = 3;
constexpr int kTeaCupTag = 311;

// The room's round trip with every scene as the program registers it.
class ProgramScenes : public RoomRoundTrip {
protected:
    void SetUp() override {
        RoomRoundTrip::SetUp();
        registerProgramScenes();
    }
};

class EveryEntry : public ProgramScenes, public ::testing::WithParamInterface<EntryCase> {
protected:
    static Plate* plateOf(Welcome* room) {
        return room ? dynamic_cast<Plate*>(room->getLayerJson()->getSubNodeByKey(HXUtils::stringAddInt("plate", kPlate, 2)))
                    : nullptr;
    }
    static PotSprite* potOf(Welcome* room, const std::string& name) {
        return room ? dynamic_cast<PotSprite*>(room->getLayerJson()->getSubNodeByKey(name)) : nullptr;
    }
    // The room's good the row enters by, tapped, in a room built for it.
    void tapTheEntry(const EntryCase& c) {
        switch (c.entry) {
            case Entry::Guest: {
                GuestModel* guest = seatGuest(c.key, 6);
                ASSERT_NE(guest, nullptr);
                ASSERT_NE(guest->getTipLayer(), nullptr) << "the guest shows its wish";
                const eng::Rect bubble = guest->getTipLayer()->getContentRectInWorld();
                const eng::Point at(bubble.getMidX(), bubble.getMidY());
                touchBegin(7, at);
                touchEnd(7, at);
                break;
            }
            case Entry::Plate: {
                ASSERT_EQ(DataPortal::getInstance()->setPlateValue(kPlate, c.plateState), 0);
                enterRoom();
                Plate* plate = plateOf(runningRoom());
                ASSERT_NE(plate, nullptr);
                ASSERT_EQ(plate->getPlateState(), c.plateState);
                tap(plate);
                break;
            }
            case Entry::Rack: {
                CakeShelf* rack = roomWithARackFor(c.key);
                ASSERT_NE(rack, nullptr);
                tap(rack);
                break;
            }
            case Entry::Pot: {
                enterRoom();
                PotSprite* pot = potOf(runningRoom(), c.pot);
                ASSERT_NE(pot, nullptr);
                ASSERT_EQ(pot->getPotStatus(), 0) << "a new game's pots are empty";
                tap(pot);
                break;
            }
        }
    }
    // What the row's activity hands to its completion: the matching its
    // dish, the drink scene its cup (tea), the cake stand its stand.
    static eng::Node* resultOf(const EntryCase& c) {
        if (c.sceneId == SceneId::kMatching) return HXSprite::create("game/03_minigame/P001/dessert001.png");
        if (c.sceneId == SceneId::kDrink) {
            eng::Node* cup = eng::Node::create();
            cup->setTag(kTeaCupTag);
            return cup;
        }
        if (c.sceneId == SceneId::kCakeStand) {
            HXSprite* stand = HXSprite::create("game/03_minigame/P005/cakeRack003.png");
            if (stand) stand->setTag(kStandDesign);
            return stand;
        }
        return nullptr;
    }
    // The row's activity, running with its curtain gone.
    static PBase* runningActivity(int sceneId) {
        for (int frames = 0; frames < 60 * 6; ++frames) {
            if (runningStage<PBase>() && SceneManager::sharedSceneManager()->getNowSceneId() == sceneId) break;
            stepFrames(1);
        }
        stepTime(0.6);
        return SceneManager::sharedSceneManager()->getNowSceneId() == sceneId ? runningStage<PBase>() : nullptr;
    }
};

TEST_P(EveryEntry, LeadsToItsActivityAndBackWithWhatItsCompletionLeaves) {
    const EntryCase& c = GetParam();
    ASSERT_TRUE(SceneManager::sceneFactory(c.sceneId)) << c.key << " is registered";
    tapTheEntry(c);
    if (HasFatalFailure()) return;
    PBase* stage = runningActivity(c.sceneId);
    ASSERT_NE(stage, nullptr) << "the entry did not lead to " << c.key;
    EXPECT_EQ(GameManager::sharedGameManager()->m_playMode, c.entry == Entry::Guest ? PlayMode::kGuest : PlayMode::kGood);
    stage->setCompleted(resultOf(c));
    EXPECT_EQ(heartsEarned(), 0) << "the heart is earned in the room";

    Welcome* room = backInRoom();
    ASSERT_NE(room, nullptr);
    switch (c.entry) {
        case Entry::Guest:
            EXPECT_EQ(guestState(guestKey), -1) << "the served guest's row is gone from the table";
            pushPlateAndWaitForTheHeart(room);
            break;
        case Entry::Plate: {
            Plate* plate = plateOf(room);
            ASSERT_NE(plate, nullptr);
            EXPECT_EQ(plate->getPlateState(), plateStateAfter(c.sceneId));
            stepTime(16);
            break;
        }
        case Entry::Rack: {
            CakeShelf* empty = rackOf(room);
            ASSERT_NE(empty, nullptr);
            EXPECT_FALSE(empty->isVisible()) << "the filled rack stands in its place";
            eng::Node* filled = GameManager::sharedGameManager()->m_shelfCake1.get();
            ASSERT_NE(filled, nullptr);
            EXPECT_EQ(filled->getParent(), empty->getParent());
            stepTime(16);
            break;
        }
        case Entry::Pot: {
            PotSprite* pot = potOf(room, c.pot);
            ASSERT_NE(pot, nullptr);
            EXPECT_EQ(pot->getPotStatus(), 1) << "the pot is filled";
            stepTime(16);
            break;
        }
    }
    EXPECT_EQ(heartsEarned(), 1);
    stepTime(10);
    EXPECT_EQ(heartsEarned(), 1) << "credited once";
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, EveryEntry, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

using JumpMenu = ProgramScenes;

// The jump menu's entry of each activity leads to it, registered as the game registers it.
TEST_F(JumpMenu, ReachesEveryActivity) {
    for (int id = kFirstActivitySceneId; id <= kLastActivitySceneId; ++id) {
        SCOPED_TRACE(id);
        enterRoom();
        MiniGameMenuLayer* menu = MiniGameMenuLayer::create();
        ASSERT_NE(menu, nullptr);
        eng::Director::shared()->getRunningScene()->addChild(menu);
        stepFrames(1);
        eng::MenuItem* item = nullptr;
        for (eng::Node* child : menu->getChildren()) {
            if (!item) item = dynamic_cast<eng::MenuItem*>(child->getChildByTag(id));
        }
        ASSERT_NE(item, nullptr);
        menu->onMenuItemClick(item);
        for (int frames = 0; frames < 60 * 6 && SceneManager::sharedSceneManager()->getNowSceneId() != id; ++frames)
            stepFrames(1);
        stepFrames(2);
        EXPECT_EQ(SceneManager::sharedSceneManager()->getNowSceneId(), id);
        EXPECT_NE(runningStage<PBase>(), nullptr);
    }
}

}  // namespace
}  // namespace activitytest
