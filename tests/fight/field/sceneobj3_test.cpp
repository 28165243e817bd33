// Scene and physics objects through a real fight world: who touches whom,
// retirement behind the wall line, props that keep no momentum, shapes.
#include <gtest/gtest.h>
#include <box2d/box2d.h>
#include <cmath>
#include "fight/field/actor3.h"
#include "fight/field/attack3.h"
#include "fight/field/actordata3.h"
#include "fight/base/b2dshapes.h"
#include "fight/field/item3.h"
#include "fight/base/phyobj3.h"
#include "fight/field/sceneobj3.h"
#include "fight/play/stateplay3.h"
#include "fightfixture3.h"

namespace {

using SceneObjTest = FightTest;

struct Kind {
    const char* name;
    sFilter3 f;
};

TEST(CollisionScheme, WhatTouchesWhat) {
    const Kind k[] = {
        {"boundary", filter3::boundary},
        {"wall", filter3::streetwall},
        {"prop", filter3::prop},
        {"itemfalling", filter3::itemfalling},
        {"itemresting", filter3::itemresting},
        {"attack", filter3::attack},
        {"hero6", fighterfilter3(6, true)},  // hittable, out of group 2
        {"hero4", fighterfilter3(4, true)},  // hittable, in group 2
        {"hero0", fighterfilter3(0, true)},  // knocked down: neither
        {"enemy6", fighterfilter3(6, false)},
        {"enemy4", fighterfilter3(4, false)},
        {"enemy2", fighterfilter3(2, false)},  // out of group 2, not hittable
    };
    constexpr int n = sizeof k / sizeof k[0];
    // Expected contacts, upper triangle, in the order above.
    const char* expect[n] = {
        // bnd wal prp ifl irs att h6 h4 h0 e6 e4 e2
        "101110111111",  // boundary: everything but the wall and attack volumes
        " 00000111000",  // wall: the hero alone
        "  1111111111",  // prop
        "   110000000",  // falling item: other items, props and boundaries only
        "    10100000",  // resting item: adds the hero with bit 0x02
        "     0110110",  // attack: hittable fighters and props, never another volume
        "      100101",  // hero6
        "       11010",  // hero4
        "        1010",  // hero0
        "         101",  // enemy6
        "          10",  // enemy4
        "           1",  // enemy2
    };
    b2World world(b2Vec2(0, 0));
    b2BodyDef bd;
    b2Body* body = world.CreateBody(&bd);
    b2CircleShape c;
    c.m_radius = 1;
    b2Fixture* fx[n];
    for (int i = 0; i < n; ++i) {
        b2FixtureDef fd;
        fd.shape = &c;
        tob2filter(k[i].f, fd.filter);
        fx[i] = body->CreateFixture(&fd);
    }
    b2ContactFilter rule;
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) {
            const bool want = expect[i][j] == '1';
            EXPECT_EQ(rule.ShouldCollide(fx[i], fx[j]), want) << k[i].name << " x " << k[j].name;
            EXPECT_EQ(rule.ShouldCollide(fx[j], fx[i]), want) << k[j].name << " x " << k[i].name;
        }
}

TEST(CollisionScheme, FighterFiltersByCollideMode) {
    struct Row {
        int m;
        bool hero;
        sFilter3 f;
    } rows[] = {
        {0, false, {0x0C, 0x41, 2}}, {4, false, {0x0C, 0x43, 2}}, {2, false, {0x0C, 0x49, 0}},
        {6, false, {0x0C, 0x4B, 0}}, {0, true, {0x1C, 0x41, 2}},  {4, true, {0x1C, 0x43, 2}},
        {2, true, {0x1C, 0x69, 0}},  {6, true, {0x1C, 0x6B, 0}},  {1 | 6, true, {0x1C, 0x6B, 0}},
    };
    for (const Row& r : rows) {
        const sFilter3 f = fighterfilter3(r.m, r.hero);
        EXPECT_EQ(f.category, r.f.category) << r.m << (r.hero ? " hero" : " enemy");
        EXPECT_EQ(f.mask, r.f.mask) << r.m << (r.hero ? " hero" : " enemy");
        EXPECT_EQ(f.group, r.f.group) << r.m << (r.hero ? " hero" : " enemy");
    }
}

TEST(Shapes, FanHasItsArcPointsAndTheOrigin) {
    b2PolygonShape* s = b2dnewshapefan(1.2f, 225, 315, 2);
    ASSERT_EQ(s->m_count, 4);
    EXPECT_FLOAT_EQ(s->m_radius, 0.01f);
    const float want[4][2] = {{1.2f * std::cos(225 * 0.017453292f), 1.2f * std::sin(225 * 0.017453292f)},
                              {0, -1.2f},
                              {1.2f * std::cos(315 * 0.017453292f), 1.2f * std::sin(315 * 0.017453292f)},
                              {0, 0}};
    for (const auto& w : want) {
        bool found = false;
        for (int i = 0; i < s->m_count; ++i)
            found =
                found || (std::fabs(s->m_vertices[i].x - w[0]) < 1e-4f && std::fabs(s->m_vertices[i].y - w[1]) < 1e-4f);
        EXPECT_TRUE(found) << w[0] << "," << w[1];
    }
    delete s;
    b2PolygonShape* box = b2dnewshapebox(0.9f, 2.2f);
    EXPECT_EQ(box->m_count, 4);
    EXPECT_FLOAT_EQ(box->m_vertices[2].x, 0.9f);
    EXPECT_FLOAT_EQ(box->m_vertices[2].y, 2.2f);
    delete box;
}

TEST_F(SceneObjTest, ObjectsMoreThanThreeBehindTheWallLineRetire) {
    startfight(0);
    fight->wallx = 0;
    const float at[3] = {-3, 0, 0}, behind[3] = {-3.01f, 0, 0};
    cSceneObj3* stays = fight->newSObj(-1, at, 0, SOBJ_BIN, nullptr);
    cSceneObj3* goes = fight->newSObj(-1, behind, 0, SOBJ_BIN, nullptr);
    ASSERT_TRUE(fight->addsobj(stays));
    ASSERT_TRUE(fight->addsobj(goes));
    ++goes->refcount;  // watch it after the list lets go
    EXPECT_EQ(goes->process(0), 1);
    EXPECT_EQ(stays->process(0), 0);
    run(1);
    EXPECT_EQ(fight->sobjs.count, 1);
    EXPECT_EQ(fight->sobjs.items[0], stays);
    releaseref(goes);
}

TEST_F(SceneObjTest, PushedPropStopsAtOnceAndAStaticOneNeverMoves) {
    startfight(0);
    const float binat[3] = {3, 3, 0}, phoneat[3] = {-3, 3, 0};
    cSceneObj3* bin = fight->newSObj(-1, binat, 0, SOBJ_BIN, nullptr);
    cSceneObj3* phone = fight->newSObj(-1, phoneat, 0, SOBJ_PHONE, nullptr);
    ASSERT_TRUE(fight->addsobj(bin));
    ASSERT_TRUE(fight->addsobj(phone));
    bin->body->SetLinearVelocity(b2Vec2(3, 0));  // as a push during the step would
    run(1);
    EXPECT_NEAR(bin->pos[0], 3.1f, 1e-3f);  // 3 units per physics second for 1/30 s
    EXPECT_EQ(bin->body->GetLinearVelocity().x, 0);
    run(1);
    EXPECT_NEAR(bin->pos[0], 3.1f, 1e-3f);
    // A fighter standing half inside the booth is pushed out; the booth stays.
    cActor3* e = addenemy(-3.6f, 3, 1);
    ASSERT_NE(e, nullptr);
    run(10);
    EXPECT_FLOAT_EQ(phone->pos[0], -3);
    EXPECT_FLOAT_EQ(phone->pos[1], 3);
    EXPECT_LT(e->pos[0], -3.9f);
}

TEST_F(SceneObjTest, AttackMeetingAnItemDoesNothingAndStopsTheCheck) {
    startfight(0);
    settlehero();
    const float at[3] = {0, 0, 0};
    cItem3* item = fight->newItem(new cItem3(), 0, at, 0, SOBJ_COKE6);
    ASSERT_TRUE(fight->additem(item));
    auto* blow = new cAttack3();
    blow->load(*loader);
    ASSERT_TRUE(fight->actordata->attackdatas[0]->setAttack(blow, fight->player, fight->player, 55));
    blow->reset();
    ASSERT_TRUE(fight->addattack(blow));
    EXPECT_TRUE(fight->contactcheck(blow, item));  // handled: no swapped retry
    EXPECT_EQ(blow->hitcount, 0);
    EXPECT_TRUE(fight->contactcheck(item, blow));  // an item only tells type-4 objects
    EXPECT_EQ(fight->player->pickup.item, nullptr);
    EXPECT_FALSE(fight->contactcheck(fight->player, item));  // a solid object starts nothing
    EXPECT_TRUE(fight->contactcheck(blow, fight->actors.items[0]));
    EXPECT_EQ(blow->hitcount, 0);  // never its own owner
}

}  // namespace
