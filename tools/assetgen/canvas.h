#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// An RGBA8 picture, rows top to bottom, straight alpha.
struct Canvas {
    int width = 0, height = 0;
    std::vector<uint8_t> px;

    Canvas() = default;
    Canvas(int w, int h, Rgba fill = {0, 0, 0, 0});
    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Source-over blend of c at coverage 0..1.
    void blend(int x, int y, Rgba c, float coverage = 1.0f);
};

}  // namespace assetgen
