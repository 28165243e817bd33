#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Straight (non-premultiplied) RGBA8 pixels, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

bool decodePng(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr);
bool encodePng(const Image& img, std::vector<uint8_t>& out);
// Writes the picture whole or not at all (why says what failed).
bool writePngFile(const std::string& path, const Image& img, std::string* why = nullptr);

}  // namespace engine
