// The loose menu images: the two titles of the main menu, the QR card under
// them and the rating star. The titles sit between the top edge and the QR card
// (at 280, shown at 0.7), so they are at most 220 high; the five stars are shown at
// 0.7 scale 70 apart, so a star is 88 px.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assetsink.h"
#include "canvas.h"
#include "paint.h"

namespace assetgen {
namespace {

constexpr float kPi = 3.14159265f;
const Rgba kInk = {28, 16, 8, 255};
const Rgba kWhite = {255, 255, 255, 255};

float alphaAt(const Canvas& c, float fx, float fy) {
    // Bilinear sample of the alpha channel; outside reads as empty.
    int x0 = int(std::floor(fx - 0.5f)), y0 = int(std::floor(fy - 0.5f));
    float tx = fx - 0.5f - x0, ty = fy - 0.5f - y0;
    // Canvas::get reads outside pixels as opaque, so the edge is checked here.
    auto a = [&](int x, int y) {
        return x < 0 || y < 0 || x >= c.width || y >= c.height ? 0.0f : c.get(x, y).a / 255.0f;
    };
    return (a(x0, y0) * (1 - tx) + a(x0 + 1, y0) * tx) * (1 - ty) +
           (a(x0, y0 + 1) * (1 - tx) + a(x0 + 1, y0 + 1) * tx) * ty;
}

// Turns crisp glyph coverage into a brush stroke: slanted, with ragged edges
// from a noise warp and dry-brush gaps streaking along the stroke direction.
Canvas brushMask(const Canvas& text, float slant, unsigned seed) {
    Canvas out(text.width, text.height);
    const float cy = text.height * 0.5f;
    for (int y = 0; y < text.height; ++y)
        for (int x = 0; x < text.width; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float wx = (fractalNoise(px, py, 7, seed) - 0.5f) * 5.0f;
            float wy = (fractalNoise(px, py, 7, seed + 17) - 0.5f) * 5.0f;
            float a = alphaAt(text, px + slant * (py - cy) + wx, py + wy);
            if (a <= 0) continue;
            // Streaks: noise stretched along x, so gaps run with the stroke.
            float streak = fractalNoise(px * 0.12f, py * 1.6f, 1.0f, seed + 31, 2);
            if (streak > 0.72f) a *= std::max(0.15f, 1.0f - (streak - 0.72f) * 6.0f);
            out.set(x, y, withAlpha(kWhite, int(std::clamp(a, 0.0f, 1.0f) * 255)));
        }
    return out;
}

// Fills a mask's shape with a vertical gradient, keeping its alpha.
void tint(Canvas& c, Rgba top, Rgba bottom, float y0, float y1) {
    for (int y = 0; y < c.height; ++y) {
        Rgba col = mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
        for (int x = 0; x < c.width; ++x) {
            Rgba p = c.get(x, y);
            if (p.a) c.set(x, y, withAlpha(col, p.a));
        }
    }
}

// A wide ink swoosh behind the title: a tapered stroke with a ragged edge.
void swoosh(Canvas& c, float x0, float x1, float yc, float thick, Rgba col, unsigned seed) {
    for (int y = 0; y < c.height; ++y)
        for (int x = int(x0); x < int(x1) && x < c.width; ++x) {
            float t = (x - x0) / (x1 - x0);
            float centre = yc + std::sin(t * kPi * 1.2f) * thick * 0.25f;
            float half = thick * 0.5f * std::sin(std::min(t * 1.15f, 1.0f) * kPi) * (0.85f + 0.3f * t);
            half *= 0.85f + 0.3f * fractalNoise(x, y, 9, seed);
            float d = std::fabs(y + 0.5f - centre);
            float cov = std::clamp(half - d, 0.0f, 1.0f);
            float streak = fractalNoise(x * 0.05f, y * 1.4f, 1.0f, seed + 5, 2);
            if (streak > 0.68f) cov *= 0.35f;
            if (cov > 0) c.blend(x, y, col, cov);
        }
}

struct Line {
    std::string text;
    Font font;
    float px, x, baseline;  // x < 0 centres the line
    Rgba top, bottom;
    float embolden;
};

Canvas title(int W, int H, const std::vector<Line>& lines, unsigned seed) {
    Canvas c(W, H);
    swoosh(c, W * 0.04f, W * 0.96f, H * 0.56f, H * 0.55f, rgb(176, 24, 20, 235), seed);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& L = lines[i];
        Canvas glyphs(W, H);
        TextMetrics m = measureText(L.text, L.px, L.font);
        float x = L.x < 0 ? (W - m.width) * 0.5f : L.x;
        // Emboldening draws the glyphs with a ring of their own colour.
        drawText(glyphs, L.text, x, L.baseline, L.px, kWhite, L.font, L.embolden, kWhite);
        Canvas stroke = brushMask(glyphs, -0.22f, seed + unsigned(i) * 101);
        tint(stroke, L.top, L.bottom, L.baseline - m.ascent, L.baseline);
        outlineAlpha(stroke, 4.0f, kInk);
        // Drop shadow, then the letters.
        Canvas shadow = stroke;
        for (size_t k = 0; k < shadow.px.size(); k += 4) {
            shadow.px[k] = shadow.px[k + 1] = shadow.px[k + 2] = 0;
            shadow.px[k + 3] = uint8_t(shadow.px[k + 3] * 0.55f);
        }
        blit(c, shadow, 5, 6);
        blit(c, stroke, 0, 0);
    }
    return c;
}

// A QR-style card: three finder squares, timing rows and a fixed pattern of
// modules around a small paw mark.
Canvas qrCard() {
    const int S = 256, N = 29;
    Canvas c(S, S);
    fillRoundRect(c, 0.5f, 0.5f, S - 0.5f, S - 0.5f, 20, Paint(kInk));
    fillRoundRect(c, 4, 4, S - 4, S - 4, 17, Paint(kWhite));
    const float cell = 7.0f, org = (S - N * cell) * 0.5f;
    auto mod = [&](int i, int j) {
        fillRect(c, org + i * cell, org + j * cell, org + (i + 1) * cell, org + (j + 1) * cell, Paint(kInk));
    };
    auto inFinder = [&](int i, int j) {
        auto in = [&](int fi, int fj) { return i >= fi - 1 && i <= fi + 7 && j >= fj - 1 && j <= fj + 7; };
        return in(0, 0) || in(N - 7, 0) || in(0, N - 7);
    };
    unsigned h = 0x9e3779b9u;
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i) {
            h ^= h << 13, h ^= h >> 17, h ^= h << 5;
            bool centre = std::abs(i - N / 2) <= 3 && std::abs(j - N / 2) <= 3;
            if (inFinder(i, j) || centre) continue;
            bool timing = (i == 6 || j == 6);
            if (timing ? ((i + j) % 2 == 0) : (h & 3) < 2) mod(i, j);
        }
    auto finder = [&](int fi, int fj) {
        for (int k = 0; k < 7; ++k) mod(fi + k, fj), mod(fi + k, fj + 6), mod(fi, fj + k), mod(fi + 6, fj + k);
        for (int a = 2; a <= 4; ++a)
            for (int b = 2; b <= 4; ++b) mod(fi + a, fj + b);
    };
    finder(0, 0);
    finder(N - 7, 0);
    finder(0, N - 7);
    // The paw in the middle, on an orange tile.
    float m = S * 0.5f;
    fillRoundRect(c, m - 22, m - 22, m + 22, m + 22, 8, Paint(rgb(240, 140, 30)));
    fillEllipse(c, m, m + 6, 10, 8, Paint(kInk));
    for (int k = 0; k < 4; ++k) {
        float a = kPi * (1.2f + 0.2f * k);
        fillCircle(c, m + std::cos(a) * 14, m + 4 + std::sin(a) * 14, 4.2f, Paint(kInk));
    }
    return c;
}

Canvas star() {
    const int S = 88;
    Canvas c(S, S);
    const float cx = S * 0.5f, cy = S * 0.52f;
    std::vector<Vec2> outer = starPoints(cx, cy, 41, 19, 5, -kPi * 0.5f);
    fillPolygon(c, outer, Paint(kInk));
    std::vector<Vec2> face = starPoints(cx, cy, 35, 16, 5, -kPi * 0.5f);
    fillPolygon(c, face, Paint::linear({0, cy - 35}, {0, cy + 30}, rgb(255, 236, 110), rgb(245, 160, 20)));
    // The lower half a shade deeper: the two-tone fill of the menus.
    Canvas low(S, S);
    fillPolygon(low, face, Paint(rgb(220, 120, 10, 90)));
    for (int y = int(cy + 4); y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (low.get(x, y).a) c.blend(x, y, low.get(x, y));
    fillEllipse(c, cx - 9, cy - 12, 7, 4.5f, Paint(rgb(255, 255, 240, 190)));
    return c;
}

}  // namespace
}  // namespace assetgen

KESTU_ASSET_GENERATOR(ui_images) {
    using namespace assetgen;
    const Rgba gold = rgb(255, 232, 96), orange = rgb(250, 130, 20);
    sink.addPng("Title_EN.png", title(640, 220,
                                      {{"KESTU", Font::Bold, 104, -1, 100, gold, orange, 2.5f},
                                       {"FIGHT", Font::Bold, 104, -1, 200, kWhite, rgb(255, 200, 80), 2.5f}},
                                      11));
    sink.addPng("Title_CN.png", title(640, 220, {{"功夫格斗", Font::Cjk, 150, -1, 170, gold, orange, 5.0f}}, 23));
    sink.addPng("qrcode.png", qrCard());
    sink.addPng("star.png", star());
}
