#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "room/goods/CakeShelf.h"
#include "room/goods/Plate.h"
#include "room/models/GuestModel.h"
#include "room/welcome/Welcome.h"
#include "shell/heart/HeartAccount.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/SceneIds.h"
#include "shell/scene/SceneManager.h"
#include "tests/activities/support/ActivityTest.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/utils/HXUtils.h"

namespace activitytest {

// An activity played from the real room and back into it, as the player
// goes: the room built by its entry with a guest already seated and
// wishing, the guest tapped, the activity played by the test, and back in
// the room the served plate pushed to the guest, who eats and earns its
// heart. Every activity's round-trip test stands on this fixture.
class RoomRoundTrip : public ActivityTest {
protected:
    static constexpr int kChair = 1;

    void SetUp() override {
        ActivityTest::SetUp();
        SceneManager::registerScene(kRoomSceneId, [] { return Welcome::scene(false); });
        // Chair 1 on screen.
        GameManager::sharedGameManager()->m_roomPosition = {-1000, 0};
        heartsBefore = HeartAccount::getTotalHeart();
    }

    // The room with a guest of `modelNo` seated on chair 1 wishing for the
    // activity `wish` ("P001" .. "P014"), its wish showing.
    GuestModel* seatGuest(const std::string& wish, int modelNo) {
        guestKey = DataPortal::getInstance()->genKeyForNewItem();
        GuestInfo row{guestKey, modelNo, kChair, wish, GuestRowState::kWaiting};
        EXPECT_EQ(DataPortal::getInstance()->addGuest(&row), 0);
        enterRoom();
        GuestModel* guest = guestOnChair(kChair);
        EXPECT_NE(guest, nullptr) << "no guest on chair " << kChair;
        return guest;
    }
    // The guest's wish bubble tapped: its smile, the curtain, the intermediate scene and
    // the activity's first stage, of class S, running with its own curtain gone.
    template <class S>
    S* tapGuestFor(GuestModel* guest) {
        if (!guest || !guest->getTipLayer()) return nullptr;
        // The wish bubble, which leads in as the guest does, whatever its kind.
        const eng::Rect bubble = guest->getTipLayer()->getContentRectInWorld();
        const eng::Point at(bubble.getMidX(), bubble.getMidY());
        touchBegin(7, at);
        touchEnd(7, at);
        // Its smile, the curtain and the intermediate scene.
        S* stage = firstStageOnceIn<S>();
        EXPECT_NE(stage, nullptr) << "the guest's wish did not lead to its activity";
        return stage;
    }
    // A room good (a plate, a pot, a cake rack) tapped: the curtain, the
    // intermediate scene and the activity's first stage, of class S,
    // running `settle` seconds (by default until its own curtain is gone).
    template <class S>
    static S* tapGoodFor(eng::Node* good, float settle = kCurtainGone) {
        if (!good) return nullptr;
        tap(good);
        S* stage = firstStageOnceIn<S>(settle);
        EXPECT_NE(stage, nullptr) << "the good did not lead to its activity";
        return stage;
    }
    // The room built on the first seed whose cake rack `rackNo` is drawn
    // for the activity `key` ("P005" .. "P011"); that rack.
    static CakeShelf* roomWithARackFor(const std::string& key, int rackNo = 1) {
        for (unsigned seed = 1; seed < 400; ++seed) {
            HXUtils::fixRandomSeed(seed);
            enterRoom();
            CakeShelf* rack = rackOf(runningRoom(), rackNo);
            if (rack && rack->getMinGameKey() == key) return rack;
        }
        ADD_FAILURE() << "no seed draws " << key << " for rack " << rackNo;
        return nullptr;
    }
    static CakeShelf* rackOf(Welcome* room, int rackNo = 1) {
        return room ? dynamic_cast<CakeShelf*>(room->getLayerJson()->getSubNodeByKey(HXUtils::stringAddInt("cakeRack", rackNo, 2)))
                    : nullptr;
    }
    // After a completion: the end animation, the fireworks, 3 s, the
    // curtain and the intermediate scene, until the room runs again.
    Welcome* backInRoom() {
        for (int frames = 0; frames < 60 * 12 && !runningRoom(); ++frames) stepFrames(1);
        Welcome* room = runningRoom();
        EXPECT_NE(room, nullptr) << "the completion did not lead back to the room";
        stepFrames(2);
        return room;
    }
    // The served guest's plate pushed to it; the meal, the heart's pulses
    // and its flight to the counter.
    void pushPlateAndWaitForTheHeart(Welcome* room) {
        auto* plate = room ? dynamic_cast<Plate*>(room->getLayerJson()->getSubNodeByKey(
                                 HXUtils::stringAddInt("plate", kChair, 2)))
                           : nullptr;
        ASSERT_NE(plate, nullptr);
        ASSERT_NE(plate->getChildByTag(Plate::kServedItemTag), nullptr) << "the treat is on the plate";
        stepTime(1.6);  // the treat rises onto the plate
        plate->doMovePlateToModel();
        stepTime(20);
    }
    // After a guest's completion: back in the room the served guest's row
    // is gone, its plate is pushed to it, and the meal earns exactly one
    // heart, credited once.
    void expectTheGuestFedAndOneHeartEarned() {
        Welcome* room = backInRoom();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(guestState(guestKey), -1) << "the served guest's row is gone from the table";
        pushPlateAndWaitForTheHeart(room);
        EXPECT_EQ(heartsEarned(), 1);
        stepTime(10);
        EXPECT_EQ(heartsEarned(), 1) << "credited once";
    }
    int heartsEarned() const { return HeartAccount::getTotalHeart() - heartsBefore; }

    static Welcome* runningRoom() {
        eng::Scene* scene = eng::Director::shared()->getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<Welcome*>(scene->getChildren().front()) : nullptr;
    }
    static GuestModel* guestOnChair(int chair) {
        Welcome* room = runningRoom();
        HXLayerJson* layout = room ? room->getLayerJson() : nullptr;
        if (!layout) return nullptr;
        for (eng::Node* child : layout->getChildren()) {
            auto* guest = dynamic_cast<GuestModel*>(child);
            if (guest && guest->getChairNo() == chair) return guest;
        }
        return nullptr;
    }

    std::string guestKey;
    int heartsBefore = 0;

    // The room built afresh by its entry.
    static void enterRoom() {
        eng::Director::shared()->replaceScene(SceneManager::sceneFactory(kRoomSceneId)());
        stepFrames(2);
    }

private:
    static constexpr float kCurtainGone = 0.6f;

    template <class S>
    static S* firstStageOnceIn(float settle = kCurtainGone) {
        for (int frames = 0; frames < 60 * 6 && !runningStage<S>(); ++frames) stepFrames(1);
        S* stage = runningStage<S>();
        if (stage && settle > 0) stepTime(settle);
        return stage;
    }
};

}  // namespace activitytest
