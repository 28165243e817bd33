/*
 * Renders voices sample by sample into float buffers, then mixes and finishes them in place.
 * Pitched voices take their frequency from noteHz() and their loudness from envelope(), while
 * drums use bare exponential decays. Filters and phases are local to a call, but the Noise passed
 * to snare() and hat() keeps advancing, so the order of those calls changes the result.
 */
#include "synth.h"
#include <algorithm>
#include <cmath>
#include "audio_encode.h"

namespace assetgen::synth {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = float(kSampleRate);

// Where master() starts to round peaks off: 3 dB under the ceiling.
constexpr float kKnee = 0.7f;

// Amplitude ratio, not power: -20 dB gives 0.1.
float fromDb(float db) { return std::pow(10.0f, db / 20.0f); }

// Attack is tested first, so the curve joins up without a step as long as attack + release fit
// within dur.
float envelope(float t, float dur, float attack, float release) {
    if (t < attack) return t / attack;
    if (t > dur - release) return std::max(0.0f, (dur - t) / release);
    return 1.0f;
}
}  // namespace

// Leaves the filter's memory y_ alone, so the cutoff can move on every sample, as synthNote()
// does. The 1 Hz floor keeps a_ above zero.
void OnePole::setCutoff(float hz) { a_ = 1.0f - std::exp(-kTwoPi * std::max(hz, 1.0f) / kRate); }

// Equal temperament around note 69 = 440 Hz; note 81 gives 880.
float noteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

int samples(double seconds) { return int(std::lround(seconds * kSampleRate)); }

void mixInto(Buffer& dst, const Buffer& src, long offset, float gain, bool loop) {
    const long n = long(dst.size());
    // Also guards the modulo below against zero.
    if (n == 0) return;
    for (size_t i = 0; i < src.size(); ++i) {
        long j = offset + long(i);
        if (j >= n) {
            if (!loop) break;
            // With n = 100 and offset 95, source sample 7 lands at 102 % 100 = 2.
            j %= n;
        }
        // Samples before the start are dropped, even when looping.
        if (j < 0) continue;
        dst[size_t(j)] += src[i] * gain;
    }
}

Buffer kick(float punch) {
    Buffer b(size_t(samples(0.32)));
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        float f = 45 + 110 * std::exp(-t * 28) * punch;
        // The pitch falls from 155 Hz towards 45 at punch 1, so phase is accumulated; sin(f * t)
        // would bend the sweep. The 60-sample ramp adds the click of the beater.
        phase += kTwoPi * f / kRate;
        b[i] = std::sin(phase) * std::exp(-t * 9) + (i < 60 ? 0.4f * (1 - i / 60.0f) : 0);
    }
    return b;
}

Buffer snare(Noise& n, float tone) {
    Buffer b(size_t(samples(0.22)));
    // Separate objects because a OnePole holds the state of one signal path.
    OnePole hp, lp;
    hp.setCutoff(1200);
    lp.setCutoff(6000);  // no fizz above the snare's body
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        phase += kTwoPi * 190 / kRate;
        b[i] = 0.5f * lp.lowpass(hp.highpass(n.next())) * std::exp(-t * 24) +
               0.6f * tone * std::sin(phase) * std::exp(-t * 30);
    }
    return b;
}

Buffer hat(Noise& n, float length) {
    Buffer b(size_t(samples(length + 0.02)));
    OnePole hp1, hp2, lp;
    hp1.setCutoff(6000);
    hp2.setCutoff(6000);
    lp.setCutoff(12000);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        // Two high-passes in series cut the lows more steeply. The decay reaches e^-3, about 5%,
        // at t = length, and the extra 0.02 s lets it fall further.
        b[i] = 0.6f * lp.lowpass(hp2.highpass(hp1.highpass(n.next()))) * std::exp(-t * 3.0f / length);
    }
    return b;
}

Buffer synthNote(int midi, double seconds, float brightness, float attack, float release) {
    Buffer b(size_t(samples(seconds)));
    const float f = noteHz(midi), dur = float(seconds);
    OnePole lp;
    float phase = 0, phase2 = 0.37f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        // The cutoff follows the note: at brightness 0.15 it closes from 3f to 1.5f.
        lp.setCutoff(f * (1.5f + 10 * brightness * std::exp(-t * 6)));
        phase += f / kRate;
        // A 0.6% detune makes the two saws beat slowly against each other.
        phase2 += f * 1.006f / kRate;
        // Wrapping to 0..1 forms the saw and keeps float precision on long notes.
        phase -= std::floor(phase);
        phase2 -= std::floor(phase2);
        float saw = (2 * phase - 1) + (2 * phase2 - 1);
        b[i] = lp.lowpass(0.5f * saw) * envelope(t, dur, attack, release);
    }
    return b;
}

Buffer sineNote(int midi, double seconds, float attack, float release) {
    Buffer b(size_t(samples(seconds)));
    const float f = noteHz(midi), dur = float(seconds);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        b[i] = (std::sin(kTwoPi * f * t) + 0.25f * std::sin(2 * kTwoPi * f * t)) * envelope(t, dur, attack, release);
    }
    return b;
}

Buffer pad(const std::vector<int>& notes, double seconds) {
    Buffer b(size_t(samples(seconds)), 0.0f);
    for (int n : notes) {
        Buffer v = synthNote(n, seconds, 0.15f, 0.25f, 0.4f);
        // Dividing by the note count holds the level steady: three notes get 0.2 each. No notes
        // leaves silence.
        mixInto(b, v, 0, 0.6f / float(notes.size()), false);
    }
    return b;
}

void declick(Buffer& b, float ms) {
    // Capped at half the buffer so the two fades never overlap.
    const size_t n = std::min(b.size() / 2, size_t(ms * kRate / 1000));
    for (size_t i = 0; i < n; ++i) {
        float g = float(i) / float(n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

void master(Buffer& b, float rmsDb, float peakDb) {
    double sum = 0;
    for (float v : b) sum += double(v) * v;
    const float rms = float(std::sqrt(sum / double(std::max<size_t>(b.size(), 1))));
    // Silent or empty input has no level to scale from and stays as it is.
    if (rms <= 0) return;
    const float gain = fromDb(rmsDb) / rms, ceiling = fromDb(peakDb), knee = ceiling * kKnee, room = ceiling - knee;
    for (float& v : b) {
        const float x = std::fabs(v * gain);
        // The curve leaves the knee at slope 1, so there is no corner. With a ceiling of 1, x = 1
        // becomes 0.7 + 0.3 * tanh(1), about 0.93. Rounded peaks leave the final RMS slightly
        // under the target.
        const float y = x <= knee ? x : knee + room * std::tanh((x - knee) / room);
        v = std::copysign(y, v);
    }
}

void trimTail(Buffer& b, float floorDb) {
    float peak = 0;
    for (float v : b) peak = std::max(peak, std::fabs(v));
    // Relative to the peak: -60 dB keeps down to a thousandth of it. In pure silence both are zero
    // and the buffer ends up empty.
    const float floor = peak * fromDb(floorDb);
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) <= floor) --end;
    b.resize(end);
}

}  // namespace assetgen::synth
