#include "states/statetitle.h"
#include <cmath>
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "graphics/animation.h"
#include "graphics/graph20.h"

void cStateTitle::draw(cGraph& g) {
    g.ClearColor(bg_);
    g.DepthMask(true);
    g.ClearBuffer(true, true);
    g.Set2D();
    auto* dev = dynamic_cast<cGraph20*>(&g);
    if (!dev) return;
    // Dusk sky in bands, a sun, and the dojo roof line.
    const int bands = 8;
    for (int i = 0; i < bands; ++i) {
        float t = float(i) / (bands - 1);
        cGraphColor c(255, int(40 + 180 * t), int(28 + 70 * t), int(64 - 20 * t));
        dev->drawFilledRect(c, {0, g.vwidth, g.vheight * i / bands, g.vheight * (i + 1) / bands});
    }
    float sun = g.vheight * 0.62f;
    for (int r = 40; r > 0; r -= 4) {
        int a = 255;
        cGraphColor c(a, 255, 200 - r, 90);
        dev->drawFilledRect(c, {g.vwidth * 0.5f - r, g.vwidth * 0.5f + r, sun - r * 0.6f, sun + r * 0.6f});
    }
    dev->drawFilledRect({255, 24, 16, 20}, {0, g.vwidth, g.vheight * 0.72f, g.vheight});
    dev->drawFilledRect({255, 24, 16, 20}, {g.vwidth * 0.3f, g.vwidth * 0.7f, g.vheight * 0.6f, g.vheight * 0.72f});
    dev->drawFilledRect({255, 24, 16, 20}, {g.vwidth * 0.25f, g.vwidth * 0.75f, g.vheight * 0.57f, g.vheight * 0.6f});
    if (!gamegl3d || !gamegl3d->bigfont) return;
    cAnimation* f = gamegl3d->bigfont;
    const char* title = caption_;
    float w = 11 * float(f->framew - 1);
    // Pulse the title gently so a running game is visibly alive.
    int a = 200 + int(55 * std::sin(ticks_ * 0.1));
    dev->setcolor({a, a, a, a});
    dev->drawtext((g.vwidth - w) / 2, g.vheight * 0.25f, f, title);
    dev->setcolor({255, 255, 255, 255});
}
