#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "platform/audio/audio_engine.h"
#include "resources/sound.h"

namespace {

// The volume rules over a counting backend; the module state starts fresh.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto a = std::make_unique<engine::SilentAudio>();
        audio = a.get();
        engine::AudioEngine::setBackend(std::move(a));
        sfxvolume = 1.0f;
        musvolume = 0.8f;
        curmusic.clear();
    }
    engine::SilentAudio* audio = nullptr;
};

TEST_F(SoundTest, MusicVolumeIsCappedAndLowVolumePauses) {
    SetMusVol(1.0f);
    EXPECT_FLOAT_EQ(musvolume, 0.7f);
    EXPECT_FLOAT_EQ(audio->musicVolume, 0.7f);
    EXPECT_EQ(audio->musicResumes, 0);  // nothing looping to resume yet

    PlayMusic("music/menu.mp3", true);
    SetMusVol(0.05f);
    EXPECT_FLOAT_EQ(musvolume, 0.05f);
    EXPECT_EQ(audio->musicPauses, 1);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    SetMusVol(0.5f);  // the looping track comes back
    EXPECT_EQ(audio->musicResumes, 1);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(SoundTest, LowEffectVolumeStopsEffectsAndMutesPlayEffect) {
    EXPECT_NE(PlayEffect("sfx/click.mp3"), 0xFFFFFFFFu);
    SetSfxVol(0.1f);
    EXPECT_EQ(audio->stopAllCalls, 1);
    EXPECT_EQ(PlayEffect("sfx/click.mp3"), 0xFFFFFFFFu);
    EXPECT_EQ(audio->effectsPlayed, 1);  // the muted call played nothing

    SetSfxVol(0.5f);
    EXPECT_FLOAT_EQ(audio->effectsVolume, 0.5f);
    // Still the one call from the drop to 0.1; raising the volume stops nothing.
    EXPECT_EQ(audio->stopAllCalls, 1);
    EXPECT_NE(PlayEffect("sfx/click.mp3"), 0xFFFFFFFFu);
    EXPECT_EQ(audio->effectsPlayed, 2);
}

TEST_F(SoundTest, OnlyALoopingTrackIsRememberedAndNotRestarted) {
    struct Case {
        bool loop;
        int starts;
    } cases[] = {{true, 1}, {false, 2}};
    for (const Case& c : cases) {
        // Each case needs a new backend and an empty curmusic, or the starts and the remembered
        // track of the first case would count in the second.
        SetUp();
        PlayMusic("music/fight.mp3", c.loop);
        PlayMusic("music/fight.mp3", c.loop);
        EXPECT_EQ(audio->musicStarts, c.starts) << "loop " << c.loop;
        EXPECT_EQ(curmusic, c.loop ? "music/fight.mp3" : "");
    }
}

TEST_F(SoundTest, ATrackPlayedOnceInBetweenLetsTheLoopStartAgain) {
    PlayMusic("music/menu.mp3", true);
    // Playing a track once clears the remembered loop, so the third call is a real start and the
    // count is 3, not 2.
    PlayMusic("music/win.mp3", false);
    PlayMusic("music/menu.mp3", true);
    EXPECT_EQ(audio->musicStarts, 3);
    EXPECT_EQ(audio->music, "music/menu.mp3");
}

TEST_F(SoundTest, MutedMusicPausesBeforeAskingForATrack) {
    SetMusVol(0.0f);
    // Setting the volume to zero may already have paused the music, so pauses are counted from
    // here.
    const int pauses = audio->musicPauses;
    PlayMusic("music/menu.mp3", true);
    EXPECT_EQ(audio->musicPauses, pauses + 1);
    PlayMusic("music/menu.mp3", true);  // already the track: only the pause again
    EXPECT_EQ(audio->musicPauses, pauses + 2);
    EXPECT_EQ(audio->musicStarts, 1);
}

}  // namespace

namespace {

// The player's levels over the switch's volumes: 100 % is the switch's
// volume itself, each step of 10 under it 2.5 dB less, 0 % silence.
TEST_F(SoundTest, PlayerLevelsScaleWhatReachesTheEngine) {
    SetMusVol(1.0f);
    SetSfxVol(0.8f);
    SetVolumeLevels(100, 100);
    EXPECT_FLOAT_EQ(audio->musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(audio->effectsVolume, 0.8f);
    float last = -1;
    for (int p = 0; p <= 100; p += 10) {
        SCOPED_TRACE(p);
        SetVolumeLevels(p, p);
        EXPECT_GT(audio->musicVolume, last);
        if (p > 0) {
            EXPECT_NEAR(20 * std::log10(audio->musicVolume / 0.7f), -0.25f * float(100 - p), 1e-3f);
        }
        last = audio->musicVolume;
    }
    SetVolumeLevels(0, 0);
    EXPECT_EQ(audio->musicVolume, 0);
    EXPECT_EQ(audio->effectsVolume, 0);
    const int played = audio->effectsPlayed;
    EXPECT_EQ(PlayEffect("sfx/click.mp3"), 0xFFFFFFFFu);
    EXPECT_EQ(audio->effectsPlayed, played);
    // The switch stays the mute over both: off is off whatever the levels.
    SetVolumeLevels(100, 100);
    SetSfxVol(0);
    SetMusVol(0);
    EXPECT_EQ(PlayEffect("sfx/click.mp3"), 0xFFFFFFFFu);
    EXPECT_EQ(audio->musicVolume, 0);
    // A level changed while the switch is off waits for it to come on.
    SetVolumeLevels(50, 50);
    SetMusVol(1.0f);
    SetSfxVol(0.8f);
    EXPECT_FLOAT_EQ(audio->musicVolume, 0.7f * VolumeGain(50));
    EXPECT_FLOAT_EQ(audio->effectsVolume, 0.8f * VolumeGain(50));
    SetVolumeLevels(100, 100);
}

}  // namespace
