// The scripted waves of the numbered levels, in a real dojo fight.
#include <gtest/gtest.h>
#include <cmath>
#include "fight/base/actortables3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "wavefixture3.h"

namespace {

using ScriptedWaveTest = WaveTest;

// A list of entries with the given delays (positions spread out, PIPEMAN).
struct TestList {
    sEnemyGenInfo rows[8];
    sLevelWaves3 table;
    explicit TestList(std::initializer_list<int> delays) : rows(), table{rows, int(delays.size())} {
        int i = 0;
        for (int d : delays) {
            rows[i].delay = d;
            rows[i].pos[0] = -6 + 1.7f * float(i);
            rows[i].pos[1] = 5;
            rows[i].pos[2] = 10;
            rows[i].type = AT_PIPEMAN;
            ++i;
        }
    }
};

TEST_F(ScriptedWaveTest, LevelZeroComesInOnItsScheduleAndEarlyWhenTheHeroIsAlone) {
    startfight(0);
    ASSERT_EQ(wave().gens.count, 6);
    // The hero is alone at the start, so the first entry (due at 160) comes at once.
    EXPECT_EQ(tickspawn(), 0);
    EXPECT_EQ(fight->tick, 0);
    EXPECT_EQ(wave().tickbase, 160);
    EXPECT_EQ(fight->actors.count, 2);
    const cActor3* e = fight->actors.items[1];
    EXPECT_EQ(e->type, &actortypes[AT_KITTYMAN]);
    EXPECT_FLOAT_EQ(e->pos[0], 0);
    EXPECT_FLOAT_EQ(e->pos[1], 6);
    // With an enemy on the field entry 1 waits for its due tick 160 + 400.
    std::vector<int> at = spawnticks(600);
    ASSERT_GE(at.size(), 2u);
    EXPECT_EQ(at[0], 560);
    EXPECT_EQ(at[1], 600);  // 40 later: an entry on time keeps the schedule
    EXPECT_EQ(wave().tickbase, 600);
}

TEST_F(ScriptedWaveTest, AnEarlySpawnDoesNotShiftTheSchedule) {
    startfight(0);
    ASSERT_EQ(tickspawn(), 0);
    spawnticks(99);
    ASSERT_EQ(fight->tick, 99);
    retire(1);  // the field is cleared at tick 100: entry 1 (due 560) comes in that tick
    EXPECT_EQ(tickspawn(), 1);
    EXPECT_EQ(fight->tick, 100);
    EXPECT_EQ(fight->actors.count, 2);
    EXPECT_EQ(wave().tickbase, 560);
    // Entry 2 is still due at 560 + 40, not 40 after the early spawn.
    std::vector<int> at = spawnticks(520);
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at[0], 600);
}

TEST_F(ScriptedWaveTest, TheClearedFieldCountGrowsWithTheFightsLevel) {
    // Level 6 comes early with up to 6 / 3 + 1 = 3 fighters, hero included.
    TestList list({100, 1000, 1000, 1000, 1000});
    const sLevelWaves3 six[7] = {list.table, list.table, list.table, list.table, list.table, list.table, list.table};
    stages.tables = six;
    stages.tablecount = 7;
    startfight(6);
    ASSERT_EQ(wave().def.level(), 6);
    // The picked level moves on while the fight runs (the win screen's next
    // level); the running fight's waves keep the level they were made for.
    gamegl3d->level = 0;
    EXPECT_EQ(spawnticks(4), (std::vector<int>{0, 1, 2}));  // 1, 2 and 3 fighters: early
    EXPECT_EQ(fight->actors.count, 4);
    EXPECT_TRUE(spawnticks(500).empty());  // 4 fighters: entry 3 waits for 3100
    retire(1);
    EXPECT_EQ(tickspawn(), 3);
}

TEST_F(ScriptedWaveTest, AFullFieldHoldsAnOverdueEntryUntilASlotIsFree) {
    TestList list({10, 10, 10});
    stages.tables = &list.table;
    stages.tablecount = 1;
    startfight(0);
    fight->maxfighters = 2;  // hero and one enemy
    EXPECT_EQ(tickspawn(), 0);
    EXPECT_TRUE(spawnticks(200).empty());  // entry 1 was due at 20
    EXPECT_EQ(wave().nextgen, 1);
    EXPECT_EQ(fight->actors.count, 2);
    retire(1);
    EXPECT_EQ(tickspawn(), 1);  // the first tick with a free slot
    EXPECT_EQ(fight->tick, 201);
    EXPECT_EQ(wave().tickbase, 20);
    // A cleared field does not beat the limit either.
    fight->maxfighters = 1;
    retire(1);
    EXPECT_TRUE(spawnticks(50).empty());
    EXPECT_EQ(fight->actors.count, 1);
    fight->maxfighters = 2;
    EXPECT_EQ(tickspawn(), 2);
}

TEST_F(ScriptedWaveTest, DelayZeroEntriesFollowOnConsecutiveTicks) {
    // Level 2 opens with four ALIENMAN in one moment due at 160. The first
    // comes early (the hero is alone) but the schedule stays: the other three
    // are due at 160 too and come one per tick from there.
    startfight(2);
    EXPECT_EQ(spawnticks(170), (std::vector<int>{0, 160, 161, 162}));
    EXPECT_EQ(fight->actors.count, 5);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(fight->actors.items[i]->type, &actortypes[AT_ALIENMAN]);
    // Level 0's last moment: entry 3 due at 1400, then 4 and 5 right behind it.
    startfight(0);
    const std::vector<int> at = spawnticks(1410);
    ASSERT_EQ(at.size(), 6u);
    EXPECT_EQ(at[3], 1400);
    EXPECT_EQ(at[4], 1401);
    EXPECT_EQ(at[5], 1402);
}

TEST_F(ScriptedWaveTest, AnExhaustedListSpawnsNothingMoreAndReportsItself) {
    TestList list({5, 0});
    stages.tables = &list.table;
    stages.tablecount = 1;
    startfight(0);
    EXPECT_EQ(spawnticks(20), (std::vector<int>{0, 5}));
    EXPECT_EQ(wave().nextgen, -1);
    const int n = fight->actors.count;
    retire(1);
    retire(2);
    run(1);
    for (int t = 0; t < 300; ++t) {
        EXPECT_EQ(wave().process(fight->tick + t), 1);
        ASSERT_EQ(fight->actors.count, 1);
    }
    EXPECT_EQ(n, 3);
    // A reset replays the same list from its start.
    fight->reset();
    EXPECT_EQ(wave().nextgen, 0);
    EXPECT_EQ(wave().tickbase, 0);
    EXPECT_EQ(wave().gens.count, 2);
}

TEST_F(ScriptedWaveTest, AGeneratorWithoutTablesHasNoEnemiesAndIsExhausted) {
    stages.tables = nullptr;
    stages.tablecount = 0;
    startfight(3);
    EXPECT_EQ(wave().gens.count, 0);
    EXPECT_TRUE(spawnticks(200).empty());
    EXPECT_EQ(wave().nextgen, -1);
    EXPECT_EQ(wave().process(fight->tick), 1);
}

TEST_F(ScriptedWaveTest, LevelsBelowZeroTakeLevelZeroAndNineteenServesEveryLevelAbove) {
    startfight(0);
    cStage3Wave& w = wave();
    auto same = [&](int a, int b) {
        w.loadenemygeninfo(a);
        std::vector<sEnemyGenInfo> first(w.gens.data, w.gens.data + w.gens.count);
        w.loadenemygeninfo(b);
        if (int(first.size()) != w.gens.count) return false;
        for (int i = 0; i < w.gens.count; ++i) {
            const sEnemyGenInfo &x = first[size_t(i)], &y = w.gens[i];
            if (x.delay != y.delay || x.type != y.type || x.yaw != y.yaw || x.pos[0] != y.pos[0] ||
                x.pos[1] != y.pos[1] || x.pos[2] != y.pos[2])
                return false;
        }
        return true;
    };
    EXPECT_TRUE(same(-1, 0));
    EXPECT_TRUE(same(-1000, 0));
    w.loadenemygeninfo(-1);
    EXPECT_EQ(w.gens.count, 6);
    const int last = kDojoLevels - 1;
    EXPECT_TRUE(same(last, kStreetLevel));
    EXPECT_TRUE(same(last, 25));
    EXPECT_TRUE(same(last, 1 << 30));
    w.loadenemygeninfo(kStreetLevel);
    EXPECT_EQ(w.gens.count, 50);
    EXPECT_FALSE(same(last - 1, last));
    EXPECT_FALSE(same(0, 1));
    // The list follows the level the fight was made for.
    startfight(7);
    EXPECT_EQ(wave().def.level(), 7);
    EXPECT_EQ(wave().gens.count, 14);
    startfight(kStreetLevel);
    EXPECT_EQ(wave().def.level(), kStreetLevel);
    EXPECT_EQ(wave().gens.count, 50);
}

}  // namespace
