// The street's random waves, in a real street fight.
#include <gtest/gtest.h>
#include <cstdlib>
#include "fight/base/actortables3.h"
#include "wavefixture3.h"

namespace {

using RandomWaveTest = WaveTest;

TEST_F(RandomWaveTest, DropsOneEnemyOnEveryNinetiethTickFromThreeDraws) {
    startfight(kStreetLevel);
    EXPECT_EQ(wave().gens.count, 50);  // the list of 19 and above: only its size is used
    ASSERT_EQ(fight->actors.count, 1);
    fight->cam.position[0] = 37;  // the camera target, not the hero, sets x
    for (int tick : {1, 45, 89, 91, 179, 271}) {
        std::srand(7);
        const int first = std::rand();
        std::srand(7);
        EXPECT_EQ(wave().process(tick), 0);
        EXPECT_EQ(fight->actors.count, 1) << tick;
        EXPECT_EQ(std::rand(), first) << "tick " << tick << " drew a number";
    }
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::srand(seed);
        const int s = std::rand() % 2, v = std::rand(), t = std::rand();
        std::srand(seed);
        const int n = fight->actors.count;
        EXPECT_EQ(wave().process(90 * int(seed)), 0);
        ASSERT_EQ(fight->actors.count, n + 1);
        const cActor3* e = fight->actors.items[n];
        SCOPED_TRACE(seed);
        EXPECT_EQ(e->id, -1);
        EXPECT_EQ(e->type, &actortypes[(t % 9) + 1]);
        EXPECT_FLOAT_EQ(e->pos[0], 37 + 15 - 30 * float(s));
        EXPECT_FLOAT_EQ(e->pos[1], float((v % 500) - 250) / 50);
        EXPECT_FLOAT_EQ(e->pos[2], 20);
        EXPECT_GE(e->pos[1], -5);
        EXPECT_LT(e->pos[1], 5);
        fight->maxfighters = fight->actors.count + 1;
    }
}

TEST_F(RandomWaveTest, NothingAndNoDrawWhileTheFighterLimitIsReached) {
    startfight(kStreetLevel);
    fight->maxfighters = 1;  // the hero alone fills it
    for (int tick : {0, 90, 180}) {
        std::srand(11);
        const int first = std::rand();
        std::srand(11);
        EXPECT_EQ(wave().process(tick), 0);
        EXPECT_EQ(fight->actors.count, 1);
        EXPECT_EQ(std::rand(), first);
    }
    fight->maxfighters = 2;
    EXPECT_EQ(wave().process(270), 0);
    EXPECT_EQ(fight->actors.count, 2);
}

TEST_F(RandomWaveTest, InARunningStreetFightEnemiesArriveOnlyOnTheBeatAndUnderTheLimit) {
    startfight(kStreetLevel);
    // Room for several on the beat whatever the road does (the stage only
    // ever raises the limit, with time and the hero's way along the road).
    fight->maxfighters = 6;
    int arrivals = 0;
    for (int i = 0; i < 1200; ++i) {
        const int n = fight->actors.count, limit = fight->maxfighters;
        run(1);
        ASSERT_LE(fight->actors.count, fight->maxfighters);
        if (fight->actors.count > n) {
            ++arrivals;
            EXPECT_EQ(fight->tick % 90, 0) << "arrival at tick " << fight->tick;
            EXPECT_LT(n, limit);
            EXPECT_EQ(fight->actors.count, n + 1);
        }
    }
    EXPECT_GE(fight->maxfighters, 6);
    EXPECT_GE(arrivals, 4);  // the beat brought several
}

}  // namespace
