// The princess: her saved outfit on her slots and skin, the gloves that
// follow her hands, her random animations and her tap.
#include <gtest/gtest.h>

#include <map>

#include "engine/director/Director.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "room/models/PrincessModel.h"
#include "tests/room/support/RoomModelsTest.h"

namespace {

using roomtest::Posts;
using roomtest::RoomModelsTest;

// The path ends in a slash, and a layer name and a three-digit file name follow. It is a plain
// pointer, so it is made a std::string before anything is added to it.
constexpr const char* kClothes = "game/02_main/makeup/clothes/";

struct Outfit {
    // The tests fill these by position, so the order must stay. Values count from 0 and files from
    // 1: dress 1 is 002.png, crown 4 is 005.png and hair 3 is the skin "hair04". -1 means not
    // worn, and for gloves2 the tests use -2.
    int accessory, crown, dress, gloves, gloves2, hair;
};

class PrincessModelTest : public RoomModelsTest {
protected:
    PrincessModel* princessWearing(const Outfit& outfit, const eng::Point& at = {600, 384}) {
        // The outfit goes into the save before the princess is made, because she takes her clothes
        // from there and is handed none directly. All six values are written each time, so nothing
        // is left over from an earlier princess.
        DataPortal* save = DataPortal::getInstance();
        save->setPrincessAccessory(outfit.accessory);
        save->setPrincessCrown(outfit.crown);
        save->setPrincessDress(outfit.dress);
        save->setPrincessGloves(outfit.gloves);
        save->setPrincessGloves2(outfit.gloves2);
        save->setPrincessHair(outfit.hair);
        PrincessModel* princess = PrincessModel::create();
        EXPECT_TRUE(princess);
        if (!princess) return nullptr;
        princess->setPosition(at);
        room->addChild(princess, 240);
        return princess;
    }
    static std::string skinOf(PrincessModel* princess) {
        const eng::Skin* skin = princess->getSkeleton()->getSkeleton().getSkin();
        // No skin gives an empty name, so a comparison fails instead of reading through null.
        return skin ? skin->getName() : "";
    }
    // The animations track 1 starts while the clock runs.
    static std::vector<std::string> actionsOver(PrincessModel* princess, double seconds) {
        std::vector<std::string> started;
        std::string last;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            stepFrames(1);
            const std::string now = princess->getSkeleton()->getPlayingAnimationName(1);
            // Only a change of name counts as a start. `last` begins empty, so an animation
            // already playing at the call is listed first. An empty track clears `last`, so the
            // same name after a gap is listed again, but one restarted without a gap is not seen.
            if (!now.empty() && now != last) started.push_back(now);
            last = now;
        }
        return started;
    }
};

TEST_F(PrincessModelTest, SheWearsTheSavedOutfitAndSkipsWhatIsNotWorn) {
    // Accessory 0, dress 1, second-slot gloves 6 and hair 3 are worn; the crown and the first-slot
    // gloves are not. The second princess below mostly reverses this, so both sides of these
    // choices are tried.
    PrincessModel* first = princessWearing({0, -1, 1, -1, 6, 3});
    ASSERT_TRUE(first);
    HXSkeletonAnimation* skeleton = first->getSkeleton();
    EXPECT_TRUE(shows(skeleton, "acc", std::string(kClothes) + "acc/001.png"));
    // An item that is not worn leaves its slot without an image. A layer that a worn dress does
    // not use is different: it is given "base/none.png" explicitly.
    EXPECT_EQ(slotImage(skeleton, "crown"), "") << "no crown saved";
    // Dress D002 dresses dress01..03, 06 and 08; its other layers show nothing.
    for (const char* layer : {"dress01", "dress02", "dress03", "dress06", "dress08"}) {
        EXPECT_TRUE(shows(skeleton, layer, std::string(kClothes) + layer + "/002.png")) << layer;
    }
    for (const char* layer : {"dress04", "dress05", "dress07"}) {
        EXPECT_TRUE(shows(skeleton, layer, "base/none.png")) << layer;
    }
    EXPECT_TRUE(shows(skeleton, "glove05", std::string(kClothes) + "glove05/007.png"));
    EXPECT_TRUE(shows(skeleton, "glove06", std::string(kClothes) + "glove06/007.png"));
    for (const char* layer : {"glove01", "glove02", "glove03", "glove04"}) {
        EXPECT_EQ(slotImage(skeleton, layer), "") << layer << ": no first-slot gloves";
    }
    // Hair is a skin of the skeleton and not a slot image, so it is checked by name.
    EXPECT_EQ(skinOf(first), "hair04");
    first->removeFromParent();

    PrincessModel* second = princessWearing({-1, 4, -1, 2, -2, -1});
    ASSERT_TRUE(second);
    skeleton = second->getSkeleton();
    EXPECT_EQ(slotImage(skeleton, "acc"), "");
    EXPECT_TRUE(shows(skeleton, "crown", std::string(kClothes) + "crown/005.png"));
    EXPECT_EQ(slotImage(skeleton, "dress06"), "");
    for (const char* layer : {"glove01", "glove02", "glove03", "glove04"}) {
        EXPECT_TRUE(shows(skeleton, layer, std::string(kClothes) + layer + "/003.png")) << layer;
    }
    EXPECT_EQ(slotImage(skeleton, "glove05"), "") << "second-slot gloves touch only their own slots";
    // With hair -1 there is no saved choice, and the skin falls back to the table's instead of to
    // none.
    EXPECT_EQ(skinOf(second), "hair10") << "the character table's skin";
}

TEST_F(PrincessModelTest, TheFirstSlotGlovesFollowHerHandsThroughTheAnimationsEvents) {
    PrincessModel* gloved = princessWearing({-1, -1, -1, 2, -2, -1});
    ASSERT_TRUE(gloved);
    // "aniWave" names the slot "glove07" 0.3 s in.
    gloved->getSkeleton()->playAnimation("aniWave", false, 1);
    advance(0.35);
    // At 0.35 s the event at 0.3 s has passed. Gloves 2 appear as 003.png in the slot it names,
    // and glove03, which they filled while she stood, is emptied, or she would show two pairs of
    // hands' gloves at once.
    EXPECT_TRUE(shows(gloved->getSkeleton(), "glove07", std::string(kClothes) + "glove07/003.png"));
    EXPECT_EQ(slotImage(gloved->getSkeleton(), "glove03"), "") << "the pose's other gloves go";
    gloved->removeFromParent();

    PrincessModel* bare = princessWearing({-1, -1, -1, -1, -2, -1});
    ASSERT_TRUE(bare);
    const std::string kept = std::string(kClothes) + "glove03/001.png";
    // The image is put in by hand, so that an event which emptied the other slots even without
    // gloves would be noticed.
    bare->setSlotTexture("glove03", kept);
    bare->getSkeleton()->playAnimation("aniWave", false, 1);
    advance(0.35);
    EXPECT_EQ(slotImage(bare->getSkeleton(), "glove07"), "") << "no gloves to follow her hands";
    EXPECT_TRUE(shows(bare->getSkeleton(), "glove03", kept));
}

TEST_F(PrincessModelTest, SwitchedOnSheChangesRandomAnimationEveryFiveSecondsNeverTheSameTwice) {
    PrincessModel* princess = princessWearing({-1, -1, -1, -1, -2, -1});
    ASSERT_TRUE(princess);
    // 12 s hold two periods of 5 s, enough for a timer that was running to show itself.
    EXPECT_TRUE(actionsOver(princess, 12).empty()) << "off until her owner switches them on";
    princess->playNormalSkeletonAniTimer();
    const std::vector<std::string> seen = actionsOver(princess, 5 * 24 + 1);
    // 24 periods fit into the 121 s. Asking for 20 leaves room for a few that bring no new start.
    EXPECT_GE(seen.size(), 20u);
    // Neighbours are compared. A repeat after a pause would be in the list too, because
    // actionsOver forgets the last name when the track falls empty.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << i;
    advance(2);  // the last voice may wait its delay
    // Each with its voice ("aniSalute"'s has no file).
    const std::map<std::string, std::string> voices = {
        {"aniCoversmile", "Brewlynn:0059"}, {"aniHair", "Brewlynn:0060"}, {"aniLookdown", "Brewlynn:0061"},
        {"aniLookup", "Brewlynn:0062"},     {"aniSmile", "Brewlynn:0064"}, {"aniWave", "Brewlynn:0065"},
        {"aniWow", "Brewlynn:0066"},        {"aniIdle2", "Brewlynn:0078"}};
    for (const std::string& name : seen) {
        // Names without an entry, such as "aniSalute", are passed over, because at() would throw
        // for them.
        if (voices.count(name)) {
            EXPECT_TRUE(played(voices.at(name))) << name;
        }
    }
}

TEST_F(PrincessModelTest, NoRandomAnimationWhileAnotherPlaysOrWhileSheStandsOffScreen) {
    PrincessModel* busy = princessWearing({-1, -1, -1, -1, -2, -1});
    ASSERT_TRUE(busy);
    busy->playNormalSkeletonAniTimer();
    // The looping animation holds track 1 for good, so each of the three periods within 16 s finds
    // it taken. The effect count shows that no voice starts without its animation either.
    busy->getSkeleton()->playAnimation("aniIdle", true, 1);
    const int effects = effectsPlayed();
    advance(16);
    EXPECT_EQ(busy->getSkeleton()->getAnimationName(1), "aniIdle");
    EXPECT_EQ(effectsPlayed(), effects);
    busy->removeFromParent();

    const float width = eng::Director::shared()->getVisibleSize().width;
    // Both places are within 5 points of an edge, where guests fall silent as well. 11 s give the
    // timer two chances.
    for (float x : {4.0f, width - 5}) {
        PrincessModel* away = princessWearing({-1, -1, -1, -1, -2, -1}, {x, 384});
        ASSERT_TRUE(away);
        away->playNormalSkeletonAniTimer();
        EXPECT_TRUE(actionsOver(away, 11).empty()) << x;
        away->removeFromParent();
    }
}

TEST_F(PrincessModelTest, AnArrivingGuestCutsHerVoiceAndGetsASalute) {
    PrincessModel* princess = princessWearing({-1, -1, -1, -1, -2, -1});
    ASSERT_TRUE(princess);
    princess->playNormalSkeletonAniTimer();
    // A random animation with a voice at once (not "aniIdle2", whose voice
    // waits 1.5 s, nor the silent "aniSalute") has started.
    std::string playing;
    // The choice is random, so the clock goes on a period at a time until an animation is found
    // playing whose voice has already begun.
    do {
        advance(5);
        playing = princess->getSkeleton()->getPlayingAnimationName(1);
    } while (playing.empty() || playing == "aniIdle2" || playing == "aniSalute");
    unsigned voice = 0;
    for (const auto& call : device().calls()) {
        // The loop overwrites the id each time, which leaves the latest effect, the voice of the
        // animation now playing.
        if (call.what == "playEffect") voice = call.id;
    }
    eng::NotificationCenter::shared().postNotification("guestmovein");
    bool cut = false;
    // The stop has to name that very id; stopping some other effect does not count as cutting her
    // voice.
    for (const auto& call : device().calls()) cut |= call.what == "stopEffect" && call.id == voice;
    EXPECT_TRUE(cut);
    EXPECT_EQ(princess->getSkeleton()->getPlayingAnimationName(1), "aniSalute");
    // The salute's end brings the timer back, 5 s later a random animation.
    std::vector<std::string> after = actionsOver(princess, 1.0 + 5.2);
    ASSERT_FALSE(after.empty());
    // The two are "aniSalute", listed because it is already playing when the count begins, and one
    // random animation. The salute takes 1 s and the timer 5 s, so the 6.2 s leave no time for a
    // third.
    EXPECT_EQ(after.size(), 2u);
}

TEST_F(PrincessModelTest, ASaluteBringsTheRandomAnimationsBackOnlyWhenSwitchedOn) {
    PrincessModel* princess = princessWearing({-1, -1, -1, -1, -2, -1});
    ASSERT_TRUE(princess);
    princess->playNormalSkeletonAniTimer();
    // Switching on and off again has to leave her as if never switched on. The list below is
    // compared whole, so it fails if anything follows the salute in 20 s.
    princess->stopPlayNormalSkeletonAni();
    eng::NotificationCenter::shared().postNotification("guestmovein");
    EXPECT_EQ(actionsOver(princess, 20), std::vector<std::string>{"aniSalute"});
    // Dressed in the dress-up scene, which never switches them on: its
    // salutes bring nothing after them.
    for (int i = 0; i < 4; ++i) {
        // The change of dress itself brings one animation. 12 s are longer than two timer periods,
        // so a timer started by its end would raise the count above 1, and repeating it shows that
        // nothing builds up.
        princess->changeDressOnSkeleton(0, true);
        EXPECT_EQ(actionsOver(princess, 12).size(), 1u);
    }
}

TEST_F(PrincessModelTest, HerTapLeadsToTheDressUpScene) {
    eng::RefPtr<Posts> leaving = Posts::listen("gotoMinGame");
    PrincessModel* princess = princessWearing({-1, -1, -1, -1, -2, -1});
    ASSERT_TRUE(princess);
    princess->setOnTipsTouchAble(owner.get(), ENG_CALLFUNC(roomtest::Owner::onTips));
    // Taps are given in world coordinates, so a point 300 above the skeleton's origin is converted
    // first, wherever the room and the princess stand.
    tapAt(princess->getSkeleton()->convertToWorldSpace({0, 300}));
    SceneManager* scenes = SceneManager::sharedSceneManager();
    EXPECT_EQ(scenes->getPreSceneId(), -1);
    EXPECT_EQ(scenes->getNowSceneId(), 16);
    EXPECT_EQ(scenes->getNextSceneId(), 15);
    EXPECT_EQ(GameManager::sharedGameManager()->m_playMode, 1);
    EXPECT_EQ(GameManager::sharedGameManager()->m_clickedModelKey, "");
    EXPECT_EQ(leaving->count(), 1) << "as guests and goods do";
    // Her owner's callback is told once, in addition to the post that other listeners hear.
    EXPECT_EQ(owner->tips, 1);
    // The second tap hits the same point, so only her being disabled can keep the owner's count at
    // 1.
    tapAt(princess->getSkeleton()->convertToWorldSpace({0, 300}));
    EXPECT_EQ(owner->tips, 1) << "disabled by the first tap";
}

}  // namespace
