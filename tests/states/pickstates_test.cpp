#include <gtest/gtest.h>
#include "core/event.h"
#include "fight/field/actordata3.h"
#include "states/statepickcos.h"
#include "states/statepicklevel.h"

namespace {

constexpr float kTurn = cStatePickCos::kSpinPerTick;

SEvent touch(int action, float x, float y) { return touchevent(0, action, x, y); }

// The costume screen with a hero definition that has only its stand state
// (15 frames from frame 55, as the fighter table has it); no skeleton, so
// nothing is posed or drawn, and no backdrop (not loaded).
class PickCosTest : public ::testing::Test {
protected:
    void SetUp() override {
        hero = new cActorData3();
        hero->stateinfos.setsize(kActorStateSlots);
        hero->initstateinf(AS_STAND, AS_STAND, nullptr, nullptr, 15, 55, 1, 0, -1);
        state = new cStatePickCos(hero);
        state->setscreen(1136, 640);
        state->reset();
    }
    void TearDown() override {
        cGameState* s = state;
        releaseref(s);
        releaseref(hero);
    }
    void drag(float x0, float y0, float x1, float y1) {
        state->OnTouchEvent(touch(ETT_DOWN, x0, y0));
        state->OnTouchEvent(touch(ETT_MOVE, x1, y1));
        state->OnTouchEvent(touch(ETT_UP, x1, y1));
    }
    cActorData3* hero = nullptr;
    cStatePickCos* state = nullptr;
};

TEST_F(PickCosTest, ResetLooksDownAtTheHeroAndTheViewTurnsByItself) {
    EXPECT_FLOAT_EQ(state->cam.rotation.x, -1.0471976f);
    EXPECT_FLOAT_EQ(state->cam.aspect, 1136.0f / 640.0f);
    EXPECT_FLOAT_EQ(state->cam.fovy, 60);
    EXPECT_EQ(state->spin, 1);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(state->process(1), 0);
        EXPECT_NEAR(state->cam.rotation.z, kTurn * float(i), 1e-6) << i;
    }
}

TEST_F(PickCosTest, AHorizontalDragTurnsWithTheFingerAndTheTurnGoesOnThatWay) {
    drag(500, 300, 480, 300);  // 20 to the left
    EXPECT_NEAR(state->cam.rotation.z, -0.2f, 1e-6);
    EXPECT_EQ(state->spin, -1);
    EXPECT_FLOAT_EQ(state->cam.rotation.x, -1.0471976f);  // no vertical movement, no tilt
    state->process(1);
    EXPECT_NEAR(state->cam.rotation.z, -0.2f - kTurn, 1e-6);
    drag(480, 300, 490, 300);  // and back to the right
    EXPECT_EQ(state->spin, 1);
    EXPECT_NEAR(state->cam.rotation.z, -0.1f - kTurn, 1e-6);
}

TEST_F(PickCosTest, AVerticalDragTiltsWithinNearlyStraightDownAndUp) {
    const struct {
        float fromY, toY, tilt;
    } cases[] = {
        {300, 310, -1.0471976f + 0.1f},      // finger down: the view tilts up
        {300, 290, -1.0471976f - 0.1f},      // finger up: the view tilts down
        {0, 2000, cStatePickCos::kTiltMax},  // as far as -3 degrees
        {2000, 0, cStatePickCos::kTiltMin},  // as far as -177 degrees
    };
    for (const auto& c : cases) {
        state->reset();
        drag(400, c.fromY, 400, c.toY);
        EXPECT_NEAR(state->cam.rotation.x, c.tilt, 1e-5) << c.fromY << " -> " << c.toY;
        EXPECT_FLOAT_EQ(state->cam.rotation.z, 0);  // no sideways movement, no turn
        EXPECT_EQ(state->spin, 1);
    }
}

TEST_F(PickCosTest, AMoveWithoutATouchDownOnlyRemembersWhereItWas) {
    EXPECT_TRUE(state->OnTouchEvent(touch(ETT_MOVE, 700, 100)));
    EXPECT_FLOAT_EQ(state->cam.rotation.z, 0);
    EXPECT_FLOAT_EQ(state->cam.rotation.x, -1.0471976f);
    EXPECT_EQ(state->lastx, 700);
    EXPECT_EQ(state->lasty, 100);
    EXPECT_FALSE(state->dragging);
    // A lift ends a drag: later moves turn nothing.
    drag(100, 100, 150, 100);
    const float z = state->cam.rotation.z;
    state->OnTouchEvent(touch(ETT_MOVE, 300, 100));
    EXPECT_FLOAT_EQ(state->cam.rotation.z, z);
    // Other actions are taken and change nothing.
    EXPECT_TRUE(state->OnTouchEvent(touch(7, 900, 500)));
    EXPECT_EQ(state->lastx, 300);
    EXPECT_TRUE(state->OnKeyEvent(SEvent()));
}

TEST_F(PickCosTest, TheIdleLoopFollowsTheTickCountAcrossResets) {
    state->process(1);
    EXPECT_EQ(state->standframe(), 56);  // tick 1
    for (int i = 2; i <= 16; ++i) state->process(1);
    EXPECT_EQ(state->ticks, 16);
    EXPECT_EQ(state->standframe(), 56);  // 16 mod 15 = 1
    state->reset();
    state->process(1);
    EXPECT_EQ(state->standframe(), 57);  // reset keeps the count
    state->finished = 1;
    const float z = state->cam.rotation.z;
    EXPECT_EQ(state->process(1), 1);
    EXPECT_EQ(state->ticks, 17);
    EXPECT_FLOAT_EQ(state->cam.rotation.z, z);
}

TEST(PickLevel, TakesEveryTouchAndNeverEndsByItself) {
    auto* s = new cStatePickLevel();
    s->reset();
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(s->process(1), 0);
    EXPECT_EQ(s->ticks, 2000);
    for (int a : {ETT_DOWN, ETT_MOVE, ETT_UP}) EXPECT_TRUE(s->OnTouchEvent(touch(a, 10, 10)));
    EXPECT_TRUE(s->OnKeyEvent(SEvent()));
    EXPECT_EQ(s->finished, 0);
    s->reset();
    EXPECT_EQ(s->ticks, 0);
    cGameState* p = s;
    releaseref(p);
}

}  // namespace
