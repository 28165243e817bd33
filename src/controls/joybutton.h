#pragma once
#include <cstdint>
#include "core/event.h"

class cGraph;
class cGameState;

// An on-screen control that captures one finger by its touch slot.
//
// Data contract:
// - touchid is the slot (SEvent::id) of the finger holding the control, -1
//   when free. Only a down event on the control takes it; only an up event
//   of the holding slot frees it, wherever that finger is by then.
// - keyevent is the record handed to owner->OnKeyEvent: type 0 (key), key =
//   the control's key code. keyevent.pressed is also the held look of the
//   control; keyevent.inside tells whether the holding finger is over it.
// - A press and its release always reach the same owner, in pairs. With no
//   owner the control still tracks its finger and its look, and sends nothing.
// - owner is borrowed: the owner is the state that holds the control as a
//   member, so it outlives the control's use.
class cJoyButton {
public:
    int32_t touchid = -1;
    SEvent keyevent;
    cGameState* owner = nullptr;

    cJoyButton() { keyevent.type = EVT_KEY; }
    virtual ~cJoyButton() = default;

    // True when the control used the event (the caller stops offering it).
    virtual bool OnTouchEvent(const SEvent& ev);
    // Whether the event's position lies on the control.
    virtual bool touchin(const SEvent& ev) const = 0;
    // A plain rectangle over the control's area, greenish while held and
    // reddish otherwise (a look for debugging; the fight draws images).
    virtual void draw(cGraph& g) = 0;

    // Frees the control without telling the owner: not held, not pressed.
    void release();
    bool pressed() const { return keyevent.pressed; }
    bool inside() const { return keyevent.inside; }
    int key() const { return keyevent.key; }

protected:
    // Hands keyevent to the owner, when there is one.
    void sendkey();
};
