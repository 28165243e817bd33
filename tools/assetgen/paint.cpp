/*
 * Draws antialiased shapes, text and noise on an RGBA canvas. Filled shapes become point lists
 * that are rasterised into a coverage mask, strokes fill such a mask by distance, and applyMask
 * blends the paint through it. Text takes its own path: FreeType glyphs go into a buffer of the
 * canvas size, which is then blended with the outline underneath. The font faces are shared by the
 * whole process, and asking for one also sets its pixel size, so a text function fetches its face
 * before using it. Noise depends on coordinates and seed alone, so repeated runs give the same
 * picture.
 */
#include "paint.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Adding 0.5 before the cut to an integer rounds to the nearest value: 174.6 becomes 175. Clamping
// comes before the conversion, because a float outside the range of uint8_t must not be converted.
uint8_t to8(float v) { return uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// Coverage over a pixel-aligned window of the canvas.
struct Mask {
    // Position and size of the window in canvas pixels; after clipping, the window may be empty.
    int x0 = 0, y0 = 0, w = 0, h = 0;
    // Row by row, w values per row, with 0 for untouched and 1 for fully covered.
    std::vector<float> cov;
    // Takes the bounds of a shape and clips them to the canvas, so a shape partly or wholly
    // outside costs no memory there. The right and lower limits are exclusive: an edge at 10.2
    // gives 12, and pixel 11 is the last one included.
    Mask(const Canvas& c, float fx0, float fy0, float fx1, float fy1) {
        x0 = std::max(0, int(std::floor(fx0)));
        y0 = std::max(0, int(std::floor(fy0)));
        int x1 = std::min(c.width, int(std::ceil(fx1)) + 1);
        int y1 = std::min(c.height, int(std::ceil(fy1)) + 1);
        // A shape beside the canvas would give a negative size; 0 makes the later loops do
        // nothing.
        w = std::max(0, x1 - x0);
        h = std::max(0, y1 - y0);
        cov.assign(size_t(w) * h, 0.0f);
    }
    // Takes canvas coordinates, not window ones, and does not check them. Callers have to clip to
    // the window first.
    float& at(int x, int y) { return cov[size_t(y - y0) * w + (x - x0)]; }
};

void applyMask(Canvas& c, Mask& m, const Paint& p) {
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float v = m.cov[size_t(y) * m.w + x];
            // Leaves out pixels whose coverage is no more than rounding residue.
            if (v <= 0.001f) continue;
            int px = m.x0 + x, py = m.y0 + y;
            // The paint is sampled at the pixel's centre. Coverage is limited to 1 because sums of
            // partial spans, or strokes of rounding, can end slightly above it.
            c.blend(px, py, p.at(px + 0.5f, py + 0.5f), std::min(v, 1.0f));
        }
}

// Even-odd scanline coverage with 5 sub-rows per pixel and exact horizontal span ends.
void rasterPolygon(Mask& m, const std::vector<Vec2>& pts) {
    // Sub-rows per pixel. Nearly horizontal edges therefore have five steps of coverage, while
    // steep ones are computed exactly along x.
    const int S = 5;
    size_t n = pts.size();
    if (n < 3 || m.w <= 0 || m.h <= 0) return;
    std::vector<float> xs;
    for (int py = m.y0; py < m.y0 + m.h; ++py) {
        for (int s = 0; s < S; ++s) {
            // The sub-rows lie at 0.1, 0.3, 0.5, 0.7 and 0.9 of the pixel's height.
            float sy = py + (s + 0.5f) / S;
            xs.clear();
            for (size_t i = 0; i < n; ++i) {
                Vec2 a = pts[i], b = pts[(i + 1) % n];
                // One end of the edge counts and the other does not, so a corner lying exactly on
                // the sample line is not counted twice where two edges continue through it.
                // Horizontal edges fail both tests, which also keeps the division below away from
                // zero.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                    float t = (sy - a.y) / (b.y - a.y);
                    xs.push_back(a.x + t * (b.x - a.x));
                }
            }
            // Edges are met in outline order. Sorted, the crossings pair up into spans from
            // entering to leaving the shape.
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                // Clipping to the window here is what permits the unchecked m.at calls below.
                float xa = std::max(xs[k], float(m.x0)), xb = std::min(xs[k + 1], float(m.x0 + m.w));
                if (xb <= xa) continue;
                int ia = int(std::floor(xa)), ib = int(std::floor(xb));
                // A span inside a single pixel adds its width; the general case would count it
                // twice.
                if (ia == ib) {
                    m.at(ia, py) += (xb - xa) / S;
                    continue;
                }
                // A span from 2.25 to 4.5 adds 0.75/5 to pixel 2, 1/5 to pixel 3 and 0.5/5 to
                // pixel 4.
                m.at(ia, py) += (ia + 1 - xa) / S;
                for (int x = ia + 1; x < ib; ++x) m.at(x, py) += 1.0f / S;
                // A span clipped at the right edge has ib one past the window. Nothing is left to
                // add there, and m.at would hit the next row or the end of the buffer.
                if (ib < m.x0 + m.w) m.at(ib, py) += (xb - ib) / S;
            }
        }
    }
}

// Projects the point onto the line and clamps to the ends, which gives strokes their round caps. A
// segment of length 0 is treated as a point.
float segDist(float px, float py, Vec2 a, Vec2 b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float l2 = dx * dx + dy * dy;
    float t = l2 > 0 ? clamp01(((px - a.x) * dx + (py - a.y) * dy) / l2) : 0;
    float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// Max-combined capsule coverage of every segment, so joints do not double up.
void strokeSegments(Canvas& c, const std::vector<Vec2>& pts, bool closed, float width, Rgba col) {
    if (pts.size() < 2) return;
    float mnx = 1e9f, mny = 1e9f, mxx = -1e9f, mxy = -1e9f;
    for (auto& p : pts) {
        mnx = std::min(mnx, p.x), mny = std::min(mny, p.y);
        mxx = std::max(mxx, p.x), mxy = std::max(mxy, p.y);
    }
    float r = width * 0.5f;
    // Half the line width plus one pixel leaves room for the soft edge around the outermost
    // points.
    Mask m(c, mnx - r - 1, mny - r - 1, mxx + r + 1, mxy + r + 1);
    // A closed outline gets one more segment, from the last point back to the first.
    size_t segs = closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < segs; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        // Each segment visits just its own surroundings, clipped to the mask, instead of the whole
        // window.
        int bx0 = std::max(m.x0, int(std::floor(std::min(a.x, b.x) - r - 1)));
        int bx1 = std::min(m.x0 + m.w - 1, int(std::ceil(std::max(a.x, b.x) + r + 1)));
        int by0 = std::max(m.y0, int(std::floor(std::min(a.y, b.y) - r - 1)));
        int by1 = std::min(m.y0 + m.h - 1, int(std::ceil(std::max(a.y, b.y) + r + 1)));
        for (int y = by0; y <= by1; ++y)
            for (int x = bx0; x <= bx1; ++x) {
                float d = segDist(x + 0.5f, y + 0.5f, a, b);
                // Coverage falls from 1 to 0 within one pixel around the edge. A line of width 4
                // has r = 2: distance 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0.
                float v = clamp01(r - d + 0.5f);
                float& dst = m.at(x, y);
                // Taking the larger value, not the sum, keeps overlapping segments from exceeding
                // the coverage of one.
                if (v > dst) dst = v;
            }
    }
    // Blended once for the whole line, so a translucent colour does not get denser at the joints.
    applyMask(c, m, Paint(col));
}

// Mixes the lattice position and seed into 32 bits. The arithmetic is unsigned so that overflow
// and negative coordinates wrap in a defined way and give the same value on each run.
uint32_t hash2(int x, int y, unsigned seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// FreeType library and faces, opened once for the process.
struct FontLib {
    FT_Library lib = nullptr;
    // Index 1 serves Font::Cjk and index 0 everything else; a null entry means the font could not
    // be opened.
    FT_Face faces[2] = {nullptr, nullptr};
    FontLib() {
        if (FT_Init_FreeType(&lib)) {
            std::fprintf(stderr, "assetgen: FreeType init failed\n");
            lib = nullptr;
            return;
        }
        const char* paths[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
        for (int i = 0; i < 2; ++i)
            if (FT_New_Face(lib, paths[i], 0, &faces[i])) {
                std::fprintf(stderr, "assetgen: cannot open font %s\n", paths[i]);
                faces[i] = nullptr;
            }
    }
    ~FontLib() {
        // The faces belong to the library and must be released before it.
        for (auto f : faces)
            if (f) FT_Done_Face(f);
        if (lib) FT_Done_FreeType(lib);
    }
    FT_Face face(Font f, float px) {
        FT_Face fc = faces[f == Font::Cjk ? 1 : 0];
        // Falls back to the other font if the wanted one is missing. Characters it lacks then show
        // its substitute glyph. With neither font the result is null, and callers have to test for
        // that.
        if (!fc) fc = faces[f == Font::Cjk ? 0 : 1];
        // Width 0 means the same as the height. The size stays set on the shared face until the
        // next request, so a face should not be kept across calls that ask for another size.
        if (fc) FT_Set_Pixel_Sizes(fc, 0, FT_UInt(std::max(1.0f, std::round(px))));
        return fc;
    }
};

FontLib& fonts() {
    // Created at the first text call, so programs that draw no text open no fonts.
    static FontLib lib;
    return lib;
}

// Turns UTF-8 into code points. The lead byte tells how many bytes follow and gives the top bits:
// E5 BC 80 starts with 5, becomes 0x17C and ends as 0x5F00.
std::vector<unsigned> decodeUtf8(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        unsigned cp = c;
        int extra = 0;
        if (c >= 0xF0) cp = c & 0x07, extra = 3;
        else if (c >= 0xE0) cp = c & 0x0F, extra = 2;
        else if (c >= 0xC0) cp = c & 0x1F, extra = 1;
        ++i;
        // The test against the size stops at the end of a text that was cut inside a character.
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (s[i] & 0x3F);
        out.push_back(cp);
    }
    return out;
}

// Renders text coverage into a canvas-sized float buffer; returns the advance.
float renderTextCoverage(std::vector<float>& cov, int W, int H, const std::string& utf8, float x, float y, float px,
                         Font font) {
    FT_Face face = fonts().face(font, px);
    if (!face) return 0;
    // Kept as a float and rounded per glyph, so the rounding errors do not add up along the line.
    float pen = x;
    for (unsigned cp : decodeUtf8(utf8)) {
        // A glyph that cannot be loaded is left out and does not move the pen.
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = face->glyph;
        int gx = int(std::round(pen)) + g->bitmap_left;
        // y is the baseline. bitmap_top counts upwards from it, whereas canvas rows count
        // downwards.
        int gy = int(std::round(y)) - g->bitmap_top;
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                int X = gx + int(col), Y = gy + int(r);
                // Clipped per pixel, so text may start or end outside the canvas.
                if (X < 0 || Y < 0 || X >= W || Y >= H) continue;
                float v = g->bitmap.buffer[r * g->bitmap.pitch + col] / 255.0f;
                float& d = cov[size_t(Y) * W + X];
                // Where neighbouring glyphs overlap, the stronger coverage counts.
                d = std::max(d, v);
            }
        // FreeType gives advances in 1/64 pixel.
        pen += g->advance.x / 64.0f;
    }
    return pen - x;
}

// Spreads each covered pixel over a disc and keeps the strongest value that reaches a target. The
// work grows with the square of the radius. src and dst must be two buffers, because dst is
// cleared first.
void dilate(const std::vector<float>& src, std::vector<float>& dst, int W, int H, float radius) {
    dst.assign(src.size(), 0.0f);
    int R = int(std::ceil(radius));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float v = src[size_t(y) * W + x];
            if (v <= 0) continue;
            for (int dy = -R; dy <= R; ++dy)
                for (int dx = -R; dx <= R; ++dx) {
                    int X = x + dx, Y = y + dy;
                    if (X < 0 || Y < 0 || X >= W || Y >= H) continue;
                    float d = std::sqrt(float(dx * dx + dy * dy));
                    float w = clamp01(radius + 1.0f - d) * v;  // full strength at the radius, fading over one pixel
                    float& o = dst[size_t(Y) * W + X];
                    if (w > o) o = w;
                }
        }
}

void compositeText(Canvas& c, const std::vector<float>& cov, Rgba col, float outline, Rgba outlineCol) {
    // The widened shape goes down first and also fills the area behind the letters, so their soft
    // edges blend into the outline colour and not into the background.
    if (outline > 0) {
        std::vector<float> ring;
        dilate(cov, ring, c.width, c.height, outline);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                float v = ring[size_t(y) * c.width + x];
                if (v > 0) c.blend(x, y, outlineCol, v);
            }
    }
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            float v = cov[size_t(y) * c.width + x];
            if (v > 0) c.blend(x, y, col, v);
        }
}

}  // namespace

Rgba rgb(int r, int g, int b, int a) {
    auto c8 = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
    return {c8(r), c8(g), c8(b), c8(a)};
}
// Splits 0xRRGGBB: 0x336699 becomes 51, 102, 153. The alpha comes separately.
Rgba rgbHex(unsigned hex, int a) { return rgb((hex >> 16) & 255, (hex >> 8) & 255, hex & 255, a); }
Rgba mix(Rgba a, Rgba b, float t) {
    // Clamping here lets gradients pass positions beyond their ends and get the end colour. Alpha
    // is mixed like the colours.
    t = clamp01(t);
    return {to8(a.r + (b.r - a.r) * t), to8(a.g + (b.g - a.g) * t), to8(a.b + (b.b - a.b) * t),
            to8(a.a + (b.a - a.a) * t)};
}
// A factor below 1 darkens and one above 1 brightens up to the limit: 200 times 1.5 stays at 255.
// Alpha is kept.
Rgba shade(Rgba c, float f) { return {to8(c.r * f), to8(c.g * f), to8(c.b * f), c.a}; }
Rgba withAlpha(Rgba c, int a) {
    c.a = uint8_t(std::clamp(a, 0, 255));
    return c;
}

Paint Paint::linear(Vec2 from, Vec2 to, Rgba a, Rgba b) {
    Paint p;
    p.kind = Linear;
    p.p0 = from, p.p1 = to, p.c0 = a, p.c1 = b;
    return p;
}
Paint Paint::radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    Paint p;
    p.kind = Radial;
    // The radius travels in p1.x, where at() reads it back; p1.y is unused for this kind.
    p.p0 = centre, p.p1 = {radius, 0}, p.c0 = inner, p.c1 = outer;
    return p;
}
Rgba Paint::at(float x, float y) const {
    switch (kind) {
        case Solid: return c0;
        case Linear: {
            float dx = p1.x - p0.x, dy = p1.y - p0.y;
            float l2 = dx * dx + dy * dy;
            // Projects the pixel onto the line from p0 to p1. For a gradient from (0,0) to
            // (0,100), any pixel at y = 25 gives 0.25. If both points coincide, the whole area
            // gets c0.
            float t = l2 > 0 ? ((x - p0.x) * dx + (y - p0.y) * dy) / l2 : 0;
            return mix(c0, c1, t);
        }
        case Radial: {
            float d = std::hypot(x - p0.x, y - p0.y);
            // Without a positive radius, everything counts as outside and gets the outer colour.
            return mix(c0, c1, p1.x > 0 ? d / p1.x : 1);
        }
    }
    return c0;
}

std::vector<Vec2> ellipsePoints(float cx, float cy, float rx, float ry, int segments) {
    std::vector<Vec2> pts;
    segments = std::max(segments, 8);
    // The start point is not repeated at the end; filling and closed strokes join the last point
    // to the first.
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * i / segments;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

std::vector<Vec2> roundRectPoints(float x0, float y0, float x1, float y1, float radius, int segs) {
    // The radius is limited to half the shorter side, or the corner arcs would overlap: a 100 by
    // 20 rectangle allows at most 10.
    radius = std::max(0.0f, std::min(radius, std::min(x1 - x0, y1 - y0) * 0.5f));
    std::vector<Vec2> pts;
    // The corners begin at x1, y1 and follow the rising angle, a quarter turn each. Centres and
    // angles belong together, so the order must not change.
    const float cxs[4] = {x1 - radius, x0 + radius, x0 + radius, x1 - radius};
    const float cys[4] = {y1 - radius, y1 - radius, y0 + radius, y0 + radius};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= segs; ++i) {
            // Both ends of each arc are included, and the straight sides arise between
            // neighbouring arcs. segs must be at least 1, as it divides here.
            float a = kPi * 0.5f * (k + float(i) / segs);
            pts.push_back({cxs[k] + radius * std::cos(a), cys[k] + radius * std::sin(a)});
        }
    return pts;
}

std::vector<Vec2> starPoints(float cx, float cy, float ro, float ri, int spikes, float rot) {
    std::vector<Vec2> pts;
    for (int i = 0; i < spikes * 2; ++i) {
        // Subtracting a quarter turn points the first spike upwards, because y grows downwards.
        // Outer and inner points alternate from there.
        float a = rot + kPi * i / spikes - kPi / 2;
        float r = (i % 2) ? ri : ro;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// Larger circles get more corners: radius 20 gives 42. The limits keep small ones round and stop
// large ones at 160.
static int segsFor(float r) { return std::clamp(int(r * 1.5f) + 12, 16, 160); }

void fillPolygon(Canvas& c, const std::vector<Vec2>& pts, const Paint& p) {
    if (pts.size() < 3) return;
    float mnx = 1e9f, mny = 1e9f, mxx = -1e9f, mxy = -1e9f;
    for (auto& q : pts) {
        mnx = std::min(mnx, q.x), mny = std::min(mny, q.y);
        mxx = std::max(mxx, q.x), mxy = std::max(mxy, q.y);
    }
    Mask m(c, mnx, mny, mxx, mxy);
    // The even-odd rule applies, so an outline that crosses itself leaves holes where it overlaps
    // twice.
    rasterPolygon(m, pts);
    applyMask(c, m, p);
}

void fillRect(Canvas& c, float x0, float y0, float x1, float y1, const Paint& p) {
    fillPolygon(c, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, p);
}
void fillCircle(Canvas& c, float cx, float cy, float r, const Paint& p) { fillEllipse(c, cx, cy, r, r, p); }
void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Paint& p) {
    fillPolygon(c, ellipsePoints(cx, cy, rx, ry, segsFor(std::max(rx, ry))), p);
}
void fillRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, const Paint& p) {
    fillPolygon(c, roundRectPoints(x0, y0, x1, y1, radius, std::clamp(int(radius), 4, 24)), p);
}

void strokePolygon(Canvas& c, const std::vector<Vec2>& pts, float width, Rgba col, bool closed) {
    strokeSegments(c, pts, closed, width, col);
}
void strokeCircle(Canvas& c, float cx, float cy, float r, float width, Rgba col) {
    strokeEllipse(c, cx, cy, r, r, width, col);
}
void strokeEllipse(Canvas& c, float cx, float cy, float rx, float ry, float width, Rgba col) {
    strokeSegments(c, ellipsePoints(cx, cy, rx, ry, segsFor(std::max(rx, ry))), true, width, col);
}
void strokeRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, float width, Rgba col) {
    strokeSegments(c, roundRectPoints(x0, y0, x1, y1, radius, std::clamp(int(radius), 4, 24)), true, width, col);
}
void drawLine(Canvas& c, float x0, float y0, float x1, float y1, float width, Rgba col) {
    strokeSegments(c, {{x0, y0}, {x1, y1}}, false, width, col);
}

float valueNoise(float x, float y, float scale, unsigned seed) {
    if (scale <= 0) scale = 1;
    float fx = x / scale, fy = y / scale;
    // floor, unlike a plain cast, rounds downwards for negative positions too, so the cells stay
    // evenly sized across 0.
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    // Smooths the fraction so that the slope is 0 at the lattice points; plain linear blending
    // would show the grid as creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // The lower 16 bits of the hash give a value from 0 to 1 per lattice point. Neighbouring cells
    // ask for the same points and so join without a seam.
    auto v = [&](int a, int b) { return (hash2(a, b, seed) & 0xFFFF) / 65535.0f; };
    float a = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
    float b = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
    return a + (b - a) * ty;
}

float fractalNoise(float x, float y, float scale, unsigned seed, int octaves) {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave has half the feature size and half the weight of the one before. The shifted
        // seed gives it a different pattern.
        sum += amp * valueNoise(x, y, scale, seed + unsigned(i) * 101u);
        norm += amp;
        amp *= 0.5f;
        scale *= 0.5f;
    }
    // Dividing by the sum of weights, 1.75 for three octaves, keeps the result within 0 to 1.
    // Without octaves it is 0.
    return norm > 0 ? sum / norm : 0;
}

void addNoise(Canvas& c, int x0, int y0, int x1, int y1, float scale, float amount, unsigned seed) {
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(c.width, x1), y1 = std::min(c.height, y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba p = c.get(x, y);
            // Moves the noise from 0..1 to -1..1, so it brightens as much as it darkens. An amount
            // of 0.1 gives factors from 0.9 to 1.1.
            float n = fractalNoise(float(x), float(y), scale, seed) * 2 - 1;
            c.set(x, y, shade(p, 1 + n * amount));
        }
}

void shadeBand(Canvas& c, float x0, float y0, float x1, float y1, float band, float strength) {
    // The band sits at the lower edge and is cut to the rectangle's height if it is taller.
    fillRect(c, x0, std::max(y0, y1 - band), x1, y1, Paint(rgb(0, 0, 0, int(strength * 255))));
}
void lightRim(Canvas& c, float x0, float y0, float x1, float y1, float rim, float strength) {
    fillRect(c, x0, y0, x1, std::min(y1, y0 + rim), Paint(rgb(255, 255, 255, int(strength * 255))));
}

float drawText(Canvas& c, const std::string& utf8, float x, float y, float px, Rgba col, Font font, float outline,
               Rgba outlineCol) {
    // Covers the whole canvas and is allocated anew for each call, which matters when many short
    // texts are drawn on a large canvas.
    std::vector<float> cov(size_t(c.width) * c.height, 0.0f);
    float adv = renderTextCoverage(cov, c.width, c.height, utf8, x, y, px, font);
    compositeText(c, cov, col, outline, outlineCol);
    return adv;
}

TextMetrics measureText(const std::string& utf8, float px, Font font) {
    TextMetrics m;
    FT_Face face = fonts().face(font, px);
    if (!face) return m;
    for (unsigned cp : decodeUtf8(utf8)) {
        // Loads metrics without rendering. Characters that fail are skipped as in
        // renderTextCoverage.
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT)) continue;
        FT_GlyphSlot g = face->glyph;
        m.width += g->advance.x / 64.0f;
        m.ascent = std::max(m.ascent, g->metrics.horiBearingY / 64.0f);
        // The part of the glyph's height below the baseline, in pixels.
        m.descent = std::max(m.descent, (g->metrics.height - g->metrics.horiBearingY) / 64.0f);
    }
    return m;
}

void drawTextCentered(Canvas& c, const std::string& utf8, float x0, float y0, float x1, float y1, float px, Rgba col,
                      Font font, float outline, Rgba outlineCol) {
    TextMetrics m = measureText(utf8, px, font);
    float x = (x0 + x1 - m.width) * 0.5f;
    // Centres the actual extent of this text, not the font's line height. In a box from 0 to 100
    // with ascent 30 and descent 10 the baseline is 60, and the letters reach from 30 to 70.
    float base = (y0 + y1 + m.ascent - m.descent) * 0.5f;
    drawText(c, utf8, x, base, px, col, font, outline, outlineCol);
}

bool glyphMask(unsigned codepoint, float px, int w, int h, std::vector<uint8_t>& mask, Font font) {
    mask.assign(size_t(w) * h, 0);
    FT_Face face = fonts().face(font, px);
    // Index 0 is the font's substitute for missing characters. Returning false lets the caller
    // notice the gap; the mask is already all zero by then.
    if (!face || FT_Get_Char_Index(face, codepoint) == 0) return false;
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) return false;
    FT_Bitmap& b = face->glyph->bitmap;
    int bw = int(b.width), bh = int(b.rows);
    // A blank such as the space has no bitmap but does exist, so an empty mask is a success.
    if (bw == 0 || bh == 0) return true;
    // Shrink to fit when the rendered glyph is larger than the cell.
    float s = std::min({1.0f, float(w) / bw, float(h) / bh});
    // At least one pixel is kept in each direction, so a very thin glyph does not vanish when
    // shrunk.
    int ow = std::max(1, int(std::round(bw * s))), oh = std::max(1, int(std::round(bh * s)));
    // Centres the bitmap itself in the cell; bearing and baseline are not taken into account.
    int offx = (w - ow) / 2, offy = (h - oh) / 2;
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            // Box-filter the source area that maps onto this output pixel.
            float sx0 = x / s, sx1 = (x + 1) / s, sy0 = y / s, sy1 = (y + 1) / s;
            float sum = 0, area = 0;
            // At scale 0.5, output column 3 averages source columns 6 and 7. At scale 1 one source
            // pixel is copied.
            for (int yy = int(sy0); yy < std::min(bh, int(std::ceil(sy1))); ++yy)
                for (int xx = int(sx0); xx < std::min(bw, int(std::ceil(sx1))); ++xx) {
                    sum += b.buffer[yy * b.pitch + xx];
                    area += 1;
                }
            mask[size_t(y + offy) * w + (x + offx)] = uint8_t(area > 0 ? sum / area : 0);
        }
    return true;
}

void blit(Canvas& dst, const Canvas& src, int x, int y) {
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) {
            Rgba p = src.get(i, j);
            // Fully transparent source pixels leave the target as it is; the others are blended by
            // their own alpha.
            if (p.a) dst.blend(x + i, y + j, p, 1.0f);
        }
}

void outlineAlpha(Canvas& c, float radius, Rgba col) {
    std::vector<float> a(size_t(c.width) * c.height), ring;
    // The fourth byte of each pixel is its alpha, which serves as the shape to be outlined.
    for (size_t i = 0; i < a.size(); ++i) a[i] = c.px[i * 4 + 3] / 255.0f;
    dilate(a, ring, c.width, c.height, radius);
    // The ring needs a canvas of its own, because it has to lie beneath the picture that c still
    // holds.
    Canvas under(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            float v = ring[size_t(y) * c.width + x];
            // The ring's coverage scales the colour's own alpha, so a translucent outline colour
            // stays translucent.
            if (v > 0) under.set(x, y, withAlpha(col, int(col.a * clamp01(v))));
        }
    // The picture goes on top of the ring, and the result then takes the place of the caller's
    // canvas.
    blit(under, c, 0, 0);
    c = std::move(under);
}

}  // namespace assetgen
