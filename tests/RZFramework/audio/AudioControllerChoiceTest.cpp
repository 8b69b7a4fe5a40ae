/*
 * Checks how the sound controller picks one file from a key's colon-separated list. Each test
 * fills the shared row table, builds its own controller and then reads the choice in one of two
 * ways: from the recorded "playEffect" calls, or straight from getSoundFilePath, which makes a
 * choice without playing. The rows must be set before the first play or preload, because the
 * controller looks its keys up there. The random modes are checked over many draws, for properties
 * that hold whatever the order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "tests/RZFramework/audio/AudioControllerFixture.h"

namespace {

using rztest::AudioControllerTest;
using rztest::SoundRows;
using rztest::TestController;

class AudioControllerChoice : public AudioControllerTest {};

// Four plays of three files wrap round to a.mp3, so the next in turn would be b.mp3. Clearing the
// key drops its position, which is why the fifth play gives a.mp3 again.
TEST_F(AudioControllerChoice, OrderPlaysTheFilesInTurnAndStartsAgainAfterAClear) {
    SoundRows::set({{.key = "G:1", .playMode = "Order", .files = "s/a.mp3:s/b.mp3:s/c.mp3"}});
    TestController sound;
    for (int i = 0; i < 4; ++i) sound.play("G:1");
    sound.clearOne("G:1");
    sound.play("G:1");
    EXPECT_EQ(paths("playEffect"), (std::vector<std::string>{"s/a.mp3", "s/b.mp3", "s/c.mp3", "s/a.mp3", "s/a.mp3"}));
}

TEST_F(AudioControllerChoice, NoRepetitionRandomNeverRepeatsTheLastFile) {
    // No playMode is given, so the rows take the fixture's default, "NoRepetitionRandom". A key
    // with a single file is the exception to the rule: it has to repeat.
    SoundRows::set({{.key = "G:two", .files = "s/a.mp3:s/b.mp3"},
                    {.key = "G:three", .files = "s/a.mp3:s/b.mp3:s/c.mp3"},
                    {.key = "G:one", .files = "s/a.mp3"}});
    TestController sound;
    std::vector<std::string> two, three;
    for (int i = 0; i < 60; ++i) {
        two.push_back(sound.getSoundFilePath("G:two"));
        three.push_back(sound.getSoundFilePath("G:three"));
        EXPECT_EQ(sound.getSoundFilePath("G:one"), "s/a.mp3");
    }
    for (size_t i = 1; i < two.size(); ++i) {
        EXPECT_NE(two[i], two[i - 1]) << "two files alternate, at " << i;
        EXPECT_NE(three[i], three[i - 1]) << "at " << i;
    }
    // After two draws, each of the other 58 picks between two files; with even odds the third file
    // stays unseen with a chance of 1 in 2 to the power 58.
    EXPECT_EQ(std::set<std::string>(three.begin(), three.end()).size(), 3u) << "every other file can follow";
}

TEST_F(AudioControllerChoice, AnyOtherModeDrawsAnyFile) {
    SoundRows::set({{.key = "G:1", .playMode = "random", .files = "s/a.mp3:s/b.mp3:s/c.mp3"}});
    TestController sound;
    std::set<std::string> seen;
    bool repeated = false;
    // Starts empty, so the first draw cannot count as a repeat.
    std::string last;
    for (int i = 0; i < 200; ++i) {
        const std::string file = sound.getSoundFilePath("G:1");
        repeated = repeated || file == last;
        last = file;
        seen.insert(file);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(repeated) << "a plain random choice may repeat";
}

TEST_F(AudioControllerChoice, ChoicesLeaveTheProcessWideRandomSourceAlone) {
    SoundRows::set({{.key = "G:1", .files = "s/a.mp3:s/b.mp3:s/c.mp3"},
                    {.key = "G:2", .playMode = "random", .files = "s/a.mp3:s/b.mp3"}});
    // The first seeding records the next two numbers and the second rewinds the source. A single
    // rand() or srand() in the controller's constructor, its choices or its frame work would shift
    // what is read at the end.
    std::srand(4242);
    const int first = std::rand(), second = std::rand();
    std::srand(4242);
    TestController sound;
    for (int i = 0; i < 10; ++i) {
        sound.play("G:1");
        sound.play("G:2");
        stepFrames(1);
    }
    EXPECT_EQ(std::rand(), first) << "not reseeded, not drawn from";
    EXPECT_EQ(std::rand(), second);
}

TEST_F(AudioControllerChoice, EmptyFileItemsAreSkipped) {
    // The list splits into five pieces, "", a, "", b and "", of which two are files.
    SoundRows::set({{.key = "G:gaps", .playMode = "Order", .files = ":s/a.mp3::s/b.mp3:"},
                    {.key = "G:none", .files = ""}});
    TestController sound;
    sound.preload("G");
    EXPECT_EQ(paths("preloadEffect"), (std::vector<std::string>{"s/a.mp3", "s/b.mp3"}));
    EXPECT_EQ(sound.getFileUseCount(""), 0);
    EXPECT_EQ(HXUtils::getEffectIndexByKey(""), -1) << "nothing registered under an empty name";

    // The third play must wrap to a.mp3: if the empty pieces took a turn, some of these plays
    // would have no file.
    for (int i = 0; i < 3; ++i) sound.play("G:gaps");
    EXPECT_EQ(paths("playEffect"), (std::vector<std::string>{"s/a.mp3", "s/b.mp3", "s/a.mp3"}));
    EXPECT_EQ(sound.play("G:none"), TestController::kNoEffect) << "a key without files plays nothing";
    EXPECT_EQ(sound.getSoundFilePath("G:none"), "");
}

TEST(AudioControllerTexts, SplitKeepsEmptyPiecesAndKeysDropFolderAndExtension) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a:b", {"a", "b"}},
        {"a::b", {"a", "", "b"}},
        {"a:", {"a", ""}},
        {":a", {"", "a"}},
    };
    for (const Case& c : cases) {
        // The vector starts with an entry of its own to show that split appends and does not
        // clear. A text with n separators adds n + 1 pieces, so even the empty text adds one.
        std::vector<std::string> pieces{"kept"}, expected{"kept"};
        RZAudioController::split(c.text, ':', pieces);
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(pieces, expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(RZAudioController::convertToKey("sound/common1.mp3"), "common1");
    EXPECT_EQ(RZAudioController::convertToKey("a.b/c"), "c") << "a dot before the last slash is no extension";
    EXPECT_EQ(RZAudioController::convertToKey("camera.wav"), "camera");
    EXPECT_EQ(RZAudioController::convertToKey(""), "");
}

}  // namespace
