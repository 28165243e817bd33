/*
 * Draws the silhouettes over an opaque green clear.
 */
#include "states/statepicklevel.h"
#include "graphics/graph.h"

void cStatePickLevel::draw(cGraph& g) {
    begin2d(g, {255, 48, 192, 96});
    drawsilhouettes(g);
}
