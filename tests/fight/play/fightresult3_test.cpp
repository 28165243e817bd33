// The rules of a fight's end without any menu: the bonus, the records a
// result leaves in a crafted player progress, the result taken from a real
// fight and the continue's revive.
#include <gtest/gtest.h>
#include "core/objbase.h"
#include "fight/field/actor3.h"
#include "fight/play/fightresult3.h"
#include "fight/play/stage3wave.h"
#include "fight/play/stagemakers.h"
#include "fight/play/stateplay3.h"
#include "fightfixture3.h"
#include "l10n/languages.h"
#include "progress/userplay3.h"

namespace {

constexpr int kStreet = kStreetLevel;  // the street's slot in the progress

sFightResult numbered(int level, int ko, int target, int tick = 1000, bool won = true) {
    sFightResult r;
    r.def = sFightDef(level);
    r.won = won;
    r.tick = tick;
    r.ko = ko;
    r.kills = ko;
    r.target = target;
    return r;
}
sFightResult street(int tick, int kills) {
    sFightResult r;
    r.def = sFightDef(kStreet);
    r.tick = tick;
    r.kills = kills;
    return r;
}

TEST(FightBonus, LevelsPayMoreWhenClearedAndTheStreetPaysEveryKnockOut) {
    const struct {
        const char* what;
        sFightResult r;
        int bonus;
    } cases[] = {
        {"level 1 cleared: 8 x (0 + 10)", numbered(0, 8, 8), 80},
        {"level 20 cleared: 30 x (19 + 10)", numbered(19, 30, 30), 870},
        {"one short of the target pays the flat rate", numbered(19, 29, 30, 1000, false), 290},
        {"nothing knocked out", numbered(5, 0, 12, 1000, false), 0},
        {"an empty list counts as reached", numbered(4, 0, 0), 0},
        {"street: 7 x 30", street(3000, 7), 210},
        {"street without a knock-out", street(3000, 0), 0},
        {"a negative count pays nothing", numbered(3, -4, 6, 1000, false), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(fightbonus(c.r), c.bonus) << c.what;
}

class FightRecordTest : public ::testing::Test {
protected:
    void SetUp() override { user = new cUserPlay3(kLanguageCount); }
    void TearDown() override { releaseref(user); }
    // Every record and the best KO count, to see what a result did not touch.
    std::vector<int> all() const {
        std::vector<int> v;
        for (const xnMaskInt& l : user->levels) v.push_back(l.Value());
        v.push_back(user->bestko.Value());
        return v;
    }
    cUserPlay3* user = nullptr;
};

// A numbered level keeps a first or a faster clear; the record of no time
// at all is one tick, since 0 reads as "never cleared". Each row: the
// record before, the result, whether it changed, the record after.
TEST_F(FightRecordTest, ANumberedLevelKeepsAFirstOrFasterClearOnly) {
    const struct {
        const char* what;
        int before;
        sFightResult r;
        bool changed;
        int after;
    } rows[] = {
        {"first clear", 0, numbered(3, 5, 5, 900), true, 900},
        {"slower clear", 800, numbered(3, 5, 5, 900), false, 800},
        {"as fast", 900, numbered(3, 5, 5, 900), false, 900},
        {"faster by a tick", 901, numbered(3, 5, 5, 900), true, 900},
        {"a defeat never sets a record", 0, numbered(3, 2, 5, 900, false), false, 0},
        {"a defeat faster than the record", 2000, numbered(3, 2, 5, 900, false), false, 2000},
        {"a clear in no time is kept as one tick", 0, numbered(3, 0, 0, 0), true, kShortestClear},
        {"a damaged negative record counts as none", -5, numbered(3, 5, 5, 900), true, 900},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        user->levels[3].Value(row.before);
        user->bestko.Value(4);
        std::vector<int> expected = all();
        expected[3] = row.after;
        EXPECT_EQ(recordresult(*user, row.r), row.changed);
        EXPECT_EQ(all(), expected);  // the best KO count is the street's alone
    }
}

// The street keeps its longest survival and, apart from it, its most
// knock-outs. Each row: the records before and the fight as (time, KO).
TEST_F(FightRecordTest, TheStreetKeepsTheLongestSurvivalAndTheMostKnockOuts) {
    const struct {
        const char* what;
        int time0, ko0, time, kills;
        bool changed;
        int time1, ko1;
    } rows[] = {
        {"first street fight", 0, 0, 3000, 7, true, 3000, 7},
        {"shorter but more knock-outs", 5000, 2, 3000, 7, true, 5000, 7},
        {"longer with fewer knock-outs", 1000, 9, 3000, 7, true, 3000, 9},
        {"neither longer nor more", 3000, 7, 3000, 7, false, 3000, 7},
        {"beaten at once", 0, 0, 0, 0, false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        user->levels[kStreet].Value(row.time0);
        user->bestko.Value(row.ko0);
        user->levels[0].Value(1234);
        std::vector<int> expected = all();
        expected[kStreet] = row.time1;
        expected.back() = row.ko1;
        EXPECT_EQ(recordresult(*user, street(row.time, row.kills)), row.changed);
        EXPECT_EQ(all(), expected);
    }
}

TEST_F(FightRecordTest, ALevelWithoutASlotRecordsNothingAndTheBonusIsAddedOnce) {
    const std::vector<int> before = all();
    // Below 0 a dojo fight, past the street's number a street fight: neither has a slot.
    for (int level : {-1, kLevelCount, 99}) EXPECT_FALSE(recordresult(*user, numbered(level, 5, 5, 900))) << level;
    EXPECT_EQ(all(), before);
    user->money.Value(100);
    sFightResult r = numbered(0, 8, 8);
    r.bonus = fightbonus(r);
    paybonus(*user, r);
    EXPECT_EQ(user->money.Value(), 180);
    r.bonus = 0;
    paybonus(*user, r);
    EXPECT_EQ(user->money.Value(), 180);
}

// A wave list of three entries for every level, so the KO target is known.
class ThreeEntryWaves : public iStageMakers {
public:
    cStage3* makestage(const sFightDef&) override { return nullptr; }
    cStage3Wave* makewave(const sFightDef& def) override { return new cStage3Wave(def, &table, 1); }
    sEnemyGenInfo gens[3] = {};
    sLevelWaves3 table{gens, 3};
};

// The result and the revive on a real fight (the real hero, no arena).
class FightResultTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        stagemakers = &waves;
    }
    void TearDown() override {
        endfight();
        stagemakers = nullptr;
        FightTest::TearDown();
    }
    ThreeEntryWaves waves;
};

TEST_F(FightResultTest, TheResultIsTheFightAsItStandsWithItsBonus) {
    startfight(6);
    run(2);
    fight->wave->nextgen = -1;  // every entry has come
    while (fight->actors.count > 1) fight->actors.removeat(fight->actors.count - 1);
    fight->tick = 4321;
    fight->kills = 3;
    for (int i = 0; i < 3; ++i) fight->deadlist.add(i + 1);
    sFightResult r = fightresult(*fight);
    EXPECT_EQ(r.def, sFightDef(6));
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.tick, 4321);
    EXPECT_EQ(r.ko, 3);
    EXPECT_EQ(r.target, 3);
    EXPECT_EQ(r.bonus, 3 * (6 + 10));
    // Beaten with two of three knocked out: no clear, the flat rate.
    fight->deadlist.count = 2;
    fight->playerlost = true;
    r = fightresult(*fight);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.bonus, 2 * 10);
    // A fight that has not ticked yet reports no time, never a negative one.
    startfight(2);
    EXPECT_LT(fight->tick, 0);
    EXPECT_EQ(fightresult(*fight).tick, 0);
}

TEST_F(FightResultTest, TheStreetIsNeverWonAndCountsItsKills) {
    startfight(kStreet);
    run(2);
    while (fight->actors.count > 1) fight->actors.removeat(fight->actors.count - 1);
    fight->wave->nextgen = -1;
    fight->kills = 12;
    fight->tick = 8000;
    const sFightResult r = fightresult(*fight);
    EXPECT_EQ(r.def, sFightDef(kStreet));
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.bonus, 12 * 30);
}

TEST_F(FightResultTest, TheReviveStandsTheBeatenHeroUpAtFullHitPoints) {
    startfight(0);
    run(2);
    cActor3* hero = fight->player;
    ASSERT_NE(hero, nullptr);
    ASSERT_GT(hero->hpmax, 0);
    hero->hp = -15;  // overkilled
    fight->playerlost = true;
    EXPECT_TRUE(revivehero(*fight));
    EXPECT_FALSE(fight->playerlost);
    EXPECT_EQ(hero->hp, hero->hpmax);
    // Without a hero the defeat flag still goes down; nothing else to do.
    fight->player = nullptr;
    fight->playerlost = true;
    EXPECT_FALSE(revivehero(*fight));
    EXPECT_FALSE(fight->playerlost);
    fight->player = hero;
}

}  // namespace
