/*
 * Gives the base device its shared behaviour: input events pass to the single listener according
 * to their type, and opening turns the window size and scale into virtual units for drawing and
 * cropping.
 */
#include "graphics/graph.h"

bool cGraph::OnEvent(const SEvent& ev) {
    if (!listener) return false;
    switch (ev.type) {
        case EVT_KEY: return listener->OnKeyEvent(ev);
        case EVT_MOUSE: return listener->OnMouseEvent(ev);
        case EVT_TOUCH: return listener->OnTouchEvent(ev);
        default: return false;
    }
}

bool cGraph::OnAccelEvent(const SEvent& ev) { return listener ? listener->OnAccelEvent(ev) : false; }
bool cGraph::OnShakeEvent(const SEvent& ev) { return listener ? listener->OnShakeEvent(ev) : false; }

bool cGraph::open(float w, float h, float sx, float sy, const wchar_t*) {
    openwidth = w;
    openheight = h;
    scalex = sx;
    scaley = sy;
    vwidth = w / sx;
    vheight = h / sy;
    // For example, 960 by 640 at scale 2 gives a 480 by 320 crop.
    setCrop(0, 0, vwidth, vheight);
    curtexture = nullptr;
    return true;
}

void cGraph::setCrop(float x0, float y0, float x1, float y1) {
    cropx0 = x0;
    cropy0 = y0;
    cropx1 = x1;
    cropy1 = y1;
    cropwidth = x1 - x0;
    cropheight = y1 - y0;
}
