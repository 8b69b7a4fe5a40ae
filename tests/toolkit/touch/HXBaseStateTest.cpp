/*
 * Checks the parts of the toolkit nodes that need no finger: saving and restoring a node's
 * placement, the ready-made actions, telling toolkit nodes from plain engine nodes, and switching
 * off automatic touch registration. Timed checks step the director by frames of 1/60 s and read
 * the node between steps. Where a check falls on the end of an action with a delay, a frame or so
 * is added to the exact count.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/toolkit/support/HXImageTest.h"
#include "toolkit/touch/HXButton.h"
#include "toolkit/touch/HXLayer.h"
#include "toolkit/touch/HXSprite.h"

namespace {

using eng::Point;
using hxtest::HXImageTest;

using HXBaseState = HXImageTest;

TEST_F(HXBaseState, SavedValuesRestoreAtOnceOrOverTime) {
    HXLayer* node = HXLayer::create();
    scene->addChild(node, 4);
    node->setPosition(10, 20);
    node->setScaleX(2);
    node->setScaleY(3);
    node->setRotation(40);
    node->saveCurrentPosition();
    node->saveCurrentScale();
    node->saveCurrentZOrder();
    node->saveCurrentRotate();
    EXPECT_EQ(node->getSavedScale(), 2) << "the x value";
    EXPECT_EQ(node->getSavedScaleY(), 3);

    node->setPosition(0, 0);
    node->restoreSavedPosition(0);
    EXPECT_EQ(node->getPosition(), Point(10, 20)) << "0 s: at once";
    node->setPosition(0, 0);
    node->restoreSavedPosition(0.3f);
    EXPECT_EQ(node->getPosition(), Point(0, 0));
    // Nine frames are 0.15 s, half of the 0.3 s asked for, so x has gone from 0 to 5 of 10; nine
    // more finish the move.
    stepFrames(9);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3) << "half way after 0.15 s";
    stepFrames(9);
    EXPECT_EQ(node->getPosition(), Point(10, 20));

    node->setScale(1);
    node->setRotation(0);
    node->setZOrder(0);
    node->restoreSavedScale(0);
    node->restoreSavedRotate(0.2f);
    node->restoreSavedZOrder();
    EXPECT_EQ(node->getScaleY(), 3);
    EXPECT_EQ(node->getZOrder(), 4);
    // Twelve frames are the 0.2 s of the rotation; scale and z order were restored without a wait.
    stepFrames(12);
    EXPECT_NEAR(node->getRotation(), 40, 1e-3);
}

TEST_F(HXBaseState, ActionShortcuts) {
    HXLayer* node = HXLayer::create();
    scene->addChild(node);
    node->setPosition(100, 100);

    // The node is hidden and shifted by the offset at once (100 + 50 = 150). The 0.1 s delay and
    // 0.2 s move take 18 frames, and the 19th is a margin.
    node->runActionMoveIn(0.2f, {50, 0}, 0.1f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(150, 100));
    stepFrames(19);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(100, 100));

    node->runActionMoveOut(0.2f, {0, -40}, 0);
    stepFrames(13);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(100, 100)) << "moved out, hidden and put back";

    node->setVisible(true);
    node->runActionMoveTo(0.1f, 7, 8, 0.1f);
    stepFrames(5);
    EXPECT_EQ(node->getPosition(), Point(100, 100)) << "still waiting";
    stepFrames(8);
    EXPECT_EQ(node->getPosition(), Point(7, 8));

    node->runActionScaleTo(0.1f, 2, 3);
    // One turn per second: 30 frames are half a second, hence 180 degrees. The scaling runs
    // alongside and ends after 0.1 s.
    node->runActionRotateForever(1);
    stepFrames(30);
    EXPECT_EQ(node->getScaleY(), 3);
    EXPECT_NEAR(node->getRotation(), 180, 1e-2);

    node->runActionDelayRemove(0.5f);
    stepFrames(29);
    EXPECT_EQ(node->getParent(), scene);
    stepFrames(2);
    // Only the scene is asked here, since the node may already be freed.
    EXPECT_TRUE(scene->getChildren().empty()) << "removed, and so released";
}

TEST_F(HXBaseState, InstanceTypes) {
    image("btn.png", 4, 4);
    struct Case {
        eng::Node* node;
        int type;
    };
    // A button counts as a sprite, and -1 stands for whatever is no toolkit node, null included.
    // convertToHXBase must give null for just those rows.
    const Case cases[] = {{nullptr, -1},
                          {eng::Node::create(), -1},
                          {eng::Sprite::create(), -1},
                          {HXSprite::create(), HXBase::kInstanceSprite},
                          {HXButton::create("btn.png"), HXBase::kInstanceSprite},
                          {HXLayer::create(), HXBase::kInstanceLayer}};
    for (const Case& c : cases) {
        EXPECT_EQ(HXBase::nodeHXInstanceType(c.node), c.type);
        EXPECT_EQ(HXBase::convertToHXBase(c.node) != nullptr, c.type != -1);
    }
}

TEST_F(HXBaseState, AutoRegisterSwitchReachesTheSubtree) {
    HXLayer* outer = HXLayer::create();
    HXLayer* inner = HXLayer::create();
    outer->clickAble = inner->clickAble = true;
    outer->addChild2(inner);
    // Switched off before the layers enter the scene, as entering is what would register them. The
    // second argument carries the switch down to inner.
    outer->setAutoRegisterTouchDelegate(false, true);
    scene->addChild(outer);
    eng::TouchDispatcher* dispatcher = eng::Director::shared()->getTouchDispatcher();
    EXPECT_FALSE(dispatcher->hasTargetedDelegate(outer));
    EXPECT_FALSE(dispatcher->hasTargetedDelegate(inner));
    inner->addTouchDelegate();
    EXPECT_TRUE(dispatcher->hasTargetedDelegate(inner)) << "the owner registers it itself";
    outer->removeFromParent();
    EXPECT_TRUE(dispatcher->hasTargetedDelegate(inner)) << "and removes it itself";
    // No frame has passed, so the autorelease pool still keeps inner alive after its parent left
    // the scene. The registration made by hand has to be undone by hand.
    dispatcher->removeDelegate(inner);
}

}  // namespace
