#pragma once
#include "fight/play/stage3wave.h"

// The street's random waves: every 90 ticks, while the fighter list is below
// the street's limit, one enemy of a random type (1..9) drops in 15 units
// ahead of or behind the camera target at a random depth across the road.
// The limit, which the street raises as the fight goes on, is what throttles
// it. It loads the level list like the scripted generator (the street's level
// gets the last table) but only the list's size is used, as the KO target.
// Draws three rand() values per spawn: side, depth, type, in that order.
class cStage3WaveRnd : public cStage3Wave {
public:
    static constexpr int kPeriod = 90;

    using cStage3Wave::cStage3Wave;
    // Always 0: the street never runs out of enemies.
    int process(int tick) override;

protected:
    ~cStage3WaveRnd() override = default;
};
