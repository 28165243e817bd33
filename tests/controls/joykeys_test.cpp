#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "controls/buttonkeys.h"
#include "controls/joykeys.h"
#include "controls/joystick.h"
#include "controls_helpers.h"

namespace {

using namespace engine;

// The fight's arrangement in miniature: a stick and buttons whose key codes
// are not their slots, so the keys must find the buttons by code.
class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        stick.init(100, 270, 90, 32, &owner);
        buttons[0].init(400, 470, 250, 320, BUTTON_KICK, &owner);
        buttons[1].init(300, 370, 250, 320, BUTTON_PUNCH, &owner);
        buttons[2].init(400, 470, 180, 250, BUTTON_DASH, &owner);
        buttons[3].init(0, 60, 0, 60, BUTTON_CAMERA, &owner);
        keys.init(&stick, buttons, 4, {BUTTON_PUNCH, BUTTON_KICK, BUTTON_DASH});
    }
    bool key(int code, bool down) { return keys.OnKeyEvent(joykeyevent(code, down)); }
    bool axis(int which, float v) { return keys.OnKeyEvent(joyaxisevent(which, v)); }

    KeyRecorder owner;
    cJoyStick stick;
    cJoyButtonRect buttons[4];
    cJoyKeys keys;
};

TEST_F(Keys, ArrowsDragTheStickAndOppositeKeysCancel) {
    const int P = cJoyKeys::kKeyPull;
    struct Step {
        int code;
        bool down;
        bool held;
        int px, py;
    } steps[] = {
        {kKeyRight, true, true, P, 0},   {kKeyUp, true, true, P, -P},   {kKeyLeft, true, true, 0, -P},
        {kKeyUp, false, true, 0, 0},  // left and right cancel but the keys are still down
        {kKeyRight, false, true, -P, 0}, {kKeyDown, true, true, -P, P}, {kKeyLeft, false, true, 0, P},
        {kKeyDown, false, false, 0, 0},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(key(s.code, s.down));
        EXPECT_EQ(stick.pullx, s.px) << s.code << " " << s.down;
        EXPECT_EQ(stick.pully, s.py) << s.code << " " << s.down;
    }
    EXPECT_EQ(stick.touchid, -1);
    EXPECT_FALSE(stick.pressed());
    EXPECT_TRUE(owner.keys.empty());
}

// Space and the controller's A and B stand for the keyboard's dash, punch
// and kick in a fight (in menus they press and go back instead).
TEST_F(Keys, SpaceAndThePadsAAndBWorkDashPunchAndKick) {
    for (int k : {kKeySpace, kKeyPadA, kKeyPadB}) EXPECT_TRUE(key(k, true));
    for (int k : {kKeySpace, kKeyPadA, kKeyPadB}) EXPECT_TRUE(key(k, false));
    EXPECT_EQ(owner.presses(), (std::vector<int>{BUTTON_DASH, BUTTON_PUNCH, BUTTON_KICK, released(BUTTON_DASH),
                                                 released(BUTTON_PUNCH), released(BUTTON_KICK)}));
}

TEST_F(Keys, ButtonKeysPressTheButtonOfTheirCodeInPairs) {
    EXPECT_TRUE(key(kKeyPunch, true));
    EXPECT_TRUE(buttons[1].pressed());
    EXPECT_EQ(buttons[1].touchid, cJoyKeys::kButtonFinger + 0);
    EXPECT_TRUE(key(kKeyPunch, true));  // a repeat does not press twice
    EXPECT_TRUE(key(kKeyKick, true));
    EXPECT_TRUE(key(kKeyDash, true));
    EXPECT_TRUE(key(kKeyPunch, false));
    EXPECT_TRUE(key(kKeyPunch, false));  // nor release twice
    EXPECT_TRUE(key(kKeyDash, false));
    EXPECT_TRUE(key(kKeyKick, false));
    EXPECT_EQ(owner.presses(), (std::vector<int>{BUTTON_PUNCH, BUTTON_KICK, BUTTON_DASH, released(BUTTON_PUNCH),
                                                 released(BUTTON_DASH), released(BUTTON_KICK)}));
    for (auto& b : buttons) EXPECT_EQ(b.touchid, -1);
}

TEST_F(Keys, AButtonHeldByARealFingerIsLeftToIt) {
    ASSERT_TRUE(buttons[1].OnTouchEvent(finger(0, ETT_DOWN, 330, 280)));
    EXPECT_TRUE(key(kKeyPunch, true));
    EXPECT_TRUE(key(kKeyPunch, false));  // does not lift the finger's press
    EXPECT_TRUE(buttons[1].pressed());
    EXPECT_TRUE(buttons[1].OnTouchEvent(finger(0, ETT_UP, 330, 280)));
    EXPECT_EQ(owner.presses(), (std::vector<int>{BUTTON_PUNCH, released(BUTTON_PUNCH)}));
}

TEST_F(Keys, AStickHeldByARealFingerIgnoresTheArrows) {
    ASSERT_TRUE(stick.OnTouchEvent(finger(1, ETT_DOWN, 110, 270)));
    EXPECT_TRUE(key(kKeyLeft, true));
    EXPECT_EQ(stick.pullx, 10);
    EXPECT_TRUE(stick.OnTouchEvent(finger(1, ETT_UP, 110, 270)));
    // The arrow still held takes the stick with the next change.
    EXPECT_TRUE(key(kKeyUp, true));
    EXPECT_EQ(stick.touchid, cJoyKeys::kStickFinger);
    EXPECT_EQ(stick.pullx, -cJoyKeys::kKeyPull);
    EXPECT_EQ(stick.pully, -cJoyKeys::kKeyPull);
}

TEST_F(Keys, AnalogStickAddsToTheKeysWithinTheLimit) {
    EXPECT_TRUE(axis(0, 0.5f));
    EXPECT_EQ(stick.pullx, 30);
    EXPECT_EQ(stick.pully, 0);
    EXPECT_TRUE(axis(1, -0.25f));
    EXPECT_EQ(stick.pully, -15);
    EXPECT_TRUE(key(kKeyRight, true));
    EXPECT_EQ(stick.pullx, cJoyKeys::kKeyPull);  // 1.5 clamped to 1
    EXPECT_TRUE(key(kKeyRight, false));
    EXPECT_TRUE(axis(0, std::numeric_limits<float>::quiet_NaN()));  // a broken value counts as centred
    EXPECT_EQ(stick.pullx, 0);
    EXPECT_TRUE(axis(1, 0));
    EXPECT_EQ(stick.touchid, -1);
    EXPECT_TRUE(axis(0, 1e9f));  // clamped
    EXPECT_EQ(stick.pullx, cJoyKeys::kKeyPull);
}

TEST_F(Keys, OtherEventsAreNotTaken) {
    SEvent buttonkey = buttons[1].keyevent;  // what a button sends its owner
    buttonkey.pressed = true;
    EXPECT_FALSE(keys.OnKeyEvent(buttonkey));
    EXPECT_FALSE(keys.OnKeyEvent(finger(0, ETT_DOWN, 100, 270)));
    EXPECT_TRUE(key(kKeyBack, true));  // a device key without a control: used, does nothing
    EXPECT_TRUE(key(999, true));
    EXPECT_EQ(stick.touchid, -1);
    EXPECT_TRUE(owner.keys.empty());
}

TEST_F(Keys, ReleaseLiftsTheVirtualFingersAndPairsTheRelease) {
    key(kKeyUp, true);
    key(kKeyKick, true);
    keys.release();
    EXPECT_EQ(stick.touchid, -1);
    EXPECT_EQ(stick.pully, 0);
    EXPECT_EQ(owner.presses(), (std::vector<int>{BUTTON_KICK, released(BUTTON_KICK)}));
    key(kKeyKick, false);  // the key that was down when released: nothing more
    key(kKeyUp, false);
    EXPECT_EQ(owner.presses(), (std::vector<int>{BUTTON_KICK, released(BUTTON_KICK)}));
    EXPECT_EQ(stick.touchid, -1);
}

TEST_F(Keys, OwnerFreedControlsFirst) {
    key(kKeyLeft, true);
    key(kKeyPunch, true);
    stick.release();
    for (auto& b : buttons) b.release();
    keys.release();  // nothing of its own is left to lift
    EXPECT_EQ(owner.presses(), (std::vector<int>{BUTTON_PUNCH}));
    key(kKeyDown, true);  // steering again takes the stick again
    EXPECT_EQ(stick.touchid, cJoyKeys::kStickFinger);
    EXPECT_EQ(stick.pullx, 0);
    EXPECT_EQ(stick.pully, cJoyKeys::kKeyPull);
}

}  // namespace
