/*
 * Checks the keyframe animations a JSON layout carries: how long they run, where they put nodes,
 * how they ease, and how play, stop and loop act by name. String builders nest frames into tracks,
 * tracks into animations and animations into a layout, which is loaded, played by name and
 * stepped, sixty steps to the second. A frame id times the unit time is the moment its keyframe is
 * reached. The easing test bypasses the player and drives the action of one frame directly.
 */
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include "engine/actions/Actions.h"
#include "engine/actions/Easing.h"
#include "tests/toolkit/support/HXLayoutTest.h"
#include "toolkit/layout/HXJsonValues.h"
#include "toolkit/layout/HXLayerJson.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using hxtest::HXLayoutTest;

class HXLayerJsonAnimationTest : public HXLayoutTest {
protected:
    // A layout of image views "a" and "b" in the root and "c" in a panel of
    // 200 x 100 anchored at its centre, with the given animation list.
    HXLayerJson* animated(const std::string& actionlist) {
        // The animation block ends in a comma because it is pasted in front of another member of
        // the layout. An empty list still gives a valid, empty "actionlist".
        return load(rootWith(node("ImageView", R"("name": "a")") + "," + node("ImageView", R"("name": "b")") + "," +
                                 node("Panel", R"("name": "p", "width": 200, "height": 100, "x": 10, "y": 10)",
                                      node("ImageView", R"("name": "c")")),
                             R"("animation": {"actionlist": [)" + actionlist + "]},"));
    }
    // A non-empty more must begin with a comma, since it follows a complete member.
    static std::string frame(int id, float x, const std::string& more = "") {
        return R"({"frameid": )" + std::to_string(id) + R"(, "positionx": )" + std::to_string(x) +
               R"(, "positiony": 0)" + more + "}";
    }
    // The tag marks the running action on the node, so two tracks for one node with the same tag
    // take each other's place.
    static std::string track(const char* node, const std::string& frames, int tag = 0) {
        return R"({"name": ")" + std::string(node) + R"(", "ActionTag": )" + std::to_string(tag) +
               R"(, "actionframelist": [)" + frames + "]}";
    }
    // Without a "unittime" in more, one unit lasts 0.1 s.
    static std::string animation(const char* name, const std::string& tracks, const std::string& more = "") {
        return R"({"name": ")" + std::string(name) + R"(", "actionnodelist": [)" + tracks + "]" + more + "}";
    }
    float x(HXLayerJson* layer, const char* name) { return layer->getSubNodeByKey(name)->getPositionX(); }
};

// The duration is the last frame id times the unit time, 25 x 0.1 = 2.5 s, not the sum of the ids.
// A leg lasts for the gap between its frames: 1 s from 0 to 100, then 1.5 s from 100 to 400.
TEST_F(HXLayerJsonAnimationTest, FramesRunInSequenceAtTheirUnitTime) {
    HXLayerJson* layer = animated(
        animation("movein", track("a", frame(0, 0) + "," + frame(10, 100) + "," + frame(25, 400)), R"(, "unittime": 0.1)"));
    ASSERT_TRUE(layer);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("movein"), 2.5f);
    EXPECT_FALSE(layer->isAnimationLoop("movein"));
    // Moved far away first, so that x = 0 proves the frame at id 0 was applied and is not just the
    // place the node was loaded at.
    layer->getSubNodeByKey("a")->setPosition(700, 0);
    layer->playAnimation("movein", false);
    stepFrames(1, 0);
    EXPECT_NEAR(x(layer, "a"), 0, 0.01);  // the first frame at 0 is reached at once
    stepFrames(30);
    EXPECT_NEAR(x(layer, "a"), 50, 0.5);
    stepFrames(30);
    EXPECT_NEAR(x(layer, "a"), 100, 0.5);
    // 45 steps are 0.75 s, half of the 1.5 s leg: 100 + 300 / 2 = 250.
    stepFrames(45);
    EXPECT_NEAR(x(layer, "a"), 250, 1);
    EXPECT_TRUE(layer->isAnimationPlaying("movein"));
    // One step more than the 45 that are left, so rounding in the summed time cannot leave the end
    // unreached.
    stepFrames(46);
    EXPECT_NEAR(x(layer, "a"), 400, 0.01);
    EXPECT_FALSE(layer->isAnimationPlaying("movein"));
}

// The duration is that of the longest track, 30 x 0.05 = 1.5 s, yet a starts over after its own
// 0.5 s without waiting for b.
TEST_F(HXLayerJsonAnimationTest, LoopingNodesRepeatTheirOwnLength) {
    HXLayerJson* layer = animated(animation(
        "cloudAnimation", track("a", frame(0, 0) + "," + frame(10, 100)) + "," + track("b", frame(0, 0) + "," + frame(30, 300)),
        R"(, "unittime": 0.05, "loop": true)"));
    ASSERT_TRUE(layer);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("cloudAnimation"), 1.5f);
    EXPECT_TRUE(layer->isAnimationLoop("cloudAnimation"));
    layer->playAnimation("cloudAnimation", true);
    stepFrames(45);  // 0.75 s: a is half way through its second 0.5 s pass
    EXPECT_NEAR(x(layer, "a"), 50, 1);
    EXPECT_NEAR(x(layer, "b"), 150, 1);
    stepFrames(300);
    EXPECT_TRUE(layer->isAnimationPlaying("cloudAnimation"));
    layer->stopAnimation("cloudAnimation");
    EXPECT_FALSE(layer->isAnimationPlaying("cloudAnimation"));
}

// The panel is 200 x 100 with its anchor in the middle, so a keyframe at (0, 0) puts the child at
// (100, 50).
TEST_F(HXLayerJsonAnimationTest, KeyframePositionsCountFromTheParentsAnchor) {
    HXLayerJson* layer = animated(animation("potmovein", track("c", frame(5, 0, R"(, "rotation": 90, "scalex": 2,
                                                                                       "scaley": 3, "opacity": 100)"))));
    ASSERT_TRUE(layer);
    layer->playAnimation("potmovein", false);
    // The frame at 5 is due after 0.5 s, which is 30 steps; the other ten are margin.
    stepFrames(40);
    eng::Node* c = layer->getSubNodeByKey("c");
    EXPECT_EQ(c->getPosition(), eng::Point(100, 50));
    EXPECT_FLOAT_EQ(c->getRotation(), 90);
    EXPECT_FLOAT_EQ(c->getScaleX(), 2);
    EXPECT_FLOAT_EQ(c->getScaleY(), 3);
    EXPECT_EQ(c->getOpacity(), 100);
}

// Compares the action of a single frame with the engine's own easing function. Motion is linear
// without a code, with 0, and with codes outside the table such as 28 and -2. Code -1 asks for a
// custom curve, but stays linear when it gets six numbers instead of eight.
TEST_F(HXLayerJsonAnimationTest, TweenCodesEaseTheMotionIntoTheirFrame) {
    HXLayerJson* layer = animated("");
    ASSERT_TRUE(layer);
    eng::Node* a = layer->getSubNodeByKey("a");
    using C = eng::EaseCurve;
    struct Case {
        std::string tween;
        bool eased;
        C curve;
        float parameter;
    };
    // Look codes up rather than working them out from their neighbours: 23 and 24 are back curves,
    // but 22 is elastic, the one case here with a parameter.
    const Case cases[] = {
        {R"("tweenType": 0)", false, {}, 0},
        {"", false, {}, 0},
        {R"("tweenType": 1)", true, C::SineIn, 0},
        {R"("tweenType": 6)", true, C::QuadraticInOut, 0},
        {R"("tweenType": 8)", true, C::CubicOut, 0},
        {R"("tweenType": 12)", true, C::QuarticInOut, 0},
        {R"("tweenType": 13)", true, C::QuinticIn, 0},
        {R"("tweenType": 17)", true, C::ExponentialOut, 0},
        {R"("tweenType": 21)", true, C::CircularInOut, 0},
        {R"("tweenType": 22)", true, C::ElasticIn, eng::kDefaultElasticPeriod},
        {R"("tweenType": 23)", true, C::BackOut, 0},
        {R"("tweenType": 24)", true, C::BackInOut, 0},
        {R"("tweenType": 26)", true, C::BounceOut, 0},
        {R"("tweenType": 27)", true, C::BounceInOut, 0},
        {R"("tweenType": 28)", false, {}, 0},
        {R"("tweenType": -2)", false, {}, 0},
        {R"("tweenType": -1, "tweenParameter": [0, 0, 0.1, 0.9, 0.2, 1])", false, {}, 0},
    };
    // One point in each half, because an in-out curve follows a different formula on either side
    // of 0.5.
    for (const float t : {0.3f, 0.8f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tween + " at " + std::to_string(t));
            const hxjson::Document frame(cJSON_Parse(
                (R"({"positionx": 1000, )" + c.tween + (c.tween.empty() ? "" : ",") + R"("positiony": 0})").c_str()));
            eng::FiniteTimeAction* action = layer->readJsonNodeAnimationFrame(a, frame.get(), 1);
            // The cases share one node, so it returns to 0 before startWithTarget takes the
            // starting position. A linear case at 0.3 then reads 300.
            a->setPosition(0, 0);
            action->startWithTarget(a);
            action->update(t);
            const float progress = c.eased ? eng::easeValue(c.curve, t, c.parameter) : t;
            EXPECT_NEAR(a->getPositionX(), 1000 * progress, 0.05);
        }
    }
    // A custom curve uses entries 2 to 5 of eight.
    const hxjson::Document bezier(
        cJSON_Parse(R"({"positionx": 1000, "tweenType": -1, "tweenParameter": [9, 9, 0, 0.9, 0.2, 1, 9, 9]})"));
    // The nines would throw the curve far off if the wrong entries were read.
    eng::FiniteTimeAction* action = layer->readJsonNodeAnimationFrame(a, bezier.get(), 1);
    a->setPosition(0, 0);
    action->startWithTarget(a);
    action->update(0.4f);
    EXPECT_NEAR(a->getPositionX(), 1000 * eng::cubicBezier(0, 0.9f, 0.2f, 1, 0.4f), 0.05);
}

// Both animations move a under tag 7, while the spin runs under 99. The tag decides what play and
// stop act on; passing true to playAnimation stops the node's other actions as well.
TEST_F(HXLayerJsonAnimationTest, PlayingAgainRestartsAndStopAllStopsTheNodesOtherActions) {
    HXLayerJson* layer = animated(animation("movein", track("a", frame(10, 100), 7)) + "," +
                                  animation("moveout", track("a", frame(10, -100), 7)));
    ASSERT_TRUE(layer);
    eng::Node* a = layer->getSubNodeByKey("a");
    eng::Action* spin = eng::RotateBy::create(100, 360);
    spin->setTag(99);
    a->runAction(spin);

    layer->playAnimation("movein", false);
    stepFrames(30);
    EXPECT_NEAR(a->getPositionX(), 50, 1);
    // The new run takes a full second for the 50 that are left, so 6 steps add 5. The first run
    // going on would read 60.
    layer->playAnimation("movein", false);
    stepFrames(6);
    EXPECT_NEAR(a->getPositionX(), 55, 1);  // from 50 again, not from the start's 0
    EXPECT_TRUE(a->getActionByTag(99));

    // One tag on one node: stopping either animation stops the one running.
    EXPECT_TRUE(layer->isAnimationPlaying("moveout"));
    layer->stopAnimation("moveout");
    EXPECT_FALSE(layer->isAnimationPlaying("movein"));

    layer->playAnimation("movein", true);
    EXPECT_EQ(a->getActionByTag(99), nullptr);
    EXPECT_TRUE(layer->isAnimationPlaying("movein"));
    layer->stopAllAnimation();
    EXPECT_FALSE(layer->isAnimationPlaying("movein"));
    // Both animations use tag 7, so "movein" reads as playing whichever of them holds it.
    layer->playAllAnimation(false);
    EXPECT_TRUE(layer->isAnimationPlaying("movein"));
}

// An animation with an empty node list cannot be told from an unknown name, while one whose nodes
// are absent keeps its loop flag.
TEST_F(HXLayerJsonAnimationTest, WhatTheTableHoldsAndUnknownNames) {
    HXLayerJson* layer = animated(
        animation("ghost", track("nobody", frame(10, 1)), R"(, "loop": true)") + "," +
        R"({"actionnodelist": [)" + track("a", frame(10, 1)) + "]}," +  // no name
        R"({"name": "empty", "actionnodelist": []},)" +
        animation("noframes", track("a", "")) + "," + animation("twice", track("a", frame(10, 1))) + "," +
        animation("twice", track("a", frame(40, 1))));
    ASSERT_TRUE(layer);
    // An animation of absent nodes is still there, with nothing to animate.
    EXPECT_TRUE(layer->isAnimationLoop("ghost"));
    EXPECT_EQ(layer->getAnimationDuration("ghost"), 0.0f);
    layer->playAnimation("ghost", true);
    EXPECT_FALSE(layer->isAnimationPlaying("ghost"));
    EXPECT_EQ(layer->getAnimationDuration("noframes"), 0.0f);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("twice"), 4.0f);  // the later one replaced the earlier
    // Playing or stopping an unknown name does nothing, and "" must not find the animation that
    // came without a name.
    for (const char* unknown : {"empty", "", "dance"}) {
        EXPECT_EQ(layer->getAnimationDuration(unknown), 0.0f) << unknown;
        EXPECT_FALSE(layer->isAnimationPlaying(unknown)) << unknown;
        EXPECT_FALSE(layer->isAnimationLoop(unknown)) << unknown;
        layer->playAnimation(unknown, true);
        layer->stopAnimation(unknown);
    }

    // A node removed from the layout is skipped by its animations.
    layer->removeSubNode("a", true);
    stepFrames(1);
    layer->playAnimation("twice", true);
    EXPECT_FALSE(layer->isAnimationPlaying("twice"));
}

}  // namespace
