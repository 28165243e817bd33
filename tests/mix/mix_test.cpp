// The game's sound as SDL_mixer plays it: every effect and loop decoded from
// the resource archive by the game's own mixer backend (on SDL's silent
// "dummy" driver), at the volumes of the menus' sound switch, and the
// loudest moments of a fight mixed the way SDL_mixer mixes its channels.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "fight/base/actortables3.h"
#include "framework/appshell.h"
#include "platform/audio/audio_engine.h"
#include "platform/files/file_utils.h"
#include "resources/sound.h"
#include "ui/parts/uitools.h"

namespace {

using Pcm = std::vector<int16_t>;  // interleaved stereo, as the device is opened

constexpr int kChannels = 2;
constexpr double kFullScale = 32767;
// The loudest moment must keep this much headroom.
constexpr double kHeadroomDb = 1.0;

double dbfs(double peak) { return 20 * std::log10(std::max(peak, 1.0) / kFullScale); }

int peakOf(const Pcm& p) {
    int m = 0;
    for (int16_t v : p) m = std::max(m, std::abs(int(v)));
    return m;
}

double rmsOf(const Pcm& p) {
    double s = 0;
    for (int16_t v : p) s += double(v) * v;
    return std::sqrt(s / double(std::max<size_t>(p.size(), 1)));
}

// The length the encoder was given, in samples per channel, from the LAME
// tag of the first frame: every frame's 1152 samples less the encoder's
// delay and padding. -1 when the file has no such tag.
long encodedLength(const std::vector<uint8_t>& mp3) {
    const std::string s(mp3.begin(), mp3.end());
    size_t tag = s.find("Info");
    if (tag == std::string::npos || tag > 64) tag = s.find("Xing");
    if (tag == std::string::npos || tag > 64) return -1;
    auto u32 = [&](size_t at) {
        return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
               (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
    };
    const uint32_t flags = u32(tag + 4);
    if (!(flags & 1)) return -1;
    const long frames = long(u32(tag + 8));
    size_t lame = tag + 8 + 4 * ((flags & 1) + ((flags >> 1) & 1)) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    if (s.compare(lame, 4, "LAME") != 0) return -1;
    const size_t at = lame + 21;
    const long delay = (long(uint8_t(s[at])) << 4) | (uint8_t(s[at + 1]) >> 4);
    const long padding = (long(uint8_t(s[at + 1]) & 0x0F) << 8) | uint8_t(s[at + 2]);
    return frames * 1152 - delay - padding;
}

std::vector<const char*> effectNames() {
    std::vector<const char*> n(std::begin(actorsoundnames), std::end(actorsoundnames));
    for (const char* ui : {uisound::kClick, uisound::kCoin, uisound::kFightStart}) n.push_back(ui);
    return n;
}

const char* const kLoops[] = {uisound::kMenuMusic, uisound::kLevelMusic, uisound::kStreetMusic, uisound::kFailedMusic};

class MixTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto backend = engine::createMixerAudio();
        ASSERT_NE(backend, nullptr) << SDL_GetError();
        engine::AudioEngine::setBackend(std::move(backend));
        auto& fu = engine::FileUtils::instance();
        fu.setDataRoot(KESTU_BINARY_DIR);
        ASSERT_TRUE(AppShell::openResources());
        SetMusVol(uisound::kMusicVolume);
        SetSfxVol(uisound::kEffectsVolume);
        musicVolume = Mix_VolumeMusic(-1);
        effectsVolume = Mix_Volume(0, -1);
    }
    static void TearDownTestSuite() { engine::AudioEngine::shutdown(); }

    static std::vector<uint8_t> bytes(const char* name) {
        std::vector<uint8_t> b;
        EXPECT_TRUE(engine::FileUtils::instance().getData(name, b)) << name;
        return b;
    }
    // Decoded as the mixer backend decodes an effect, in the device's format.
    static Pcm decode(const char* name) {
        std::vector<uint8_t> b = bytes(name);
        Mix_Chunk* c = b.empty() ? nullptr : Mix_LoadWAV_RW(SDL_RWFromConstMem(b.data(), int(b.size())), 1);
        EXPECT_NE(c, nullptr) << name << ": " << Mix_GetError();
        if (!c) return {};
        Pcm p(c->alen / sizeof(int16_t));
        std::copy_n(reinterpret_cast<const int16_t*>(c->abuf), p.size(), p.data());
        Mix_FreeChunk(c);
        return p;
    }

    static int musicVolume, effectsVolume;
};
int MixTest::musicVolume = 0;
int MixTest::effectsVolume = 0;

TEST_F(MixTest, EveryEffectAndLoopDecodesToTheLengthItWasMadeWith) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels));
    ASSERT_EQ(channels, kChannels);
    ASSERT_EQ(format, AUDIO_S16SYS);
    std::vector<const char*> names = effectNames();
    names.insert(names.end(), std::begin(kLoops), std::end(kLoops));
    for (const char* n : names) {
        const long made = encodedLength(bytes(n));
        ASSERT_GT(made, 0) << n << " carries no encoder length";
        EXPECT_EQ(long(decode(n).size() / kChannels), made) << n;
    }
}

TEST_F(MixTest, LoopsRunOnAcrossTheirEndAsWithinThem) {
    for (const char* n : kLoops) {
        const Pcm p = decode(n);
        ASSERT_GT(p.size(), size_t(4 * kChannels)) << n;
        int steepest = 0;
        for (size_t i = kChannels; i < p.size(); ++i) steepest = std::max(steepest, std::abs(p[i] - p[i - kChannels]));
        const int wrap = std::max(std::abs(p[0] - p[p.size() - 2]), std::abs(p[1] - p[p.size() - 1]));
        EXPECT_LE(wrap, steepest) << n;
    }
}

// The fight's effects add to its music, so the fight loops may sit a little
// under the menus' loops, never over them.
TEST_F(MixTest, FightLoopsSitJustUnderTheMenuLoops) {
    constexpr double kMenuSpreadDb = 1.0, kFightRoomDb = 3.0;
    const double menu = dbfs(rmsOf(decode(uisound::kMenuMusic)));
    const double failed = dbfs(rmsOf(decode(uisound::kFailedMusic)));
    EXPECT_NEAR(failed, menu, kMenuSpreadDb);
    for (const char* n : {uisound::kLevelMusic, uisound::kStreetMusic}) {
        const double db = dbfs(rmsOf(decode(n)));
        std::printf("%s: RMS %.1f dBFS (menu %.1f)\n", n, db, menu);
        EXPECT_LE(db, menu) << n;
        EXPECT_GE(db, menu - kFightRoomDb) << n;
    }
}

// A decay left to fade far below hearing only keeps a mixer channel busy.
TEST_F(MixTest, EffectsStopWhenTheirSoundHasDiedAway) {
    constexpr double kQuietDb = 50;
    constexpr double kLongestQuietEndMs = 10;
    for (const char* n : effectNames()) {
        const Pcm p = decode(n);
        ASSERT_FALSE(p.empty()) << n;
        const double quiet = peakOf(p) * std::pow(10.0, -kQuietDb / 20);
        size_t end = p.size();
        while (end > 0 && std::abs(p[end - 1]) <= quiet) --end;
        const double quietMs = double(p.size() - end) / kChannels * 1000 / 44100;
        EXPECT_LE(quietMs, kLongestQuietEndMs) << n;
    }
}

// Mixes like SDL_mixer's callback: the music at the music volume, then each
// channel at the effects volume, each added with clipping.
Pcm mixLikeSdl(const Pcm& music, size_t musicStart, const std::vector<const Pcm*>& effects, int musicVolume,
               int effectsVolume) {
    size_t len = 0;
    for (const Pcm* e : effects) len = std::max(len, e->size());
    Pcm music_part(len), out(len, 0);
    for (size_t i = 0; i < len; i += kChannels)
        for (int c = 0; c < kChannels; ++c) music_part[i + c] = music[(musicStart + i + c) % music.size()];
    const auto bytes = [](const Pcm& p) { return reinterpret_cast<const Uint8*>(p.data()); };
    auto* dst = reinterpret_cast<Uint8*>(out.data());
    SDL_MixAudioFormat(dst, bytes(music_part), AUDIO_S16SYS, Uint32(len * sizeof(int16_t)), musicVolume);
    for (const Pcm* e : effects)
        SDL_MixAudioFormat(dst, bytes(*e), AUDIO_S16SYS, Uint32(e->size() * sizeof(int16_t)), effectsVolume);
    return out;
}

// Where the effects, started together, sum to their highest.
size_t peakFrame(const std::vector<const Pcm*>& effects) {
    size_t len = 0;
    for (const Pcm* e : effects) len = std::max(len, e->size());
    std::vector<int> sum(len, 0);
    for (const Pcm* e : effects)
        for (size_t i = 0; i < e->size(); ++i) sum[i] += (*e)[i];
    size_t at = 0;
    for (size_t i = 0; i < len; ++i)
        if (std::abs(sum[i]) > std::abs(sum[at])) at = i;
    return at - at % kChannels;
}

// The music's loudest frames, each at least a tenth of a second apart.
std::vector<size_t> loudestFrames(const Pcm& music, size_t count) {
    std::vector<size_t> order(music.size() / kChannels);
    for (size_t i = 0; i < order.size(); ++i) order[i] = i * kChannels;
    auto level = [&](size_t i) { return std::max(std::abs(int(music[i])), std::abs(int(music[i + 1]))); };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return level(a) > level(b); });
    std::vector<size_t> picked;
    const size_t apart = 4410 * kChannels;
    for (size_t i : order) {
        if (picked.size() == count) break;
        if (std::none_of(picked.begin(), picked.end(), [&](size_t p) { return (i > p ? i - p : p - i) < apart; }))
            picked.push_back(i);
    }
    return picked;
}

// Two blows (each a swing or a hit, the same one twice included) and a
// pick-up starting on one tick over either fight loop, lined up with the
// loop's loudest moments.
TEST_F(MixTest, TheLoudestMomentsOfAFightKeepHeadroom) {
    const Pcm blow = decode(actorsoundnames[SND_BLOW]), hit = decode(actorsoundnames[SND_HIT]);
    const Pcm pickups[] = {decode(actorsoundnames[SND_POWERUP]), decode(actorsoundnames[SND_MUSHROOM]),
                           decode(uisound::kCoin)};
    const struct { const Pcm *a, *b; } blows[] = {{&blow, &blow}, {&blow, &hit}, {&hit, &hit}};
    const double limit = kFullScale * std::pow(10.0, -kHeadroomDb / 20);
    for (const char* loop : {uisound::kLevelMusic, uisound::kStreetMusic}) {
        const Pcm music = decode(loop);
        ASSERT_FALSE(music.empty());
        const std::vector<size_t> loud = loudestFrames(music, 16);
        int worst = 0;
        for (const auto& two : blows)
            for (const Pcm& pickup : pickups) {
                const std::vector<const Pcm*> fx = {two.a, two.b, &pickup};
                const size_t fxPeak = peakFrame(fx);
                for (size_t at : loud) {
                    const size_t start = (at + music.size() - fxPeak % music.size()) % music.size();
                    worst = std::max(worst, peakOf(mixLikeSdl(music, start, fx, musicVolume, effectsVolume)));
                }
            }
        std::printf("%s with two blows and a pick-up: peak %.2f dBFS\n", loop, dbfs(worst));
        EXPECT_LE(worst, limit) << loop << " peaks at " << dbfs(worst) << " dBFS";
    }
}

}  // namespace
