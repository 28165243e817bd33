// Four music loops built from whole bars, so each repeats seamlessly: tails
// that run past the end are folded back onto the start.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "assetsink.h"
#include "audio_encode.h"
#include "synth.h"

namespace {

using namespace assetgen::synth;

struct Song {
    double bpm;
    int bars;
    Buffer out;
    Noise noise{0xC0FFEEu};

    Song(double tempo, int barCount) : bpm(tempo), bars(barCount) { out.assign(size_t(samples(seconds())), 0.0f); }
    double beat() const { return 60.0 / bpm; }
    double seconds() const { return beat() * 4 * bars; }
    long at(double beats) const { return long(samples(beats * beat())); }
    void put(const Buffer& b, double beats, float gain) { mixInto(out, b, at(beats), gain, true); }
};

// Chords of a bar as MIDI roots with minor (m) or major quality.
struct Chord {
    int root;
    bool minor;
};

std::vector<int> triad(Chord c, int octave) {
    int r = c.root + 12 * octave;
    return {r, r + (c.minor ? 3 : 4), r + 7};
}

// The menus' loops at one loudness; the fight loops a little under it, as
// the fight's effects fill the rest, so a fight sounds as loud as the menus.
// Peaks stay far enough under full scale for the effects played over them.
constexpr float kLoopRmsDb = -20.0f;
constexpr float kFightLoopRmsDb = kLoopRmsDb - 2.0f;
constexpr float kLoopPeakDb = -9.0f;

void finish(assetgen::AssetSink& sink, const char* name, Song& s, float rmsDb = kLoopRmsDb) {
    master(s.out, rmsDb, kLoopPeakDb);
    std::string err;
    std::vector<uint8_t> mp3 = assetgen::encodeMp3(s.out, &err);
    if (mp3.empty()) {
        std::fprintf(stderr, "kestu_assetgen: %s: %s\n", name, err.c_str());
        std::exit(1);
    }
    sink.add(name, std::move(mp3));
}

// Main menu: a driving rock-ish theme in A minor, 120 bpm.
void darkseid(assetgen::AssetSink& sink) {
    Song s(120, 16);
    const Chord prog[4] = {{57, true}, {53, false}, {48, false}, {55, false}};  // Am F C G
    Buffer k = kick(), sn = snare(s.noise), h = hat(s.noise);
    for (int bar = 0; bar < s.bars; ++bar) {
        const double b0 = bar * 4.0;
        const Chord c = prog[bar % 4];
        for (int i = 0; i < 4; ++i) s.put(i % 2 ? sn : k, b0 + i, i % 2 ? 0.5f : 0.8f);
        s.put(k, b0 + 2.5, 0.5f);
        for (int i = 0; i < 8; ++i) s.put(h, b0 + i * 0.5, 0.18f);
        for (int i = 0; i < 8; ++i) s.put(synthNote(c.root - 24, s.beat() * 0.45, 0.5f), b0 + i * 0.5, 0.45f);
        s.put(pad(triad(c, 0), s.beat() * 4), b0, 0.35f);
        if (bar >= 4) {  // the lead arpeggio joins after the intro
            std::vector<int> t = triad(c, 1);
            for (int i = 0; i < 8; ++i)
                s.put(synthNote(t[(i * 2 + bar) % 3] + (i == 7 ? 12 : 0), s.beat() * 0.4, 0.8f), b0 + i * 0.5, 0.22f);
        }
    }
    finish(sink, "bgm/QMV-Darkseid.mp3", s);
}

// Dojo fights: drum and bass at 170 bpm, broken beat over a sub bass.
void drumNBass(assetgen::AssetSink& sink) {
    Song s(170, 16);
    Buffer k = kick(1.3f), sn = snare(s.noise, 0.6f), h = hat(s.noise, 0.03f);
    const int roots[4] = {38, 38, 41, 36};  // D D F C
    for (int bar = 0; bar < s.bars; ++bar) {
        const double b0 = bar * 4.0;
        for (double t : {0.0, 2.5}) s.put(k, b0 + t, 0.85f);
        for (double t : {1.0, 3.0}) s.put(sn, b0 + t, 0.6f);
        if (bar % 2) s.put(sn, b0 + 3.75, 0.3f);
        for (int i = 0; i < 16; ++i) s.put(h, b0 + i * 0.25, i % 2 ? 0.1f : 0.16f);
        const int r = roots[(bar / 2) % 4];
        s.put(sineNote(r - 12, s.beat() * 1.5, 0.01f, 0.2f), b0, 0.7f);
        s.put(sineNote(r - 12, s.beat() * 1.0, 0.01f, 0.2f), b0 + 2.5, 0.6f);
        if (bar % 4 == 3) s.put(pad({r + 12, r + 15, r + 19}, s.beat() * 4), b0, 0.25f);
    }
    finish(sink, "bgm/QMV-DrumNBasic.mp3", s, kFightLoopRmsDb);
}

// The street: faster four-on-the-floor at 150 bpm with offbeat bass stabs.
void flak(assetgen::AssetSink& sink) {
    Song s(150, 16);
    Buffer k = kick(1.1f), sn = snare(s.noise, 0.8f), h = hat(s.noise, 0.04f);
    const Chord prog[4] = {{52, true}, {52, true}, {48, false}, {50, false}};  // Em Em C D
    for (int bar = 0; bar < s.bars; ++bar) {
        const double b0 = bar * 4.0;
        const Chord c = prog[bar % 4];
        for (int i = 0; i < 4; ++i) s.put(k, b0 + i, 0.8f);
        for (double t : {1.0, 3.0}) s.put(sn, b0 + t, 0.45f);
        for (int i = 0; i < 4; ++i) s.put(h, b0 + i + 0.5, 0.22f);
        for (int i = 0; i < 4; ++i) s.put(synthNote(c.root - 24, s.beat() * 0.4, 0.7f), b0 + i + 0.5, 0.5f);
        if (bar % 2 == 1)
            for (double t : {0.0, 0.75, 1.5}) s.put(pad(triad(c, 1), s.beat() * 0.5), b0 + t, 0.35f);
    }
    finish(sink, "bgm/QMV-Flak.mp3", s, kFightLoopRmsDb);
}

// The failure screen: a slow minor loop, pads and a sparse melody, 70 bpm.
void endoLoop(assetgen::AssetSink& sink) {
    Song s(70, 8);
    const Chord prog[4] = {{50, true}, {46, false}, {43, true}, {45, false}};  // Dm Bb Gm A
    const int melody[8] = {74, 72, 70, 69, 70, 69, 67, 69};
    for (int bar = 0; bar < s.bars; ++bar) {
        const double b0 = bar * 4.0;
        const Chord c = prog[bar % 4];
        s.put(pad(triad(c, 0), s.beat() * 4.2), b0, 0.5f);
        s.put(sineNote(c.root - 12, s.beat() * 3.8, 0.2f, 0.6f), b0, 0.35f);
        s.put(sineNote(melody[bar], s.beat() * 1.8, 0.05f, 0.8f), b0 + 1, 0.22f);
    }
    finish(sink, "bgm/QMV-EndoLoop.mp3", s);
}

}  // namespace

KESTU_ASSET_GENERATOR(music) {
    darkseid(sink);
    drumNBass(sink);
    flak(sink);
    endoLoop(sink);
}
