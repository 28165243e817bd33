/*
 * Keeps an RGBA8 picture as one flat byte array, with pixel (x, y) at byte (y * width + x) * 4.
 * get, set and blend check the bounds first, so painters may run over the edges: reads there give
 * clear and writes are dropped.
 */
#include "canvas.h"
#include <algorithm>

namespace assetgen {

Canvas::Canvas(int w, int h, Rgba fill) : width(w), height(h), px(size_t(w) * h * 4) {
    for (size_t i = 0; i < size_t(w) * h; ++i) {
        px[i * 4 + 0] = fill.r;
        px[i * 4 + 1] = fill.g;
        px[i * 4 + 2] = fill.b;
        px[i * 4 + 3] = fill.a;
    }
}

Rgba Canvas::get(int x, int y) const {
    // Outside the picture is clear, not the opaque black a default Rgba is.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &px[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &px[(size_t(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    float sa = std::clamp(coverage, 0.0f, 1.0f) * (c.a / 255.0f);
    if (sa <= 0) return;
    uint8_t* p = &px[(size_t(y) * width + x) * 4];
    float da = p[3] / 255.0f;
    // Straight alpha needs the colour sum divided by the resulting alpha. Red 255 at half coverage
    // over a clear pixel stays 255 with alpha 128, where skipping the division would darken it.
    float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t d) {
        if (oa <= 0) return uint8_t(0);
        float v = (s * sa + d * da * (1 - sa)) / oa;
        // Adding 0.5 before the cast rounds to the nearest value, since the cast alone cuts off
        // the fraction.
        return uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = uint8_t(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
}

}  // namespace assetgen
