#include <gtest/gtest.h>
#include "controls/joystick.h"
#include "controls_helpers.h"

namespace {

TEST(JoyButtonRect, InsideIncludesTheEdgesAfterTruncation) {
    cJoyButtonRect b;
    b.init(100, 170, 250, 320, 0, nullptr);
    EXPECT_EQ(b.cx, 135);
    EXPECT_EQ(b.cy, 285);
    struct Case {
        float x, y;
        bool in;
    } cases[] = {
        {100, 250, true},  {170, 320, true},    {170.9f, 300, true},  // trunc(170.9) = 170 = x1
        {171, 300, false}, {99.9f, 300, false}, {135, 320.5f, true}, {135, 321, false}, {135, 249.99f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(b.touchin(finger(0, ETT_DOWN, c.x, c.y)), c.in) << c.x << "," << c.y;
}

TEST(JoyButtonRect, CentreUsesIntegerHalves) {
    cJoyButtonRect b;
    b.init(0, 61, -3, 0, 5, nullptr);
    EXPECT_EQ(b.cx, 30);
    EXPECT_EQ(b.cy, -1);  // (-3 + 0) / 2 truncates toward zero
    EXPECT_EQ(b.key(), 5);
}

TEST(JoyButtonRound, RadiusNinetyTakesTheRimButNotBeyond) {
    cJoyButtonRound b;
    b.init(200, 150, 90, 3, nullptr);
    EXPECT_FLOAT_EQ(b.radius2, 8100);
    struct Case {
        float dx, dy;
        bool in;
    } cases[] = {
        {63, 63, true},   // 63^2 + 63^2 = 7938 <= 8100
        {64, 64, false},  // 8192
        {-63, -63, true},     {90, 0, true},     {0, -90, true},
        {91, 0, false},       {-90.9f, 0, true},  // trunc(200 - 109.1) = 90
        {63.9f, 63.9f, true},                     // offsets are truncated to whole units first
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.touchin(finger(0, ETT_DOWN, 200 + c.dx, 150 + c.dy)), c.in) << c.dx << "," << c.dy;
}

// A fixture of one owned button, the way the fight holds its punch button.
class ButtonFingers : public ::testing::Test {
protected:
    void SetUp() override { b.init(100, 170, 250, 320, 0, &owner); }
    bool send(int id, int action, float x, float y) { return b.OnTouchEvent(finger(id, action, x, y)); }
    KeyRecorder owner;
    cJoyButtonRect b;
};

TEST_F(ButtonFingers, SlidingOffKeepsThePressAndLiftingAnywhereReleases) {
    EXPECT_TRUE(send(2, ETT_DOWN, 120, 260));
    EXPECT_TRUE(b.pressed());
    EXPECT_TRUE(b.inside());
    EXPECT_EQ(b.touchid, 2);
    EXPECT_TRUE(send(2, ETT_MOVE, 400, 20));  // far off the button
    EXPECT_TRUE(b.pressed());
    EXPECT_FALSE(b.inside());
    EXPECT_TRUE(send(2, ETT_MOVE, 150, 300));  // and back on
    EXPECT_TRUE(b.inside());
    EXPECT_EQ(owner.presses(), (std::vector<int>{0}));  // moves send nothing
    EXPECT_TRUE(send(2, ETT_UP, 500, 10));
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(b.touchid, -1);
    ASSERT_EQ(owner.presses(), (std::vector<int>{0, -1}));
    EXPECT_EQ(owner.keys[0].type, EVT_KEY);
    EXPECT_TRUE(owner.keys[0].inside);
}

TEST_F(ButtonFingers, OnlyADownOnTheButtonTakesIt) {
    EXPECT_FALSE(send(0, ETT_MOVE, 120, 260));  // a finger sliding onto it
    EXPECT_FALSE(send(0, ETT_UP, 120, 260));
    EXPECT_FALSE(send(0, ETT_DOWN, 20, 20));  // a down elsewhere
    EXPECT_EQ(b.touchid, -1);
    EXPECT_TRUE(owner.keys.empty());
}

TEST_F(ButtonFingers, ASecondFingerIsNotTakenAndCannotReleaseIt) {
    ASSERT_TRUE(send(1, ETT_DOWN, 120, 260));
    EXPECT_FALSE(send(3, ETT_DOWN, 130, 270));  // goes on to the next control
    EXPECT_FALSE(send(3, ETT_MOVE, 130, 270));
    EXPECT_FALSE(send(3, ETT_UP, 130, 270));
    EXPECT_TRUE(b.pressed());
    EXPECT_EQ(b.touchid, 1);
    EXPECT_TRUE(send(1, ETT_UP, 120, 260));
    EXPECT_EQ(owner.presses(), (std::vector<int>{0, -1}));
    EXPECT_TRUE(send(3, ETT_DOWN, 130, 270));  // free again: the next down takes it
    EXPECT_EQ(b.touchid, 3);
}

TEST_F(ButtonFingers, ReleasedByTheOwnerItSendsNoLateRelease) {
    ASSERT_TRUE(send(4, ETT_DOWN, 120, 260));
    b.release();  // the owner resets its controls
    EXPECT_FALSE(b.pressed());
    EXPECT_FALSE(send(4, ETT_UP, 120, 260));  // the old finger no longer owns it
    EXPECT_EQ(owner.presses(), (std::vector<int>{0}));
}

TEST(JoyButton, WithoutOwnerTracksTheFingerAndSendsNothing) {
    cJoyButtonRect b;
    b.init(0, 60, 0, 60, 5, nullptr);
    EXPECT_TRUE(b.OnTouchEvent(finger(0, ETT_DOWN, 30, 30)));
    EXPECT_TRUE(b.pressed());
    EXPECT_TRUE(b.OnTouchEvent(finger(0, ETT_MOVE, 90, 30)));
    EXPECT_FALSE(b.inside());
    EXPECT_TRUE(b.OnTouchEvent(finger(0, ETT_UP, 90, 30)));
    EXPECT_FALSE(b.pressed());
    EXPECT_EQ(b.touchid, -1);
}

// Several fingers on several controls, offered in order as the fight does:
// each control keeps its own finger and each press pairs with its release.
TEST(JoyButton, SeveralFingersOnSeveralButtons) {
    KeyRecorder owner;
    cJoyButtonRect bs[3];
    bs[0].init(0, 50, 0, 50, 0, &owner);
    bs[1].init(60, 110, 0, 50, 1, &owner);
    bs[2].init(0, 50, 60, 110, 2, &owner);
    auto offer = [&](const SEvent& e) {
        for (auto& b : bs)
            if (b.OnTouchEvent(e)) return true;
        return false;
    };
    EXPECT_TRUE(offer(finger(0, ETT_DOWN, 10, 10)));
    EXPECT_TRUE(offer(finger(1, ETT_DOWN, 70, 10)));
    EXPECT_TRUE(offer(finger(2, ETT_DOWN, 10, 70)));
    EXPECT_FALSE(offer(finger(3, ETT_DOWN, 20, 20)));  // every button under it is held
    EXPECT_TRUE(offer(finger(0, ETT_MOVE, 70, 20)));   // finger 0 roams over button 1
    EXPECT_TRUE(offer(finger(1, ETT_UP, 300, 300)));
    EXPECT_TRUE(offer(finger(0, ETT_UP, 70, 20)));  // lifted over button 1: releases button 0
    EXPECT_TRUE(bs[2].pressed());
    EXPECT_TRUE(offer(finger(2, ETT_UP, 10, 70)));
    EXPECT_EQ(owner.presses(), (std::vector<int>{0, 1, 2, -2, -1, -3}));
}

}  // namespace
