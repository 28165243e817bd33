// The street through a real fight: the wall, props ahead, cars, the
// countdown and the fighter limit.
#include <gtest/gtest.h>
#include <box2d/box2d.h>
#include <algorithm>
#include "fight/field/actor3.h"
#include "fight/field/attack3.h"
#include "fight/field/bullet3.h"
#include "fight/play/stateplay3.h"
#include "stagefixture.h"
#include "stages/stage3street.h"

namespace {

using StreetTest = StageTest;

TEST_F(StreetTest, WallMovesOnlyBeyondOneUnitAndNeverBack) {
    startfight(kStreetLevel);
    cStage3Street& s = *street();
    ASSERT_FLOAT_EQ(fight->wallx, -25);
    ASSERT_FLOAT_EQ(fight->camminx, -21.25f);
    cActor3* hero = fight->player;
    place(hero, 1, 0);  // a gain of exactly one unit
    s.process(fight->tick);
    EXPECT_FLOAT_EQ(fight->furthestx, 1);
    EXPECT_FLOAT_EQ(fight->wallx, -25);
    EXPECT_FLOAT_EQ(fight->cammaxx, 1000);
    EXPECT_FLOAT_EQ(s.wallbody->GetPosition().x, -25);
    place(hero, 1.5f, 0);
    s.process(fight->tick);
    EXPECT_FLOAT_EQ(fight->wallx, -23.5f);
    EXPECT_FLOAT_EQ(fight->camminx, -19.75f);
    EXPECT_FLOAT_EQ(s.wallbody->GetPosition().x, -23.5f);
    const float propx = s.nextpropx;
    const int props = fight->sobjs.count;
    place(hero, -3, 0);  // walking back changes nothing
    s.process(fight->tick);
    EXPECT_FLOAT_EQ(fight->furthestx, 1.5f);
    EXPECT_FLOAT_EQ(fight->wallx, -23.5f);
    EXPECT_FLOAT_EQ(fight->camminx, -19.75f);
    EXPECT_FLOAT_EQ(fight->cammaxx, 1000.5f);
    EXPECT_FLOAT_EQ(s.nextpropx, propx);
    EXPECT_GE(fight->sobjs.count, props);  // only a car may have come
}

TEST_F(StreetTest, WallStopsTheHeroAndLetsEnemiesThrough) {
    startfight(kStreetLevel);
    street()->cardue = 1 << 30;  // no car crossing this test
    settlehero();
    cActor3* enemy = addenemy(-22, -4, 1);
    ASSERT_NE(enemy, nullptr);
    ++enemy->refcount;  // it may retire behind the wall line
    place(fight->player, -22, 0);
    steer(-60, 0);  // the hero walks and runs left into the wall
    float leftmost = 0;
    for (int i = 0; i < 120; ++i) {
        if (i < 28) {  // pushed through the wall line (its AI walks it back later)
            enemy->body->SetLinearVelocity(b2Vec2(-5, 0));
            enemy->body->SetAwake(true);
        }
        run(1);
        leftmost = std::min(leftmost, enemy->pos[0]);
        EXPECT_GT(fight->player->pos[0], -25);
    }
    EXPECT_LT(fight->player->pos[0], -24);  // he did get there
    EXPECT_LT(leftmost, -25.5f);
    releaseref(enemy);
}

TEST_F(StreetTest, PropsAppearAheadAsTheHeroAdvancesAndRetireBehindTheWall) {
    startfight(kStreetLevel);
    settlehero();
    ASSERT_EQ(fight->sobjs.count >= 5, true);
    steer(60, 0);
    float lastnext = street()->nextpropx;
    for (int i = 0; i < 800; ++i) {
        run(1);
        EXPECT_GE(street()->nextpropx, lastnext);
        lastnext = street()->nextpropx;
        for (int k = 0; k < fight->sobjs.count; ++k) {
            const cSceneObj3* o = fight->sobjs.items[k];
            if (o->fixture) {  // cars end by lifetime instead
                EXPECT_GE(o->pos[0], fight->wallx - 3 - 2);
            }
        }
    }
    EXPECT_GT(fight->furthestx, 40);
    EXPECT_GE(street()->nextpropx, fight->furthestx);
    int ahead = 0;
    for (int k = 0; k < fight->sobjs.count; ++k) ahead += fight->sobjs.items[k]->pos[0] > fight->furthestx ? 1 : 0;
    EXPECT_GT(ahead, 0);
    EXPECT_GE(fight->maxfighters, int(fight->furthestx / 3) > 35 ? 35 : int(fight->furthestx / 3));
}

TEST_F(StreetTest, FirstCarComesAtOnceAndHitsTheHeroOncePerOverlap) {
    startfight(kStreetLevel);
    const int props = fight->sobjs.count;
    run(1);
    ASSERT_EQ(fight->sobjs.count, props + 1);
    ASSERT_EQ(fight->attacks.count, 1);
    cAttack3* blow = fight->attacks.items[0];
    EXPECT_EQ(blow->carrier, blow->owner);
    EXPECT_EQ(blow->carrier, fight->sobjs.items[props]);
    EXPECT_GE(street()->cardue, 30);
    EXPECT_LE(street()->cardue, 30 + 345);
    // The hero kept standing inside the car's box: one overlap, one hit. He
    // wears armour, so no knock-down takes him out of the overlap (a fighter
    // who gets up in the box again is a new overlap).
    settlehero();
    fight->player->resistuntil = fight->tick + 100000;
    cSceneObj3* car = blow->carrier;
    ++blow->refcount;  // watch it to its end
    fight->player->hp = fight->player->hpmax = 100000;
    int hits = 0, last = fight->player->hp;
    for (int i = 0; i < 150 && !blow->finished; ++i) {
        street()->cardue = fight->tick + 1000;  // no second car
        place(fight->player, car->pos[0], car->pos[1]);
        run(1);
        if (fight->player->hp < last) ++hits;
        last = fight->player->hp;
    }
    EXPECT_EQ(hits, 1);
    releaseref(blow);
}

TEST_F(StreetTest, CountdownRefillsOnKnockOutsAndRunningOutLosesTheFight) {
    startfight(kStreetLevel);
    cStage3Street& s = *street();
    s.timeleft = 1000;
    s.adddead(nullptr);
    EXPECT_EQ(s.timeleft, 1300);
    EXPECT_EQ(fight->kills, 1);
    s.timeleft = 1700;
    s.adddead(nullptr);
    EXPECT_EQ(s.timeleft, 1800);
    EXPECT_EQ(fight->kills, 2);
    s.reset();
    for (int t = 0; t < 1799; ++t) {
        s.process(t);
        ASSERT_FALSE(fight->playerlost) << "tick " << t;
    }
    EXPECT_EQ(s.timeleft, 1);
    s.process(1799);
    EXPECT_TRUE(fight->playerlost);
    EXPECT_EQ(s.timeleft, 1800);  // refilled in the same tick
}

TEST_F(StreetTest, FighterLimitOnlyRisesAndStopsAt35) {
    startfight(kStreetLevel);
    cStage3Street& s = *street();
    ASSERT_EQ(fight->maxfighters, 3);
    struct Step {
        int n, limit;
    } steps[] = {{2, 3}, {3, 3}, {4, 4}, {36, 4}, {35, 35}, {36, 35}, {10, 35}};
    for (const Step& st : steps) {
        s.allowmoreplayer(st.n);
        EXPECT_EQ(fight->maxfighters, st.limit) << "after " << st.n;
    }
    s.reset();
    EXPECT_EQ(fight->maxfighters, 3);
    s.process(240 * 7);  // the time term: tick / 240
    EXPECT_EQ(fight->maxfighters, 7);
    s.process(240 * 5);
    EXPECT_EQ(fight->maxfighters, 7);
}

}  // namespace

namespace {

TEST_F(StreetTest, FormationSpawnsOnlyWhileTheFighterListIsBelowTheLimit) {
    stages.formation = 10;
    startfight(kStreetLevel);
    street()->cardue = 1 << 30;
    run(5);
    EXPECT_EQ(fight->actors.count, 3);  // hero and two: the street starts at three
    fight->maxfighters = 8;
    run(1);
    EXPECT_EQ(fight->actors.count, 8);
    fight->maxfighters = 35;
    run(1);
    EXPECT_EQ(fight->actors.count, 11);  // all ten, never more
    run(5);
    EXPECT_EQ(fight->actors.count, 11);
}

}  // namespace
