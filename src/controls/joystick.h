#pragma once
#include <cstdint>
#include "controls/joybuttonrect.h"
#include "controls/joybuttonround.h"

// The on-screen joystick: a round zone that a finger grabs and then drags.
//
// Data contract: pullx, pully are the holding finger's integer offset from
// the centre, unlimited (the finger may leave the zone and the stick follows
// it), and 0 when free. The joystick sends no key events; its owner reads
// the pull every tick.
class cJoyStick : public cJoyButtonRound {
public:
    int32_t pullx = 0, pully = 0;

    bool OnTouchEvent(const SEvent& ev) override;
    // Frees the stick: not held, centred.
    void release();

private:
    void updatepull(const SEvent& ev);
};
