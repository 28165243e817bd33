// kestu_pcmstat: the levels of a raw capture as SDL's disk driver writes the
// game's mix (signed 16-bit little-endian, stereo, 44.1 kHz): its peak and
// RMS in dBFS, how many samples sit at full scale and the longest run of
// them in one channel. The RMS starts at the first sound, so the silent
// launch does not dilute it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kChannels = 2;
constexpr double kRate = 44100;
constexpr int kFullScale = 32767;
constexpr double kSoundFloor = 32.8;  // -60 dBFS: where the capture's sound begins

double dbfs(double v) { return 20 * std::log10(std::max(v, 1e-3) / 32768); }

struct Stats {
    size_t samples = 0, fullScale = 0, longestRun = 0;
    int peak = 0;
    double rms = 0;
};

Stats measure(const std::vector<int16_t>& s) {
    Stats st;
    st.samples = s.size();
    size_t first = 0;
    while (first < s.size() && std::abs(int(s[first])) < kSoundFloor) ++first;
    double sum = 0;
    size_t run[kChannels] = {};
    for (size_t i = 0; i < s.size(); ++i) {
        const int v = std::abs(int(s[i]));
        st.peak = std::max(st.peak, v);
        if (i >= first) sum += double(v) * v;
        size_t& r = run[i % kChannels];
        r = v >= kFullScale ? r + 1 : 0;
        st.fullScale += v >= kFullScale;
        st.longestRun = std::max(st.longestRun, r);
    }
    st.rms = first < s.size() ? std::sqrt(sum / double(s.size() - first)) : 0;
    return st;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestu_pcmstat CAPTURE.raw  (s16le, stereo, 44.1 kHz)\n");
        return 2;
    }
    FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::fprintf(stderr, "kestu_pcmstat: cannot open %s\n", argv[1]);
        return 2;
    }
    std::vector<int16_t> s;
    uint8_t b[2];
    while (std::fread(b, 1, 2, f) == 2) s.push_back(int16_t(uint16_t(b[0] | (b[1] << 8))));
    std::fclose(f);
    const Stats st = measure(s);
    std::printf("seconds %.1f peak %.2f dBFS rms %.1f dBFS full-scale %zu flat-top %.2f ms\n",
                double(st.samples) / kChannels / kRate, dbfs(st.peak), dbfs(st.rms), st.fullScale,
                double(st.longestRun) * 1000 / kRate);
    return 0;
}
