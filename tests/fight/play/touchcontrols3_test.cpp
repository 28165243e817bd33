// The fight's controls on a touch screen whose density is known: grown for
// a thumb (controls/touchsize.h), they keep the layout's corners and stay
// apart and on the screen.
#include <gtest/gtest.h>
#include "controls/buttonkeys.h"
#include "controls/joysheet.h"
#include "controls/touchsize.h"
#include "fight/play/stateplay3.h"
#include "fightfixture3.h"
#include "graphics/graph.h"

namespace {

class TouchControls : public FightTest {
protected:
    struct Layout {
        float ringleft, ringbottom, radius;
        cJoyButtonRect punch, kick, dash;
    };
    // The virtual screen of a 6.1-inch phone held sideways (844 x 390 CSS
    // px: 1385 x 640 design units at scale 2).
    static constexpr float kW = 692.5f, kH = 320;
    Layout placed(float unitsPerInch) {
        loader->graph->vwidth = kW;
        loader->graph->vheight = kH;
        loader->graph->unitsperinch = unitsPerInch;
        startfight(0);
        const cJoyStick& s = fight->stick;
        Layout l{s.cx - kJoyRingHalf * fight->controlscale,
                 s.cy + kJoyRingHalf * fight->controlscale,
                 s.radius,
                 fight->buttons[BUTTON_PUNCH],
                 fight->buttons[BUTTON_KICK],
                 fight->buttons[BUTTON_DASH]};
        endfight();
        return l;
    }
};

TEST_F(TouchControls, GrowAboutTheirCornersAndStayApart) {
    const Layout base = placed(0);
    // A 6.1-inch phone held sideways: 131 units per inch.
    const float upi = 160 / (390 / 640.0f * 2), k = touchcontrolscale(upi);
    ASSERT_GT(k, 1.2f);
    const Layout grown = placed(upi);
    EXPECT_NEAR(grown.radius, base.radius * k, 1);
    EXPECT_NEAR(grown.ringleft, base.ringleft, 1);
    EXPECT_NEAR(grown.ringbottom, base.ringbottom, 1);
    EXPECT_NEAR(grown.punch.x1 - grown.punch.x0, (base.punch.x1 - base.punch.x0) * k, 1);
    EXPECT_EQ(grown.punch.x1, base.punch.x1);  // the cluster's bottom right stays
    EXPECT_EQ(grown.punch.y1, base.punch.y1);
    EXPECT_LE(grown.dash.y1, grown.punch.y0 + 1);  // dash still above punch
    // Kick's touch area laps over punch's by 5 units in the layout; no more
    // than that, grown.
    EXPECT_LE(grown.kick.x1 - grown.punch.x0, (base.kick.x1 - base.punch.x0) * k + 1);
    EXPECT_LT(grown.ringleft + 2 * kJoyRingHalf * k, grown.kick.x0);
    EXPECT_GE(grown.ringleft, 0);
    EXPECT_GE(grown.dash.y0, 0);
    EXPECT_LE(grown.punch.x1, kW);
}

}  // namespace
