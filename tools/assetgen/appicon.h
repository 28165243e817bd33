#pragma once
// The desktop icon: one table of flat shapes in a 256 x 256 design square,
// written out both as SVG text (the scalable icon) and painted into PNGs at
// the hicolor sizes, so the two can never drift apart.
#include <string>
#include <vector>

#include "canvas.h"
#include "paint.h"

namespace assetgen {

struct IconShape {
    enum Kind { Ellipse, Polygon, RoundRect } kind = Ellipse;
    // Ellipse: centre a, radii b. RoundRect: corners a and b, corner radius.
    Vec2 a, b;
    float radius = 0;
    std::vector<Vec2> points;  // Polygon
    Rgba fill;
    Rgba stroke;
    float strokeWidth = 0;  // design units, centred on the edge; 0 draws none
};

constexpr int kIconDesignSize = 256;
// The window's icon in the resource archive (kWindowIconFile), in pixels.
constexpr int kWindowIconSize = 128;
// The PNG sizes a desktop looks for under hicolor/NxN/apps.
const std::vector<int>& appIconSizes();
// The PNG sizes a browser's web app manifest wants (home screen, splash).
const std::vector<int>& webIconSizes();

// The icon's shapes, back to front.
const std::vector<IconShape>& appIconShapes();
// A standalone SVG document of the shapes (viewBox of the design square).
std::string appIconSvg();
// The shapes painted into a size x size canvas.
Canvas paintAppIcon(int size);

}  // namespace assetgen
