// Blows through the real fight state and Box2D: hit lists dealt after the
// step, lifetimes, the single-hit rule, the owner rule, attack volumes that
// never touch each other, and breakable props with their drops.
#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/field/attack3.h"
#include "fight/base/b2dshapes.h"
#include "fight/field/item3.h"
#include "fight/play/stateplay3.h"
#include "fightfixture3.h"

namespace {

class AttackTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        heroatcentre();
    }
};

TEST_F(AttackTest, PunchHitsAFighterAlreadyInsideItOnceAndEndsAtOnce) {
    cActor3* e = addenemy(0, -1.0f);
    ASSERT_NE(e, nullptr);
    run();
    const int hp0 = e->hp;
    cAttack3* b = blow(hero, 0, 55);
    EXPECT_EQ(b->life, 3);  // a melee blow
    EXPECT_EQ(b->fixture->GetFilterData().categoryBits, 0x02);
    EXPECT_TRUE(b->fixture->IsSensor());
    run();  // the step reports the overlap; the blow list deals it
    EXPECT_EQ(e->hp, hp0 - 55);
    EXPECT_EQ(fight->attacks.count, 0);  // single hit: over at its next run
    run(10);
    EXPECT_EQ(e->hp, hp0 - 55);
}

TEST_F(AttackTest, MissedPunchStaysForFourRuns) {
    blow(hero, 0, 55);
    for (int i = 0; i < 3; ++i) {
        run();
        EXPECT_EQ(fight->attacks.count, 1) << "run " << i + 1;
    }
    run();
    EXPECT_EQ(fight->attacks.count, 0);
}

TEST_F(AttackTest, SingleHitPunchHitsTwoEnemiesTouchedInOneStep) {
    cActor3* a = addenemy(-0.55f, -0.85f);
    cActor3* c = addenemy(0.55f, -0.85f);
    ASSERT_TRUE(a && c);
    run();
    const int ha = a->hp, hc = c->hp;
    blow(hero, 0, 55);
    run();
    EXPECT_EQ(a->hp, ha - 55);
    EXPECT_EQ(c->hp, hc - 55);
    EXPECT_EQ(fight->attacks.count, 0);
}

TEST_F(AttackTest, MultiHitBlowHitsEachOverlapOnceAndLivesItsLifetime) {
    cActor3* e = addenemy(0, -1.0f);
    run();
    const int hp0 = e->hp;
    cAttackData3* d = new cAttackData3();
    d->setShape(b2dnewshapecircle(1.5f));
    d->multihit = true;
    d->lifetime = 6;
    auto* b = new cAttack3();
    b->load(*loader);
    ASSERT_TRUE(d->setAttack(b, hero, hero, 7));
    b->reset();
    ASSERT_TRUE(fight->addattack(b));
    EXPECT_EQ(b->life, 6);
    for (int i = 0; i < 6; ++i) {
        run();
        EXPECT_EQ(fight->attacks.count, 1) << "run " << i + 1;
    }
    EXPECT_EQ(e->hp, hp0 - 7);  // the enemy stayed inside: one begin-contact, one hit
    run();
    EXPECT_EQ(fight->attacks.count, 0);
    releaseref(d);
}

TEST_F(AttackTest, EachFightersVolumeHitsTheOtherAndVolumesNeverTouch) {
    cActor3* e = addenemy(0, -1.0f);
    run();
    const int hh = hero->hp, he = e->hp;
    // Two big volumes that overlap each other and both fighters; each
    // belongs to one of them.
    cAttackData3* d = new cAttackData3();
    d->setShape(b2dnewshapecircle(3));
    d->multihit = true;
    d->lifetime = 3;
    for (cActor3* who : {hero, e}) {
        auto* b = new cAttack3();
        b->load(*loader);
        ASSERT_TRUE(d->setAttack(b, who, who, 10));
        b->reset();
        ASSERT_TRUE(fight->addattack(b));
    }
    run();
    EXPECT_EQ(hero->hp, hh - 10);  // by the enemy's volume only
    EXPECT_EQ(e->hp, he - 10);     // by the hero's volume only
    for (b2Contact* c = fight->world->GetContactList(); c; c = c->GetNext()) {
        const bool a2 = c->GetFixtureA()->GetFilterData().categoryBits == 0x02;
        const bool b2 = c->GetFixtureB()->GetFilterData().categoryBits == 0x02;
        EXPECT_FALSE(a2 && b2) << "two attack volumes in contact";
    }
    run(3);
    releaseref(d);
}

TEST_F(AttackTest, FullHitListDropsFurtherTouches) {
    auto* b = new cAttack3();
    b->load(*loader);
    ASSERT_TRUE(herodata->attackdatas[0]->setAttack(b, hero, hero, 55));
    b->reset();
    cActor3* e = addenemy(5, 5);
    for (int i = 0; i < cAttack3::kMaxHits; ++i) b->onhit(e);
    EXPECT_EQ(e->refcount, 1 + cAttack3::kMaxHits);  // the fighter list's and one per hit
    b->onhit(e);
    EXPECT_EQ(b->hitcount, cAttack3::kMaxHits);
    EXPECT_FALSE(b->onhit(hero));  // the owner is never recorded
    ++b->refcount;                 // the test's own, so the blow can be read after the list lets it go
    ASSERT_TRUE(fight->addattack(b));
    run();
    EXPECT_EQ(b->hitcount, 0);
    EXPECT_EQ(e->refcount, 1);  // every hit's reference given back
    releaseref(b);
}

// A prop with the breaking handler loses the definition's base damage per
// hit; it breaks on the hit that takes it to 0, makes the break sound and
// drops a reward where it stood, and leaves the field on the next tick.
struct BreakCase {
    int def;
    int hits;
};
class PropBreakTest : public AttackTest, public testing::WithParamInterface<BreakCase> {};

TEST_P(PropBreakTest, BreaksOnTheExpectedHitAndDropsAReward) {
    const BreakCase bc = GetParam();
    const float at[3] = {0, -1.1f, 0};
    cSceneObj3* prop = fight->newSObj(7, at, 0, SOBJ_BIN, fight->breakdoer);
    ASSERT_TRUE(fight->addsobj(prop));
    ++prop->refcount;  // ours, to look at it after it is gone
    EXPECT_EQ(prop->hp, 1000);
    for (int i = 1; i < bc.hits; ++i) {
        blow(hero, bc.def, 1);  // the power is not what props lose
        run();
        ASSERT_EQ(prop->hp, 1000 - i * herodata->attackdatas[bc.def]->damage) << "hit " << i;
        ASSERT_EQ(prop->finished, 0);
    }
    auto items = [&] {
        int n = 0;
        for (int i = 0; i < fight->sobjs.count; ++i) n += fight->sobjs.items[i]->shapetype() == SHAPE3_ITEM;
        return n;
    };
    EXPECT_EQ(items(), 0);
    srand(1);  // with this seed the drop roll gives coins, not the empty result
    blow(hero, bc.def, 1);
    run();
    EXPECT_LE(prop->hp, 0);
    EXPECT_EQ(prop->finished, 1);
    ASSERT_EQ(items(), 1);
    for (int i = 0; i < fight->sobjs.count; ++i) {
        cSceneObj3* o = fight->sobjs.items[i];
        if (o->shapetype() != SHAPE3_ITEM) continue;
        EXPECT_NEAR(o->pos[0], prop->pos[0], 0.05f);
        EXPECT_NEAR(o->pos[1], prop->pos[1], 0.05f);
    }
    run();
    for (int i = 0; i < fight->sobjs.count; ++i) EXPECT_NE(fight->sobjs.items[i], prop);
    // A broken prop takes no more hits.
    const int left = prop->hp;
    auto* late = new cAttack3();
    late->load(*loader);
    ASSERT_TRUE(herodata->attackdatas[bc.def]->setAttack(late, hero, hero, 1));
    late->reset();
    fight->breakdoer->doatt(prop, late);
    EXPECT_EQ(prop->hp, left);
    releaseref(late);
    releaseref(prop);
}

INSTANTIATE_TEST_SUITE_P(Blows, PropBreakTest, testing::Values(BreakCase{0, 19}, BreakCase{2, 9}));

}  // namespace
