// How much the fight's controls grow on a touch screen, for screens a
// player holds: interface units per inch = 160 CSS px per inch / (CSS px
// per interface unit), a unit being (canvas height / 640) x the device's
// scale (2 on a screen at least 960 design units wide, else 1).
#include <gtest/gtest.h>
#include <limits>
#include "controls/touchsize.h"

namespace {

TEST(TouchControlScale, ButtonsReachAThumbsWidth) {
    struct Case {
        const char* screen;
        float unitsPerInch;
        float scale;
    } cases[] = {
        {"density unknown (a mouse's screen, the desktop)", 0, 1},
        {"a 6.1-inch phone sideways, 844 x 390 CSS px: buttons 9.7 mm", 160 / (390 / 640.0f * 2), 1.2405f},
        {"the same phone in a 4:3 frame, 520 x 390 CSS px: 4.8 mm", 160 / (390 / 640.0f), 2.4809f},
        {"a 10-inch tablet, 1180 x 820 CSS px (scale 1): 10.2 mm", 160 / (820 / 640.0f), 1.1800f},
        {"a frame 120 px high: buttons 1.5 mm, 8x would be needed: capped", 160 / (120 / 640.0f), kMaxControlScale},
        {"a large screen: buttons already 15 mm", 84.67f, 1},
        {"a density that is not a number", std::numeric_limits<float>::quiet_NaN(), 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(touchcontrolscale(c.unitsPerInch), c.scale, 1e-3) << c.screen;
        if (c.scale > 1 && c.scale < kMaxControlScale) {
            EXPECT_NEAR(kButtonUnits * c.scale / c.unitsPerInch * 25.4f, kMinButtonMm, 1e-3) << c.screen;
        }
    }
}

}  // namespace
