#pragma once
#include <cstdint>
#include "core/array.h"
#include "core/gamestate.h"

// One spawn entry of a level's list.
struct sEnemyGenInfo {
    int32_t delay = 0;         // ticks after the previous entry's due tick
    float pos[3] = {0, 0, 0};  // spawn position; fighters drop in from pos.z
    float yaw = 0;
    int32_t type = 0;          // enemy type index
};

// The wave generator: decides when and where enemies enter. The fight state
// resets it before the stage and runs it every tick right after the stage.
// This base spawns nothing and reports its list (empty) exhausted; the level
// lists and the random street waves derive from it.
class cStage3Wave : public cGameState {
public:
    Array<sEnemyGenInfo> gens;  // the level's entries in spawn order
    int32_t nextgen = 0;        // next entry to spawn, -1 once all have spawned
    int32_t tickbase = 0;       // sum of the delays spawned so far

    void reset() override {
        finished = 0;
        nextgen = 0;
        tickbase = 0;
    }
    // 1 once the list is exhausted.
    int process(int) override { return gens.count == 0 ? 1 : 0; }

protected:
    ~cStage3Wave() override = default;
};
