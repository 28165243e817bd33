// Bullets through the real fight state and Box2D: the energy ball's trail
// puffs and its two endings, cars that hit what they pass once per overlap
// without pushing it, and landing.
#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <cmath>
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/field/attack3.h"
#include "fight/field/bullet3.h"
#include "fight/play/stateplay3.h"
#include "fight/field/vfx3.h"
#include "fightfixture3.h"
#include "recording_graph.h"

namespace {

constexpr float kPi = 3.14159265f;

class BulletTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        heroatcentre();
    }
    // What a fighter does at the end of its throw: the ball (projectile 15)
    // flies along `yaw` from the thrower and carries blow 3 owned by him.
    cBullet3* throwball(cActor3* thrower, float yaw) {
        thrower->setrot(eul3(0, 0, yaw));
        cBullet3* ball = thrower->firebullet(herodata->bulletdatas[15], 7.5f);
        EXPECT_NE(ball, nullptr);
        if (!ball) return nullptr;
        auto* b = new cAttack3();
        b->load(*loader);
        EXPECT_TRUE(herodata->attackdatas[3]->setAttack(b, thrower, ball, 40));
        b->reset();
        EXPECT_TRUE(fight->addattack(b));
        ++ball->refcount;  // ours, to watch it leave
        return ball;
    }
    // Effects made in the last tick: the effect list advanced each of them once.
    int neweffects() const {
        int n = 0;
        for (int i = 0; i < fight->vfxs.count; ++i) n += fight->vfxs.items[i]->vframe == 1;
        return n;
    }
};

TEST_F(BulletTest, BallThatMissesPuffsEveryThirdTickAndEndsWithItsBlow) {
    cActor3* thrower = addenemy(0, 6);
    ASSERT_NE(thrower, nullptr);
    run();
    const int hp0 = thrower->hp;
    cBullet3* ball = throwball(thrower, kPi / 2);  // towards +x, away from everyone
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->hp, 90);
    std::vector<int> puffs;
    for (int k = 1; k <= 90; ++k) {
        run();
        ASSERT_TRUE(onfield(ball)) << "process " << k;
        ASSERT_EQ(fight->attacks.count, 1) << "process " << k;
        if (neweffects() == 1) puffs.push_back(ball->hp);
    }
    std::vector<int> want;
    for (int hp = 87; hp >= 0; hp -= 3) want.push_back(hp);
    EXPECT_EQ(puffs, want);
    EXPECT_NEAR(ball->pos[0], 90 * 0.25f, 0.05f);  // 7.5 per physics second, a quarter unit a tick
    EXPECT_NEAR(ball->pos[1], 6, 1e-3f);
    run();  // the 91st run: the ball's lifetime and its blow end together
    EXPECT_FALSE(onfield(ball));
    EXPECT_EQ(fight->attacks.count, 0);
    EXPECT_EQ(ball->finished, 1);
    EXPECT_EQ(thrower->hp, hp0);  // it started inside its thrower, who is its owner
    releaseref(ball);
}

TEST_F(BulletTest, BallEndsAtItsFirstHitAndLeavesOnTheNextTick) {
    cActor3* thrower = addenemy(0, 6);
    cActor3* target = addenemy(3, 6);
    cActor3* behind = addenemy(4.2f, 6);
    ASSERT_TRUE(thrower && target && behind);
    run();
    const int ht = target->hp, hb = behind->hp, hh = thrower->hp;
    cBullet3* ball = throwball(thrower, kPi / 2);
    ASSERT_NE(ball, nullptr);
    int k = 0;
    while (target->hp == ht && k < 40) {
        run();
        ++k;
    }
    ASSERT_LT(k, 40) << "the ball never arrived";
    EXPECT_EQ(target->hp, ht - 40);
    EXPECT_EQ(fight->attacks.count, 0);  // the blow ended in the tick its hit was dealt
    EXPECT_EQ(ball->finished, 1);
    EXPECT_EQ(ball->hp, 0);
    EXPECT_TRUE(onfield(ball));  // the scene list ran before the blow list
    run();
    EXPECT_FALSE(onfield(ball));
    run(20);
    EXPECT_EQ(target->hp, ht - 40);
    EXPECT_EQ(behind->hp, hb);
    EXPECT_EQ(thrower->hp, hh);
    releaseref(ball);
}

TEST_F(BulletTest, BallIsDrawnSpinningAboutItsFlightLineAboveItsPosition) {
    cActor3* thrower = addenemy(0, 6);
    const float yaw = 0.7f;
    cBullet3* ball = throwball(thrower, yaw);
    ASSERT_NE(ball, nullptr);
    for (int k = 0; k < 5; ++k) {
        run();
        RecordingGraph g;
        ball->draw(g);
        ASSERT_EQ(g.matrices.size(), 1u);
        const std::vector<float>& m = g.matrices[0];
        // The mesh's z axis (third column) lies along the flight direction.
        EXPECT_NEAR(m[8], std::sin(yaw), 1e-4f);
        EXPECT_NEAR(m[9], -std::cos(yaw), 1e-4f);
        EXPECT_NEAR(m[10], 0, 1e-4f);
        EXPECT_NEAR(m[12], ball->pos[0], 1e-4f);
        EXPECT_NEAR(m[13], ball->pos[1], 1e-4f);
        EXPECT_NEAR(m[14], ball->pos[2] + 1, 1e-4f);
        EXPECT_NEAR(ball->spinangles.z, 0.6f * float(k + 1), 1e-4f);
    }
    releaseref(ball);
}

TEST_F(BulletTest, BulletWithAnArcLandsWithAPuffAndLeaves) {
    auto* d = new cBulletData3();
    d->lifetime = 90;
    d->startgravity = -0.1f;
    d->startvz = 0.45f;  // z after k ticks: 0.45k - 0.05k(k-1), down at k = 10
    cBullet3* b = fight->player->firebullet(d, 3);
    ASSERT_NE(b, nullptr);
    ++b->refcount;
    for (int k = 1; k < 10; ++k) {
        run();
        ASSERT_TRUE(onfield(b)) << k;
        ASSERT_GT(b->pos[2], 0) << k;
    }
    run();
    EXPECT_FALSE(onfield(b));
    EXPECT_EQ(b->pos[2], 0);
    EXPECT_EQ(b->gravity, 0);
    EXPECT_EQ(neweffects(), 1);
    releaseref(b);
    releaseref(d);
}

// A car crossing the field: two phone booths (static) and a bin (dynamic)
// stand in its lane. Each is hit once while the car's box slides over it, and
// nothing is pushed: the car's only fixture is its blow's sensor.
TEST_F(BulletTest, CarHitsEachPropInItsLaneOnceAndPushesNothing) {
    cBullet3* car = fight->newBulletCar();
    ASSERT_NE(car, nullptr);
    ++car->refcount;
    ASSERT_NE(car->body, nullptr);
    b2Fixture* only = car->body->GetFixtureList();
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->GetNext(), nullptr);
    EXPECT_TRUE(only->IsSensor());
    const float dir = car->body->GetLinearVelocity().x > 0 ? 1.0f : -1.0f;
    EXPECT_NEAR(std::fabs(car->body->GetLinearVelocity().x), 10, 1e-4f);
    const int k = car->data == fight->carbullets[0] ? 0 : 1;
    ASSERT_EQ(car->data, fight->carbullets[k]);
    const int damage = fight->carattacks[k]->damage;
    const float lane = car->pos[1];
    struct Placed {
        cSceneObj3* o;
        float x;
    };
    std::vector<Placed> props;
    const std::pair<float, int> layout[] = {{5, SOBJ_PHONE}, {10, SOBJ_PHONE}, {20, SOBJ_BIN}};
    for (const auto& [ahead, kind] : layout) {
        const float at[3] = {car->pos[0] + dir * ahead, lane, 0};
        cSceneObj3* p = fight->newSObj(-1, at, 0, kind, fight->breakdoer);
        ASSERT_TRUE(fight->addsobj(p));
        ++p->refcount;
        props.push_back({p, at[0]});
    }
    for (int t = 0; t < 180; ++t) {
        run();
        ASSERT_TRUE(onfield(car)) << t;
    }
    for (const Placed& p : props) {
        EXPECT_EQ(p.o->hp, 1000 - damage);
        EXPECT_NEAR(p.o->pos[0], p.x, 1e-4f);
        EXPECT_NEAR(p.o->pos[1], lane, 1e-4f);
    }
    EXPECT_NEAR(car->pos[0], props[0].x - dir * 5 + dir * 60, 0.1f);
    run();  // lifetime over: the car and its blow leave together
    EXPECT_FALSE(onfield(car));
    EXPECT_EQ(fight->attacks.count, 0);
    for (const Placed& p : props) {
        cSceneObj3* o = p.o;
        releaseref(o);
    }
    releaseref(car);
}

// A car driving through the hero: knocked away, down, up and caught again,
// he is hit exactly once for every time the car's box begins to overlap him
// while his filter lets attack volumes touch him (not while he is down).
TEST_F(BulletTest, CarHitsTheHeroOncePerNewOverlap) {
    cActor3* hero = fight->player;
    cBullet3* car = fight->newBulletCar();
    ASSERT_NE(car, nullptr);
    ++car->refcount;
    cAttack3* blow = nullptr;
    for (int i = 0; i < fight->attacks.count; ++i)
        if (fight->attacks.items[i]->carrier == car) blow = fight->attacks.items[i];
    ASSERT_NE(blow, nullptr);
    const float dir = car->body->GetLinearVelocity().x > 0 ? 1.0f : -1.0f;
    place(hero, car->pos[0] + dir * 6, car->pos[1]);
    const int damage = blow->power;
    auto touching = [&] {
        const b2Filter hf = hero->fixture->GetFilterData(), bf = blow->fixture->GetFilterData();
        if (!(hf.maskBits & bf.categoryBits) || !(bf.maskBits & hf.categoryBits)) return false;
        return b2TestOverlap(blow->fixture->GetShape(), 0, hero->fixture->GetShape(), 0, car->body->GetTransform(),
                             hero->body->GetTransform());
    };
    bool was = touching();
    int begins = 0, hits = 0, hp = hero->hp;
    for (int t = 0; t < 180 && hero->hp > 0; ++t) {
        run();
        const int lost = hp - hero->hp;
        ASSERT_EQ(lost % damage, 0) << "tick " << t;
        hits += lost / damage;
        hp = hero->hp;
        // What this tick's end looks like is what the next step reports.
        const bool now = touching();
        begins += now && !was;
        was = now;
    }
    run();  // deals a touch that began at the last tick's end
    hits += (hp - hero->hp) / damage;
    EXPECT_GE(hits, 2);  // knocked ahead of the car, he is caught a second time
    EXPECT_EQ(hits, begins);
    releaseref(car);
}

}  // namespace
