// Short synthesised sound effects, each normalised to the same peak.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "assetsink.h"
#include "audio_encode.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Deterministic noise so every build makes the same files.
struct Noise {
    uint32_t s = 0x9E3779B9u;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s) / 2147483648.0f - 1.0f;
    }
};

// A short dry click: a fast-decaying high blip over a noise tick.
std::vector<float> click() {
    const int n = assetgen::kSampleRate * 60 / 1000;
    std::vector<float> out(n);
    Noise noise;
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / assetgen::kSampleRate;
        float freq = 2400 - 14000 * t;
        phase += kTwoPi * freq / assetgen::kSampleRate;
        float env = std::exp(-t * 90);
        float tick = i < 120 ? noise.next() * (1 - i / 120.0f) : 0;
        out[i] = 0.7f * std::sin(phase) * env + 0.5f * tick;
    }
    assetgen::normalize(out);
    return out;
}

void addMp3(assetgen::AssetSink& sink, const char* name, const std::vector<float>& samples) {
    std::string err;
    std::vector<uint8_t> mp3 = assetgen::encodeMp3(samples, &err);
    if (mp3.empty()) {
        std::fprintf(stderr, "kestu_assetgen: %s: %s\n", name, err.c_str());
        std::exit(1);
    }
    sink.add(name, std::move(mp3));
}

}  // namespace

KESTU_ASSET_GENERATOR(sounds) { addMp3(sink, "sfx/break_A1_08154.mp3", click()); }
