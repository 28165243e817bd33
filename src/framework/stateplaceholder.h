#pragma once
#include "core/gamestate.h"
#include "graphics/graphtypes.h"

// A screen that is not built yet: clears to its colour and names itself in
// the big font, so every screen switch can already be run and seen.
class cStatePlaceholder : public cGameState {
public:
    cStatePlaceholder(const char* caption, cGraphColor background) : caption_(caption), bg_(background) {}
    int process(int ticks) override;
    void draw(cGraph& g) override;
    int ticks() const { return ticks_; }

protected:
    const char* caption_;
    cGraphColor bg_;
    int ticks_ = 0;
};
