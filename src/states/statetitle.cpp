#include "states/statetitle.h"
#include "graphics/graph.h"

void cStateTitle::draw(cGraph& g) {
    begin2d(g, {255, 0, 0, 0});
    g.drawFilledRect({255, 4, 64, 16}, {0, g.vwidth, 0, g.vheight});
    drawsilhouettes(g);
}
