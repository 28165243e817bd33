/*
 * Registers the container as the device's event listener and unloads it before deletion.
 */
#include "framework/game.h"
#include "graphics/graph.h"

void cGame::virtualdelete() {
    unload();
    delete this;
}

void cGame::init(float, float) {
    if (graph) graph->setEventListener(static_cast<iGraphListener*>(this));
}
