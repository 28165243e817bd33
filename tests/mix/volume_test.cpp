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
// Each buffer of 1024 frames (23 ms) the disk driver writes waits this long:
// about ten times real time, so the tests are quick and the file stays small
// however long a capture waits.
constexpr const char* kDriverDelayMs = "2";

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
    // `play` run right after the device opened. The driver writes a little
    // faster than real time, and how much silence comes before the first
    // sound depends on how soon this thread gets to play it (a busy machine
    // can take a while): an `audible` capture waits for the first sound and
    // `seconds` after it; one that should stay silent waits for twice that
    // much of the device's output. The silence before the first sound is
    // left out.
    Pcm capture(const std::string& name, double seconds, bool audible, const std::function<void()>& play) {
        const std::string path = dir.path() + "/" + name + ".raw";
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        SDL_setenv("SDL_DISKAUDIODELAY", kDriverDelayMs, 1);
        auto backend = engine::createMixerAudio();
        EXPECT_NE(backend, nullptr) << SDL_GetError();
        if (!backend) return {};
        engine::AudioEngine::setBackend(std::move(backend));
        curmusic.clear();
        play();
        const size_t window = size_t(seconds * kRate) * kChannels;  // samples
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        Pcm all;
        size_t first = 0;  // the first sample that is not silence, once seen
        for (;;) {
            all = readPcm(path);
            while (first < all.size() && all[first] == 0) ++first;
            const bool heard = first < all.size();
            if (audible ? heard && all.size() >= first + window : all.size() >= 2 * window) break;
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << name << ": the device played " << all.size() << " samples, "
                              << (heard ? "not enough after the first sound" : "all silent");
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudio>());  // closes the device
        first -= first % kChannels;
        const size_t n = std::min(all.size() - std::min(first, all.size()), window);
        return Pcm(all.begin() + long(first), all.begin() + long(first + n));
    }
    static Pcm readPcm(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::vector<char> raw((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        Pcm all(raw.size() / sizeof(int16_t));
        if (!all.empty()) std::memcpy(all.data(), raw.data(), all.size() * sizeof(int16_t));
        return all;
    }
    static double rms(const Pcm& p) {
        double s = 0;
        for (int16_t v : p) s += double(v) * v;
        return p.empty() ? 0 : std::sqrt(s / double(p.size()));
    }
    static double db(double a, double b) { return 20 * std::log10(a / b); }

    // A level's music: the menu's loop under the sound switch on.
    Pcm music(int level) {
        return capture("music" + std::to_string(level), 3.0, level > 0, [level] {
            SetSfxVol(uisound::kEffectsVolume);
            SetMusVol(uisound::kMusicVolume);
            SetVolumeLevels(level, 100);
            PlayMusic(uisound::kMenuMusic, true);
        });
    }
    // A level's effects: the fight's start, the loudest of the menus' effects.
    Pcm effect(int level) {
        return capture("effect" + std::to_string(level), 0.5, level > 0, [level] {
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
    const Pcm before = capture("music-before", 3.0, true, [] {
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
    const Pcm before = capture("effect-before", 0.5, true, [] {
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
