#include "controls/joykeys.h"
#include <algorithm>
#include <cmath>
#include "controls/joystick.h"

namespace {

// Which direction slot (left, right, up, down) or button (0 punch, 1 kick,
// 2 dash) an engine key drives; -1 for none.
int directionof(int code) {
    switch (code) {
        case engine::kKeyLeft: return 0;
        case engine::kKeyRight: return 1;
        case engine::kKeyUp: return 2;
        case engine::kKeyDown: return 3;
        default: return -1;
    }
}

// The keyboard's J, K, L and Space, the controller's A, B, X and right
// shoulder (engine::KeyCode names keys, not what they do).
int buttonof(int code) {
    switch (code) {
        case engine::kKeyPunch:
        case engine::kKeyPadA: return 0;
        case engine::kKeyKick:
        case engine::kKeyPadB: return 1;
        case engine::kKeyDash:
        case engine::kKeySpace: return 2;
        default: return -1;
    }
}

// The first key of each button on each device (buttonof the other way).
constexpr int kKeyboardButtons[] = {engine::kKeyPunch, engine::kKeyKick, engine::kKeyDash};
constexpr int kPadButtons[] = {engine::kKeyPadA, engine::kKeyPadB, engine::kKeyDash};

}  // namespace

const char* joykeyname(int slot, bool pad) {
    if (slot < 0 || slot >= 3) return nullptr;
    return engine::DesktopGLView::keyName(pad ? kPadButtons[slot] : kKeyboardButtons[slot], pad);
}

SEvent joykeyevent(int enginekey, bool pressed) {
    SEvent e;
    e.type = EVT_KEY;
    // A code the engine does not have (a replayed log can hold any number)
    // drives nothing, and kJoyKeyBase + code must not overflow.
    if (enginekey < 0 || enginekey >= engine::kKeyCount) enginekey = engine::kKeyNone;
    e.key = kJoyKeyBase + enginekey;
    e.pressed = pressed;
    e.action = pressed ? ETT_DOWN : ETT_UP;
    return e;
}

SEvent joyaxisevent(int axis, float value) {
    SEvent e;
    e.type = EVT_KEY;
    e.key = axis == 0 ? kJoyKeyAxisX : kJoyKeyAxisY;
    e.action = ETT_MOVE;
    e.x = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    return e;
}

void cJoyKeys::init(cJoyStick* stick, cJoyButtonRect* buttons, int count, const int32_t (&buttonkeys)[3]) {
    stick_ = stick;
    buttons_ = buttons;
    count_ = buttons ? std::max(count, 0) : 0;
    std::copy(std::begin(buttonkeys), std::end(buttonkeys), buttonkeys_);
}

cJoyButtonRect* cJoyKeys::findbutton(int key) const {
    for (int i = 0; i < count_; ++i)
        if (buttons_[i].key() == key) return &buttons_[i];
    return nullptr;
}

bool cJoyKeys::OnKeyEvent(const SEvent& ev) {
    if (!isjoykey(ev)) return false;
    if (ev.key == kJoyKeyAxisX || ev.key == kJoyKeyAxisY) {
        // A value that is not a number must not reach the pull.
        axis_[ev.key - kJoyKeyAxisX] = std::isfinite(ev.x) ? std::clamp(ev.x, -1.0f, 1.0f) : 0.0f;
        steer();
        return true;
    }
    const int code = ev.key - kJoyKeyBase;
    if (int d = directionof(code); d >= 0) {
        held_[d] = ev.pressed;
        steer();
    } else if (int b = buttonof(code); b >= 0) {
        setbutton(b, ev.pressed);
    }
    return true;
}

void cJoyKeys::steer() {
    if (!stick_) return;
    const float keyx = float(held_[1]) - float(held_[0]), keyy = float(held_[3]) - float(held_[2]);
    const float lim = float(kKeyPull);
    const int px = int(std::clamp((keyx + axis_[0]) * lim, -lim, lim));
    const int py = int(std::clamp((keyy + axis_[1]) * lim, -lim, lim));
    const bool mine = stick_->touchid == kStickFinger;
    const float cx = float(stick_->cx), cy = float(stick_->cy);
    if (px == 0 && py == 0) {
        if (mine) stick_->OnTouchEvent(touchevent(kStickFinger, ETT_UP, cx, cy));
        return;
    }
    // Land on the centre first, as a finger lands inside the zone, then drag.
    if (!mine && !stick_->OnTouchEvent(touchevent(kStickFinger, ETT_DOWN, cx, cy))) return;
    stick_->OnTouchEvent(touchevent(kStickFinger, ETT_MOVE, cx + float(px), cy + float(py)));
}

void cJoyKeys::setbutton(int which, bool down) {
    cJoyButtonRect* b = findbutton(buttonkeys_[which]);
    if (!b) return;
    const int finger = kButtonFinger + which;
    const bool mine = b->touchid == finger;
    if (down && b->touchid == -1) b->OnTouchEvent(touchevent(finger, ETT_DOWN, float(b->cx), float(b->cy)));
    else if (!down && mine) b->OnTouchEvent(touchevent(finger, ETT_UP, float(b->cx), float(b->cy)));
}

void cJoyKeys::release() {
    std::fill(std::begin(held_), std::end(held_), false);
    axis_[0] = axis_[1] = 0;
    steer();
    for (int b = 0; b < 3; ++b) setbutton(b, false);
}
