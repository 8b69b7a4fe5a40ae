// The clearing activity from the room's dirty plate back to the room: the
// three steps played by touch inside the one scene, and the completion
// leaving the tapped plate empty in the save data.
#include <gtest/gtest.h>

#include "tests/activities/p004/ClearingPlay.h"
#include "toolkit/touch/HXButton.h"

namespace activitytest {
namespace {

TEST(ClearingEntry, TheClearingSceneIsTheEntryOfSceneFour) {
    EXPECT_EQ(SceneManager::sceneFactory(SceneId::kClearing), &P004::scene);
}

class ClearingLoopTest : public ClearingPlay {};

TEST_F(ClearingLoopTest, ADirtyPlateLeadsThroughAllThreeStepsAndBackToTheRoomWithThePlateCleared) {
    SceneManager::registerScene(SceneId::kClearing, P004::scene);
    markDirtyPlateTapped();
    leaveRoomFor(SceneId::kClearing);
    P004* stage = runningStage<P004>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->step, P004::kStepRack);
    EXPECT_FALSE(stage->getBackButton()->isEnabled()) << "under the curtain";

    ASSERT_NO_FATAL_FAILURE(playAll(stage));
    ASSERT_TRUE(stage->isCompleted());
    int plate = -1;
    ASSERT_EQ(DataPortal::getInstance()->getPlateValue(kPlate, &plate), 0);
    EXPECT_EQ(plate, 0) << "the completion clears the plate";
    EXPECT_EQ(GameManager::sharedGameManager()->m_lastCompletedScene, SceneId::kClearing);

    // The end animation, the fireworks, 3 s, the curtain and the intermediate scene.
    stepTime(0.6 + 1.3 + PBase::kReturnDelay + 0.6 + Middle::kStaySeconds + 0.1);
    EXPECT_EQ(runningSceneTag(), kRoomId);
}

}  // namespace
}  // namespace activitytest
