#pragma once
#include <vector>
#include "fight/field/actor3.h"
#include "fight/play/stage3wave.h"
#include "fight/play/stateplay3.h"
#include "stagefixture.h"
#include "stages/levelwaves3.h"
#include "stages/stage3wavernd.h"

// A real fight whose waves come from the level tables (or from a test's own
// tables in `stages`), with the real dojo or street. Spawned enemies can be
// frozen (their AI steps cleared), so the field changes only when a test
// says so.
class WaveTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        stages.tables = levelwaves3;
        stages.tablecount = kLevelWaveTables;
    }
    cStage3Wave& wave() const { return *fight->wave; }

    // One tick; returns the index of the entry spawned in it, or -1.
    int tickspawn() {
        const int before = wave().nextgen;
        run(1);
        if (freeze) {
            for (int i = 1; i < fight->actors.count; ++i) fight->actors.items[i]->aisteps = nullptr;
        }
        const bool spawned = before >= 0 && before < wave().gens.count && wave().nextgen != before;
        return spawned ? before : -1;
    }
    // Ticks until `ticks` have passed; the tick of every spawn in order.
    std::vector<int> spawnticks(int ticks) {
        std::vector<int> at;
        for (int i = 0; i < ticks; ++i)
            if (tickspawn() >= 0) at.push_back(fight->tick);
        return at;
    }
    // Removes enemy i (1 = the first after the hero) on the next tick.
    void retire(int i) { fight->actors.items[i]->finished = 1; }

    bool freeze = true;
};
