/*
 * Checks that printtime turns a tick count, at 40 ticks a second, into minutes, seconds and
 * hundredths.
 */
#include <gtest/gtest.h>
#include "framework/printtime.h"

TEST(PrintTime, MinutesSecondsHundredths) {
    struct Case {
        int ticks;
        const char* want;
    } cases[] = {
        {0, "00:00.00"},      {2463, "01:01.57"}, {144000, "00:00.00"},  // minutes wrap after 59
        {143999, "59:59.97"}, {40, "00:01.00"},   {1, "00:00.02"},
    };
    for (const auto& c : cases) {
        char buf[32];
        printtime(buf, "%02d:%02d.%02d", c.ticks);
        EXPECT_STREQ(buf, c.want) << c.ticks;
    }
    char small[6];
    // Six bytes hold five characters and the terminator, so the hundredths are cut off.
    printtime(small, sizeof small, "%02d:%02d.%02d", 2463);
    EXPECT_STREQ(small, "01:01");
}
