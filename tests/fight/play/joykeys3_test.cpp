// Desktop keys drive the hero of a real fight through the fight state's own
// joystick and buttons, exactly as fingers do.
#include <gtest/gtest.h>
#include "controls/joykeys.h"
#include "fight/field/actor3.h"
#include "fight/play/stateplay3.h"
#include "fightfixture3.h"

namespace {

class KeysDriveTheHero : public FightTest {
protected:
    void key(int code, bool down) { EXPECT_TRUE(fight->OnKeyEvent(joykeyevent(code, down))); }
    static SEvent touch(int id, int action, float x, float y) { return touchevent(id, action, x, y); }
};

TEST_F(KeysDriveTheHero, ArrowWalksThePunchKeyPunches) {
    startfight(0);
    settlehero();
    cActor3* hero = fight->player;
    ASSERT_TRUE(hero);
    const float x0 = hero->pos[0];
    key(engine::kKeyRight, true);
    EXPECT_EQ(fight->stick.pullx, cJoyKeys::kKeyPull);
    EXPECT_EQ(fight->stick.touchid, cJoyKeys::kStickFinger);
    run(20);
    EXPECT_GT(hero->pos[0], x0 + 0.5f);  // screen right is world +x with the default camera
    key(engine::kKeyRight, false);
    EXPECT_EQ(fight->stick.pullx, 0);
    run(10);
    const float x1 = hero->pos[0];
    run(5);
    EXPECT_NEAR(hero->pos[0], x1, 0.05f);  // stands again

    key(engine::kKeyPunch, true);
    EXPECT_TRUE(fight->buttons[BUTTON_PUNCH].pressed());
    run(1);
    EXPECT_EQ(hero->actstate, 4);  // the first punch of the combo
    key(engine::kKeyPunch, false);
    EXPECT_FALSE(fight->buttons[BUTTON_PUNCH].pressed());
}

TEST_F(KeysDriveTheHero, ResetFreesControlsHeldByKeys) {
    startfight(0);
    settlehero();
    key(engine::kKeyUp, true);
    key(engine::kKeyKick, true);
    fight->reset();
    EXPECT_EQ(fight->stick.touchid, -1);
    EXPECT_EQ(fight->stick.pully, 0);
    EXPECT_FALSE(fight->buttons[BUTTON_KICK].pressed());
    // A finger takes the freed stick at once.
    const float cx = float(fight->stick.cx), cy = float(fight->stick.cy);
    EXPECT_TRUE(fight->OnTouchEvent(touch(0, ETT_DOWN, cx, cy)));
    EXPECT_EQ(fight->stick.touchid, 0);
    key(engine::kKeyUp, false);  // the old key's release changes nothing
    EXPECT_EQ(fight->stick.touchid, 0);
}

}  // namespace
