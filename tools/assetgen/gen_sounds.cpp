// Short synthesised sound effects, each brought to the same loudness.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "assetsink.h"
#include "fight/base/actortables3.h"
#include "audio_encode.h"
#include "synth.h"

namespace {

using assetgen::synth::Buffer;
using assetgen::synth::Noise;
using assetgen::synth::OnePole;
constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = float(assetgen::kSampleRate);

Buffer make(double seconds) { return Buffer(size_t(assetgen::synth::samples(seconds)), 0.0f); }

// The game plays up to two blows and a pick-up at one instant over the
// fight music, so each effect is mastered well under full scale: one RMS
// for all (the same loudness), peaks rounded off below the ceiling.
constexpr float kEffectRmsDb = -25.0f;
constexpr float kEffectPeakDb = -12.0f;
// Decays end where they fall this far under the effect's peak.
constexpr float kTailFloorDb = -50.0f;

void level(Buffer& b) {
    assetgen::synth::trimTail(b, kTailFloorDb);
    assetgen::synth::master(b, kEffectRmsDb, kEffectPeakDb);
    assetgen::synth::declick(b, 2.0f);
}

// A pitch falling from f0 to f1 over the sound, with a decay rate.
Buffer drop(double seconds, float f0, float f1, float decay) {
    Buffer b = make(seconds);
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        float f = f1 + (f0 - f1) * std::exp(-t * 18);
        phase += kTwoPi * f / kRate;
        b[i] = std::sin(phase) * std::exp(-t * decay);
    }
    return b;
}

// Noise through a band around hz, decaying.
Buffer band(Noise& n, double seconds, float lo, float hi, float decay) {
    Buffer b = make(seconds);
    OnePole l, h;
    l.setCutoff(hi);
    h.setCutoff(lo);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        b[i] = h.highpass(l.lowpass(n.next())) * std::exp(-t * decay);
    }
    return b;
}

Buffer click() {
    Buffer b = make(0.06);
    Noise n;
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        phase += kTwoPi * (2400 - 14000 * t) / kRate;
        b[i] = 0.7f * std::sin(phase) * std::exp(-t * 90) + (i < 120 ? 0.5f * n.next() * (1 - i / 120.0f) : 0);
    }
    return b;
}

// Punches and kicks: a low sine drop with a noise click.
Buffer thump() {
    Buffer b = drop(0.25, 190, 55, 14);
    Noise n(7);
    for (size_t i = 0; i < 300 && i < b.size(); ++i) b[i] += 0.6f * n.next() * (1 - i / 300.0f);
    return b;
}

// A fighter hit: a bright crack over a short body.
Buffer crack() {
    Noise n(11);
    Buffer b = band(n, 0.2, 1500, 6000, 30);
    Buffer body = drop(0.2, 260, 120, 25);
    assetgen::synth::mixInto(b, body, 0, 0.6f, false);
    return b;
}

// The dash: noise through a filter sweeping up and back down.
Buffer whoosh(double seconds, float peakHz) {
    Buffer b = make(seconds);
    Noise n(13);
    OnePole lp;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate / float(seconds);
        float sweep = std::sin(3.14159f * t);
        lp.setCutoff(300 + peakHz * sweep);
        b[i] = lp.lowpass(n.next()) * sweep;
    }
    return b;
}

// A hard landing: a low thud.
Buffer thud() {
    Buffer b = drop(0.3, 110, 40, 12);
    Noise n(17);
    Buffer rumble = band(n, 0.3, 40, 400, 14);
    assetgen::synth::mixInto(b, rumble, 0, 0.5f, false);
    return b;
}

// The energy ball: a rising tone inside a whoosh.
Buffer jet() {
    Buffer b = whoosh(0.6, 3000);
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        phase += kTwoPi * (300 + 1000 * t) / kRate;
        b[i] = 0.6f * b[i] + 0.5f * std::sin(phase) * std::min(1.0f, t * 20) * std::exp(-t * 2);
    }
    return b;
}

// A prop knocked: a woody knock of two resonances and a thump.
Buffer knock() {
    Buffer b = drop(0.35, 240, 90, 16);
    Noise n(19);
    assetgen::synth::mixInto(b, band(n, 0.2, 500, 1400, 28), 0, 0.8f, false);
    assetgen::synth::mixInto(b, band(n, 0.15, 1800, 3200, 35), 80, 0.4f, false);
    return b;
}

// A prop destroyed: a long crash with scattered debris.
Buffer crash() {
    Noise n(23);
    Buffer b = band(n, 0.9, 200, 5000, 5);
    assetgen::synth::mixInto(b, drop(0.5, 150, 45, 7), 0, 0.9f, false);
    for (int k = 0; k < 9; ++k) {
        Buffer bit = band(n, 0.05, 2000, 7000, 70);
        assetgen::synth::mixInto(b, bit, long(assetgen::synth::samples(0.08 + 0.07 * k)), 0.5f - 0.04f * k, false);
    }
    return b;
}

// Pick-ups: a chime of rising notes.
Buffer chime(const std::vector<int>& notes, double step) {
    Buffer b = make(step * double(notes.size()) + 0.35);
    for (size_t k = 0; k < notes.size(); ++k) {
        Buffer v = assetgen::synth::sineNote(notes[k], 0.35, 0.003f, 0.3f);
        for (size_t i = 0; i < v.size(); ++i) v[i] *= std::exp(-float(i) / kRate * 7);
        assetgen::synth::mixInto(b, v, long(assetgen::synth::samples(step * double(k))), 0.7f, false);
    }
    return b;
}

// A locked button: two short, dull knocks falling in pitch, a "no".
Buffer denied() {
    Buffer b = make(0.26);
    Noise n(29);
    for (int k = 0; k < 2; ++k) {
        Buffer knock = drop(0.11, 330 - 90 * float(k), 150 - 30 * float(k), 34);
        assetgen::synth::mixInto(knock, band(n, 0.03, 300, 1200, 120), 0, 0.5f, false);
        assetgen::synth::mixInto(b, knock, long(assetgen::synth::samples(0.12 * k)), 0.8f, false);
    }
    return b;
}

void add(assetgen::AssetSink& sink, const char* name, Buffer b) {
    level(b);
    std::string err;
    std::vector<uint8_t> mp3 = assetgen::encodeMp3(b, &err);
    if (mp3.empty()) {
        std::fprintf(stderr, "kestu_assetgen: %s: %s\n", name, err.c_str());
        std::exit(1);
    }
    sink.add(name, std::move(mp3));
}

}  // namespace

KESTU_ASSET_GENERATOR(sounds) {
    add(sink, "sfx/click.mp3", click());
    add(sink, "sfx/locked.mp3", denied());
    // The fighters' sounds, by the names the fighter definition loads.
    add(sink, actorsoundnames[SND_BLOW], thump());
    add(sink, actorsoundnames[SND_HIT], crack());
    add(sink, actorsoundnames[SND_DASH], whoosh(0.4, 4000));
    add(sink, actorsoundnames[SND_LAND], thud());
    add(sink, actorsoundnames[SND_JET], jet());
    add(sink, actorsoundnames[SND_PROPHIT], knock());
    add(sink, actorsoundnames[SND_PROPBREAK], crash());
    add(sink, actorsoundnames[SND_MUSHROOM], chime({72, 76, 79, 84}, 0.07));
    add(sink, actorsoundnames[SND_POWERUP], chime({67, 71, 74, 79, 83}, 0.05));
    add(sink, "sfx/pickup_coin.mp3", chime({83, 88}, 0.08));
}
