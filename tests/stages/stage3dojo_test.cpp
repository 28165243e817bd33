// The dojo through a real fight: the closed room, camera limits, KO list.
#include <gtest/gtest.h>
#include <box2d/box2d.h>
#include <cmath>
#include "fight/field/actor3.h"
#include "fight/base/actortables3.h"
#include "fight/play/stateplay3.h"
#include "stagefixture.h"
#include "stages/stage3dojo.h"

namespace {

using DojoTest = StageTest;

TEST_F(DojoTest, EverySideOfTheRoomStopsAFighterIncludingTheOpenOne) {
    startfight(3);
    settlehero();
    const float dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : dirs) {
        cActor3* e = addenemy(0, 0, 2);
        ASSERT_NE(e, nullptr);
        // A quarter turn from the push direction: for {1, 0} the hero goes to (0, 4), four units
        // beside the enemy's path.
        place(fight->player, -d[1] * 4, d[0] * 4);  // out of the way
        for (int i = 0; i < 150; ++i) {
            // Set again before each tick, so nothing that slows or turns the enemy during a tick
            // can end the push early.
            e->body->SetLinearVelocity(b2Vec2(12 * d[0], 12 * d[1]));
            e->body->SetAwake(true);
            run(1);
        }
        // The dot product with a unit direction gives the distance towards the pushed side: x =
        // -7.5 with {-1, 0} gives 7.5, so one pair of bounds serves all four sides.
        const float along = e->pos[0] * d[0] + e->pos[1] * d[1];
        EXPECT_LE(along, 8.0f) << d[0] << "," << d[1];
        EXPECT_GT(along, 7.0f) << d[0] << "," << d[1];
        e->finished = 1;  // leaves on the next tick
        run(1);
    }
}

TEST_F(DojoTest, CameraTargetStaysBetweenTheXLimits) {
    startfight(0);
    settlehero();
    for (int dir : {60, -60}) {
        steer(dir, 0);
        for (int i = 0; i < 200; ++i) {
            run(1);
            ASSERT_LE(std::fabs(fight->cam.position[0]), 4.825f + 1e-4f);
        }
        // The hero being well past 4.825 shows that the limit held the camera, not that he stopped
        // short.
        EXPECT_GT(std::fabs(fight->player->pos[0]), 7.0f);
        EXPECT_NEAR(std::fabs(fight->cam.position[0]), 4.825f, 1e-4f);
    }
    EXPECT_EQ(fight->maxfighters, 33);
    EXPECT_FLOAT_EQ(fight->wallx, -8);
}

TEST_F(DojoTest, EachKnockOutAddsOneFaceToTheKOList) {
    startfight(0);
    const int types[] = {AT_PIPEMAN, AT_BALLMAN, AT_DROIDMAN};
    for (int i = 0; i < 3; ++i) {
        cActor3* e = addenemy(float(i), 3, types[i]);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(fight->adddead(e));
        // An assert, so that items[i] is not read beyond the count if the entry was not added.
        ASSERT_EQ(fight->deadlist.count, i + 1);
        EXPECT_EQ(fight->deadlist.items[i], actortypes[types[i]].face);
        EXPECT_EQ(fight->kills, i + 1);
    }
}

}  // namespace
