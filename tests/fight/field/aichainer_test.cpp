// The enemies' AI presets and the fighter's AI steps in a real fight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/base/aichainer.h"
#include "fight/field/bullet3.h"
#include "fight/play/stateplay3.h"
#include "fightfixture3.h"

namespace {

// What the AI relies on in every preset: a draw from any start index ends
// inside the preset (chances rise to 1000 at its last step), every next index
// lies inside it, and every attack is an act state the fighter has.
void expectChain(const sAIStep* p, const cActorData3& d) {
    ASSERT_NE(p, nullptr);
    constexpr int kLongest = 16;  // far more steps than any preset holds
    int n = 0;
    while (n < kLongest && p[n].chance < 1000) ++n;
    ASSERT_LT(n, kLongest) << "no step with chance 1000";
    ++n;
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_GE(p[i].chance, p[i - 1].chance);
        }
        EXPECT_GE(p[i].nextonattack, 0);
        EXPECT_LT(p[i].nextonattack, n);
        EXPECT_GE(p[i].nextontimeout, 0);
        EXPECT_LT(p[i].nextontimeout, n);
        EXPECT_NE(d.stateinfo(p[i].attackstate), nullptr) << "attack state " << p[i].attackstate;
        EXPECT_LE(p[i].mind2, p[i].maxd2);
        EXPECT_GT(p[i].timeout, 0);
    }
}

TEST(AIChainer, RefusesStepsBeyondItsCapacity) {
    AIChainer c(2);
    EXPECT_EQ(c.add(1, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(c.add(1000, 0, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(c.add(1000, 0, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(c.count, 2);
}

class AITest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        heroatcentre();
    }
    // An enemy steered by preset k.
    cActor3* aienemy(float x, float y, int preset, int type = 1) {
        cActor3* e = addenemy(x, y, type);
        if (!e) return nullptr;
        e->aisteps = herodata->aipresets[preset];
        e->setai(0);
        return e;
    }
};

TEST_F(AITest, EveryPresetIsAChainADrawNeverLeaves) {
    ASSERT_GT(herodata->aipresetcount, 0);
    for (int k = 0; k < herodata->aipresetcount; ++k) {
        SCOPED_TRACE("preset " + std::to_string(k));
        expectChain(herodata->aipresets[k], *herodata);
    }
}

TEST_F(AITest, NextStepIsTheFirstFromTheStartWhoseChanceIsNotBelowTheDraw) {
    cActor3* e = aienemy(0, 5, 0);
    ASSERT_NE(e, nullptr);
    struct Case {
        int preset, start;
    };
    int seen[4] = {};
    for (const Case c : {Case{0, 0}, Case{0, 2}, Case{2, 0}, Case{2, 2}}) {
        const sAIStep* p = herodata->aipresets[c.preset];
        e->aisteps = p;
        for (unsigned seed = 1; seed < 400; ++seed) {
            std::srand(seed);
            const int r = std::rand() % 1000;
            int want = c.start;
            while (p[want].chance < r) ++want;
            std::srand(seed);
            e->ai_rndnext(c.start);
            ASSERT_EQ(e->aistep, want) << "preset " << c.preset << " start " << c.start << " draw " << r;
            EXPECT_TRUE(e->needwaypoint);
            EXPECT_EQ(e->aiwait, 0);
            ++seen[want];
        }
    }
    for (int i = 0; i < 4; ++i) EXPECT_GT(seen[i], 0) << "step " << i << " never drawn";
}

TEST_F(AITest, WaypointLiesAroundTheHeroOnTheEnemysSide) {
    cActor3* e = aienemy(0, 5, 0);
    ASSERT_NE(e, nullptr);
    e->heropos[0] = 2;
    e->heropos[1] = 1;
    e->tohero[0] = 0;
    e->tohero[1] = -1;  // the hero is straight ahead along -y
    const sAIStep& s = e->aisteps[0];
    int straight = 0;
    for (unsigned seed = 1; seed < 2000 && straight < 3; ++seed) {
        std::srand(seed);
        const int a = std::rand(), b = std::rand();
        const float off = float((a % 240) - 120) * 0.017453292f;
        const float d = s.dist + s.distrand * float(b % 100) * 0.01f;
        std::srand(seed);
        e->needwaypoint = true;
        e->ai_finddir();
        EXPECT_FALSE(e->needwaypoint);
        EXPECT_NEAR(e->waypoint[0], 2 - d * std::sin(off), 1e-4);
        EXPECT_NEAR(e->waypoint[1], 1 + d * std::cos(off), 1e-4);
        if (a % 240 == 120) {
            // No offset: on the line from the hero through the enemy, d away.
            EXPECT_NEAR(e->waypoint[0], 2, 1e-5);
            EXPECT_NEAR(e->waypoint[1], 1 + d, 1e-4);
            ++straight;
        }
    }
    EXPECT_GT(straight, 0);
}

TEST_F(AITest, EnemyWalksToItsWaypointAndPositioningStepsNeverAttack) {
    cActor3* e = aienemy(0, 8, 0);
    ASSERT_NE(e, nullptr);
    bool moved = false, attacked = false;
    for (int t = 0; t < 200; ++t) {
        run();
        if (e->aistep == 2) break;  // the attack step
        attacked |= e->actstate != AS_NONE;
        moved |= std::hypot(e->pos[0], e->pos[1] - 8) > 0.5f;
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(attacked);
}

TEST_F(AITest, FarThrowerStartsTheEnergyBallWhenTheHeroIsInItsWindow) {
    cActor3* e = aienemy(0, 2, 2, 3);  // KARATEMAN, the energy-ball preset
    ASSERT_NE(e, nullptr);
    e->setai(3);
    e->setrot(eul3(0, 0, 0));  // facing -y: the hero
    const int balls = fight->sobjs.count;
    run();
    EXPECT_EQ(e->actstate, AS_THROW);
    EXPECT_EQ(e->aistepstart, fight->tick);  // the next step began with the attack
    while (e->actstate == AS_THROW) run();
    EXPECT_EQ(e->actstate, AS_THROWEND);
    EXPECT_EQ(fight->sobjs.count, balls + 1);
}

TEST_F(AITest, NoSteeringAndNoNewStepWhileInAnActState) {
    cActor3* e = aienemy(0, 3, 0);
    ASSERT_NE(e, nullptr);
    run();
    ASSERT_TRUE(e->stateact(AS_PUNCH1, true));
    e->needwaypoint = true;
    const float wp[2] = {e->waypoint[0], e->waypoint[1]};
    float dx = 1, dy = 1;
    e->getaigoing(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_TRUE(e->needwaypoint);
    EXPECT_EQ(e->waypoint[0], wp[0]);
    EXPECT_EQ(e->waypoint[1], wp[1]);
}

}  // namespace
