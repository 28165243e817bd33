/*
 * Sets up, hit-tests and draws a rectangular control, turning finger positions into whole units
 * before comparing them with its bounds.
 */
#include "controls/joybuttonrect.h"
#include "controls/joyunits.h"
#include "graphics/graph.h"

void cJoyButtonRect::init(int x0_, int x1_, int y0_, int y1_, int key, cGameState* owner_) {
    x0 = x0_;
    x1 = x1_;
    y0 = y0_;
    y1 = y1_;
    // Integer division drops the half: edges 10 and 15 give a centre of 12.
    cx = (x0 + x1) / 2;
    cy = (y0 + y1) / 2;
    keyevent.key = key;
    owner = owner_;
}

bool cJoyButtonRect::touchin(const SEvent& ev) const {
    const int tx = tounits(ev.x), ty = tounits(ev.y);
    return x0 <= tx && tx <= x1 && y0 <= ty && ty <= y1;
}

void cJoyButtonRect::draw(cGraph& g) {
    const cGraphColor c = keyevent.pressed ? cGraphColor(48, 0, 48, 0) : cGraphColor(48, 48, 0, 0);
    g.drawFilledRect(c, cGraphRect(float(x0), float(x1), float(y0), float(y1)));
}
