/*
 * Follows one finger from its press on a control to its lift, sending the owner a key event at
 * both ends and none for the movement between.
 */
#include "controls/joybutton.h"
#include "core/gamestate.h"

void cJoyButton::sendkey() {
    if (owner) owner->OnKeyEvent(keyevent);
}

bool cJoyButton::OnTouchEvent(const SEvent& ev) {
    if (touchid == -1) {
        if (ev.action != ETT_DOWN || !touchin(ev)) return false;
        keyevent.inside = true;
        keyevent.pressed = true;
        // Set before the owner is told, so an owner that calls release() while handling the press
        // leaves the control free.
        touchid = ev.id;
        sendkey();
        return true;
    }
    if (touchid != ev.id) return false;
    if (ev.action != ETT_UP) {
        // Sliding off keeps the control held; only the look follows the finger.
        keyevent.inside = touchin(ev);
        return true;
    }
    if (keyevent.pressed) {
        keyevent.pressed = false;
        sendkey();
    }
    touchid = -1;
    return true;
}

void cJoyButton::release() {
    touchid = -1;
    keyevent.pressed = false;
    keyevent.inside = false;
}
