// What the fights need of the level tables: every entry inside the room,
// dropping from z = 10, with one of the designer's delays; every list within
// what the KO list holds; fighters of one moment landing apart. (What each
// level's list holds is level design; the wave tests play the lists.)
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include "fight/base/actortables3.h"
#include "fight/play/stateplay3.h"
#include "stages/levelwaves3.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kMostEntries = 50;  // a numbered level spawns at most this many

const std::set<int> kDelays = {0,   8,   9,   16,  24,  32,  40,   80,   120,  160,  200,  240,
                               320, 400, 480, 640, 800, 960, 1200, 1440, 1600, 1760, 2000, 2400};

// What a fight needs of every list: entries that drop in from z = 10 inside
// the dojo room (a fighter outside it would stand outside the walls), face a
// yaw in [-pi, 1.78 pi], name an enemy type, wait one of the level
// designer's delays, and no more of them than the KO list holds.
TEST(LevelWaves, EveryEntryDropsIntoTheRoomAndEveryListFitsTheKoList) {
    for (int level = 0; level < kLevelWaveTables; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const sLevelWaves3& t = levelwaves3[level];
        ASSERT_NE(t.gens, nullptr);
        ASSERT_GT(t.count, 0);
        EXPECT_LE(t.count, kMostEntries);
        EXPECT_LE(t.count, sIntList3::kCapacity);
        for (int i = 0; i < t.count; ++i) {
            const sEnemyGenInfo& e = t.gens[i];
            SCOPED_TRACE("entry " + std::to_string(i));
            ASSERT_GE(e.type, 1);
            ASSERT_LT(e.type, kActorTypeCount);
            EXPECT_EQ(kDelays.count(e.delay), 1u) << e.delay;
            EXPECT_EQ(e.pos[2], 10);
            EXPECT_GE(e.pos[0], -6.41f);
            EXPECT_LE(e.pos[0], 6.41f);
            EXPECT_GE(e.pos[1], -6.5f);
            EXPECT_LE(e.pos[1], 7.5f);
            EXPECT_GE(e.yaw, -kPi);
            EXPECT_LE(e.yaw, 1.78f * kPi);
        }
    }
}

// Fighters of one moment drop in on consecutive ticks; two landing on the
// same spot would stack on each other.
TEST(LevelWaves, FightersOfOneMomentLandApart) {
    for (int level = 0; level < kLevelWaveTables; ++level) {
        const sLevelWaves3& t = levelwaves3[level];
        int start = 0;
        for (int i = 1; i <= t.count; ++i) {
            if (i < t.count && t.gens[i].delay == 0) continue;
            for (int a = start; a < i; ++a)
                for (int b = start; b < a; ++b) {
                    const float d =
                        std::hypot(t.gens[a].pos[0] - t.gens[b].pos[0], t.gens[a].pos[1] - t.gens[b].pos[1]);
                    EXPECT_GT(d, 1.0f) << "level " << level << " entries " << b << ", " << a;
                }
            start = i;
        }
    }
}

}  // namespace
