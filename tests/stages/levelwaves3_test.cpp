// The level tables against the level plan: per level the entry count (the KO
// target), the first delay, the number of spawn moments, the sum of delays and
// the enemy mix; every entry inside the room, dropping from z = 10, with one
// of the designer's delays; level 0 and the shown rows of level 2 exactly.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <set>
#include "fight/base/actortables3.h"
#include "stages/levelwaves3.h"

namespace {

constexpr float kPi = 3.14159265f;

struct PlanRow {
    int entries, first, moments, sum;
    int mix[kActorTypeCount];  // count per enemy type; TIGER (0) never
};

// One row per table: levels 0 .. 18, then 19 and above.
const PlanRow kPlan[kLevelWaveTables] = {
    //  n   first mom  sum     T  PIP KIT KAR SOC BIK DRO ALI SEV BAL
    {6, 160, 4, 1400, {0, 3, 3, 0, 0, 0, 0, 0, 0, 0}},     {8, 160, 4, 800, {0, 4, 4, 0, 0, 0, 0, 0, 0, 0}},
    {11, 160, 4, 680, {0, 2, 2, 0, 0, 0, 0, 7, 0, 0}},     {15, 160, 4, 1920, {0, 4, 6, 0, 0, 0, 0, 5, 0, 0}},
    {15, 160, 9, 1280, {0, 0, 9, 0, 0, 0, 0, 0, 6, 0}},    {11, 160, 5, 296, {0, 0, 0, 0, 10, 0, 0, 1, 0, 0}},
    {16, 160, 7, 1520, {0, 6, 2, 0, 4, 0, 0, 4, 0, 0}},    {14, 160, 8, 1520, {0, 2, 2, 0, 0, 0, 6, 4, 0, 0}},
    {15, 120, 10, 1544, {0, 2, 2, 7, 0, 0, 0, 4, 0, 0}},   {18, 160, 4, 2080, {0, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
    {30, 80, 18, 2200, {0, 12, 0, 0, 12, 6, 0, 0, 0, 0}},  {35, 80, 23, 4696, {0, 10, 0, 0, 15, 10, 0, 0, 0, 0}},
    {38, 80, 13, 6880, {0, 13, 0, 0, 12, 13, 0, 0, 0, 0}}, {38, 80, 18, 4128, {0, 8, 0, 2, 12, 16, 0, 0, 0, 0}},
    {40, 80, 10, 6480, {0, 10, 0, 0, 15, 15, 0, 0, 0, 0}}, {42, 80, 27, 10208, {0, 6, 9, 9, 9, 6, 3, 0, 0, 0}},
    {45, 160, 13, 8480, {0, 8, 4, 4, 16, 12, 1, 0, 0, 0}}, {45, 160, 45, 6320, {0, 4, 10, 10, 8, 8, 5, 0, 0, 0}},
    {48, 160, 33, 5752, {0, 13, 9, 2, 10, 6, 2, 2, 2, 2}}, {50, 80, 23, 2192, {0, 12, 10, 3, 8, 5, 3, 3, 3, 3}},
};

const std::set<int> kDelays = {0,   8,   9,   16,  24,  32,  40,   80,   120,  160,  200,  240,
                               320, 400, 480, 640, 800, 960, 1200, 1440, 1600, 1760, 2000, 2400};

TEST(LevelWaves, EveryTableMatchesItsRowOfThePlan) {
    for (int level = 0; level < kLevelWaveTables; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const sLevelWaves3& t = levelwaves3[level];
        const PlanRow& p = kPlan[level];
        ASSERT_NE(t.gens, nullptr);
        ASSERT_EQ(t.count, p.entries);
        EXPECT_EQ(t.gens[0].delay, p.first);
        int moments = 0, sum = 0;
        int mix[kActorTypeCount] = {};
        for (int i = 0; i < t.count; ++i) {
            const sEnemyGenInfo& e = t.gens[i];
            SCOPED_TRACE("entry " + std::to_string(i));
            moments += (i == 0 || e.delay != 0) ? 1 : 0;
            sum += e.delay;
            ASSERT_GE(e.type, 1);
            ASSERT_LT(e.type, kActorTypeCount);
            ++mix[e.type];
            EXPECT_EQ(kDelays.count(e.delay), 1u) << e.delay;
            EXPECT_EQ(e.pos[2], 10);
            EXPECT_GE(e.pos[0], -6.41f);
            EXPECT_LE(e.pos[0], 6.41f);
            EXPECT_GE(e.pos[1], -6.5f);
            EXPECT_LE(e.pos[1], 7.5f);
            EXPECT_GE(e.yaw, -kPi);
            EXPECT_LE(e.yaw, 1.78f * kPi);
        }
        EXPECT_EQ(moments, p.moments);
        EXPECT_EQ(sum, p.sum);
        for (int k = 0; k < kActorTypeCount; ++k) EXPECT_EQ(mix[k], p.mix[k]) << actortypes[k].name;
    }
}

TEST(LevelWaves, EveryDelayOfTheDesignIsUsedSomewhere) {
    std::set<int> used;
    for (const sLevelWaves3& t : levelwaves3)
        for (int i = 0; i < t.count; ++i) used.insert(t.gens[i].delay);
    EXPECT_EQ(used, kDelays);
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

struct Row {
    int delay;
    float x, y, yaw;
    int type;
};

void expectRows(const sLevelWaves3& t, const Row* rows, int n) {
    ASSERT_GE(t.count, n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.gens[i].delay, rows[i].delay);
        EXPECT_NEAR(t.gens[i].pos[0], rows[i].x, 1e-3);
        EXPECT_NEAR(t.gens[i].pos[1], rows[i].y, 1e-3);
        EXPECT_NEAR(t.gens[i].yaw, rows[i].yaw, 1e-5);
        EXPECT_EQ(t.gens[i].type, rows[i].type);
    }
}

TEST(LevelWaves, LevelZeroAndTheShownRowsOfLevelTwo) {
    const Row zero[] = {{160, 0, 6, 0, AT_KITTYMAN},         {400, -6, 0, -kPi / 2, AT_PIPEMAN},
                        {40, 6, 0, kPi / 2, AT_PIPEMAN},     {800, 4.5f, 4, -kPi / 2, AT_KITTYMAN},
                        {0, -4.5f, 4, kPi / 2, AT_KITTYMAN}, {0, 0, -5, 0, AT_PIPEMAN}};
    expectRows(levelwaves3[0], zero, 6);
    // Corners facing in, a ring of three at radius 3, then two pairs.
    const Row two[] = {{160, -6, 6, kPi / 4, AT_ALIENMAN},
                       {0, 6, 6, -kPi / 4, AT_ALIENMAN},
                       {0, 6, -6, -3 * kPi / 4, AT_ALIENMAN},
                       {0, -6, -6, 3 * kPi / 4, AT_ALIENMAN},
                       {120, 0, -3, 0, AT_ALIENMAN},
                       {0, -2.598f, 1.5f, 2 * kPi / 3, AT_ALIENMAN},
                       {0, 2.598f, 1.5f, 4 * kPi / 3, AT_ALIENMAN},
                       {320, 4, 0, kPi / 2, AT_KITTYMAN},
                       {0, -4, 0, -kPi / 2, AT_KITTYMAN},
                       {80, 0, 4, kPi, AT_PIPEMAN},
                       {0, 0, -4, -kPi, AT_PIPEMAN}};
    expectRows(levelwaves3[2], two, 11);
    for (int i = 4; i < 7; ++i)
        EXPECT_NEAR(std::hypot(levelwaves3[2].gens[i].pos[0], levelwaves3[2].gens[i].pos[1]), 3, 1e-3);
}

}  // namespace
