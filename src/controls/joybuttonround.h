#pragma once
#include <cstdint>
#include "controls/joybutton.h"

// A round control: centre and radius in virtual screen units.
//
// Data contract: radius2 == radius * radius after init. A point is on the
// control when its integer offset from the centre lies within the radius,
// the rim included.
class cJoyButtonRound : public cJoyButton {
public:
    int32_t cx = 0, cy = 0;
    float radius = 0;
    float radius2 = 0;

    void init(int cx, int cy, int radius, int key, cGameState* owner);
    bool touchin(const SEvent& ev) const override;
    // Fills the bounding square.
    void draw(cGraph& g) override;
};
