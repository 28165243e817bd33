/*
 * Counts ticks until `finished` is set, and draws a caption centred on a cleared screen.
 */
#include "framework/stateplaceholder.h"
#include <cstring>
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "graphics/animation.h"
#include "graphics/graph.h"

int cStatePlaceholder::process(int ticks) {
    if (finished) return finished;
    ticks_ += ticks;
    return 0;
}

void cStatePlaceholder::draw(cGraph& g) {
    g.ClearColor(bg_);
    // With depth writes off, the clear would leave the depth buffer as it was.
    g.DepthMask(true);
    g.ClearBuffer(true, true);
    g.Set2D();
    cGraph* dev = &g;
    if (!gamegl3d || !gamegl3d->bigfont) return;
    // A character counts as framew - 1 wide: with 8-wide frames, five letters take 35 units.
    float w = float(std::strlen(caption_)) * float(gamegl3d->bigfont->framew - 1);
    dev->setcolor({255, 255, 255, 255});
    dev->drawtext((g.vwidth - w) / 2, g.vheight / 2 - 8, gamegl3d->bigfont, caption_);
}
