#include "controls/joystick.h"
#include <cmath>
#include "controls/joyunits.h"

void cJoyStick::updatepull(const SEvent& ev) {
    // A position that is not a number says nothing about where the finger
    // went: the stick stays where it was.
    if (std::isnan(ev.x) || std::isnan(ev.y)) return;
    // Unlimited: the stick follows the finger anywhere on the screen.
    pullx = tounits(ev.x - float(cx));
    pully = tounits(ev.y - float(cy));
}

bool cJoyStick::OnTouchEvent(const SEvent& ev) {
    if (touchid == -1) {
        if (ev.action != ETT_DOWN || !touchin(ev)) return false;
        keyevent.pressed = true;
        touchid = ev.id;
        updatepull(ev);
        return true;
    }
    if (touchid != ev.id) return false;
    if (ev.action == ETT_UP) release();
    else updatepull(ev);
    return true;
}

void cJoyStick::release() {
    cJoyButton::release();
    pullx = 0;
    pully = 0;
}
