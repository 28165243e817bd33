#pragma once
#include <cstdint>
#include "core/gamestate.h"
#include "graphics/graphtypes.h"

class cStateBG;

// The common part of the screens behind the menus that show nothing but the
// drifting silhouettes: the backdrop's life cycle, a tick count, and every
// input taken without acting on it. Such a screen never finishes by itself;
// the menus decide when to leave.
//
// Data contract: `background` is owned (one reference) from load to unload;
// `ticks` counts the ticks processed since the last reset.
class cStateBackdrop : public cGameState {
public:
    cStateBG* background = nullptr;
    int32_t ticks = 0;

    using cGameState::OnKeyEvent;
    bool OnTouchEvent(const SEvent&) override { return true; }
    bool OnKeyEvent(const SEvent&) override { return true; }
    void load(cLoader& l) override;
    void unload() override;
    void reset() override;
    int process(int ticks) override;

protected:
    ~cStateBackdrop() override = default;
    // Clears to `clear` and sets up 2D; the screen draws its field and then
    // drawsilhouettes().
    static void begin2d(cGraph& g, const cGraphColor& clear);
    void drawsilhouettes(cGraph& g);
};
