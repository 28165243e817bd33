#include "states/statetitle.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "graphics/animation.h"
#include "graphics/graph.h"

void cStateTitle::draw(cGraph& g) {
    g.ClearColor(bg_);
    g.DepthMask(true);
    g.ClearBuffer(true, true);
    g.Set2D();
    cGraph* dev = &g;
    // Dusk sky in bands, a sun, and the dojo roof line.
    const int bands = 8;
    for (int i = 0; i < bands; ++i) {
        float t = float(i) / (bands - 1);
        cGraphColor c(255, int(40 + 180 * t), int(28 + 70 * t), int(64 - 20 * t));
        dev->drawFilledRect(c, {0, g.vwidth, g.vheight * i / bands, g.vheight * (i + 1) / bands});
    }
    // A round sun built from horizontal strips, half hidden by the roofs.
    const float sun = g.vheight * 0.6f, radius = g.vheight * 0.16f;
    for (int i = -16; i < 16; ++i) {
        float y0 = sun + radius * i / 16.0f, y1 = sun + radius * (i + 1) / 16.0f;
        float yc = (y0 + y1) / 2 - sun;
        float half = std::sqrt(std::max(0.0f, radius * radius - yc * yc));
        dev->drawFilledRect({255, 255, 170, 80}, {g.vwidth * 0.5f - half, g.vwidth * 0.5f + half, y0, y1});
    }
    dev->drawFilledRect({255, 24, 16, 20}, {0, g.vwidth, g.vheight * 0.72f, g.vheight});
    dev->drawFilledRect({255, 24, 16, 20}, {g.vwidth * 0.3f, g.vwidth * 0.7f, g.vheight * 0.6f, g.vheight * 0.72f});
    dev->drawFilledRect({255, 24, 16, 20}, {g.vwidth * 0.25f, g.vwidth * 0.75f, g.vheight * 0.57f, g.vheight * 0.6f});
    if (!gamegl3d || !gamegl3d->bigfont) return;
    cAnimation* f = gamegl3d->bigfont;
    // The name three times the font's size, pulsing gently so a running
    // game is visibly alive.
    const float scale = 3;
    const size_t n = std::strlen(caption_);
    const float advance = float(f->framew - 1) * scale;
    float x = (g.vwidth - advance * float(n)) / 2;
    int a = 200 + int(55 * std::sin(ticks_ * 0.1));
    dev->setcolor({a, a, a, a});
    for (size_t i = 0; i < n; ++i, x += advance) {
        unsigned char ch = static_cast<unsigned char>(caption_[i]);
        if (ch >= '!' && ch <= 'z') f->drawframescale(g, ch - 33, x, g.vheight * 0.2f, scale, scale, false);
    }
    dev->setcolor({255, 255, 255, 255});
}
