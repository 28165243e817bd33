/*
 * Feeds touch events to a cJoyStick centred at 99,270 with radius 90 and checks its pull, the
 * finger that holds it and what reaches its owner. A down inside the radius takes the stick, moves
 * by that finger set the pull, and lifting or release() returns it to the centre.
 */
#include <gtest/gtest.h>
#include "controls/joystick.h"
#include "controls_helpers.h"

namespace {

class StickFingers : public ::testing::Test {
protected:
    void SetUp() override { s.init(99, 270, 90, 32, &owner); }
    bool send(int id, int action, float x, float y) { return s.OnTouchEvent(finger(id, action, x, y)); }
    KeyRecorder owner;
    cJoyStick s;
};

TEST_F(StickFingers, PullFollowsTheFingerWithoutLimit) {
    EXPECT_TRUE(send(0, ETT_DOWN, 109.7f, 260.2f));
    EXPECT_TRUE(s.pressed());
    // 109.7 - 99 = 10.7 gives 10, and 260.2 - 270 = -9.8 gives -9, where rounding down would give
    // -10.
    EXPECT_EQ(s.pullx, 10);  // truncated toward zero
    EXPECT_EQ(s.pully, -9);
    EXPECT_TRUE(send(0, ETT_MOVE, 199, 270));
    EXPECT_EQ(s.pullx, 100);
    EXPECT_EQ(s.pully, 0);
    EXPECT_TRUE(send(0, ETT_MOVE, 560, -40));  // far outside the zone and the screen
    EXPECT_EQ(s.pullx, 461);
    EXPECT_EQ(s.pully, -310);
    EXPECT_TRUE(send(0, ETT_UP, 560, -40));
    EXPECT_FALSE(s.pressed());
    EXPECT_EQ(s.pullx, 0);
    EXPECT_EQ(s.pully, 0);
    EXPECT_EQ(s.touchid, -1);
    EXPECT_TRUE(owner.keys.empty());  // the stick sends no key events
}

TEST_F(StickFingers, OnlyADownInsideTakesItAndOtherFingersPassBy) {
    // 64^2 + 64^2 = 8192 exceeds 90^2 = 8100, while the 63,63 used below gives 7938 and is inside.
    EXPECT_FALSE(send(0, ETT_DOWN, 99 + 64, 270 + 64));  // outside the radius
    EXPECT_FALSE(send(0, ETT_MOVE, 99, 270));
    EXPECT_EQ(s.touchid, -1);
    ASSERT_TRUE(send(1, ETT_DOWN, 99 + 63, 270 + 63));
    EXPECT_FALSE(send(2, ETT_DOWN, 99, 270));  // a second finger on the held stick
    EXPECT_FALSE(send(2, ETT_MOVE, 0, 0));
    EXPECT_FALSE(send(2, ETT_UP, 0, 0));
    EXPECT_EQ(s.pullx, 63);
    EXPECT_EQ(s.pully, 63);
    EXPECT_EQ(s.touchid, 1);
}

TEST_F(StickFingers, ReleaseCentresAndFrees) {
    ASSERT_TRUE(send(3, ETT_DOWN, 120, 280));
    s.release();
    EXPECT_EQ(s.touchid, -1);
    EXPECT_FALSE(s.pressed());
    EXPECT_EQ(s.pullx, 0);
    EXPECT_EQ(s.pully, 0);
    EXPECT_FALSE(send(3, ETT_MOVE, 150, 280));  // the old finger no longer drags it
    EXPECT_EQ(s.pullx, 0);
}

}  // namespace
