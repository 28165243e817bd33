/*
 * Turns one list of flat shapes into either SVG text or a painted canvas. buildShapes makes the
 * list in a 256-unit design square and appIconShapes keeps the single copy; appIconSvg and
 * paintAppIcon both walk it front to end, so a later shape covers an earlier one and the order of
 * the pushes is part of the drawing. Each output has its own switch on the shape kind, so a new
 * kind needs a case in both. The generator at the end paints the window icon and hands it to the
 * sink.
 */
#include "appicon.h"
#include "assetsink.h"
#include "framework/appshell.h"

#include <algorithm>
#include <cstdio>

namespace assetgen {

namespace {

// The hero's tiger colours over a hit burst, on a chunky red tile with the
// menus' dark outline: at 16 px it still reads as an orange face with ears.
const Rgba kOutline = rgbHex(0x2b1608);
const Rgba kTile = rgbHex(0xc62828);
const Rgba kBurst = rgbHex(0xffd54f);
const Rgba kFur = rgbHex(0xf57c00);
const Rgba kMuzzle = rgbHex(0xfff3e0);
const Rgba kInk = rgbHex(0x1a0d04);
constexpr float kLine = 10;  // outline width, design units

// The outline colour is set even when `line` is 0; both outputs test the width, so such a shape
// shows its fill alone.
IconShape ellipse(float cx, float cy, float rx, float ry, Rgba fill, float line = 0) {
    IconShape s;
    s.kind = IconShape::Ellipse;
    s.a = {cx, cy};
    s.b = {rx, ry};
    s.fill = fill;
    s.stroke = kOutline;
    s.strokeWidth = line;
    return s;
}

IconShape polygon(std::vector<Vec2> pts, Rgba fill, float line = 0) {
    IconShape s;
    s.kind = IconShape::Polygon;
    s.points = std::move(pts);
    s.fill = fill;
    s.stroke = kOutline;
    s.strokeWidth = line;
    return s;
}

std::vector<IconShape> buildShapes() {
    std::vector<IconShape> s;
    IconShape tile;
    tile.kind = IconShape::RoundRect;
    tile.a = {10, 10};
    tile.b = {246, 246};
    tile.radius = 44;
    tile.fill = kTile;
    tile.stroke = kOutline;
    tile.strokeWidth = kLine;
    s.push_back(tile);
    s.push_back(polygon(starPoints(128, 132, 110, 86, 8, 0.2f), kBurst));
    // Ears behind the head, their inner fur in the muzzle colour.
    for (float side : {-1.0f, 1.0f}) {
        // `side` mirrors a shape about x = 128, here to centres at 72 and 184. The inner ear must
        // follow the outer one or it would be covered.
        s.push_back(ellipse(128 + side * 56, 80, 30, 30, kFur, kLine));
        s.push_back(ellipse(128 + side * 56, 82, 14, 14, kMuzzle));
    }
    // The head spans 48 to 208 across and 70 to 218 down, so it hides the lower inner part of both
    // ears. It has to come after them and before every face detail.
    s.push_back(ellipse(128, 144, 80, 74, kFur, kLine));
    // Forehead stripes, then the cheek stripes.
    s.push_back(polygon({{116, 72}, {140, 72}, {128, 110}}, kInk));
    for (float side : {-1.0f, 1.0f}) {
        s.push_back(polygon({{128 + side * 26, 76}, {128 + side * 46, 82}, {128 + side * 30, 104}}, kInk));
        // The base of each cheek stripe lies on the head's outline at x = 48 or 208, and the tip
        // points inwards to 76 or 180.
        s.push_back(polygon({{128 + side * 80, 132}, {128 + side * 80, 152}, {128 + side * 52, 146}}, kInk));
    }
    s.push_back(ellipse(128, 180, 44, 30, kMuzzle));
    for (float side : {-1.0f, 1.0f}) s.push_back(ellipse(128 + side * 30, 134, 10, 14, kInk));
    s.push_back(polygon({{112, 160}, {144, 160}, {128, 178}}, kInk));
    return s;
}

// Seven characters and the terminator fill the buffer exactly. Alpha is not written, so a
// translucent colour would come out opaque in the SVG.
std::string hex(Rgba c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// %g drops trailing zeros, so 44 is written as "44" and not "44.000000".
std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

std::string svgElement(const IconShape& s) {
    std::string e;
    switch (s.kind) {
        case IconShape::Ellipse:
            e = "<ellipse cx=\"" + num(s.a.x) + "\" cy=\"" + num(s.a.y) + "\" rx=\"" + num(s.b.x) + "\" ry=\"" +
                num(s.b.y) + "\"";
            break;
        case IconShape::RoundRect:
            // SVG wants a width and height where the shape stores opposite corners: the tile's 10
            // and 246 become 236.
            e = "<rect x=\"" + num(s.a.x) + "\" y=\"" + num(s.a.y) + "\" width=\"" + num(s.b.x - s.a.x) +
                "\" height=\"" + num(s.b.y - s.a.y) + "\" rx=\"" + num(s.radius) + "\"";
            break;
        case IconShape::Polygon:
            e = "<polygon points=\"";
            for (size_t i = 0; i < s.points.size(); ++i)
                e += (i ? " " : "") + num(s.points[i].x) + "," + num(s.points[i].y);
            e += "\"";
            break;
    }
    e += " fill=\"" + hex(s.fill) + "\"";
    if (s.strokeWidth > 0) e += " stroke=\"" + hex(s.stroke) + "\" stroke-width=\"" + num(s.strokeWidth) + "\"";
    return e + "/>\n";
}

// Scales design units to pixels; an outline never gets thinner than a
// pixel, or the small sizes would lose the silhouette's edge.
void paintShape(Canvas& c, const IconShape& s, float k) {
    // Zero is tested before the one-pixel minimum, or shapes without an outline would gain one. At
    // 16 px the scale is 0.0625, so the 10-unit outline would be 0.625 and is raised to 1; at 48
    // px it stays 1.875.
    const float line = s.strokeWidth > 0 ? std::max(1.0f, s.strokeWidth * k) : 0;
    switch (s.kind) {
        case IconShape::Ellipse:
            fillEllipse(c, s.a.x * k, s.a.y * k, s.b.x * k, s.b.y * k, s.fill);
            // The stroke goes on after the fill because it is centred on the edge: its inner half
            // has to cover the fill.
            if (line > 0) strokeEllipse(c, s.a.x * k, s.a.y * k, s.b.x * k, s.b.y * k, line, s.stroke);
            break;
        case IconShape::RoundRect:
            fillRoundRect(c, s.a.x * k, s.a.y * k, s.b.x * k, s.b.y * k, s.radius * k, s.fill);
            if (line > 0) strokeRoundRect(c, s.a.x * k, s.a.y * k, s.b.x * k, s.b.y * k, s.radius * k, line, s.stroke);
            break;
        case IconShape::Polygon: {
            // Scaled in a copy, since the same shape list serves every icon size.
            std::vector<Vec2> pts = s.points;
            for (Vec2& p : pts) p = {p.x * k, p.y * k};
            fillPolygon(c, pts, s.fill);
            if (line > 0) strokePolygon(c, pts, line, s.stroke);
            break;
        }
    }
}

}  // namespace

const std::vector<int>& appIconSizes() {
    static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256};
    return sizes;
}

const std::vector<int>& webIconSizes() {
    static const std::vector<int> sizes = {192, 512};
    return sizes;
}

const std::vector<IconShape>& appIconShapes() {
    static const std::vector<IconShape> shapes = buildShapes();
    return shapes;
}

// The line join is set on the root element and inherited by each shape. The viewBox equals the
// nominal size, so design units are written without scaling.
std::string appIconSvg() {
    const std::string side = std::to_string(kIconDesignSize);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side +
                      "\" stroke-linejoin=\"round\">\n";
    for (const IconShape& s : appIconShapes()) svg += svgElement(s);
    return svg + "</svg>\n";
}

Canvas paintAppIcon(int size) {
    Canvas c(size, size);
    // The cast keeps this from being an integer division, which would give 0 for every size below
    // 256. A size of 128 gives 0.5, putting the tile's corners at 5 and 123.
    const float k = float(size) / kIconDesignSize;
    for (const IconShape& s : appIconShapes()) paintShape(c, s, k);
    return c;
}

}  // namespace assetgen

// The desktop window's own icon (SDL_SetWindowIcon), the one the desktop
// entry's icons are painted from.
KESTU_ASSET_GENERATOR(appicon) { sink.addPng(kWindowIconFile, assetgen::paintAppIcon(assetgen::kWindowIconSize)); }
