#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "shell/save/DataPortal.h"
#include "shell/scene/Middle.h"
#include "shell/scene/SceneManager.h"
#include "shell/state/GameManager.h"
#include "tests/shell/support/ClickThrottle.h"
#include "tests/shell/support/RunningStage.h"
#include "tests/shell/support/ShellTest.h"
#include "tests/shell/support/SoundKeys.h"
#include "toolkit/skeleton/HXSkeletonDataCache.h"
#include "toolkit/utils/HXUtils.h"

namespace activitytest {

using shelltest::runningStage;

// The two points within a hundredth of a point of each other.
inline ::testing::AssertionResult samePoint(const eng::Point& a, const eng::Point& b) {
    if (std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// An activity scene on the stand-in set, with the shell's fresh save data,
// game state and recording sound device, a room stand-in for id 16 (an
// empty scene tagged 16) and the game's random draws on a fixed seed (a
// test that needs another draw fixes another seed). Every Error line the
// test does not declare (expectErrorLine) fails it: on the stand-in set a
// stage finds every file and node it looks for.
class ActivityTest : public shelltest::ShellTest {
protected:
    static constexpr unsigned kSeed = 2024;
    static constexpr int kRoomId = 16;
    static constexpr int kDrag = 3;  // the finger of drags

    void SetUp() override {
        ShellTest::SetUp();
        failOnErrorLines();
        shelltest::moveClockPastEarlierClicks();
        keys = std::make_unique<shelltest::SoundKeys>(sound->device);
        registerTaggedScenes({kRoomId});
        HXUtils::fixRandomSeed(kSeed);
        runScene();
    }
    void TearDown() override {
        keys.reset();
        ShellTest::TearDown();
        HXUtils::releaseRandomSeed();
        HXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    }

    // The stage of class S in a scene of its own, run in place of the
    // running scene as the scene manager or a chain's fade leaves it.
    template <class S>
    static S* show(eng::Scene* scene) {
        eng::Director::shared()->replaceScene(scene);
        stepFrames(1);
        return runningStage<S>();
    }
    // The room leaves for activity `id`: the ids set, the intermediate
    // scene shown, and its second gone by.
    static void leaveRoomFor(int id) {
        SceneManager::sharedSceneManager()->setPreNowAndNextScene(-1, kRoomId, id);
        eng::Director::shared()->replaceScene(Middle::scene(false));
        stepFrames(1);
        stepTime(Middle::kStaySeconds + 0.05);
    }

    // The node's centre in world space.
    static eng::Point centreOf(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // A finger down at `from`, moved to `to` in `steps` equal moves a frame
    // apart, and lifted there unless `lift` is false.
    static void drag(const eng::Point& from, const eng::Point& to, int steps = 6, bool lift = true) {
        touchBegin(kDrag, from);
        stepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            touchMove(kDrag, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            stepFrames(1);
        }
        if (lift) touchEnd(kDrag, to);
    }

    std::unique_ptr<shelltest::SoundKeys> keys;
};

}  // namespace activitytest
