// The two bitmap fonts of the HUD: 16 x 16 grids whose frame (c - 33) holds
// character c. White glyphs with a dark outline, so the device colour tints them.
#include <algorithm>
#include <cmath>
#include <string>

#include "assetsink.h"
#include "canvas.h"
#include "paint.h"

namespace assetgen {
namespace {

// Renders character ch into a cellW x cellH cell: the glyph is drawn on a common
// baseline, squeezed horizontally when it would not fit inside the 1-pixel outline,
// then outlined.
Canvas fontCell(char ch, int cellW, int cellH, float px, float baseline) {
    const int tw = cellW * 4;
    Canvas wide(tw, cellH);
    std::string s(1, ch);
    TextMetrics m = measureText(s, px);
    drawText(wide, s, (tw - m.width) * 0.5f, baseline, px, {255, 255, 255, 255});

    int ix0 = tw, ix1 = -1;
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < tw; ++x)
            if (wide.get(x, y).a > 8) ix0 = std::min(ix0, x), ix1 = std::max(ix1, x);
    Canvas cell(cellW, cellH);
    if (ix1 < ix0) return cell;
    int inkW = ix1 - ix0 + 1;
    int room = cellW - 2;
    int outW = std::min(inkW, room);
    int left = (cellW - outW) / 2;
    float step = float(inkW) / outW;
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < outW; ++x) {
            // Box filter over the source columns this output column covers.
            float s0 = ix0 + x * step, s1 = s0 + step, sum = 0;
            for (int sx = int(s0); sx < int(std::ceil(s1)); ++sx) {
                float w = std::min(s1, float(sx + 1)) - std::max(s0, float(sx));
                if (w > 0) sum += w * wide.get(sx, y).a;
            }
            float a = sum / step;
            // Sharpen the edge a little: small cells blur easily.
            a = std::clamp((a - 40.0f) * 1.3f, 0.0f, 255.0f);
            cell.set(left + x, y, {255, 255, 255, uint8_t(a)});
        }
    outlineAlpha(cell, 1.0f, {24, 16, 8, 255});
    return cell;
}

Canvas fontSheet(int cellW, int cellH, float px, float baseline) {
    Canvas sheet(128, 256);
    for (int c = 33; c <= 126; ++c) {
        int f = c - 33;
        Canvas cell = fontCell(char(c), cellW, cellH, px, baseline);
        blit(sheet, cell, (f % 16) * cellW, (f / 16) * cellH);
    }
    return sheet;
}

}  // namespace
}  // namespace assetgen

KESTU_ASSET_GENERATOR(fonts) {
    using namespace assetgen;
    sink.addPng("GL3DData/ui/text01.png", fontSheet(8, 9, 8.0f, 7.0f));
    sink.addPng("GL3DData/ui/text02.png", fontSheet(8, 16, 13.0f, 12.0f));
}
