#pragma once
#include <cstdint>
#include "core/gamestate.h"

struct sActorType3;

// One hit on an enemy, as the HUD's hit log keeps it.
struct sHitLog3 {
    const sActorType3* type = nullptr;
    int32_t hpbefore = 0;
    int32_t hpafter = 0;
    int32_t hpmax = 0;
};

// The fight's 2D overlay, a plain member of the fight state, which loads,
// resets, processes and draws it. It keeps the ring of recent hits on enemies
// that the fighters write; drawing the hero's and the enemies' portraits and
// bars belongs to the HUD proper, which arrives separately: for now it draws
// the stage's overlay (the street's time bar).
class cStatePlay3gui : public cGameState {
public:
    static constexpr int kLogSize = 64;
    int32_t shownhp = 0;   // hero hit points as displayed, one point per tick behind
    int32_t logread = 0;   // entry on display
    int32_t logwrite = 0;  // where the next entry goes
    bool logphase = false;
    int32_t logticks = 0;
    sHitLog3 hitlog[kLogSize];

    cStatePlay3gui() { refcount = 1; }
    ~cStatePlay3gui() override = default;  // a plain member, never released

    // Records one hit; the oldest entry is overwritten when 64 are queued.
    void addhitlog(const sActorType3* type, int hpbefore, int hpafter, int hpmax);

    void reset() override;
    int process(int tick) override;
    void draw(cGraph& g) override;
    bool OnTouchEvent(const SEvent&) override { return false; }
    bool OnKeyEvent(const SEvent&) override { return false; }
};
