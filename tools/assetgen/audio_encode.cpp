/*
 * Turns mono float samples into a WAV in memory, and into MP3 by writing that WAV to a temporary
 * folder, running lame on it and reading the output back.
 */
#include "audio_encode.h"
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace assetgen {

std::vector<uint8_t> encodeWav(const std::vector<float>& s) {
    std::vector<uint8_t> out;
    // Shifting out the low byte first gives the little-endian order RIFF needs on any host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    uint32_t data = uint32_t(s.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows it: 36 header bytes plus the data, so one second gives
    // 88200 + 36 = 88236.
    u32(36 + data);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    // Format 1 is plain PCM, followed by one channel.
    u16(1);
    u16(1);
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(data);
    // Clamping must come before the narrowing cast: a sample of 2.0 would scale to 65534 and wrap
    // to -2.
    for (float v : s) u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    return out;
}

std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, std::string* error) {
    char dir[] = "/tmp/kestu-audio-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so dir has to be a writable array.
    if (!mkdtemp(dir)) {
        if (error) *error = "cannot make a temporary folder";
        return {};
    }
    std::string wav = std::string(dir) + "/in.wav", mp3 = std::string(dir) + "/out.mp3";
    std::vector<uint8_t> bytes = encodeWav(samples), result;
    FILE* f = std::fopen(wav.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f) std::fclose(f);
    if (ok) {
        // Run the encoder directly, without a shell.
        const char* argv[] = {"lame", "--quiet", "-b", "96", "--resample", "44.1", wav.c_str(), mp3.c_str(), nullptr};
        pid_t pid;
        int status = 0;
        // The order of the tests matters: waitpid needs the pid of a child that did start, and
        // status means something only after waitpid has returned that pid.
        ok = posix_spawnp(&pid, "lame", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0 &&
             waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok && error) *error = "lame failed (is Debian's lame package installed?)";
    }
    if (ok && (f = std::fopen(mp3.c_str(), "rb"))) {
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) result.insert(result.end(), buf, buf + n);
        std::fclose(f);
    }
    // Both files go before rmdir, which removes only empty folders; a missing out.mp3 just makes
    // its remove fail unnoticed.
    std::remove(wav.c_str());
    std::remove(mp3.c_str());
    rmdir(dir);
    return result;
}

}  // namespace assetgen
