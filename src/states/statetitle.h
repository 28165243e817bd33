#pragma once
#include <cstdint>
#include "core/gamestate.h"

class cStateBG;

// The screen behind the main menu: a deep green field with the drifting
// silhouettes. It never finishes by itself and takes every input without
// acting on it; the menus decide when to leave.
//
// Data contract: `background` is owned (one reference) from load to unload.
class cStateTitle : public cGameState {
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
    void draw(cGraph& g) override;

protected:
    ~cStateTitle() override = default;
};
