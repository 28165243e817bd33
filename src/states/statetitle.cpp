#include "states/statetitle.h"
#include "graphics/graph.h"

void cStateTitle::draw(cGraph& g) {
    // The field is opaque and covers the whole screen: clearing to its
    // colour gives the same pixels as filling it over a black clear.
    begin2d(g, kField);
    drawsilhouettes(g);
}
