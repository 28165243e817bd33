#pragma once
#include <cstdint>
#include <vector>

// A small offline synthesiser for the game's effects and music loops:
// oscillators, envelopes, a one-pole filter pair, drum voices and a mixer
// that writes into a mono float buffer at kSampleRate.
namespace assetgen::synth {

using Buffer = std::vector<float>;

// Deterministic noise so every build makes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : s_(seed ? seed : 1) {}
    float next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return float(s_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t s_;
};

// One-pole low-pass; high-pass is the input minus the low-pass.
class OnePole {
public:
    void setCutoff(float hz);
    float lowpass(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    float highpass(float x) { return x - lowpass(x); }

private:
    float a_ = 1, y_ = 0;
};

float noteHz(int midi);
int samples(double seconds);

// Adds src into dst at offset (samples), scaled by gain; wraps past the end
// when loop is set, so a tail crossing the loop point lands at the start.
void mixInto(Buffer& dst, const Buffer& src, long offset, float gain, bool loop);

// Percussion and tones, each a fresh buffer.
Buffer kick(float punch = 1.0f);
Buffer snare(Noise& n, float tone = 1.0f);
Buffer hat(Noise& n, float length = 0.05f);
// A plucked or sustained voice: saw through a closing filter, with an
// attack-decay-release envelope.
Buffer synthNote(int midi, double seconds, float brightness, float attack = 0.005f, float release = 0.08f);
Buffer sineNote(int midi, double seconds, float attack = 0.005f, float release = 0.1f);
// A soft chord pad of the given notes.
Buffer pad(const std::vector<int>& notes, double seconds);

// Fades the first and last few milliseconds of a one-shot to avoid clicks.
void declick(Buffer& b, float ms = 3.0f);
// Mastering for the game's mix, which sums several effects over a loop:
// brings the RMS to rmsDb (dBFS), then rounds off whatever stands above a
// knee 3 dB under peakDb so that no sample passes peakDb. A static curve,
// sample by sample, so it cannot pump and a loop stays seamless.
void master(Buffer& b, float rmsDb, float peakDb);
// Cuts a one-shot after its last sample within floorDb of its peak: the
// inaudible end of a decay would only hold a mixer channel.
void trimTail(Buffer& b, float floorDb);

}  // namespace assetgen::synth
