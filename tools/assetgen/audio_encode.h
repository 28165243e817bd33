#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Mono 16-bit PCM at 44.1 kHz; samples are -1..1 floats before encoding.
constexpr int kSampleRate = 44100;

std::vector<uint8_t> encodeWav(const std::vector<float>& samples);
// Encodes with the lame command-line encoder; empty on failure.
std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, std::string* error = nullptr);

}  // namespace assetgen
