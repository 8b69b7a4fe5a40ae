/*
 * Checks how the controller loads and unloads the files of whole groups, where a group is the part
 * of a key before the colon. Preloading counts one use of a file for each time a key lists it, and
 * clearing takes those uses back; the file is unloaded when the count reaches 0. The tests compare
 * three records that must agree: the controller's use counts and key states, the files loaded on
 * the recording device, and the toolkit's effect registry.
 */
#include <gtest/gtest.h>

#include "tests/RZFramework/audio/AudioControllerFixture.h"

namespace {

using rztest::AudioControllerTest;
using rztest::SoundRows;
using rztest::TestController;

class AudioControllerGroups : public AudioControllerTest {
protected:
    // The base set-up empties the row table, so it has to run before the rows are set.
    void SetUp() override {
        AudioControllerTest::SetUp();
        SoundRows::set({{.key = "A:1", .files = "s/shared.mp3:s/a.mp3"},
                        {.key = "A:2", .files = "s/twice.mp3:s/twice.mp3"},
                        {.key = "B:1", .files = "s/shared.mp3"},
                        {.key = "AB:1", .files = "s/other.mp3"}});
    }
    bool loaded(const std::string& file) { return device().isEffectLoaded(file); }
    // Built with the fixture, before SetUp, and destroyed after TearDown, so it outlives the sound
    // state those two make and drop.
    TestController sound;
};

TEST_F(AudioControllerGroups, AFileSharedByTwoGroupsIsUnloadedWhenBothAreCleared) {
    sound.preload("A");
    sound.preload("B:");
    // Five listings lead to three loads: shared.mp3 is listed by A:1 and B:1, and twice.mp3 two
    // times by A:2.
    EXPECT_EQ(paths("preloadEffect"), (std::vector<std::string>{"s/shared.mp3", "s/a.mp3", "s/twice.mp3"}))
        << "each file once; \"A\" is not \"AB\"";
    EXPECT_EQ(sound.getFileUseCount("s/shared.mp3"), 2);
    EXPECT_EQ(sound.getFileUseCount("s/twice.mp3"), 2) << "listed twice by one key";

    // Clearing A takes one use from shared.mp3, 2 to 1, so it stays loaded for B; twice.mp3 loses
    // both of its uses at once.
    sound.clear("A");
    EXPECT_TRUE(loaded("s/shared.mp3"));
    EXPECT_FALSE(loaded("s/a.mp3"));
    EXPECT_FALSE(loaded("s/twice.mp3"));
    EXPECT_EQ(sound.findConParam("A:1"), nullptr);
    sound.clear("B");
    EXPECT_FALSE(loaded("s/shared.mp3"));
    EXPECT_EQ(sound.getFileUseCount("s/shared.mp3"), 0);
}

// A key adds its uses only when it first gets a state. Were each call counted, the count here
// would be 3 and a single clearOne would leave the file loaded.
TEST_F(AudioControllerGroups, PreloadingAKeyTwiceCountsItOnce) {
    sound.preload("B");
    sound.preloadOne("B:1");
    sound.play("B:1");
    EXPECT_EQ(sound.getFileUseCount("s/shared.mp3"), 1);
    sound.clearOne("B:1");
    EXPECT_FALSE(loaded("s/shared.mp3"));
    sound.clearOne("B:1");  // no state left: nothing
    sound.preloadOne("Z:9");
    EXPECT_EQ(sound.findConParam("Z:9"), nullptr) << "a key the table lacks gets no state";
}

TEST_F(AudioControllerGroups, ClearingAndPreloadingAgainKeepsTheRegistryAndReloads) {
    sound.preload("A");
    // One entry for each of the three files of group A. Clearing unloads a file but keeps its
    // entry, so the number must not grow over the rounds.
    const size_t registered = HXUtils::s_effectVector.size();
    for (int round = 0; round < 3; ++round) {
        sound.clear("A");
        EXPECT_FALSE(loaded("s/a.mp3"));
        sound.preload("A");
        EXPECT_TRUE(loaded("s/a.mp3")) << "loaded again ahead of use";
    }
    EXPECT_EQ(HXUtils::s_effectVector.size(), registered);
    EXPECT_EQ(registered, 3u);
    EXPECT_EQ(paths("playEffect").size(), 0u);
    EXPECT_NE(sound.play("A:1"), TestController::kNoEffect) << "still found by its name";
}

// Unlike clear, clearAll empties the effect registry too. The two plays cover a loop without an
// end and an effect timed for 5 s, both still running when it is called.
TEST_F(AudioControllerGroups, ClearAllForgetsEverythingAndKeepsTheTick) {
    sound.play("A:1", 0, 0, true);
    sound.play("B:1", 5, 0, false);
    sound.clearAll();
    EXPECT_EQ(device().activeEffectCount(), 0u);
    EXPECT_FALSE(loaded("s/shared.mp3"));
    EXPECT_TRUE(HXUtils::s_effectVector.empty());
    EXPECT_EQ(sound.findConParam("A:1"), nullptr);
    EXPECT_FALSE(sound.isPlaying("B:1"));
    EXPECT_TRUE(sound.isTickScheduled());
}

}  // namespace
