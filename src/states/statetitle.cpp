#include "states/statetitle.h"
#include "graphics/graph.h"
#include "states/statebg.h"

void cStateTitle::load(cLoader& l) {
    background = new cStateBG();
    background->load(l);
}

void cStateTitle::unload() { releaseref(background); }

void cStateTitle::reset() {
    finished = 0;
    ticks = 0;
    if (background) background->reset();
}

int cStateTitle::process(int t) {
    if (finished) return finished;
    ++ticks;
    if (background) background->process(t);
    return finished;
}

void cStateTitle::draw(cGraph& g) {
    g.ClearColor({255, 0, 0, 0});
    g.DepthMask(true);
    g.ClearBuffer(true, true);
    g.Set2D();
    g.drawFilledRect({255, 4, 64, 16}, {0, g.vwidth, 0, g.vheight});
    if (background) background->draw(g);
    g.setcolor({255, 255, 255, 255});
}
