#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonReader.h"
#include "tests/engine/skeleton/SkeletonTestData.h"

namespace {

using eng::Bone;
using eng::RegionAttachment;
using eng::Skeleton;

class SkeletonPose : public ::testing::Test {
protected:
    void SetUp() override {
        hero = skeletontest::loadHero();
        ASSERT_TRUE(hero.data);
        skeleton = std::make_unique<Skeleton>(*hero.data);
    }
    // Poses the skeleton at `time` of a single (not looping) play.
    void poseAt(const char* animation, float time) {
        skeleton->setToSetupPose();
        hero.data->findAnimation(animation)->apply(*skeleton, -1, time, false, 1);
        skeleton->updateWorldTransform();
    }
    const Bone& bone(const char* name) { return *skeleton->findBone(name); }

    skeletontest::Hero hero;
    std::unique_ptr<Skeleton> skeleton;
};

// "swing" turns the arm from 0 to 90 degrees, stretches it from 1 to 2 along
// its length and lifts the hand by 10 over one second. The hand sits at the
// arm's origin (10, 20) plus the arm's rotation applied to
// (50 * scaleX, lift):
//   t = 0:   (60, 20)
//   t = 0.5: 45 degrees, (75, 5) turned: (70, 80) * 0.7071 = (49.497, 56.569)
//   t = 1:   90 degrees, (100, 10) turned: (-10, 100)
TEST_F(SkeletonPose, WorldTransformsAtTheFirstMiddleAndLastKey) {
    struct Case {
        float time;
        float handX, handY, handRotation, armRotation, armScaleX;
    } cases[] = {
        {0.0f, 60.0f, 20.0f, 0.0f, 0.0f, 1.0f},
        {0.5f, 59.497f, 76.569f, 45.0f, 45.0f, 1.5f},
        {1.0f, 0.0f, 120.0f, 90.0f, 90.0f, 2.0f},
        {1.5f, 0.0f, 120.0f, 90.0f, 90.0f, 2.0f},  // a single play holds its last key
    };
    for (const Case& c : cases) {
        poseAt("swing", c.time);
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(bone("arm").getWorldX(), 10, 1e-4);
        EXPECT_NEAR(bone("arm").getWorldY(), 20, 1e-4);
        EXPECT_NEAR(bone("arm").getWorldRotation(), c.armRotation, 1e-3);
        EXPECT_NEAR(bone("arm").getWorldScaleX(), c.armScaleX, 1e-4);
        EXPECT_NEAR(bone("hand").getWorldX(), c.handX, 1e-3);
        EXPECT_NEAR(bone("hand").getWorldY(), c.handY, 1e-3);
        EXPECT_NEAR(bone("hand").getWorldRotation(), c.handRotation, 1e-3);
        EXPECT_NEAR(bone("hand").rotation, 0, 1e-6);  // local rotation is not keyed
    }
}

// "wave" holds the arm at 0 degrees until its stepped key ends at 0.5 s, and
// moves the hand 40 to the right along the bezier (1/3, 0, 2/3, 0), which
// makes the eased fraction the cube of the time fraction.
TEST_F(SkeletonPose, SteppedAndBezierKeys) {
    struct Case {
        float time;
        float armRotation;
        float handLocalX;
    } cases[] = {
        {0.25f, 0.0f, 50 + 40 * 0.030517578f},  // (0.25 / 0.8)^3
        {0.4f, 0.0f, 50 + 40 * 0.125f},         // half the time: an eighth of the way
        {0.5f, 60.0f, 50 + 40 * 0.24414063f},   // (0.5 / 0.8)^3
        {0.8f, 60.0f, 90.0f},
    };
    for (const Case& c : cases) {
        poseAt("wave", c.time);
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(bone("arm").rotation, c.armRotation, 1e-4);
        EXPECT_NEAR(bone("hand").x, c.handLocalX, 2e-3);
    }
}

TEST_F(SkeletonPose, SlotTimelinesAndTheSetupPose) {
    eng::Slot& fist = *skeleton->findSlot("fist");
    const auto* closed = skeleton->getAttachment("fist", "fist");
    const auto* open = skeleton->getAttachment("fist", "fist-open");
    ASSERT_TRUE(closed && open);
    EXPECT_EQ(fist.getAttachment(), closed);
    EXPECT_FLOAT_EQ(fist.color.g, 128 / 255.0f);

    poseAt("wave", 0.7f);
    EXPECT_EQ(fist.getAttachment(), open);
    EXPECT_NEAR(fist.color.a, 1 - 0.7f / 0.8f, 1e-5);
    // The draw-order key moved the fist one place back, behind the body.
    ASSERT_EQ(skeleton->getDrawOrder().size(), 3u);
    EXPECT_EQ(skeleton->getDrawOrder()[0], &fist);
    EXPECT_EQ(skeleton->getDrawOrder()[1], skeleton->findSlot("body"));

    skeleton->setToSetupPose();
    EXPECT_EQ(fist.getAttachment(), closed);
    EXPECT_FLOAT_EQ(fist.color.a, 1);
    EXPECT_EQ(skeleton->getDrawOrder()[0], skeleton->findSlot("body"));
    EXPECT_FLOAT_EQ(skeleton->findBone("hand")->x, 50);
}

// An attachment key acts when the clock crosses it, so an attachment set by
// hand stays until the animation reaches that key again.
TEST_F(SkeletonPose, AttachmentKeysActWhenCrossed) {
    const eng::SkeletonAnimation& wave = *hero.data->findAnimation("wave");
    eng::Slot& fist = *skeleton->findSlot("fist");
    wave.apply(*skeleton, -1, 0.5f, true, 1);
    EXPECT_EQ(fist.getAttachment(), skeleton->getAttachment("fist", "fist-open"));
    fist.setAttachment(nullptr);
    wave.apply(*skeleton, 0.5f, 0.7f, true, 1);
    EXPECT_EQ(fist.getAttachment(), nullptr);
    // 0.7 -> 0.45 of the next pass crosses the key at 0.4 again.
    wave.apply(*skeleton, 0.7f, 1.25f, true, 1);
    EXPECT_EQ(fist.getAttachment(), skeleton->getAttachment("fist", "fist-open"));
}

TEST_F(SkeletonPose, SkinsSwapTheAttachmentsTheyShare) {
    const int body = hero.data->findSlotIndex("body");
    const eng::Attachment* plain = hero.data->getDefaultSkin()->getAttachment(body, "body");
    const eng::Attachment* big = hero.data->findSkin("big")->getAttachment(body, "body");
    EXPECT_EQ(skeleton->findSlot("body")->getAttachment(), plain);

    EXPECT_TRUE(skeleton->setSkin("big"));
    EXPECT_EQ(skeleton->findSlot("body")->getAttachment(), big);
    // What the skin lacks still comes from the default skin.
    EXPECT_EQ(skeleton->getAttachment("fist", "fist"), hero.data->getDefaultSkin()->getAttachment(1, "fist"));
    EXPECT_TRUE(skeleton->setAttachment("fist", "fist-open"));
    EXPECT_FALSE(skeleton->setAttachment("fist", "no-such"));
    EXPECT_FALSE(skeleton->setAttachment("no-such", "fist"));
    EXPECT_TRUE(skeleton->setAttachment("fist", ""));
    EXPECT_EQ(skeleton->findSlot("fist")->getAttachment(), nullptr);

    EXPECT_FALSE(skeleton->setSkin("no-such"));
    EXPECT_EQ(skeleton->getSkin(), hero.data->findSkin("big"));
    skeleton->setSlotsToSetupPose();
    EXPECT_EQ(skeleton->findSlot("body")->getAttachment(), big);
}

// In the setup pose: the body's 6 x 6 attachment shows its packed 4 x 4
// part (-2..2), the fist's 4 x 2 region sits at the hand (60, 20) moved 2
// along x (60..64, 19..21), the hit box spans (-20, -10)..(20, 30).
TEST_F(SkeletonPose, BoundsAroundEveryAttachment) {
    const eng::Rect bounds = skeleton->getBounds();
    EXPECT_FLOAT_EQ(bounds.getMinX(), -20);
    EXPECT_FLOAT_EQ(bounds.getMinY(), -10);
    EXPECT_FLOAT_EQ(bounds.getMaxX(), 64);
    EXPECT_FLOAT_EQ(bounds.getMaxY(), 30);

    const auto* body = static_cast<const RegionAttachment*>(skeleton->findSlot("body")->getAttachment());
    float corners[8];
    body->computeWorldVertices(*skeleton->getRootBone(), corners);
    EXPECT_FLOAT_EQ(corners[RegionAttachment::kBottomLeft * 2], -2);
    EXPECT_FLOAT_EQ(corners[RegionAttachment::kTopRight * 2 + 1], 2);

    for (eng::Slot& slot : skeleton->getSlots()) slot.setAttachment(nullptr);
    EXPECT_EQ(skeleton->getBounds(), eng::Rect());
}

TEST(SkeletonBones, InheritFlagsKeepTheBonesOwnRotationOrScale) {
    skeletontest::RecordingPageHooks hooks;
    const std::string atlasText = "p.png\nsize: 4,4\n";
    auto atlas = eng::SkeletonAtlas::createFromText(atlasText.data(), atlasText.size(), "");
    ASSERT_TRUE(atlas);
    const std::string json = R"({ "bones": [
        { "name": "root", "rotation": 90, "scaleX": 2, "scaleY": 2 },
        { "name": "both", "parent": "root", "x": 10, "rotation": 10 },
        { "name": "fixedAngle", "parent": "root", "x": 10, "rotation": 10, "inheritRotation": false },
        { "name": "fixedSize", "parent": "root", "x": 10, "rotation": 10, "inheritScale": false } ] })";
    eng::SkeletonJsonReader reader(*atlas);
    auto data = reader.readSkeletonData(json.data(), json.size());
    ASSERT_TRUE(data);
    Skeleton skeleton(*data);
    struct Case {
        const char* bone;
        float rotation, scale;
    } cases[] = {{"both", 100, 2}, {"fixedAngle", 10, 2}, {"fixedSize", 100, 1}};
    for (const Case& c : cases) {
        const Bone& b = *skeleton.findBone(c.bone);
        SCOPED_TRACE(c.bone);
        // Every origin follows the parent: (10, 0) turned 90 degrees, doubled.
        EXPECT_NEAR(b.getWorldX(), 0, 1e-4);
        EXPECT_NEAR(b.getWorldY(), 20, 1e-4);
        EXPECT_NEAR(b.getWorldRotation(), c.rotation, 1e-3);
        EXPECT_NEAR(b.getWorldScaleX(), c.scale, 1e-4);
        EXPECT_NEAR(b.getWorldScaleY(), c.scale, 1e-4);
    }
}

}  // namespace
