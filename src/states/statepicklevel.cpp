#include "states/statepicklevel.h"
#include "graphics/graph.h"
#include "states/statebg.h"

void cStatePickLevel::load(cLoader& l) {
    background = new cStateBG();
    background->load(l);
}

void cStatePickLevel::unload() { releaseref(background); }

void cStatePickLevel::reset() {
    finished = 0;
    ticks = 0;
    if (background) background->reset();
}

int cStatePickLevel::process(int t) {
    if (finished) return finished;
    ++ticks;
    if (background) background->process(t);
    return finished;
}

void cStatePickLevel::draw(cGraph& g) {
    g.ClearColor({255, 48, 192, 96});
    g.DepthMask(true);
    g.ClearBuffer(true, true);
    g.Set2D();
    if (background) background->draw(g);
    g.setcolor({255, 255, 255, 255});
}
