#pragma once
#include <cstdint>

// Premultiplied colour, each channel 0 to 255.
struct cGraphColor {
    int32_t a = 255, r = 255, g = 255, b = 255;
    cGraphColor() = default;
    cGraphColor(int32_t a_, int32_t r_, int32_t g_, int32_t b_) : a(a_), r(r_), g(g_), b(b_) {}
};

// Rectangle: virtual screen units in 2D (y down), texture pixels as a source.
struct cGraphRect {
    float left = 0, right = 0, top = 0, bottom = 0;
    cGraphRect() = default;
    cGraphRect(float l, float r, float t, float b) : left(l), right(r), top(t), bottom(b) {}
};

// One frame of a trimmed sheet; all values in full-size texture pixels.
struct sCssData {
    const char* name;
    int32_t x, y, w, h;
    int32_t ox, oy;
    int32_t ow, oh;
};
