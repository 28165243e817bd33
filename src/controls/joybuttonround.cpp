/*
 * Sets up and hit-tests a round control, and draws it as the square around its circle, whose
 * corners do not react to touch.
 */
#include "controls/joybuttonround.h"
#include <cstdlib>
#include "controls/joyunits.h"
#include "graphics/graph.h"

void cJoyButtonRound::init(int cx_, int cy_, int radius_, int key, cGameState* owner_) {
    cx = cx_;
    cy = cy_;
    radius = float(radius_);
    radius2 = radius * radius;
    keyevent.key = key;
    owner = owner_;
}

bool cJoyButtonRound::touchin(const SEvent& ev) const {
    // Whole units, as the finger's position is snapped before the test.
    const int dx = tounits(float(cx) - ev.x), dy = tounits(float(cy) - ev.y);
    // The cheap box test also keeps far offsets out of the squares below. With radius 50, (30, 40)
    // gives 2500 and hits; (40, 40) gives 3200 and misses.
    if (float(std::abs(dx)) > radius || float(std::abs(dy)) > radius) return false;
    return float(dx * dx + dy * dy) <= radius2;
}

void cJoyButtonRound::draw(cGraph& g) {
    const cGraphColor c = keyevent.pressed ? cGraphColor(48, 0, 48, 0) : cGraphColor(48, 48, 0, 0);
    g.drawFilledRect(c, cGraphRect(cx - radius, cx + radius, cy - radius, cy + radius));
}
