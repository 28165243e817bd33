#pragma once
// Painting primitives over assetgen::Canvas. Everything is anti-aliased by
// coverage sampling and source-over blended; coordinates are in pixels with
// (0,0) the top-left corner of the top-left pixel (pixel centres at +0.5).
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

struct Vec2 {
    float x = 0, y = 0;
};

// Colour helpers.
Rgba rgb(int r, int g, int b, int a = 255);
Rgba rgbHex(unsigned hex, int a = 255);  // 0xRRGGBB
Rgba mix(Rgba a, Rgba b, float t);       // t = 0 gives a, 1 gives b (alpha mixed too)
Rgba shade(Rgba c, float f);             // multiply rgb by f (f < 1 darker, > 1 lighter), alpha kept
Rgba withAlpha(Rgba c, int a);

// A per-pixel colour source for the fill functions.
struct Paint {
    enum Kind { Solid, Linear, Radial } kind = Solid;
    Rgba c0, c1;  // solid uses c0; gradients go c0 -> c1
    Vec2 p0, p1;  // linear: from p0 to p1; radial: centre p0, p1.x = radius
    Paint() = default;
    Paint(Rgba c) : c0(c), c1(c) {}  // NOLINT: a colour is a solid paint
    static Paint linear(Vec2 from, Vec2 to, Rgba a, Rgba b);
    static Paint radial(Vec2 centre, float radius, Rgba inner, Rgba outer);
    Rgba at(float x, float y) const;
};

// Filled shapes. `paint` may be a plain Rgba.
void fillRect(Canvas& c, float x0, float y0, float x1, float y1, const Paint& p);
void fillPolygon(Canvas& c, const std::vector<Vec2>& pts, const Paint& p);  // even-odd rule
void fillCircle(Canvas& c, float cx, float cy, float r, const Paint& p);
void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Paint& p);
void fillRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, const Paint& p);

// Outlines: a band of `width` pixels centred on the shape's edge.
void strokePolygon(Canvas& c, const std::vector<Vec2>& pts, float width, Rgba col, bool closed = true);
void strokeCircle(Canvas& c, float cx, float cy, float r, float width, Rgba col);
void strokeEllipse(Canvas& c, float cx, float cy, float rx, float ry, float width, Rgba col);
void strokeRoundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, float width, Rgba col);
// A thick line with round caps.
void drawLine(Canvas& c, float x0, float y0, float x1, float y1, float width, Rgba col);

// Shape point lists (for fillPolygon/strokePolygon and custom outlines).
std::vector<Vec2> ellipsePoints(float cx, float cy, float rx, float ry, int segments = 48);
std::vector<Vec2> roundRectPoints(float x0, float y0, float x1, float y1, float radius, int segsPerCorner = 8);
std::vector<Vec2> starPoints(float cx, float cy, float rOuter, float rInner, int spikes, float rotation = 0);

// Smooth value noise in 0..1, deterministic for a seed; `scale` is the cell size in pixels.
float valueNoise(float x, float y, float scale, unsigned seed);
// Several octaves of value noise summed and normalised to 0..1.
float fractalNoise(float x, float y, float scale, unsigned seed, int octaves = 3);
// Darkens/lightens existing pixels of the rectangle by noise (amount 0..1, e.g. 0.08 for a
// subtle hand-painted grain). Alpha is kept.
void addNoise(Canvas& c, int x0, int y0, int x1, int y1, float scale, float amount, unsigned seed);

// Toon helpers for rectangular panels: a dark shade band along the bottom edge (height
// `band` px) and a light rim along the top edge, both blended over what is there.
void shadeBand(Canvas& c, float x0, float y0, float x1, float y1, float band, float strength = 0.35f);
void lightRim(Canvas& c, float x0, float y0, float x1, float y1, float rim, float strength = 0.35f);

// Text through FreeType. `font` picks the face; `px` is the pixel height (em size).
enum class Font { Bold, Cjk };  // DejaVuSans-Bold / WenQuanYi Micro Hei
// Draws UTF-8 text with its baseline at `y`, starting at `x`. Returns the advance width.
// With outline > 0 a dark ring of that radius is painted under the glyphs first.
float drawText(Canvas& c, const std::string& utf8, float x, float y, float px, Rgba col, Font font = Font::Bold,
               float outline = 0, Rgba outlineCol = {0, 0, 0, 255});
// Advance width, ascent and descent (positive, pixels) of a string at a pixel size.
struct TextMetrics {
    float width = 0, ascent = 0, descent = 0;
};
TextMetrics measureText(const std::string& utf8, float px, Font font = Font::Bold);
// Text centred in the box (horizontally and vertically by its ink box).
void drawTextCentered(Canvas& c, const std::string& utf8, float x0, float y0, float x1, float y1, float px, Rgba col,
                      Font font = Font::Bold, float outline = 0, Rgba outlineCol = {0, 0, 0, 255});
// Renders one glyph's coverage (0..255) into a w x h grid with its ink box fitted and centred
// (keeping the aspect ratio, never upscaling beyond `px`). Returns false when the face lacks it.
bool glyphMask(unsigned codepoint, float px, int w, int h, std::vector<uint8_t>& mask, Font font = Font::Bold);

// Copies `src` onto `dst` at (x, y) with source-over blending.
void blit(Canvas& dst, const Canvas& src, int x, int y);
// Adds a dark outline of `radius` px around everything with alpha, under the existing pixels.
void outlineAlpha(Canvas& c, float radius, Rgba col);

}  // namespace assetgen
