// A seated guest: the tap on it or its wish, the sad leave and the idle
// chains.
#include <gtest/gtest.h>

#include "engine/skeleton/AnimationState.h"
#include "tests/room/support/RoomModelsTest.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using roomtest::Posts;
using roomtest::RoomModelsTest;

// When (in seconds from the start of watching) each animation started on a
// track.
struct Started {
    std::string name;
    // Counted in whole frames of 1/60 s, so a start is known to within one frame.
    double at;
};

class GuestSeatedTest : public RoomModelsTest {
protected:
    // A waiting guest on screen with its wish.
    GuestModel* waitingGuest(int modelNo, const std::string& wish) {
        // An empty wish is allowed and gives a guest that does not yet react to taps. The callback
        // counts in owner->tips how often the guest led into its wish.
        GuestModel* guest = seatedGuest(modelNo, {600, 10});
        guest->setUniqueId("00C0FFEE");
        guest->setChairNo(1);
        guest->setMinGameKey(wish);
        guest->setOnTipsTouchAble(owner.get(), ENG_CALLFUNC(roomtest::Owner::onTips));
        stepFrames(1);
        return guest;
    }
    static HXSprite* bubbleSprite(GuestModel* guest) {
        for (eng::Node* child : guest->getChildren()) {
            if (auto* tip = dynamic_cast<TipLayer*>(child)) {
                for (eng::Node* part : tip->getChildren()) {
                    // The bubble is recognised by its depth of 1 inside the tip layer. The result
                    // is null before showGuestIdeaTip has put up a tip, so callers assert it
                    // first.
                    if (part->getZOrder() == 1) return dynamic_cast<HXSprite*>(part);
                }
            }
        }
        return nullptr;
    }
    // Moves the clock itself, and its times count from this call and not from the creation of the
    // guest. The skeleton is held by a plain pointer and must outlive the watch.
    static std::vector<Started> watch(HXSkeletonAnimation* skeleton, int track, double seconds) {
        std::vector<Started> started;
        const eng::TrackEntry* last = nullptr;
        float lastTime = 0;
        for (int frame = 1; frame <= seconds * 60; ++frame) {
            stepFrames(1);
            const eng::TrackEntry* entry = skeleton->getCurrent(track);
            // The same animation played again may keep its entry, so a time that jumps back also
            // counts as a start.
            if (entry && (entry != last || entry->getTime() < lastTime)) {
                started.push_back({entry->getAnimationName(), frame / 60.0});
            }
            last = entry;
            lastTime = entry ? entry->getTime() : 0;
        }
        return started;
    }
};

TEST_F(GuestSeatedTest, ATapOnTheGuestLeadsIntoItsWishAfterItsThankYouSmile) {
    eng::RefPtr<Posts> leaving = Posts::listen("gotoMinGame");
    GuestModel* guest = waitingGuest(3, "P008");
    ASSERT_TRUE(guest);
    guest->showGuestIdeaTip("P008");
    tapAt(guestTouchPoint(guest));
    SceneManager* scenes = SceneManager::sharedSceneManager();
    // The scene ids are set and gotoMinGame is posted at the tap itself, before the smile has run.
    // Here the wish "P008" leads to scene 8.
    EXPECT_EQ(scenes->getPreSceneId(), -1);
    EXPECT_EQ(scenes->getNowSceneId(), 16);
    EXPECT_EQ(scenes->getNextSceneId(), 8);
    EXPECT_EQ(leaving->count(), 1);
    EXPECT_EQ(guest->getSkeleton()->getAnimationName(2), "aniSmile");
    EXPECT_TRUE(played("Brewlynn:0017_boy"));
    // The callback must arrive between 0.65 s and 0.75 s after the tap, which brackets the length
    // of the smile.
    advance(0.65);
    EXPECT_EQ(owner->tips, 0) << "the smile comes first";
    advance(0.1);
    EXPECT_EQ(owner->tips, 1);
    EXPECT_EQ(GameManager::sharedGameManager()->m_playMode, 1);
    // The clicked key is the guest's unique id and not its wish.
    EXPECT_EQ(GameManager::sharedGameManager()->m_clickedModelKey, "00C0FFEE");

    // Neither the guest nor its bubble leads anywhere a second time.
    tapAt(guestTouchPoint(guest));
    HXSprite* bubble = bubbleSprite(guest);
    ASSERT_TRUE(bubble);
    // The centre is taken in the bubble's own coordinates and converted, so the tap hits wherever
    // the tip layer has placed it.
    tapAt(bubble->convertToWorldSpace({bubble->getContentSize().width / 2, bubble->getContentSize().height / 2}));
    advance(1);
    EXPECT_EQ(leaving->count(), 1);
    EXPECT_EQ(owner->tips, 1);
}

TEST_F(GuestSeatedTest, ATapOnTheBubbleThanksInTheGuestsVoice) {
    struct Case {
        int modelNo;
        const char* voice;
        int sceneId;
    };
    // The voice changes with the guest while the scene follows the wish, so "P013" leads to 13 for
    // all three.
    for (const Case& c : {Case{4, "Brewlynn:0018_girl", 13}, Case{7, "Brewlynn:0019_dog", 13},
                          Case{8, "Brewlynn:0020_cat", 13}}) {
        // Played sounds and the tip count carry over between cases, so both are cleared for each
        // guest to be judged on its own tap.
        device().clearCalls();
        owner->tips = 0;
        GuestModel* guest = waitingGuest(c.modelNo, "P013");
        ASSERT_TRUE(guest);
        guest->showGuestIdeaTip("P013");
        advance(2);  // the bubble has popped up
        HXSprite* bubble = bubbleSprite(guest);
        ASSERT_TRUE(bubble);
        tapAt(bubble->convertToWorldSpace({bubble->getContentSize().width / 2, bubble->getContentSize().height / 2}));
        EXPECT_EQ(SceneManager::sharedSceneManager()->getNextSceneId(), c.sceneId);
        advance(0.8);
        EXPECT_TRUE(played(c.voice)) << c.modelNo;
        EXPECT_EQ(owner->tips, 1) << c.modelNo;
        // The next guest sits at the same spot, and one left behind could take its tap.
        guest->removeFromParent();
    }
}

TEST_F(GuestSeatedTest, ATapIsIgnoredBeforeTheWishAndOnceServed) {
    eng::RefPtr<Posts> leaving = Posts::listen("gotoMinGame");
    GuestModel* wishless = waitingGuest(2, "");
    tapAt(guestTouchPoint(wishless));
    wishless->removeFromParent();
    GuestModel* served = waitingGuest(5, "P006");
    served->setIsCompleted();
    tapAt(guestTouchPoint(served));
    // A full second outlasts the smile, so a callback that was merely delayed would show up in the
    // counts below.
    advance(1);
    EXPECT_EQ(leaving->count(), 0);
    EXPECT_EQ(owner->tips, 0);
    EXPECT_EQ(SceneManager::sharedSceneManager()->getNextSceneId(), -1);
}

TEST_F(GuestSeatedTest, AGuestGivenUpOnShakesItsHeadFadesAndGoes) {
    eng::RefPtr<Posts> leaving = Posts::listen("gotoMinGame");
    GuestModel* guest = waitingGuest(6, "P011");
    // The guest removes itself at the end, and this reference keeps it readable for the last
    // check.
    eng::RefPtr<GuestModel> held(guest);
    guest->leaveSadly();
    tapAt(guestTouchPoint(guest));
    EXPECT_EQ(leaving->count(), 0) << "it no longer takes taps";
    // The shake starts about 2 s after leaveSadly: nothing at 1.95 s, running at 2.05 s.
    advance(1.95);
    EXPECT_TRUE(guest->getSkeleton()->getAnimationName(1).empty());
    advance(0.1);
    const std::string shake = guest->getSkeleton()->getAnimationName(1);
    // Either animation is accepted, as the test does not control which one the guest plays.
    EXPECT_TRUE(shake == "aniShake" || shake == "aniSad") << shake;
    EXPECT_TRUE(played("Common:0019_girl"));
    // This is 3.5 s after leaveSadly and the guest is still fully opaque. At 4 s it is fading and
    // at 5 s it is gone, so the fade begins between 1.5 s and 2 s into the shake.
    advance(1.45);
    EXPECT_EQ(guest->getSkeleton()->getOpacity(), 255);
    advance(0.5);
    EXPECT_LT(guest->getSkeleton()->getOpacity(), 255);
    advance(1.0);
    EXPECT_FALSE(guest->getParent()) << "gone 3 s after the shake";
}

TEST_F(GuestSeatedTest, BoysAndGirlsRunTheirIdleRecordsChainWithItsVoices) {
    GuestModel* guest = seatedGuest(2, {600, 10});
    ASSERT_TRUE(guest);
    // With one record in the list the choice is fixed, which makes the order and times below
    // predictable. The post makes the guest take up the new list.
    guest->setPlayIdleVector({5});
    eng::NotificationCenter::shared().postNotification("refeshIdle");
    // Record "005": aniIdle03 then 3.6 s, aniIdle01 then 3.9 s, aniIdle02 then 4.6 s.
    const std::vector<Started> idle = watch(guest->getSkeleton(), 2, 18.5);
    // Each start is the previous one plus that animation's length plus its pause: 3.0 + 1.0 + 3.6
    // = 7.6, then 12.3, then 17.8. The fourth entry shows the chain starting over, and the 18.5 s
    // watch ends before a fifth could come.
    const std::vector<std::pair<std::string, double>> expected = {
        {"aniIdle03", 3.0}, {"aniIdle01", 3.0 + 1.0 + 3.6}, {"aniIdle02", 7.6 + 0.8 + 3.9},
        {"aniIdle03", 12.3 + 0.9 + 4.6}};
    // Stops the test here on a different count, since the loop below indexes both lists.
    ASSERT_EQ(idle.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(idle[i].name, expected[i].first) << i;
        EXPECT_NEAR(idle[i].at, expected[i].second, 0.1) << i;
    }
    EXPECT_TRUE(played("Brewlynn:0077"));
    EXPECT_TRUE(played("Brewlynn:0075"));
    EXPECT_TRUE(played("Brewlynn:0076"));
}

TEST_F(GuestSeatedTest, TheCatAndDogPlayWithTheirPawsInFrontOfTheTable) {
    GuestModel* cat = seatedGuest(8, {600, 10});
    ASSERT_TRUE(cat);
    HXSkeletonAnimation* paws = nullptr;
    for (eng::Node* child : room->getChildren()) {
        // The paws are a separate skeleton added to the room and not to the cat, which is why they
        // are looked up there by depth.
        if (child->getZOrder() == 350) paws = dynamic_cast<HXSkeletonAnimation*>(child);
    }
    ASSERT_TRUE(paws);
    EXPECT_FALSE(paws->isVisible());
    // The resting loop runs on track 0 and the play on track 2, so both can be active together.
    EXPECT_EQ(cat->getSkeleton()->getAnimationName(0), "aniWink") << "resting";
    const std::vector<Started> idle = watch(cat->getSkeleton(), 2, 12.5);
    ASSERT_EQ(idle.size(), 3u);
    EXPECT_EQ(idle[0].name, "aniMove");
    EXPECT_NEAR(idle[0].at, 3.0, 0.05);
    EXPECT_EQ(idle[1].name, "aniNormal");
    EXPECT_NEAR(idle[1].at, 3.0 + 1.02 + 3.5, 0.05);
    // 7.52 + 0.82 + 3.8 = 12.14, so the watch ends 0.36 s into the second aniMove, which lasts
    // 1.02 s. The paws are therefore checked while they are still moving.
    EXPECT_EQ(idle[2].name, "aniMove");
    EXPECT_NEAR(idle[2].at, 7.52 + 0.82 + 3.8, 0.05);
    EXPECT_TRUE(paws->isVisible());
    EXPECT_EQ(paws->getAnimationName(2), "aniMoveHand");
}

TEST_F(GuestSeatedTest, AGuestShownByAnActivityOnlyRests) {
    GuestModel* guest = GuestModel::create(7, GuestStateSit);
    ASSERT_TRUE(guest);
    // Set before the guest is added to the room, and the child count of one below, the guest
    // itself, confirms that nothing else was added.
    guest->setAddSkeletonAnimal(false);
    room->addChild(guest);
    // Ten seconds is well past the 3 s after which a normally seated guest starts its idle chain.
    EXPECT_TRUE(watch(guest->getSkeleton(), 2, 10).empty());
    EXPECT_EQ(guest->getSkeleton()->getAnimationName(0), "aniWink");
    EXPECT_EQ(room->getChildrenCount(), 1u) << "no play skeleton";
}

TEST_F(GuestSeatedTest, AReactionAtAnActivitysTablePlaysOverTheRestingLoopWhichGoesOnAfterIt) {
    // One guest with hands and one animal, since the two kinds idle differently.
    for (const int modelNo : {4, 7}) {
        SCOPED_TRACE(modelNo);
        GuestModel* guest = GuestModel::create(modelNo, GuestStateSit);
        ASSERT_TRUE(guest);
        guest->setAddSkeletonAnimal(false);
        room->addChild(guest);
        guest->playNormalAni();
        // The name is read from the guest and not written out, so the same checks serve both
        // models.
        const std::string resting = guest->getSkeleton()->getPlayingAnimationName(0);
        stepTime(0.2);
        guest->playReaction("aniShake");
        EXPECT_EQ(guest->playingReaction(), "aniShake");
        EXPECT_EQ(guest->getSkeleton()->getPlayingAnimationName(0), resting) << "the loop goes on under it";
        stepTime(0.5);
        guest->playReaction("aniSmile");
        EXPECT_EQ(guest->playingReaction(), "aniSmile") << "a new one replaces it";
        // Waits out the whole smile plus 0.1 s, so the reaction must have cleared itself without
        // another call.
        stepTime(guest->getSkeleton()->getAnimation("aniSmile")->getDuration() + 0.1);
        EXPECT_EQ(guest->playingReaction(), "");
        EXPECT_EQ(guest->getSkeleton()->getPlayingAnimationName(0), resting) << "never left frozen";
        guest->removeFromParent();
    }
}

}  // namespace
