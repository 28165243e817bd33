#include "controls/joystick.h"

void cJoyStick::updatepull(const SEvent& ev) {
    // Unlimited: the stick follows the finger anywhere on the screen.
    pullx = int(ev.x - float(cx));
    pully = int(ev.y - float(cy));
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
