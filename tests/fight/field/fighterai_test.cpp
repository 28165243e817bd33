// The enemy AI's decisions at their edges: the step choice at every draw,
// attack windows at their exact bounds (and the positioning windows that can
// never hold the hero), no steering through a punch, and where waypoints lie.
#include <gtest/gtest.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/base/aichainer.h"
#include "fight/play/stateplay3.h"
#include "fightfixture3.h"

namespace {

constexpr int kKen = 0, kTov = 1, kRyu = 2;

// seedfor[r]: a seed whose first rand() % 1000 is r.
const std::vector<unsigned>& seedsbydraw() {
    static std::vector<unsigned> seeds = [] {
        std::vector<unsigned> s(1000, 0);
        int found = 0;
        for (unsigned seed = 1; found < 1000 && seed < 10000000u; ++seed) {
            std::srand(seed);
            const int r = std::rand() % 1000;
            if (s[size_t(r)] == 0) {
                s[size_t(r)] = seed;
                ++found;
            }
        }
        return s;
    }();
    return seeds;
}

class FighterAITest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        heroatcentre();
        e = addenemy(0, 3, 1);
        ASSERT_NE(e, nullptr);
    }
    void usepreset(int k, int step) {
        e->aisteps = herodata->aipresets[k];
        e->setai(step);
    }
    // The step ai_rndnext(start) takes when the draw is r.
    int stepfordraw(int start, int r) {
        std::srand(seedsbydraw()[size_t(r)]);
        e->ai_rndnext(start);
        return e->aistep;
    }
    // The hero straight ahead of the enemy (along -y), d away, as the fighter's
    // tick sets it up before asking the AI; the waypoint well off to the side.
    void herofront(float d) {
        e->heropos[0] = e->pos[0];
        e->heropos[1] = e->pos[1] - d;
        e->tohero[0] = 0;
        e->tohero[1] = -d;
        e->needwaypoint = false;
        e->waypoint[0] = e->pos[0] + 4;
        e->waypoint[1] = e->pos[1];
    }
    cActor3* e = nullptr;
};

TEST_F(FighterAITest, StepChoiceOverEveryDrawFollowsTheCumulativeThresholds) {
    ASSERT_NE(seedsbydraw()[999], 0u);
    struct Case {
        int preset, start;
        std::vector<int> want;  // how many of the 1000 draws pick step 0, 1, ...
    };
    const Case cases[] = {
        {kKen, 0, {451, 200, 349}},                                    // r <= 450, 451..650, >= 651
        {kTov, 0, {451, 200, 349}},      {kKen, 2, {0, 0, 1000}},      // from 2 always the attack step
        {kRyu, 0, {501, 100, 200, 199}}, {kRyu, 2, {0, 0, 801, 199}},  // r <= 800 punches, the rest throws
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("preset " + std::to_string(c.preset) + " from " + std::to_string(c.start));
        usepreset(c.preset, 0);
        std::vector<int> got(c.want.size(), 0);
        for (int r = 0; r < 1000; ++r) {
            const int s = stepfordraw(c.start, r);
            ASSERT_LT(size_t(s), got.size()) << "draw " << r;
            ++got[size_t(s)];
        }
        EXPECT_EQ(got, c.want);
    }
    // The bounds themselves: a threshold equal to the draw still takes its step.
    usepreset(kKen, 0);
    EXPECT_EQ(stepfordraw(0, 450), 0);
    EXPECT_EQ(stepfordraw(0, 451), 1);
    EXPECT_EQ(stepfordraw(0, 650), 1);
    EXPECT_EQ(stepfordraw(0, 651), 2);
    usepreset(kRyu, 0);
    EXPECT_EQ(stepfordraw(2, 800), 2);
    EXPECT_EQ(stepfordraw(2, 801), 3);
}

TEST_F(FighterAITest, AttackWindowsAreOpenAtBothEndsAndPositioningWindowsHoldNothing) {
    struct Case {
        int preset, step;
        float d;
        int state;  // act state started, 0 for none
    };
    const Case cases[] = {
        // Steps 0 and 1 (window 0.5 to 0.5): nothing at any distance, 0.5 included.
        {kKen, 0, 0, 0},
        {kKen, 0, 0.4999f, 0},
        {kKen, 0, 0.5f, 0},
        {kKen, 0, 0.5001f, 0},
        {kKen, 0, 1, 0},
        {kKen, 1, 0.5f, 0},
        {kKen, 1, 0.3f, 0},
        {kKen, 1, 3, 0},
        {kTov, 0, 0.5f, 0},
        {kTov, 1, 0.5f, 0},
        {kTov, 1, 0.7f, 0},
        {kRyu, 0, 0.5f, 0},
        {kRyu, 1, 0.5f, 0},
        {kRyu, 0, 2, 0},
        // Close-range steps (0 to 1.25): the hero on top of the enemy or at
        // exactly 1.25 is outside.
        {kKen, 2, 0, 0},
        {kKen, 2, 0.01f, AS_PUNCHLAST},
        {kKen, 2, 1.249f, AS_PUNCHLAST},
        {kKen, 2, 1.25f, 0},
        {kTov, 2, 1, 22},
        {kTov, 2, 1.25f, 0},
        {kRyu, 2, 0.6f, AS_PUNCH1},
        {kRyu, 2, 1.3f, 0},
        // The throw (0 to 6).
        {kRyu, 3, 2, AS_THROW},
        {kRyu, 3, 5.99f, AS_THROW},
        {kRyu, 3, 6, 0},
        {kRyu, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("preset " + std::to_string(c.preset) + " step " + std::to_string(c.step) + " at " +
                     std::to_string(c.d));
        e->stateact(AS_NONE, true);
        usepreset(c.preset, c.step);
        herofront(c.d);
        float dx = 0, dy = 0;
        std::srand(3);
        e->getaigoing(dx, dy);
        EXPECT_EQ(e->actstate, c.state);
        if (c.state == 0) {
            EXPECT_EQ(e->aistep, c.step);  // still inside its time: the step stays
            EXPECT_NEAR(dx, 4, 1e-5);      // and the enemy heads for its waypoint
            EXPECT_NEAR(dy, 0, 1e-5);
        } else {
            EXPECT_TRUE(e->needwaypoint);  // the next step is drawn
            EXPECT_NEAR(dx, 0, 1e-5);      // and it goes at the hero
            EXPECT_NEAR(dy, -c.d, 1e-5);
        }
    }
}

TEST_F(FighterAITest, APunchingEnemyGetsNoSteeringAndDrawsNoStepUntilThePunchIsOver) {
    usepreset(kKen, 2);
    place(e, 0, 1);  // the hero 1 away, inside the punch window
    run(1);
    ASSERT_EQ(e->actstate, AS_PUNCHLAST);
    // Mid-punch: the step's time is long gone and the hero still in reach,
    // both of which would make a free enemy draw again at once.
    e->aistepstart = fight->tick - 10000;
    const int step = e->aistep, start = e->aistepstart;
    e->needwaypoint = true;
    int ticks = 0;
    while (e->actstate != AS_NONE && ticks < 200) {
        float dx = 1, dy = 1;
        e->getaigoing(dx, dy);
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, 0);
        run(1);
        ++ticks;
        ASSERT_EQ(e->aistep, step);
        ASSERT_EQ(e->aistepstart, start);
        ASSERT_TRUE(e->needwaypoint) << "a waypoint was chosen mid-punch";
        const b2Vec2 v = e->body->GetLinearVelocity();
        if (e->actstate != AS_NONE) {
            ASSERT_LT(std::hypot(v.x, v.y), 1e-3f) << "steered mid-punch";
        }
    }
    ASSERT_GT(ticks, 2);
    ASSERT_EQ(e->actstate, AS_NONE);
    // Over: the next tick the AI goes on (the timed-out step gives way).
    run(1);
    EXPECT_NE(e->aistepstart, start);
}

TEST_F(FighterAITest, WaypointLiesDistAwayFromTheHeroTurnedByTheDrawnOffset) {
    usepreset(kRyu, 3);  // dist 3, distrand 2
    const sAIStep& s = e->aisteps[3];
    // Seeds whose first draw gives the offsets -120, 0 and +119 degrees.
    int seeds[3] = {};
    for (unsigned seed = 1; (!seeds[0] || !seeds[1] || !seeds[2]) && seed < 1000000u; ++seed) {
        std::srand(seed);
        const int a = std::rand() % 240;
        if (a == 0 && !seeds[0]) seeds[0] = int(seed);
        if (a == 120 && !seeds[1]) seeds[1] = int(seed);
        if (a == 239 && !seeds[2]) seeds[2] = int(seed);
    }
    const float offsets[3] = {-120, 0, 119};
    const float dirs[4][2] = {{0, -1}, {-1, 0}, {0.6f, 0.8f}, {-3, 4}};  // enemy -> hero
    for (const auto& t : dirs) {
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("to hero (" + std::to_string(t[0]) + ", " + std::to_string(t[1]) + ") offset " +
                         std::to_string(offsets[k]));
            e->heropos[0] = 1;
            e->heropos[1] = -2;
            e->tohero[0] = t[0];
            e->tohero[1] = t[1];
            std::srand(unsigned(seeds[k]));
            std::rand();
            const int b = std::rand();
            const float d = s.dist + s.distrand * float(b % 100) * 0.01f;
            std::srand(unsigned(seeds[k]));
            e->ai_finddir();
            const float wx = e->waypoint[0] - 1, wy = e->waypoint[1] + 2;
            EXPECT_NEAR(std::hypot(wx, wy), d, 1e-4);
            // The angle from "back along the line to the enemy" to the waypoint.
            const float bx = -t[0], by = -t[1];
            const float turn = std::atan2(bx * wy - by * wx, bx * wx + by * wy) * 57.29578f;
            EXPECT_NEAR(turn, offsets[k], 1e-2);
        }
    }
}

}  // namespace
