// The on-screen joystick and buttons ("GL3DData/ui/joys2.png", high density).
// Every picture is painted into the rectangle the game's frame table gives it:
// ring, knob, then an up and a down picture for the punch (yellow), kick (red)
// and dash (blue) buttons.
#include <cmath>

#include "controls/joysheet.h"

#include "assetsink.h"
#include "canvas.h"
#include "paint.h"

namespace assetgen {
namespace {

const Rgba kInk = {34, 22, 12, 255};

// The fist of the punch button, drawn around (cx, cy) at unit size s.
void fist(Canvas& c, float cx, float cy, float s, Rgba fill) {
    Rgba dark = shade(fill, 0.72f);
    // Four knuckles over a palm block and a thumb across the front.
    fillRoundRect(c, cx - 15 * s, cy - 8 * s, cx + 17 * s, cy + 17 * s, 7 * s, Paint(kInk));
    fillRoundRect(c, cx - 13 * s, cy - 6 * s, cx + 15 * s, cy + 15 * s, 6 * s, Paint(fill));
    for (int i = 0; i < 4; ++i) {
        float x = cx - 12 * s + i * 7.3f * s;
        fillRoundRect(c, x - 1.5f * s, cy - 17 * s, x + 7.5f * s, cy - 1 * s, 4 * s, Paint(kInk));
        fillRoundRect(c, x, cy - 15.5f * s, x + 6 * s, cy - 2.5f * s, 3 * s, Paint(fill));
    }
    fillRoundRect(c, cx - 15 * s, cy + 1 * s, cx + 6 * s, cy + 10 * s, 4.5f * s, Paint(kInk));
    fillRoundRect(c, cx - 13.5f * s, cy + 2.5f * s, cx + 4.5f * s, cy + 8.5f * s, 3 * s, Paint(dark));
}

void boot(Canvas& c, float cx, float cy, float s, Rgba fill) {
    std::vector<Vec2> shape = {{cx - 10 * s, cy - 20 * s}, {cx + 4 * s, cy - 20 * s},  {cx + 4 * s, cy + 2 * s},
                               {cx + 17 * s, cy + 6 * s},  {cx + 19 * s, cy + 12 * s}, {cx + 17 * s, cy + 17 * s},
                               {cx - 12 * s, cy + 17 * s}, {cx - 12 * s, cy + 6 * s}};
    strokePolygon(c, shape, 4.5f * s, kInk);
    fillPolygon(c, shape, Paint(fill));
    fillRect(c, cx - 12 * s, cy + 11 * s, cx + 18.5f * s, cy + 17 * s, Paint(shade(fill, 0.7f)));
    drawLine(c, cx - 9 * s, cy - 12 * s, cx + 2 * s, cy - 12 * s, 2.5f * s, shade(fill, 0.7f));
    drawLine(c, cx - 9 * s, cy - 6 * s, cx + 2 * s, cy - 6 * s, 2.5f * s, shade(fill, 0.7f));
}

void chevrons(Canvas& c, float cx, float cy, float s, Rgba fill) {
    for (int i = 0; i < 2; ++i) {
        float x = cx - 14 * s + i * 15 * s;
        std::vector<Vec2> ch = {{x, cy - 16 * s},         {x + 9 * s, cy - 16 * s}, {x + 21 * s, cy},
                                {x + 9 * s, cy + 16 * s}, {x, cy + 16 * s},         {x + 12 * s, cy}};
        strokePolygon(c, ch, 4.5f * s, kInk);
        fillPolygon(c, ch, Paint(fill));
    }
}

// One round button in its 100 x 100 cell; `down` looks pressed in (darker, icon lower).
void button(Canvas& c, const sCssData& cell, Rgba base, int icon, bool down) {
    float cx = cell.x + cell.w * 0.5f, cy = cell.y + cell.h * 0.5f;
    Rgba top = down ? shade(base, 0.75f) : mix(base, {255, 255, 255, 255}, 0.25f);
    Rgba bottom = down ? shade(base, 0.55f) : shade(base, 0.8f);
    fillCircle(c, cx, cy, 47, Paint(kInk));
    fillCircle(c, cx, cy, 43.5f, Paint::linear({cx, cy - 44}, {cx, cy + 44}, top, bottom));
    if (!down) {
        // Light rim on the upper half, dark band low: reads as a chunky raised button.
        strokeEllipse(c, cx, cy - 2, 38, 37, 3, rgb(255, 255, 255, 110));
        fillEllipse(c, cx, cy + 30, 26, 8, Paint(rgb(0, 0, 0, 40)));
    } else {
        strokeEllipse(c, cx, cy + 2, 38, 37, 3, rgb(0, 0, 0, 60));
    }
    float dy = down ? 3 : 0, s = down ? 1.15f : 1.2f;
    Rgba iconFill = {255, 252, 240, 255};
    if (icon == 0) fist(c, cx - 1, cy + dy, s, iconFill);
    if (icon == 1) boot(c, cx - 2, cy + dy, s, iconFill);
    if (icon == 2) chevrons(c, cx - 2, cy + dy, s, iconFill);
}

}  // namespace
}  // namespace assetgen

KESTU_ASSET_GENERATOR(controls) {
    using namespace assetgen;
    Canvas c(512, 256);
    // Ring: a thick translucent band with ticks toward the four directions.
    const sCssData& ring = css_joys[0];
    const float rcx = ring.x + ring.w * 0.5f, rcy = ring.y + ring.h * 0.5f;
    strokeCircle(c, rcx, rcy, 80, 8, kInk);
    strokeCircle(c, rcx, rcy, 80, 4.5f, rgb(235, 235, 240));
    fillCircle(c, rcx, rcy, 76, Paint(rgb(20, 24, 32, 90)));
    strokeCircle(c, rcx, rcy, 60, 2, rgb(235, 235, 240, 120));
    for (int i = 0; i < 4; ++i) {
        float a = 3.14159265f * 0.5f * i;
        float ux = std::cos(a), uy = std::sin(a), px = -uy, py = ux;
        float tx = rcx + ux * 68, ty = rcy + uy * 68;
        std::vector<Vec2> tri = {{tx + ux * 7, ty + uy * 7},
                                 {tx - ux * 4 + px * 8, ty - uy * 4 + py * 8},
                                 {tx - ux * 4 - px * 8, ty - uy * 4 - py * 8}};
        strokePolygon(c, tri, 3, kInk);
        fillPolygon(c, tri, Paint(rgb(235, 235, 240)));
    }
    // Knob.
    const sCssData& knob = css_joys[1];
    const float kcx = knob.x + knob.w * 0.5f, kcy = knob.y + knob.h * 0.5f;
    fillCircle(c, kcx, kcy, 36, Paint(kInk));
    fillCircle(c, kcx, kcy, 32.5f, Paint::radial({kcx - 9, kcy - 11}, 44, rgb(250, 250, 255), rgb(140, 146, 160)));
    strokeCircle(c, kcx, kcy, 20, 2.5f, rgb(110, 116, 130));
    fillEllipse(c, kcx - 10, kcy - 14, 10, 6, Paint(rgb(255, 255, 255, 170)));

    const Rgba colours[3] = {rgb(244, 192, 24), rgb(220, 44, 36), rgb(40, 110, 220)};
    for (int b = 0; b < 3; ++b) {
        button(c, css_joys[kJoyStickFrames + 2 * b], colours[b], b, false);
        button(c, css_joys[kJoyStickFrames + 2 * b + 1], colours[b], b, true);
    }
    sink.addPng(kJoySheetPath, c);
}
