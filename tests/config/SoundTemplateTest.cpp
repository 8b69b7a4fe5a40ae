/*
 * Checks the sound table in three ways: sample rows against exact values, rules that hold for the
 * whole table, and the keys that Lis returns for each group. A record names its files in one
 * string separated by colons, together with its timing and loop settings. Keys consist of a group,
 * a number and sometimes a suffix such as "_girl", and both their case and their number of digits
 * count.
 */
#include "config/SoundTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/config/ConfigFixture.h"

namespace {

using Sounds = ConfigDataTemplate<SoundTemplate>;

class SoundTemplateTest : public ConfigFixture {};

// Holds only the fields that differ between rows; the play mode and the extra fields are the same
// for the sampled rows and are checked as constants in the loop.
struct SoundRow {
    const char* key;
    const char* files;
    float duration;
    float delay;
    bool loop;
};

// Rows where the file and timing rules are easiest to get wrong: suffixes,
// numbers with and without leading zeros, ranges and their neighbours,
// shared files and the data that stands as it is ("P012:0013" plays a P010
// file, "P004:0003" the file numbered 2).
TEST_F(SoundTemplateTest, SpotRows) {
    // Neighbours show where a rule ends: "Brewlynn:0025_dog" has a delay of 0.5, but
    // "Brewlynn:0026_cat" has none. The number in a file name need not match the key either, as
    // "P009:0011" plays the file numbered 9.
    const SoundRow rows[] = {
        {"Common:0001", "sound/common1.mp3", 0, 0, false},
        {"Common:0017_dog", "sound/common17.mp3", 0, 0, false},
        {"Common:0019_girl",
         "sound/V_otherprincess_082.mp3:sound/V_otherprincess_085.mp3:sound/V_otherprincess_086.mp3", 0, 0, false},
        {"Common:0044", "sound/camera.wav", 0, 0, false},
        {"Common:0050", "sound/SFX_1.mp3", 0, 0, false},
        {"Homepage:0000", "sound/V_Mirel_064.mp3", 0, 0, false},
        {"Brewlynn:0007", "sound/brewlynn_1.mp3:sound/brewlynn_2.mp3:sound/brewlynn_3.mp3", 0, 0, false},
        {"Brewlynn:0010", "sound/brewlynn_10.mp3", 0, 0, false},
        {"Brewlynn:0004_dog", "sound/common17.mp3", 0, 0.5f, false},
        {"Brewlynn:0025_dog", "sound/brewlynn_25.mp3", 0, 0.5f, false},
        {"Brewlynn:0026_cat", "sound/brewlynn_26.mp3", 0, 0, false},
        {"Brewlynn:0033_cat", "sound/common18.mp3", 0, 0, false},
        {"Brewlynn:34_girl", "sound/V_otherprincess_077.mp3", 0, 1.0f, false},
        {"Brewlynn:41_boy", "sound/V_prince_090.mp3", 0, 1.0f, false},
        {"Brewlynn:53_boy", "sound/V_prince_099.mp3", 0, 1.0f, false},
        {"Brewlynn:0054", "sound/brewlynn_54.mp3", 0, 0, false},
        {"Brewlynn:0071", "sound/brewlynn_71.mp3", 0, 0, false},
        {"Brewlynn:0072", "sound/V_otherprincess_080.mp3", 0, 0.5f, false},
        {"Brewlynn:0077", "sound/V_prince_109.mp3:sound/V_prince_110.mp3", 0, 0.5f, false},
        {"Brewlynn:0078", "sound/V_Mirel_057.mp3", 0, 1.5f, false},
        {"Makeup:0004", "sound/makeup_4.mp3", 0, 0, false},
        {"Makeup:0009", "sound/makeup_9.mp3", 0, 0, false},
        {"p003:0001", "sound/p003_1.mp3", 0, 0, false},
        {"p003:0004", "sound/V_Mirel_035.mp3:sound/V_Mirel_043.mp3", 0, 0, false},
        {"P004:0003", "sound/p004_2.mp3", 0, 0, false},
        {"P004:0014", "sound/V_Mirel_039.mp3:sound/V_Mirel_043.mp3", 0, 0, false},
        {"P007:0003", "sound/p007_3.mp3", 1.5f, 0, false},
        {"P008:0005", "sound/p008_5.mp3", 1.5f, 0, false},
        {"P008:0022", "sound/p008_22.mp3", 0, 0, false},
        {"P009:0001", "sound/p009_1.mp3", 0, 0, true},
        {"P009:0011", "sound/p009_9.mp3", 0, 0, true},
        {"P011:0007", "sound/p011_7.mp3", 0, 0, true},
        {"P012:0004", "sound/p012_4.mp3", 0, 0, false},
        {"P012:0013", "sound/p010_9.mp3", 0, 0, false},
        {"P013:0001", "sound/common2.mp3", 0, 0, false},
        {"P014:0022", "sound/V_Mirel_056.mp3:sound/V_Mirel_014.mp3", 0, 0, false},
    };
    for (const SoundRow& row : rows) {
        SCOPED_TRACE(row.key);
        const SoundTemplate* sound = Sounds::find(row.key);
        // Ends the test at a missing key, because each check below reads through the pointer.
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->key, row.key);
        EXPECT_EQ(sound->playMode, "NoRepetitionRandom");
        EXPECT_EQ(sound->files, row.files);
        // Compares with a small rounding tolerance, as the value is a float.
        EXPECT_FLOAT_EQ(sound->duration, row.duration);
        EXPECT_FLOAT_EQ(sound->delay, row.delay);
        EXPECT_EQ(sound->loop, row.loop);
        EXPECT_FLOAT_EQ(sound->extra1, 1.0f);
        EXPECT_EQ(sound->extra2, 0);
        EXPECT_EQ(sound->extra3, 0);
    }
}

TEST_F(SoundTemplateTest, LongestFileLists) {
    // The whole string is compared, so the order of the seven files and the separators count too.
    EXPECT_EQ(Sounds::find("Common:0045")->files,
              "sound/V_Mirel_015.mp3:sound/V_Mirel_026.mp3:sound/V_Mirel_033.mp3:sound/V_Mirel_034.mp3:"
              "sound/V_Mirel_043.mp3:sound/V_Mirel_062.mp3:sound/V_Mirel_063.mp3");
    EXPECT_EQ(Sounds::find("Brewlynn:0031_boy")->files,
              "sound/V_prince_088.mp3:sound/V_prince_089.mp3:sound/V_prince_090.mp3:sound/V_prince_091.mp3:"
              "sound/V_prince_101.mp3:sound/V_prince_102.mp3");
}

TEST_F(SoundTemplateTest, WholeTableInvariants) {
    // These five keys exist but name no file, so finding a record does not mean that there is
    // something to play.
    EXPECT_EQ(keysWhere<SoundTemplate>([](const SoundTemplate& s) { return s.files.empty(); }),
              (std::vector<std::string>{"Brewlynn:0063", "Common:0012_girl", "Common:0014_boy", "Common:0027",
                                        "Common:0028"}));

    // Every file is "sound/..." and an MP3 file, but for the camera's WAV file.
    std::vector<std::string> notMp3;
    for (const auto& [key, sound] : Sounds::mapdata) {
        EXPECT_EQ(sound.playMode, "NoRepetitionRandom") << key;
        size_t start = 0;
        // An empty string is skipped, as it would otherwise count as one file with an empty name.
        // The comparison includes the size itself, so a trailing colon yields an empty last name,
        // which then fails the prefix check.
        while (!sound.files.empty() && start <= sound.files.size()) {
            // find gives npos after the last colon, and the minimum turns that into the end of the
            // string. For "a:b" the ranges are 0 to 1 and 2 to 3; then start becomes 4, past the
            // size of 3, and the loop ends.
            const size_t end = std::min(sound.files.find(':', start), sound.files.size());
            const std::string file = sound.files.substr(start, end - start);
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            EXPECT_EQ(file.rfind("sound/", 0), 0u) << key << ": " << file;
            // Exceptions are collected with their key, so the check after the loop proves both
            // that the WAV file is there and that it is the only one.
            if (!file.ends_with(".mp3")) notMp3.push_back(key + " " + file);
            start = end + 1;
        }
    }
    EXPECT_EQ(notMp3, std::vector<std::string>{"Common:0044 sound/camera.wav"});

    // The ranges of timings cover exactly their rows.
    std::map<float, int> delays, durations;
    int loops = 0;
    for (const auto& [key, sound] : Sounds::mapdata) {
        // Floats can serve as map keys here because 0.5, 1.0 and 1.5 are represented exactly.
        if (sound.delay != 0) ++delays[sound.delay];
        if (sound.duration != 0) ++durations[sound.duration];
        // A bool adds 0 or 1, so the sum is the number of looping rows.
        loops += sound.loop;
    }
    // In total 33 rows have a delay. Widening or narrowing a range by one row changes a count
    // here, even if no sample row notices.
    EXPECT_EQ(delays, (std::map<float, int>{{0.5f, 12}, {1.0f, 20}, {1.5f, 1}}));
    EXPECT_EQ(durations, (std::map<float, int>{{1.5f, 2}}));
    EXPECT_EQ(loops, 4);
}

TEST_F(SoundTemplateTest, GroupListings) {
    // Without the repeated "Common:" entry the counts add up to 287, the whole table, so no key
    // lies outside these groups. "p003" and "P003" are different groups, and only the lowercase
    // one has rows.
    const struct {
        const char* group;
        size_t count;
        const char* first;
        const char* last;
    } groups[] = {
        {"Common", 43, "Common:0001", "Common:0050"},
        {"Common:", 43, "Common:0001", "Common:0050"},
        {"Homepage", 5, "Homepage:0000", "Homepage:0050"},
        // Two-digit keys sort after every "00.." key.
        {"Brewlynn", 77, "Brewlynn:0001", "Brewlynn:53_boy"},
        {"Makeup", 9, "Makeup:0001", "Makeup:0009"},
        {"P001", 7, "P001:0001", "P001:0007"},
        {"P002", 9, "P002:0001", "P002:0009"},
        {"p003", 5, "p003:0001", "p003:0005"},
        {"P003", 0, nullptr, nullptr},
        {"P004", 11, "P004:0001", "P004:0014"},
        {"P005", 4, "P005:0001", "P005:0004"},
        {"P006", 12, "P006:0001", "P006:0013"},
        {"P007", 7, "P007:0001", "P007:0007"},
        {"P008", 20, "P008:0001", "P008:0022"},
        {"P009", 11, "P009:0001", "P009:0011"},
        {"P010", 11, "P010:0001", "P010:0011"},
        {"P011", 11, "P011:0001", "P011:0011"},
        {"P012", 13, "P012:0001", "P012:0013"},
        {"P013", 16, "P013:0001", "P013:0017"},
        {"P014", 16, "P014:0001", "P014:0022"},
        {"P015", 0, nullptr, nullptr},
        {"Com", 0, nullptr, nullptr},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        const std::vector<std::string> keys = keysOf(Sounds::Lis(g.group));
        // Must come before front() and back(), which are undefined on an empty vector.
        ASSERT_EQ(keys.size(), g.count);
        // Empty groups have null for their first and last key, so they must not reach the
        // comparisons below.
        if (g.count == 0) continue;
        EXPECT_EQ(keys.front(), g.first);
        EXPECT_EQ(keys.back(), g.last);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    }

    const std::vector<std::string> brewlynn = keysOf(Sounds::Lis("Brewlynn"));
    // Gives the position of a key in the listing, or the size of the listing if the key is absent.
    const auto at = [&](const char* key) {
        return std::find(brewlynn.begin(), brewlynn.end(), key) - brewlynn.begin();
    };
    // Sorting compares characters, not numbers: the 0 of "0078" comes before the 3 of "34_girl",
    // so the two are neighbours. If both keys were missing, the positions would be equal and the
    // check would still fail.
    EXPECT_EQ(at("Brewlynn:0078") + 1, at("Brewlynn:34_girl"));
}

TEST_F(SoundTemplateTest, SuffixedKeyIsNotListedUnderItsBaseKey) {
    // The table has "Common:0019_girl" but no plain "Common:0019". An underscore does not separate
    // key parts, so the base key lists nothing and a caller has to ask for the suffixed key
    // itself.
    EXPECT_TRUE(Sounds::Lis("Common:0019").empty());
    EXPECT_EQ(keysOf(Sounds::Lis("Common:0019_girl")), std::vector<std::string>{"Common:0019_girl"});
    EXPECT_EQ(keysOf(Sounds::Lis("Common:0001")), std::vector<std::string>{"Common:0001"});
    EXPECT_EQ(Sounds::mapdata["Common:0019"], nullptr);
    // The count is taken after the failed index above, so it also shows that the absent key was
    // not added.
    EXPECT_EQ(Sounds::mapdata.size(), 287u);
}

}  // namespace
