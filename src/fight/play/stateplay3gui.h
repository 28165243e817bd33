#pragma once
#include <cstdint>
#include "core/gamestate.h"

class cAnimation;
struct sActorType3;

// One hit on an enemy, as the HUD's hit log keeps it.
struct sHitLog3 {
    const sActorType3* type = nullptr;
    int32_t hpbefore = 0;
    int32_t hpafter = 0;
    int32_t hpmax = 0;
};

// The fight's 2D overlay at the bottom centre of the screen: the hero's
// portrait, name and hit-point bar, and for 14 ticks after each hit on an
// enemy that enemy's portrait, name and bar (hits queue up in a ring of 64,
// the oldest overwritten when it is full); then the stage's own overlay and
// the dojo's KO list as a row of small portraits.
//
// Contract: a plain member of the fight state, which loads, resets (after
// the hero), processes (at the end of every tick) and draws it (2D pass).
// It reads the hero, stage and KO list through gameplay3 and draws nothing
// of them while there is no fight. The portrait sheet belongs to the loader
// given to load and is given back in unload.
class cStatePlay3gui : public cGameState {
public:
    static constexpr int kLogSize = 64;
    static constexpr int kLogHalfTicks = 7;  // an entry shows for two halves of 7 ticks
    static constexpr int kBarWidth = 120;
    // The HUD's top edge (the hero's name), up from the bottom of the
    // screen, in interface units: dialogs over a fight keep above it.
    static constexpr int kHudTop = 59;

    int32_t shownhp = 0;          // hero hit points as displayed, one point per tick behind
    cAnimation* faces = nullptr;  // "GL3DData/t/face_play.png", 4 x 4 portraits
    int32_t logread = 0;          // entry on display
    int32_t logwrite = 0;         // where the next entry goes
    bool logphase = false;        // second half of the entry's display time
    int32_t logticks = 0;         // ticks counted in the current half
    sHitLog3 hitlog[kLogSize];

    cStatePlay3gui() { refcount = 1; }
    ~cStatePlay3gui() override = default;  // a plain member, never released

    // Records one hit; the oldest entry is overwritten when 64 are queued.
    void addhitlog(const sActorType3* type, int hpbefore, int hpafter, int hpmax);

    void load(cLoader& l) override;
    void unload() override;
    void reset() override;
    int process(int tick) override;
    void draw(cGraph& g) override;
    bool OnTouchEvent(const SEvent&) override { return false; }
    bool OnKeyEvent(const SEvent&) override { return false; }

private:
    void drawherobar(cGraph& g, float x0, float h) const;
    void drawhitlog(cGraph& g, float x0, float h) const;
    void drawhero(cGraph& g, float x0, float h) const;
    void drawkolist(cGraph& g) const;

    cLoader* loader_ = nullptr;
};
