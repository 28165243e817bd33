// Runs the asset generator for the sounds and music and reads the MP3
// files back frame by frame: every name the game plays exists, is a valid
// MPEG-1 Layer III stream, and lasts what it should.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string& dumpDir() {
    static const std::string dir = KESTU_LOOSE_ASSETS_DIR;
    return dir;
}

// Seconds of audio in an MPEG-1 Layer III stream, or -1 when a frame header
// is broken. An ID3v2 tag at the start is skipped.
double mp3Seconds(const std::string& data) {
    static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates[4] = {44100, 48000, 32000, 0};
    size_t p = 0;
    if (data.size() > 10 && data.compare(0, 3, "ID3") == 0) {
        size_t n = (size_t(data[6] & 0x7f) << 21) | (size_t(data[7] & 0x7f) << 14) | (size_t(data[8] & 0x7f) << 7) |
                   size_t(data[9] & 0x7f);
        p = 10 + n;
    }
    long frames = 0;
    int rate = 0;
    while (p + 4 <= data.size()) {
        const auto* h = reinterpret_cast<const unsigned char*>(data.data() + p);
        if (h[0] != 0xFF || (h[1] & 0xFE) != 0xFA) return -1;  // not an MPEG-1 Layer III frame
        int bitrate = kBitrates[h[2] >> 4], sr = kRates[(h[2] >> 2) & 3], pad = (h[2] >> 1) & 1;
        if (!bitrate || !sr) return -1;
        rate = sr;
        p += size_t(144 * bitrate * 1000 / sr + pad);
        ++frames;
    }
    return rate ? double(frames) * 1152 / rate : -1;
}

std::string read(const std::string& name) {
    std::ifstream f(dumpDir() + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST(GeneratedSounds, EveryEffectIsAShortValidMp3) {
    for (const char* n : {"sfx/click.mp3", "sfx/pickup_coin.mp3", "sfx/break_A1_08154.mp3", "sfx/jump_01.mp3",
                          "sfx/kick_01.mp3", "sfx/step_02.mp3", "sfx/hit_01.mp3", "sfx/jet.mp3",
                          "sfx/crash_A1_08155.mp3", "sfx/crash2_A1_08155.mp3", "sfx/powerup2_A1_04085.mp3"}) {
        std::string data = read(n);
        ASSERT_FALSE(data.empty()) << n;
        double s = mp3Seconds(data);
        EXPECT_GT(s, 0.05) << n;
        EXPECT_LT(s, 1.5) << n;
    }
}

TEST(GeneratedSounds, MusicLoopsLastTwentyToFortySeconds) {
    for (const char* n :
         {"bgm/QMV-Darkseid.mp3", "bgm/QMV-Flak.mp3", "bgm/QMV-DrumNBasic.mp3", "bgm/QMV-EndoLoop.mp3"}) {
        double s = mp3Seconds(read(n));
        EXPECT_GE(s, 20.0) << n;
        EXPECT_LE(s, 40.5) << n;  // the encoder pads the last frame
    }
}

}  // namespace
