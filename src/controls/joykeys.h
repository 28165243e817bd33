#pragma once
#include <cstdint>
#include "core/event.h"
#include "platform/gl/gl_view.h"

class cJoyStick;
class cJoyButtonRect;

// Keys of a desktop keyboard or game controller as the container hands them
// to the current state: an SEvent of type 0 whose key lies at or above
// kJoyKeyBase, so that no code an on-screen button carries is mistaken for
// one. Keys: key = kJoyKeyBase + engine::KeyCode, pressed = down, action 1
// on press and 0 on release. The controller's analog stick: key =
// kJoyKeyAxisX or kJoyKeyAxisY, x = the axis position from -1 to 1 (0 inside
// the dead zone, y downwards), action 2.
constexpr int32_t kJoyKeyBase = 256;
constexpr int32_t kJoyKeyAxisX = kJoyKeyBase + 64;
constexpr int32_t kJoyKeyAxisY = kJoyKeyAxisX + 1;
inline bool isjoykey(const SEvent& e) { return e.type == EVT_KEY && e.key >= kJoyKeyBase; }
SEvent joykeyevent(int enginekey, bool pressed);
SEvent joyaxisevent(int axis, float value);
// The key that works on-screen button `slot` (0 punch, 1 kick, 2 dash) from
// the keyboard (pad false) or a controller, as its hint names it ("J",
// "A"); null for another slot.
const char* joykeyname(int slot, bool pad);

// Drives a joystick and buttons with device keys through virtual fingers:
// the controls get the same touch events a finger would give them, so the
// hero cannot tell a key from a finger.
//
// Data contract:
// - The stick is held by the virtual finger kStickFinger while any direction
//   key is down or the analog stick is off centre; its pull is then
//   kKeyPull per held axis (opposite keys cancel) plus kKeyPull times the
//   analog position, each axis clamped to kKeyPull, truncated.
// - Punch, kick and dash keys each hold, with their own virtual finger
//   (kButtonFinger + 0, 1, 2), the button whose key code the owner bound
//   to them in init; a button held by a real finger is left alone.
// - Virtual fingers use touch slots above the five of real fingers, so the
//   two never take each other's controls.
// - stick and buttons are borrowed from the owner, which holds this object
//   and the controls side by side as members.
class cJoyKeys {
public:
    static constexpr int kStickFinger = 8;
    static constexpr int kButtonFinger = 9;
    static constexpr int kKeyPull = 60;

    // buttonkeys: the key codes of the punch, kick and dash buttons.
    void init(cJoyStick* stick, cJoyButtonRect* buttons, int count, const int32_t (&buttonkeys)[3]);
    // True when the event is a device key (used or not); false for any
    // other event, which the caller handles as before.
    bool OnKeyEvent(const SEvent& ev);
    // Forgets every held key and lifts the virtual fingers from controls
    // that are still theirs (a button then sends its release, so presses and
    // releases stay paired). Controls the owner freed already are skipped.
    void release();

private:
    void steer();
    void setbutton(int which, bool down);
    cJoyButtonRect* findbutton(int key) const;

    cJoyStick* stick_ = nullptr;
    cJoyButtonRect* buttons_ = nullptr;
    int count_ = 0;
    int32_t buttonkeys_[3] = {-1, -1, -1};
    bool held_[4] = {};  // left, right, up, down
    float axis_[2] = {};
};
