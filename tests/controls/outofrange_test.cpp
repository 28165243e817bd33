// Positions and key codes from outside any screen or key table (a replayed
// log, a device): the controls pin them instead of overflowing a conversion.
#include <gtest/gtest.h>
#include <climits>
#include <limits>
#include "controls/joykeys.h"
#include "controls/joystick.h"
#include "controls/joyunits.h"
#include "controls_helpers.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
// Pulls are ints, so the limit they are pinned to is compared as one.
const int kFar = int(kMaxUnits);

TEST(OutOfRange, UnknownKeyCodesDriveNothing) {
    KeyRecorder owner;
    cJoyStick stick;
    stick.init(100, 270, 90, 32, &owner);
    cJoyButtonRect punch;
    punch.init(300, 370, 250, 320, 0, &owner);
    cJoyKeys keys;
    keys.init(&stick, &punch, 1, {0, 1, 2});
    // INT_MAX - kJoyKeyBase + 1 is the smallest code whose sum with kJoyKeyBase no longer fits an
    // int, so adding before checking the range would overflow.
    for (int code : {INT_MAX, INT_MAX - kJoyKeyBase + 1, INT_MIN, -1, int(engine::kKeyCount)}) {
        const SEvent e = joykeyevent(code, true);
        EXPECT_EQ(e.key, kJoyKeyBase + engine::kKeyNone) << code;
        // The event still counts as handled, though neither control is taken and the owner hears
        // nothing.
        EXPECT_TRUE(keys.OnKeyEvent(e));
    }
    EXPECT_EQ(stick.touchid, -1);
    EXPECT_EQ(punch.touchid, -1);
    EXPECT_TRUE(owner.keys.empty());
    EXPECT_EQ(joykeyevent(engine::kKeyPunch, true).key, kJoyKeyBase + engine::kKeyPunch);  // real keys unchanged
}

TEST(OutOfRange, TheStickPinsAFingerPastAnyScreen) {
    KeyRecorder owner;
    cJoyStick s;
    s.init(99, 270, 90, 32, &owner);
    ASSERT_TRUE(s.OnTouchEvent(finger(0, ETT_DOWN, 100, 270)));
    const struct {
        float x, y;
        int pullx, pully;
    } cases[] = {
        {3e38f, -3e38f, kFar, -kFar}, {kInf, -kInf, kFar, -kFar},
        {-1e10f, 1e10f, -kFar, kFar}, {kNan, 0, -kFar, kFar},  // not a number: the stick stays where it was
        {199, 270, 100, 0},
    };
    // The rows act on one held stick, so their order matters: the NaN row expects the pull left by
    // the row before it, and its y is dropped too, or pully would be 0 - 270 = -270. The last row,
    // 199 - 99 = 100, shows that the stick follows again afterwards.
    for (const auto& c : cases) {
        EXPECT_TRUE(s.OnTouchEvent(finger(0, ETT_MOVE, c.x, c.y)));
        EXPECT_EQ(s.pullx, c.pullx) << c.x;
        EXPECT_EQ(s.pully, c.pully) << c.y;
    }
}

TEST(OutOfRange, FarAndNaNPositionsLieOnNoControl) {
    cJoyButtonRect rect;
    rect.init(0, 100, 0, 100, 0, nullptr);
    cJoyButtonRound round;
    round.init(50, 50, 90, 1, nullptr);
    // The other axis is 50, which hits on both controls, so the bad value alone must cause the
    // miss.
    for (float v : {3e38f, -3e38f, kInf, -kInf, kNan}) {
        EXPECT_FALSE(rect.touchin(finger(0, ETT_DOWN, v, 50))) << v;
        EXPECT_FALSE(rect.touchin(finger(0, ETT_DOWN, 50, v))) << v;
        EXPECT_FALSE(round.touchin(finger(0, ETT_DOWN, v, 50))) << v;
        EXPECT_FALSE(round.touchin(finger(0, ETT_DOWN, 50, v))) << v;
    }
    EXPECT_TRUE(rect.touchin(finger(0, ETT_DOWN, 50, 50)));
    EXPECT_TRUE(round.touchin(finger(0, ETT_DOWN, 50, 50)));
}

}  // namespace
