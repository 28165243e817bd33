#pragma once
#include <cstdint>

// The key codes the fight's on-screen buttons carry in their key events, one
// home for the fight that places the buttons, the hero that reads them and
// the device keys that stand in for fingers. The fight keeps each button in
// the slot of its own code, so a code is also the button's slot; no button
// carries 3 and its slot stays empty.
enum eButtonKey : int32_t {
    BUTTON_PUNCH = 0,
    BUTTON_KICK = 1,
    BUTTON_DASH = 2,
    BUTTON_STEP = 4,    // invisible zone: one tick while the fight is paused
    BUTTON_CAMERA = 5,  // invisible zone: the next camera view
    BUTTON_LOOK = 6,    // invisible zone: cycles a part of the hero's look
    BUTTON_SLOTS = 7,   // slots 0 to BUTTON_LOOK
};

// The buttons that are drawn (slots 0 up to this count).
constexpr int kDrawnButtons = BUTTON_DASH + 1;
