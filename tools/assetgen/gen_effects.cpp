// The effect sheet of the fight (hit sparks, blood, explosions) and the blob shadow.
// The frame tables (graphics/effectframes.h, the ones the game draws with) give
// full-size pixels; the sheet is loaded as a normal-density texture, whose pixels
// are half of those, so every rectangle is painted at half its table values on a
// 512 x 64 picture.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "assetsink.h"
#include "graphics/effectframes.h"
#include "canvas.h"
#include "paint.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;

// A deterministic pseudo-random number in 0..1 for (a, b).
float rnd(int a, int b) {
    unsigned h = unsigned(a) * 2654435761u ^ unsigned(b) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (h & 0xFFFF) / 65535.0f;
}

// Each frame is painted into its own canvas, then copied to its half-size rectangle,
// so nothing can spill into a neighbour.
void place(Canvas& sheet, const Canvas& f, const sCssData& r) { blit(sheet, f, r.x / 2, r.y / 2); }

Canvas hitFrame(const sCssData& r, int k, int n) {
    int w = r.w / 2, h = r.h / 2;
    Canvas c(w, h);
    float cx = w * 0.5f, cy = h * 0.5f, rx = w * 0.5f - 0.5f, ry = h * 0.5f - 0.5f;
    float t = float(k) / (n - 1);
    // Outer yellow-orange burst, a white star inside, a white core; the core thins out
    // as the burst opens so the last frames read as a flash dying away.
    auto star = [&](float sx, float sy, float inner, float rot) {
        std::vector<Vec2> pts;
        for (int i = 0; i < 16; ++i) {
            float a = rot + kPi * i / 8;
            float rr = (i % 2) ? inner : 1.0f;
            if (i % 4 == 2) rr *= 0.75f;  // alternate long and short spikes
            pts.push_back({cx + std::cos(a) * sx * rr, cy + std::sin(a) * sy * rr});
        }
        return pts;
    };
    fillPolygon(c, star(rx, ry, 0.42f, 0.2f * k),
                Paint::radial({cx, cy}, std::max(rx, ry), rgb(255, 236, 90), rgb(255, 140, 20, 200)));
    fillPolygon(c, star(rx * 0.7f, ry * 0.7f, 0.38f, 0.2f * k + 0.2f), Paint(rgb(255, 250, 200)));
    float core = (0.34f - 0.16f * t);
    fillEllipse(c, cx, cy, rx * core, ry * core, Paint(rgb(255, 255, 255)));
    if (k >= 2)
        strokeEllipse(c, cx, cy, rx * (0.55f + 0.35f * t), ry * (0.55f + 0.35f * t), std::max(1.0f, w / 40.0f),
                      rgb(255, 255, 255, int(200 * (1 - t) + 40)));
    return c;
}

Canvas bloodFrame(const sCssData& r, int k, int n) {
    int w = r.w / 2, h = r.h / 2;
    Canvas c(w, h);
    float cx = w * 0.5f, cy = h * 0.55f;
    float t = float(k + 1) / n;
    Rgba dark = rgb(120, 0, 8), red = rgb(206, 16, 24), hi = rgb(255, 110, 100);
    // Central splat shrinks while the droplets fly outwards along fixed directions.
    float sr = std::min(w, h) * (0.3f - 0.08f * t);
    fillEllipse(c, cx, cy, sr * 1.15f, sr, Paint(dark));
    fillEllipse(c, cx - sr * 0.1f, cy - sr * 0.1f, sr * 0.95f, sr * 0.8f, Paint(red));
    for (int i = 0; i < 12; ++i) {
        float a = rnd(i, 7) * 2 * kPi;
        float dist = (0.35f + 0.65f * rnd(i, 3)) * t;
        float px = cx + std::cos(a) * dist * (w * 0.5f - 3);
        float py = cy + std::sin(a) * dist * (h * 0.5f - 3) + t * t * h * 0.08f;  // droplets sag as they fly
        float dr = std::max(1.2f, std::min(w, h) * (0.07f + 0.07f * rnd(i, 11)) * (1.15f - 0.35f * t));
        fillEllipse(c, px, py, dr, dr * 1.2f, Paint(dark));
        fillEllipse(c, px - dr * 0.2f, py - dr * 0.2f, dr * 0.75f, dr * 0.9f, Paint(red));
        if (dr > 2.0f) fillCircle(c, px - dr * 0.35f, py - dr * 0.45f, dr * 0.25f, Paint(hi));
    }
    fillCircle(c, cx - sr * 0.35f, cy - sr * 0.35f, sr * 0.25f, Paint(hi));
    return c;
}

Canvas boomFrame(const sCssData& r, int k, int n) {
    int w = r.w / 2, h = r.h / 2;
    Canvas c(w, h);
    float t = float(k) / (n - 1);
    float cx = w * 0.5f, cy = h * 0.55f;
    // Fire in the first frames, then the puff cools from orange to grey smoke.
    Rgba fire = rgb(255, 196, 60), mid = rgb(240, 110, 30), smoke = rgb(128, 120, 112), smokeDark = rgb(84, 78, 74);
    Rgba outer = mix(mid, smokeDark, std::min(1.0f, t * 1.6f));
    Rgba inner = mix(fire, smoke, std::min(1.0f, t * 1.3f));
    float R = std::min(w, h) * 0.5f - 1;
    for (int i = 0; i < 7; ++i) {
        float a = rnd(i, 5) * 2 * kPi;
        float d = R * (0.25f + 0.25f * rnd(i, 9)) * (0.6f + 0.4f * t);
        float pr = R * (0.45f + 0.15f * rnd(i, 2));
        float px = cx + std::cos(a) * d * (float(w) / h), py = cy + std::sin(a) * d - t * R * 0.15f;
        fillCircle(c, px, py, pr, Paint(outer));
    }
    for (int i = 0; i < 5; ++i) {
        float a = rnd(i, 13) * 2 * kPi;
        float d = R * 0.25f * rnd(i, 17);
        float pr = R * (0.38f + 0.1f * rnd(i, 19)) * (1.0f - 0.3f * t);
        fillCircle(c, cx + std::cos(a) * d - R * 0.08f, cy + std::sin(a) * d - R * 0.12f - t * R * 0.15f, pr,
                   Paint(inner));
    }
    if (t < 0.45f) fillCircle(c, cx - R * 0.05f, cy - R * 0.1f, R * 0.3f * (1 - t * 2), Paint(rgb(255, 250, 210)));
    return c;
}

}  // namespace
}  // namespace assetgen

KESTU_ASSET_GENERATOR(effects) {
    using namespace assetgen;
    Canvas sheet(512, 64);
    auto paint = [&](const auto& table, Canvas (*frame)(const sCssData&, int, int)) {
        const int n = int(std::size(table));
        for (int k = 0; k < n; ++k) place(sheet, frame(table[k], k, n), table[k]);
    };
    paint(css_hit, hitFrame);
    paint(css_blood, bloodFrame);
    paint(css_boom, boomFrame);
    sink.addPng("GL3DData/t/effcss1.png", sheet);

    // Soft round blob: the game tints it translucent, so the texture gives all it can (opaque
    // over the inner half) and only the outer half fades, smoothly, to a clear edge.
    Canvas shadow(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32) / 30.0f;
            float t = std::clamp((d - 0.45f) / 0.55f, 0.0f, 1.0f);
            float a = 1 - t * t * (3 - 2 * t);
            shadow.set(x, y, {0, 0, 0, uint8_t(std::lround(a * 255))});
        }
    sink.addPng("GL3DData/t/shadow.png", shadow);
}
