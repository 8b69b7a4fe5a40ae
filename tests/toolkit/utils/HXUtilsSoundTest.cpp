/*
 * Checks the sound half of HXUtils against a recording audio device: the two mute switches, their
 * stored values, effect registration and playback, and the pause and resume paths. A test sets the
 * switches, calls HXUtils and then compares the names of the device calls or the device's state.
 * Muting has two modes: in volume-0 mode sounds run on silently, otherwise music is paused or held
 * back and effects are not started. The switches and the effect table are static state in HXUtils,
 * so hxtest::SoundState is set up before each scenario.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/FakeJavaSide.h"
#include "tests/toolkit/support/HXSoundTest.h"

namespace {

using Calls = std::vector<std::string>;

class HXUtilsSound : public ::testing::Test {
protected:
    // A member rather than a static, because the framework builds a new fixture for each test and
    // so each one gets its own state.
    hxtest::SoundState sound;
    eng::RecordingAudioBackend& device() { return *sound.device; }
};

// A switch is cached as -1 until it is first read or set. A read turns -1 into 0 or 1 without
// writing to the store, while a set writes and flushes only when the value differs from the cached
// one.
TEST_F(HXUtilsSound, FirstLaunchReadsUnmutedAndStillWritesTheFirstChange) {
    eng::UserDefaults& store = eng::UserDefaults::shared();
    EXPECT_FALSE(HXUtils::getIsEffectMute());
    const unsigned flushes = store.flushCount();
    HXUtils::setIsBGMusicMute(false);
    EXPECT_TRUE(store.hasKey("isBGMusicMute")) << "the cache held -1, so even false is written";
    // The default of 7 would come back if the key were absent, so 0 proves that a real value was
    // stored.
    EXPECT_EQ(store.getIntegerForKey("isBGMusicMute", 7), 0);
    EXPECT_EQ(store.flushCount(), flushes + 1);
    HXUtils::setIsBGMusicMute(false);
    EXPECT_EQ(store.flushCount(), flushes + 1) << "no change: nothing written";
    EXPECT_FALSE(HXUtils::getIsBGMusicMute());
    HXUtils::setIsEffectMute(false);
    EXPECT_FALSE(store.hasKey("isEffectMute")) << "read first, the switch already holds 0";

    store.setIntegerForKey("isEffectMute", 1);
    // Dropping the cached 0 forces the next read to go to the store, where the 1 was written
    // behind the cache's back.
    HXUtils::s_effectMute = -1;
    EXPECT_TRUE(HXUtils::getIsEffectMute()) << "a stored 1 reads as muted";
}

// Each row lists the exact device calls, in order, so an extra call fails as surely as a missing
// one.
TEST_F(HXUtilsSound, MusicMuteSwitch) {
    struct Case {
        const char* what;
        bool volume0;
        std::function<void()> steps;  // after playing "bgm.mp3" unmuted (unless the steps say otherwise)
        Calls expected;
    };
    const Case cases[] = {
        {"volume 0: a muted music starts silent, unmuting restores the volume without a restart", true,
         [] {
             HXUtils::stopBackgroundMusic();
             HXUtils::setIsBGMusicMute(true);
             // This call sends the first setMusicVolume and then playMusic: the volume goes to 0
             // before the music starts. The mute above sends nothing, because no music is playing
             // at that point.
             HXUtils::playBackgroundMusic("bgm.mp3");
             HXUtils::setIsBGMusicMute(false);
         },
         {"stopMusic", "setMusicVolume", "playMusic", "setMusicVolume"}},
        {"no volume 0: a muted music waits, unmuting starts it from the beginning", false,
         [] {
             HXUtils::stopBackgroundMusic();
             HXUtils::setIsBGMusicMute(true);
             // Sends nothing to the device while muted; the file is only remembered, and the
             // unmute below starts it.
             HXUtils::playBackgroundMusic("bgm.mp3");
             HXUtils::setIsBGMusicMute(false);
         },
         {"stopMusic", "playMusic"}},
        {"no volume 0: mute then unmute resumes where it was", false,
         [] {
             HXUtils::setIsBGMusicMute(true);
             HXUtils::setIsBGMusicMute(false);
         },
         {"pauseMusic", "resumeMusic"}},
        {"no volume 0: mute, background, unmute restarts", false,
         [] {
             HXUtils::setIsBGMusicMute(true);
             // Going to the background turns the paused music into one that must restart, which is
             // why the unmute gives playMusic here and resumeMusic in the row before.
             HXUtils::pauseMusic();
             HXUtils::setIsBGMusicMute(false);
         },
         {"pauseMusic", "stopAllEffects", "playMusic"}},
        {"volume 0: mute and unmute only change the volume", true,
         [] {
             HXUtils::setIsBGMusicMute(true);
             HXUtils::setIsBGMusicMute(false);
         },
         {"setMusicVolume", "setMusicVolume"}},
        {"background and foreground restart an unmuted music", true,
         [] {
             HXUtils::pauseMusic();
             HXUtils::resumeMusic();
         },
         {"stopMusic", "stopAllEffects", "playMusic"}},
        {"a muted music is left alone by background and foreground (the effects stop)", false,
         [] {
             HXUtils::setIsBGMusicMute(true);
             HXUtils::pauseMusic();
             HXUtils::resumeMusic();
         },
         {"pauseMusic", "stopAllEffects"}},
        {"a stopped music is not restarted", true,
         [] {
             HXUtils::stopBackgroundMusic();
             HXUtils::resumeMusic();
             // Muting after a stop must not touch the device, even in volume-0 mode, so stopMusic
             // stays the only call.
             HXUtils::setIsBGMusicMute(true);
         },
         {"stopMusic"}},
    };
    for (const Case& c : cases) {
        // A new state for each row keeps the mute switch, the mode and the remembered music of one
        // row out of the next.
        hxtest::SoundState fresh;
        HXUtils::setVolume0ToMute(c.volume0);
        HXUtils::setIsBGMusicMute(false);
        HXUtils::playBackgroundMusic("bgm.mp3");
        // Drops the calls made by the setup, so that only those from the steps are compared.
        fresh.device->clearCalls();
        c.steps();
        EXPECT_EQ(fresh.device->callNames(), c.expected) << c.what;
    }
}

// The test picks no mode itself and relies on volume-0 mode being on from the start. The volume
// the game asks for and the volume on the device are separate values, and they differ while the
// music is muted.
TEST_F(HXUtilsSound, MusicVolumeWaitsForTheUnmuteInVolume0Mode) {
    HXUtils::setIsBGMusicMute(true);
    HXUtils::playBackgroundMusic("bgm.mp3");
    EXPECT_EQ(device().musicVolume(), 0);
    EXPECT_EQ(device().musicPath(), "bgm.mp3");
    EXPECT_TRUE(device().isMusicLooping());
    HXUtils::setBackgroundMusicVolume(0.5f);
    // The request for 0.5 is kept for later; sending it now would make the muted music audible.
    EXPECT_EQ(device().musicVolume(), 0);
    EXPECT_FLOAT_EQ(HXUtils::getBackgroundMusicVolume(), 0.5f);
    HXUtils::setIsBGMusicMute(false);
    EXPECT_FLOAT_EQ(device().musicVolume(), 0.5f);
    HXUtils::setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(device().musicVolume(), 0.25f);
}

// The key is the file name without folders and extension: "sound/button.mp3" loses "sound/" and
// then ".mp3", leaving "button". The row "a.b/tap" shows that a dot in a folder name must not cut
// the key.
TEST_F(HXUtilsSound, EffectKeysComeFromFileNames) {
    struct Case {
        const char *file, *key;
    };
    const Case cases[] = {{"sound/button.mp3", "button"}, {"plain", "plain"}, {"click.wav", "click"},
                          {"a.b/tap", "tap"}, {"deep/er/pop.ogg", "pop"}};
    for (const Case& c : cases) {
        HXUtils::addEffect(c.file);
        EXPECT_NE(HXUtils::getEffectIndexByKey(c.key), -1) << c.file;
        EXPECT_TRUE(device().isEffectLoaded(c.file)) << "registering preloads " << c.file;
    }
    const size_t count = HXUtils::s_effectKeyVector.size();
    HXUtils::addEffectOnce("other/button.wav");
    EXPECT_EQ(HXUtils::s_effectKeyVector.size(), count) << "the key is taken";
    HXUtils::addEffectOnce("other/fresh.wav");
    // Indexes follow the order of registration, so a new key gets the old size of the table as its
    // index.
    EXPECT_EQ(HXUtils::getEffectIndexByKey("fresh"), static_cast<int>(count));
    EXPECT_EQ(HXUtils::getEffectIndexByKey("none"), -1);
}

TEST_F(HXUtilsSound, PlayingEffectsThroughTheSwitches) {
    HXUtils::addEffect("tap", "first.wav");
    HXUtils::addEffect("tap", "second.wav");
    const unsigned id = HXUtils::playEffect("tap", false);
    ASSERT_NE(id, HXUtils::kNoEffect);
    EXPECT_EQ(device().effectPath(id), "first.wav") << "the first registration of a key wins";
    EXPECT_EQ(HXUtils::playEffect("unknown", false), HXUtils::kNoEffect);
    // The two "tap" registrations hold indexes 0 and 1, so 2 is just past the end. This check must
    // stay ahead of the "broken" registration, which takes index 2.
    EXPECT_EQ(HXUtils::playEffectByIndex(2, false), HXUtils::kNoEffect);
    EXPECT_EQ(HXUtils::playEffectByIndex(-1, false), HXUtils::kNoEffect);
    device().failOnFile("broken.wav");
    HXUtils::addEffect("broken", "broken.wav");
    EXPECT_EQ(HXUtils::playEffect("broken", false), HXUtils::kNoEffect) << "a file that cannot play is no sound";

    struct Case {
        bool volume0;
        bool expectSound;
        float volumeWhileMuted;
    };
    // With volume 0 a muted effect still plays and has an id, at device volume 0. In the other
    // mode playEffect gives kNoEffect and the device volume stays at 1.
    for (const Case& c : {Case{true, true, 0}, Case{false, false, 1}}) {
        HXUtils::setVolume0ToMute(c.volume0);
        HXUtils::setIsEffectMute(true);
        EXPECT_EQ(HXUtils::playEffect("tap", true) != HXUtils::kNoEffect, c.expectSound) << "volume0 " << c.volume0;
        EXPECT_FLOAT_EQ(device().effectsVolume(), c.volumeWhileMuted);
        const unsigned forced = HXUtils::playEffectForce("tap", false);
        EXPECT_NE(forced, HXUtils::kNoEffect) << "force plays whatever the switch says";
        HXUtils::setIsEffectMute(false);
        EXPECT_FLOAT_EQ(device().effectsVolume(), 1.0f);
    }
    // Holds because the row outside volume-0 mode runs last; swapping the rows would break it.
    EXPECT_EQ(device().callNames().back(), "resumeAllEffects") << "outside volume 0 unmuting resumes";
}

TEST_F(HXUtilsSound, StoppingReleasingAndClearing) {
    HXUtils::addEffect("a", "a.wav");
    HXUtils::addEffect("b", "b.wav");
    const unsigned a = HXUtils::playEffect("a", true);
    HXUtils::playEffect("b", false);
    // Stops only the one with this id, so "b" is still active and the count is 1.
    HXUtils::stopEffect(a);
    EXPECT_EQ(device().activeEffectCount(), 1u);
    HXUtils::stopAllEffect();
    EXPECT_EQ(device().activeEffectCount(), 0u);

    // Takes the file name, not the key. The entry keeps its place in the table, so the indexes of
    // later effects do not shift; clearEffect unloads the files and empties the table as well.
    HXUtils::releaseEffect("a.wav");
    EXPECT_FALSE(device().isEffectLoaded("a.wav"));
    EXPECT_EQ(HXUtils::getEffectIndexByKey("a"), 0) << "the registration stays";
    HXUtils::clearEffect();
    EXPECT_FALSE(device().isEffectLoaded("b.wav"));
    EXPECT_EQ(HXUtils::getEffectIndexByKey("b"), -1);
}

// Two pairs of calls are told apart here: pauseMusic and resumeMusic stop the music and start it
// again, while pauseBackgroundMusic and resumeBackgroundMusic hold it and go on from the same
// place.
TEST_F(HXUtilsSound, BackgroundStopsMusicAndEffects) {
    HXUtils::addEffect("a", "a.wav");
    HXUtils::playBackgroundMusic("bgm.mp3");
    HXUtils::playEffect("a", true);
    HXUtils::pauseMusic();
    EXPECT_FALSE(device().isMusicPlaying());
    EXPECT_EQ(device().activeEffectCount(), 0u);
    HXUtils::resumeMusic();
    EXPECT_TRUE(device().isMusicPlaying());
    EXPECT_EQ(device().calls().back().what, "playMusic");

    HXUtils::pauseBackgroundMusic();
    EXPECT_TRUE(device().isMusicPaused());
    HXUtils::resumeBackgroundMusic();
    EXPECT_FALSE(device().isMusicPaused());

    // With the music muted, the music is left alone but no effect plays on in
    // the background.
    HXUtils::setIsBGMusicMute(true);
    HXUtils::playEffect("a", true);
    device().clearCalls();
    HXUtils::pauseMusic();
    EXPECT_EQ(device().callNames(), (Calls{"stopAllEffects"}));
    EXPECT_EQ(device().activeEffectCount(), 0u);
}

// PauseAudio and ResumeAudio act on the device without looking at the switches. RestoreAudio looks
// at the mode first: with volume 0 it sends the volumes of the unmuted kinds only, otherwise it
// resumes both.
TEST_F(HXUtilsSound, ThePlatformsAudioReplies) {
    struct Case {
        const char* what;
        bool volume0, musicMuted, effectsMuted;
        int reply;
        Calls expected;
    };
    const Case cases[] = {
        {"54 pauses everything, whatever the switches", true, true, true, HXAction::PauseAudio,
         {"pauseMusic", "pauseAllEffects"}},
        {"55 resumes everything, whatever the switches", true, true, false, HXAction::ResumeAudio,
         {"resumeMusic", "resumeAllEffects"}},
        {"76 in volume-0 mode restores both volumes", true, false, false, HXAction::RestoreAudio,
         {"setMusicVolume", "setEffectsVolume"}},
        {"76 leaves a muted music silent", true, true, false, HXAction::RestoreAudio, {"setEffectsVolume"}},
        {"76 leaves muted effects silent", true, false, true, HXAction::RestoreAudio, {"setMusicVolume"}},
        {"76 outside volume-0 mode resumes as 55", false, true, true, HXAction::RestoreAudio,
         {"resumeMusic", "resumeAllEffects"}},
    };
    testsupport::FakeJavaSide java;
    for (const Case& c : cases) {
        hxtest::SoundState fresh;
        HXUtils::setVolume0ToMute(c.volume0);
        // Set before the switches, so that RestoreAudio has a known music volume to send back.
        HXUtils::setBackgroundMusicVolume(0.5f);
        HXUtils::setIsBGMusicMute(c.musicMuted);
        HXUtils::setIsEffectMute(c.effectsMuted);
        fresh.device->clearCalls();
        java.reply(1, "", c.reply);
        EXPECT_EQ(fresh.device->callNames(), c.expected) << c.what;
        if (c.reply == HXAction::RestoreAudio && c.volume0 && !c.musicMuted) {
            EXPECT_FLOAT_EQ(fresh.device->musicVolume(), 0.5f) << c.what;
        }
    }
}

}  // namespace
