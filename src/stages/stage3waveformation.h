#pragma once
#include <cstdint>
#include "fight/play/stage3wave.h"

// A fixed test formation instead of the level's waves: `count` enemies (at
// most 34) on two rings around the hero, enemy types 1 to 9 in turn,
// spawned in a fixed order while the fight's fighter list is below its
// limit. Its list is an ordinary wave list (gens, nextgen: -1 once every
// entry has spawned; the list's size is the knock-out target) except that an
// entry's position is taken relative to the hero when it spawns. It drills them on a fixed beat: each requests a punch every 30
// ticks and throws an energy ball every 90, staggered by its place in the
// list, so a fight with no AI still has blows, projectiles and effects.
// Used by the desktop program's --enemies option and by benchmarks; nothing
// here draws random numbers.
class cStage3WaveFormation : public cStage3Wave {
public:
    static constexpr int kMaxCount = 34;
    int32_t count = 0;  // enemies of the formation

    cStage3WaveFormation(const sFightDef& d, int n)
        : cStage3Wave(d), count(n < 0 ? 0 : (n > kMaxCount ? kMaxCount : n)) {}

    // Builds the list (no level table is read).
    void load(cLoader&) override;
    // 1 once every entry has spawned.
    int process(int tick) override;
    // The slot of enemy i relative to the hero's start (x, y).
    static void slot(int i, float (&xy)[2]);

private:
    void drill(int tick);

protected:
    ~cStage3WaveFormation() override = default;
};
