#pragma once
#include <cstdint>
#include "core/gamestate.h"

class cStateBG;

// The screen behind the level menu: the drifting silhouettes on a light
// green field. It never finishes by itself and takes every input without
// acting on it; the menus decide when to leave.
//
// Data contract: `background` is owned (one reference) from load to unload.
class cStatePickLevel : public cGameState {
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
    ~cStatePickLevel() override = default;
};
