#pragma once
#include <cstdint>
#include "core/array.h"
#include "core/gamestate.h"
#include "framework/fightdef.h"

// One spawn entry of a level's list.
struct sEnemyGenInfo {
    int32_t delay = 0;         // ticks after the previous entry's due tick
    float pos[3] = {0, 0, 0};  // spawn position; fighters drop in from pos.z
    float yaw = 0;
    int32_t type = 0;  // enemy type index (1..9; 0, the hero's type, never spawns)
};

// One level's list as constant data: `count` entries at `gens`.
struct sLevelWaves3 {
    const sEnemyGenInfo* gens;
    int32_t count;
};

// The scripted wave generator of the numbered levels: plays the level's list
// of spawn entries. The fight state resets it before the stage and runs it
// every tick right after the stage.
//
// Contract: the level tables live with the stages (above the fight), so the
// maker hands them in, with the definition of the fight it makes the
// generator for: `tables[0]` is level 0 (and every level below), the last
// one serves its own level and every level above. Without tables the
// list is empty and the generator reports itself exhausted at once, which is
// what a fight without waves (tests, the drilled formation) wants.
// An entry is due `delay` ticks after the previous entry's due tick; it comes
// early once the field holds at most L / 3 + 1 fighters (L = `level`,
// hero included), and never while the fighter list is at its limit. At most
// one entry spawns per tick; an early spawn does not shift the schedule.
class cStage3Wave : public cGameState {
public:
    Array<sEnemyGenInfo> gens;  // the level's entries in spawn order
    int32_t nextgen = 0;        // next entry to spawn, -1 once all have spawned
    int32_t tickbase = 0;       // sum of the delays spawned so far
    const sFightDef def;        // the fight's, as the maker was handed it

    explicit cStage3Wave(const sFightDef& d, const sLevelWaves3* tables = nullptr, int count = 0);

    // The list of the fight's level.
    void load(cLoader&) override;
    void reset() override;
    // 1 once the list is exhausted, else 0.
    int process(int tick) override;
    // Replaces the list by the table of `level` (clamped to the tables held).
    void loadenemygeninfo(int level);

protected:
    ~cStage3Wave() override = default;
    const sLevelWaves3* tables_ = nullptr;
    int32_t tablecount_ = 0;
};
