// The player's music and effects levels as they are heard: the game's own
// mixer backend on SDL's disk driver, what it plays captured from the
// driver's file, at every level from 0 to 100 %: silence at 0, each step
// louder than the one under it, and 100 % as loud as the sound switch alone
// makes it (the volumes the engine was given before there were levels).
#include <gtest/gtest.h>
#include <SDL.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>
#include "framework/appshell.h"
#include "platform/audio/audio_engine.h"
#include "platform/files/file_utils.h"
#include "resources/sound.h"
#include "tempdir.h"
#include "ui/parts/uitools.h"

namespace {

using Pcm = std::vector<int16_t>;  // interleaved stereo, 44.1 kHz, as the device is opened
constexpr int kRate = 44100, kChannels = 2;
// A step of 10 is 2.5 dB; the mixer's volumes in 128ths round it a little.
constexpr double kStepDb = 1.5;

class VolumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& fu = engine::FileUtils::instance();
        fu.setDataRoot(KESTU_BINARY_DIR);
        ASSERT_TRUE(AppShell::openResources());
    }
    void TearDown() override {
        engine::AudioEngine::shutdown();
        SetVolumeLevels(100, 100);
    }

    // What the device played in `seconds` from the first sound on, with
    // `play` run right after the device opened. The driver writes as fast
    // as it mixes (no delay), so the capture waits for the file to be long
    // enough, and the silence before the first sound is left out.
    Pcm capture(const std::string& name, double seconds, const std::function<void()>& play) {
        const std::string path = dir.path() + "/" + name + ".raw";
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
        auto backend = engine::createMixerAudio();
        EXPECT_NE(backend, nullptr) << SDL_GetError();
        if (!backend) return {};
        engine::AudioEngine::setBackend(std::move(backend));
        curmusic.clear();
        play();
        // Enough for a lead of silence as long again as the capture.
        const size_t want = size_t(2 * seconds * kRate) * kChannels * sizeof(int16_t);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fileSize(path) < want && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudio>());  // closes the device
        std::ifstream f(path, std::ios::binary);
        std::vector<char> raw((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        Pcm all(raw.size() / sizeof(int16_t));
        std::memcpy(all.data(), raw.data(), all.size() * sizeof(int16_t));
        size_t first = 0;
        while (first < all.size() && all[first] == 0) ++first;
        first -= first % kChannels;
        const size_t n = std::min(all.size() - first, size_t(seconds * kRate) * kChannels);
        return Pcm(all.begin() + long(first), all.begin() + long(first + n));
    }
    static size_t fileSize(const std::string& path) {
        std::ifstream f(path, std::ios::binary | std::ios::ate);
        return f ? size_t(f.tellg()) : 0;
    }
    static double rms(const Pcm& p) {
        double s = 0;
        for (int16_t v : p) s += double(v) * v;
        return p.empty() ? 0 : std::sqrt(s / double(p.size()));
    }
    static double db(double a, double b) { return 20 * std::log10(a / b); }

    // A level's music: the menu's loop under the sound switch on.
    Pcm music(int level) {
        return capture("music" + std::to_string(level), 3.0, [level] {
            SetSfxVol(uisound::kEffectsVolume);
            SetMusVol(uisound::kMusicVolume);
            SetVolumeLevels(level, 100);
            PlayMusic(uisound::kMenuMusic, true);
        });
    }
    // A level's effects: the fight's start, the loudest of the menus' effects.
    Pcm effect(int level) {
        return capture("effect" + std::to_string(level), 0.5, [level] {
            SetMusVol(0);
            SetSfxVol(uisound::kEffectsVolume);
            SetVolumeLevels(100, level);
            PlayEffect(uisound::kFightStart);
        });
    }

    TempDir dir{"kestu-volume"};
};

TEST_F(VolumeTest, MusicIsSilentAtZeroLouderAtEveryStepAndAsLoudAsEverAtTheTop) {
    // Before there were levels the switch gave the engine these volumes.
    const Pcm before = capture("music-before", 3.0, [] {
        engine::AudioEngine::instance().setBackgroundMusicVolume(0.7f);
        engine::AudioEngine::instance().playBackgroundMusic(uisound::kMenuMusic, true);
    });
    ASSERT_GT(rms(before), 100);
    EXPECT_TRUE(music(0).empty()) << "sound at 0 %";
    double last = 0;
    for (int level = 10; level <= 100; level += 10) {
        const double r = rms(music(level));
        std::printf("music %3d %%: %.1f dB under the switch alone\n", level, db(r, rms(before)));
        EXPECT_GT(r, last * std::pow(10.0, kStepDb / 20)) << level << " %: not clearly over the step under it";
        last = r;
    }
    EXPECT_NEAR(db(last, rms(before)), 0, 0.1);
}

TEST_F(VolumeTest, EffectsAreSilentAtZeroLouderAtEveryStepAndAsLoudAsEverAtTheTop) {
    const Pcm before = capture("effect-before", 0.5, [] {
        engine::AudioEngine::instance().setEffectsVolume(uisound::kEffectsVolume);
        engine::AudioEngine::instance().playEffect(uisound::kFightStart, false);
    });
    ASSERT_GT(rms(before), 100);
    EXPECT_TRUE(effect(0).empty()) << "sound at 0 %";
    double last = 0;
    for (int level = 10; level <= 100; level += 10) {
        const double r = rms(effect(level));
        std::printf("effects %3d %%: %.1f dB under the switch alone\n", level, db(r, rms(before)));
        EXPECT_GT(r, last * std::pow(10.0, kStepDb / 20)) << level << " %";
        last = r;
    }
    EXPECT_NEAR(db(last, rms(before)), 0, 0.1);
}

}  // namespace
