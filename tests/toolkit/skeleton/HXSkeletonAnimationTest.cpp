/*
 * Drives skeleton nodes through real frames and checks playback, callbacks, slot textures,
 * positions, sharing of data, cloning, touch and fading. Tests start from hero(), which loads a
 * skeleton from files and puts it into the scene at (100, 200); stepFrames() then advances time by
 * 1/60 s a frame, and the expected counts follow from the animation lengths. Listeners are
 * reference counted targets that write down what the node reports. Several tests compare reference
 * counts, so the moment at which a count is read matters as much as its value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/toolkit/support/HXSkeletonTest.h"
#include "toolkit/skeleton/HXSkeletonAnimation.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/skeleton/HXSlotAttachmentTextures.h"

namespace {

using hxtest::HXSkeletonTest;

// Writes down the skeleton callbacks it gets.
class SkeletonListener : public eng::Ref {
public:
    static SkeletonListener* create() { return eng::autoreleased(new SkeletonListener()); }
    void onCompleted(HXSkeletonAnimation* node, int track) {
        // Asks for the animation last started, not the one playing: the playing name of a one-shot
        // is empty once it has ended, while this name stays.
        completions.push_back(node->getAnimationName(track) + "@" + std::to_string(track));
    }
    void onEvent(HXSkeletonAnimation*, const std::string& name, float f, int i, const std::string& s, int track) {
        // std::to_string gives six decimals, so 0.5 becomes "0.500000" and its first three
        // characters are "0.5". With int 7 and string "left" on track 0 a line reads "step 0.5 7
        // left @0".
        events.push_back(name + " " + std::to_string(f).substr(0, 3) + " " + std::to_string(i) + " " + s + " @" +
                         std::to_string(track));
    }
    std::vector<std::string> completions, events;
};

class HXSkeletonAnimationTest : public HXSkeletonTest {
protected:
    HXSkeletonAnimation* hero() {
        HXSkeletonAnimation* node = HXSkeletonAnimation::createWithFile(json(), atlas());
        EXPECT_TRUE(node);
        // Away from the origin, so that a world position can't be mistaken for one in the
        // skeleton's own space.
        node->setPosition(100, 200);
        scene->addChild(node);
        return node;
    }
    static const eng::RegionAttachment* shown(HXSkeletonAnimation* node, const char* slot) {
        // Gives null when the slot is empty or its attachment is not a region. The slot itself
        // must exist, as the result of findSlot is used directly.
        return dynamic_cast<const eng::RegionAttachment*>(node->findSlot(slot)->getAttachment());
    }
};

TEST_F(HXSkeletonAnimationTest, CompletesAtEveryLoopPassAndReportsKeyedEvents) {
    HXSkeletonAnimation* node = hero();
    const eng::RefPtr<SkeletonListener> listener(SkeletonListener::create());
    node->setOnSkeletonCompleted(listener.get(), HX_SKELETON_COMPLETED(SkeletonListener::onCompleted));
    node->setOnSkeletonEventsTrigger(listener.get(), HX_SKELETON_EVENT(SkeletonListener::onEvent));
    node->playAnimation("swing", true, 0);  // 1 s, an event at 0.5 s
    node->playAnimation("wave", false, 1);  // 0.8 s once
    stepFrames(140);                        // 2.33 s
    // wave ends at 0.8 s, and swing completes passes at 1 s and 2 s. The keyed event falls at 0.5
    // s and 1.5 s; the next one, at 2.5 s, lies beyond the 2.33 s played.
    EXPECT_EQ(listener->completions, (std::vector<std::string>{"wave@1", "swing@0", "swing@0"}));
    // The key gives the int and the string; the float is the declared default.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"step 0.5 7 left @0", "step 0.5 7 left @0"}));

    // A later setter replaces the callback; a destroyed target is never called.
    eng::RefPtr<SkeletonListener> second(SkeletonListener::create());
    node->setOnSkeletonCompleted(second.get(), HX_SKELETON_COMPLETED(SkeletonListener::onCompleted));
    // Time runs from 2.33 s to 3.33 s and crosses one end of a pass, at 3 s, which goes to the new
    // listener alone.
    stepFrames(60);
    EXPECT_EQ(second->completions.size(), 1u);
    EXPECT_EQ(listener->completions.size(), 3u);
    second.reset();
    // The pass that ends at 4 s now has no living target, and the first listener must not get it
    // back.
    stepFrames(60);
    EXPECT_EQ(listener->completions.size(), 3u);
}

TEST_F(HXSkeletonAnimationTest, TracksAnswerWhatPlaysAndWhatLastStarted) {
    HXSkeletonAnimation* node = hero();
    EXPECT_EQ(node->getAnimationName(0), "");
    // A track on which nothing was played counts as completed.
    EXPECT_TRUE(node->isSkeletonAniCompleted(0));

    node->playAnimation("wave", false, 0);
    node->playAnimation("swing", true, 1);
    // 30 frames are 0.5 s, still inside wave's 0.8 s; the next 30 bring it to 1 s.
    stepFrames(30);
    EXPECT_EQ(node->getPlayingAnimationName(0), "wave");
    EXPECT_FALSE(node->isSkeletonAniCompleted(0));
    stepFrames(30);  // past the one-shot's 0.8 s
    EXPECT_EQ(node->getPlayingAnimationName(0), "");
    EXPECT_EQ(node->getAnimationName(0), "wave");
    EXPECT_TRUE(node->isSkeletonAniCompleted(0));
    EXPECT_EQ(node->getPlayingAnimationName(1), "swing");
    EXPECT_EQ(node->getAnimationName(1), "swing");
    EXPECT_TRUE(node->isAnimationLoop(1));
    EXPECT_FALSE(node->isAnimationLoop(0));
    // Track 2 was never used and -1 is no track: both answer false instead of failing.
    EXPECT_FALSE(node->isAnimationLoop(2));
    EXPECT_FALSE(node->isAnimationLoop(-1));

    node->stopAnimation(1);
    EXPECT_EQ(node->getPlayingAnimationName(1), "");
    // Stopping a track empties its playing name but leaves the name last started, just as a
    // natural end does.
    EXPECT_EQ(node->getAnimationName(1), "swing");

    node->playAnimation("wave", false, 0);
    node->addAnimation("swing", true, 0, 0);  // after the one-shot ends
    // wave ends after 48 frames, so at frame 60 the queued swing has taken over the track.
    stepFrames(60);
    EXPECT_EQ(node->getPlayingAnimationName(0), "swing");
    node->clearAllAnimation();
    EXPECT_EQ(node->getPlayingAnimationName(0), "");
    // Clearing stops playback; the animations themselves stay in the skeleton's data and can still
    // be looked up.
    EXPECT_TRUE(node->getAnimation("wave"));
    EXPECT_NEAR(node->getAnimation("wave")->getDuration(), 0.8f, 1e-6);
    EXPECT_EQ(node->getAnimation("dance"), nullptr);
}

TEST_F(HXSkeletonAnimationTest, MixesEveryOrderedPairOfAList) {
    HXSkeletonAnimation* node = hero();
    const eng::SkeletonAnimation* swing = node->getAnimation("swing");
    const eng::SkeletonAnimation* wave = node->getAnimation("wave");
    const char* names[] = {"swing", "wave"};
    // The number is the length of the list. With 0 no name is used, so the mix stays at its
    // default of 0.
    node->setAnimationMix(names, 0, 0.4f);
    EXPECT_EQ(node->getStateData().getMix(swing, wave), 0.0f);
    node->setAnimationMix(names, 2, 0.4f);
    EXPECT_FLOAT_EQ(node->getStateData().getMix(swing, wave), 0.4f);
    EXPECT_FLOAT_EQ(node->getStateData().getMix(wave, swing), 0.4f);
    // An animation is not paired with itself: two names give two ordered pairs, swing to wave and
    // wave to swing.
    EXPECT_EQ(node->getStateData().getMix(swing, swing), 0.0f);
    // The form with two names sets the one direction from the first to the second, and overwrites
    // the 0.4 that the list gave it.
    node->setAnimationMix("wave", "swing", 0.2f);
    EXPECT_FLOAT_EQ(node->getStateData().getMix(wave, swing), 0.2f);
}

TEST_F(HXSkeletonAnimationTest, SlotTextureReplacesItsOwnAttachmentAndClears) {
    HXSkeletonAnimation* node = hero();
    // The image is four times as large as the setup attachment in both directions, so a size taken
    // from the image would fail the checks below.
    image("cup.png", 16, 8);
    eng::Texture2D* cup = texture("cup.png");
    // Read before any slot shows the image, so what is counted on top of it comes from the slot's
    // atlas.
    const unsigned cacheRefs = cup->getReferenceCount();

    node->setSlotTexture("fist", "cup.png", "RGBA8888");
    // Setting the same image twice makes the second call replace an attachment of the node's own.
    // If the first were kept, the count below would be two above the base, not one.
    node->setSlotTexture("fist", "cup.png", "RGBA8888");
    const eng::RegionAttachment* attachment = shown(node, "fist");
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->getName(), "hxattachment");
    EXPECT_EQ(attachment->getRegion()->page->texture, cup);
    // Stretched and placed like the setup attachment (x 2, 4 x 2).
    EXPECT_EQ(attachment->x, 2.0f);
    EXPECT_EQ(attachment->width, 4.0f);
    EXPECT_EQ(attachment->height, 2.0f);
    // One atlas left holding the image: the first attachment went.
    EXPECT_EQ(cup->getReferenceCount(), cacheRefs + 1);

    node->clearSlotTexture("fist");
    // Clearing leaves the slot empty; it does not bring the setup attachment back.
    EXPECT_EQ(node->findSlot("fist")->getAttachment(), nullptr);
    EXPECT_EQ(cup->getReferenceCount(), cacheRefs);

    // A texture in memory, through the registry name, which goes again.
    image("plate.png", 4, 4);
    eng::Texture2D* plate = texture("plate.png");
    node->setSlotTexture("body", plate);
    ASSERT_TRUE(shown(node, "body"));
    EXPECT_EQ(shown(node, "body")->getRegion()->page->texture, plate);
    // The name is registered just while the atlas is built. Were it left behind, a later slot
    // texture could be served the wrong image.
    EXPECT_EQ(_getSlotAttachmentTexture("_slotTextureKey_"), nullptr);
}

TEST_F(HXSkeletonAnimationTest, SlotTextureRefusals) {
    HXSkeletonAnimation* node = hero();
    image("cup.png", 16, 8);
    // Kept to show that neither the refused image nor the calls for other slots touched what the
    // fist shows.
    const eng::Attachment* fist = node->findSlot("fist")->getAttachment();
    struct Case {
        const char* slot;
        const char* image;
        const char* logged;
    };
    const Case cases[] = {
        {"hat", "cup.png", "no slot hat"},
        {"hitbox", "cup.png", "hitbox"},  // its setup attachment is no region
        {"fist", "missing.png", "missing.png"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier case can't satisfy this one.
        eng::LogCapture log;
        node->setSlotTexture(c.slot, c.image, "RGBA8888");
        EXPECT_TRUE(log.contains(c.logged)) << c.slot << " " << c.image;
    }
    EXPECT_EQ(node->findSlot("fist")->getAttachment(), fist);
    eng::LogCapture log;
    node->clearSlotTexture("hat");
    EXPECT_TRUE(log.contains("no slot hat"));
}

TEST_F(HXSkeletonAnimationTest, SlotAndBonePositionsWithDefaultsForUnknownNames) {
    HXSkeletonAnimation* node = hero();
    // Fixes the bones in the pose that the expected numbers are worked out from.
    node->setToSetupPose();
    // root (0, 0) + hand (10 + 50, 20), from the node at (100, 200).
    EXPECT_EQ(node->getSlotWorldPosition("fist"), eng::Point(160, 220));
    // The arm's bone is at (10, 20) from the root: (100 + 10, 200 + 20).
    EXPECT_EQ(node->getBoneWorldPosition("arm"), eng::Point(110, 220));
    // The fist region sits 2 to the right of its bone on a width of 4.
    EXPECT_EQ(node->getSlotAnchorPoint("fist"), eng::Point(0, 0.5f));
    EXPECT_EQ(node->getSlotAnchorPoint("body"), eng::Point(0.5f, 0.5f));
    eng::Point anchor, position;
    eng::Size size;
    // Starts at a value other than the expected 0, so the check proves that the call wrote it.
    float rotation = -1;
    node->getSlotInfo("fist", anchor, position, size, rotation);
    EXPECT_EQ(anchor, eng::Point(0, 0.5f));
    EXPECT_EQ(position, eng::Point(160, 220));
    EXPECT_EQ(size, eng::Size(4, 2));
    EXPECT_EQ(rotation, 0.0f);

    struct Case {
        const char* label;
        // Held as a function so that the query runs inside the loop, while that case's log capture
        // is active.
        std::function<eng::Point()> query;
        eng::Point expected;
    };
    const Case cases[] = {
        {"slot position", [&] { return node->getSlotWorldPosition("hat"); }, {100, 200}},
        {"bone position", [&] { return node->getBoneWorldPosition("tail"); }, {100, 200}},
        {"slot anchor", [&] { return node->getSlotAnchorPoint("hat"); }, {0.5f, 0.5f}},
        {"anchor of no region", [&] { return node->getSlotAnchorPoint("hitbox"); }, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        EXPECT_EQ(c.query(), c.expected) << c.label;
        EXPECT_FALSE(log.lines().empty()) << c.label;
    }
    // The variables still hold the fist's values, (160, 220) and 4 by 2, so these checks show that
    // an unknown slot overwrites them: with the node's position and an empty size.
    node->getSlotInfo("hat", anchor, position, size, rotation);
    EXPECT_EQ(position, eng::Point(100, 200));
    EXPECT_EQ(size, eng::Size());
}

// Nodes made from one file share its data, and it lives while any of them
// does: the first node going never leaves the others on freed data.
TEST_F(HXSkeletonAnimationTest, SharedDataOutlivesTheNodeItCameFrom) {
    HXSkeletonAnimation* first = hero();
    HXSkeletonAnimation* copy = first->cloneWithSkeletonData(false, false);
    EXPECT_EQ(&copy->getSkeletonData(), &first->getSkeletonData());
    EXPECT_EQ(copy->getSkeletonDataFile(), json());
    EXPECT_TRUE(first->isOwnsSkeletonData());
    // The flag tells which node loaded the data, not how long it lives: the copy owns nothing by
    // this answer, yet must go on playing after the owner is gone.
    EXPECT_FALSE(copy->isOwnsSkeletonData());
    scene->addChild(copy);
    copy->playAnimation("swing", true, 0);
    first->removeFromParentAndCleanup(true);
    stepFrames(30);
    // 30 frames bring the 1 s swing to 0.5 s, where the arm is turned by 45 degrees. A moving bone
    // shows that the shared data is still read.
    EXPECT_NEAR(copy->findBone("arm")->rotation, 45, 0.5);

    // Over cached data: a purge after the first node went keeps the data of
    // the copies, however they were made.
    HXSkeletonData* cached = HXSkeletonDataCache::getInstance()->addSkeletonData(json("hero"), atlas());
    HXSkeletonAnimation* a = HXSkeletonAnimation::createWithData(cached);
    scene->addChild(a);
    // One reference from the cache and one from the node. The two copies below add one each, which
    // gives 4.
    EXPECT_EQ(cached->getReferenceCount(), 2u);
    auto* b = static_cast<HXSkeletonAnimation*>(a->clone(false, false));
    HXSkeletonAnimation* c = a->cloneWithSkeletonData(false, false);
    EXPECT_EQ(cached->getReferenceCount(), 4u);
    scene->addChild(b);
    scene->addChild(c);
    a->removeFromParentAndCleanup(true);
    // Gives the removed node a frame to go, so that the purge meets the counts left by the cache,
    // b and c.
    stepFrames(1);
    HXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    EXPECT_EQ(HXSkeletonDataCache::getInstance()->getSkeletonData(json("hero")), cached);
    c->playAnimation("wave", true, 0);
    stepFrames(30);
    EXPECT_EQ(cached->getReferenceCount(), 3u);
}

TEST_F(HXSkeletonAnimationTest, ClonesCarryTheLookAndTheTouchSettings) {
    HXSkeletonAnimation* node = hero();
    node->setColor2({10, 20, 30});
    // Values other than the defaults, so that a copy which dropped them would show it.
    node->setOpacity(128);
    node->clickAble = true;
    node->setUserTag(3);
    auto* copy = static_cast<HXSkeletonAnimation*>(node->clone(true, false));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getColor2(), eng::Color3B(10, 20, 30));
    EXPECT_EQ(copy->getColor(), eng::Color3B(10, 20, 30));
    EXPECT_EQ(copy->getOpacity(), 128);
    EXPECT_TRUE(copy->clickAble);
    EXPECT_EQ(copy->getPosition(), eng::Point(100, 200));
    // The node's own tag is not the mix-in's.
    EXPECT_EQ(node->getUserTag(), 3.0f);
    // Two separate tags exist on the object, and the cast selects the mix-in's. setUserTag(3)
    // leaves that one at -1, and the copy starts with -1 for its own tag too.
    EXPECT_EQ(static_cast<HXBase*>(node)->getUserTag(), -1.0f);
    EXPECT_EQ(copy->getUserTag(), -1.0f);
}

TEST_F(HXSkeletonAnimationTest, TouchAreaIsTheCustomSizeOrTheSkeletonBounds) {
    HXSkeletonAnimation* sized = hero();
    sized->setAnchorPoint({0.5f, 0});
    sized->setTouchAbleSize({100, 50});
    // The anchor shifts the area: x starts at -0.5 * 100 = -50 and y at -0 * 50 = 0.
    EXPECT_EQ(sized->getCustomizeTouchRect(), eng::Rect(-50, 0, 100, 50));
    // The node is outside the scene while its touch settings and listener are set, so both are in
    // place when it enters again.
    sized->removeFromParentAndCleanup(true);
    sized->clickAble = true;
    recorder->listenTo(sized, "sized");
    scene->addChild(sized);
    stroke(1, {60, 240});  // inside x -50..50, y 0..50 of the node at (100, 200)
    // 10 below the node's position, and so under the lower edge of the area: no click.
    stroke(1, {100, 190});
    EXPECT_EQ(recorder->only({"click"}), (std::vector<std::string>{"click sized"}));

    // Without a custom area the current bounds count, in the parent's space:
    // the hit box (-20, -10) to (20, 30) round the root and the fist out to
    // x 64, from the node at (500, 300).
    HXSkeletonAnimation* bounded = hero();
    bounded->setPosition(500, 300);
    bounded->setToSetupPose();
    bounded->removeFromParentAndCleanup(true);
    bounded->clickAble = true;
    recorder->listenTo(bounded, "bounded");
    scene->addChild(bounded);
    // The first node stays in the scene, but its area round (100, 200) is far from the strokes
    // below.
    recorder->events.clear();
    stroke(1, {500, 300});
    stroke(1, {561, 320});
    // In parent space the bounds run from (480, 290) to (564, 330). The two strokes before this
    // hit; x 570 is past the fist and y 335 is above the hit box.
    stroke(1, {570, 300});
    stroke(1, {500, 335});
    EXPECT_EQ(recorder->only({"click"}), (std::vector<std::string>{"click bounded", "click bounded"}));
}

TEST_F(HXSkeletonAnimationTest, FadeOutEndsHiddenAndTransparent) {
    HXSkeletonAnimation* node = hero();
    node->runActionFadeOut(0.5f, 0.2f, true, 0, false);
    // Delay and fade take 0.7 s together. Frame 30 is at 0.5 s, still fading; frame 50 is at 0.83
    // s, after the end.
    stepFrames(30);
    EXPECT_TRUE(node->isVisible());
    EXPECT_GT(node->getOpacity(), 0);
    stepFrames(20);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 0);
    // Starts from the hidden, transparent state left above, so it must show the node again as well
    // as raise its opacity.
    node->runActionFadeIn(0.5f, 0, true, 0, false);
    stepFrames(40);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
}

// A completion or a keyed event may remove the node (the last reference to
// it) or replace the whole scene: the node lives until the callback has
// returned and is read after the removal, then it goes.
TEST_F(HXSkeletonAnimationTest, ANodeRemovedInItsOwnCallbackLivesUntilTheCallbackReturns) {
    // Drops the node from inside the callback, either directly or along with its scene, and then
    // reads from it.
    struct Leaving : eng::Ref {
        void leave(HXSkeletonAnimation* node, int track) {
            if (replaceScene) {
                eng::Director::shared()->replaceScene(eng::Scene::create());
            } else {
                node->removeFromParentAndCleanup(true);
            }
            seen.push_back(node->getAnimationName(track));  // read after the removal
        }
        void onCompleted(HXSkeletonAnimation* node, int track) { leave(node, track); }
        void onEvent(HXSkeletonAnimation* node, const std::string&, float, int, const std::string&, int track) {
            leave(node, track);
        }
        bool replaceScene = false;
        std::vector<std::string> seen;
    };
    struct Case {
        const char* what;
        bool onEvent;
        bool replaceScene;
        const char* animation;
        bool loop;
    };
    const Case cases[] = {
        {"removed when a one-shot animation completes", false, false, "wave", false},
        {"removed at the first pass of a loop", false, false, "swing", true},
        {"removed at a keyed event", true, false, "swing", true},
        {"its scene replaced when it completes", false, true, "wave", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, because a case may have replaced the running one.
        scene = runScene();
        HXSkeletonAnimation* node = hero();
        const eng::RefPtr<Leaving> listener(eng::autoreleased(new Leaving()));
        listener->replaceScene = c.replaceScene;
        if (c.onEvent) {
            node->setOnSkeletonEventsTrigger(listener.get(), HX_SKELETON_EVENT(Leaving::onEvent));
        } else {
            node->setOnSkeletonCompleted(listener.get(), HX_SKELETON_COMPLETED(Leaving::onCompleted));
        }
        node->playAnimation(c.animation, c.loop, 0);
        // A weak reference, since a strong one here would keep the node alive and hide an early or
        // a missing release.
        const eng::WeakRef<HXSkeletonAnimation> weak(node);
        // 1.5 s covers the latest first call, swing's pass at 1 s. Its event is keyed at 0.5 s and
        // again at 1.5 s, so a node that kept playing could report twice.
        stepFrames(90);
        EXPECT_EQ(listener->seen, std::vector<std::string>{c.animation}) << "one call, and the node read after it";
        EXPECT_FALSE(weak) << "the node is gone afterwards";
    }
}

}  // namespace
