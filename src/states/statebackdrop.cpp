/*
 * Passes a menu screen's life cycle and drawing on to one shared silhouette backdrop, which
 * subclasses draw over their own clear colour.
 */
#include "states/statebackdrop.h"
#include "graphics/graph.h"
#include "states/statebg.h"

void cStateBackdrop::load(cLoader& l) {
    background = new cStateBG();
    background->load(l);
}

void cStateBackdrop::unload() { releaseref(background); }

void cStateBackdrop::reset() {
    finished = 0;
    ticks = 0;
    if (background) background->reset();
}

int cStateBackdrop::process(int t) {
    // A finished screen stops both its tick count and the drift.
    if (finished) return finished;
    ++ticks;
    if (background) background->process(t);
    return finished;
}

void cStateBackdrop::begin2d(cGraph& g, const cGraphColor& clear) {
    g.ClearColor(clear);
    g.DepthMask(true);
    g.ClearBuffer(true, true);
    g.Set2D();
}

void cStateBackdrop::drawsilhouettes(cGraph& g) {
    if (background) background->draw(g);
    // The backdrop leaves its dark tint set, so white is restored.
    g.setcolor({255, 255, 255, 255});
}
