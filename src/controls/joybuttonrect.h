#pragma once
#include <cstdint>
#include "controls/joybutton.h"

// A rectangular control, edges included, in virtual screen units.
//
// Data contract: x0 <= x1 and y0 <= y1 as the owner gives them (init does not
// reorder); cx, cy are the integer halves of x0 + x1 and y0 + y1.
class cJoyButtonRect : public cJoyButton {
public:
    int32_t cx = 0, cy = 0;
    int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;

    void init(int x0, int x1, int y0, int y1, int key, cGameState* owner);
    bool touchin(const SEvent& ev) const override;
    void draw(cGraph& g) override;
};
