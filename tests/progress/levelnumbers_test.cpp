// The level rule's one home: twenty dojo levels, then the street.
#include <gtest/gtest.h>
#include <climits>
#include <type_traits>
#include "bridge/leaderboards.h"
#include "progress/levelnumbers.h"
#include "progress/userplay3.h"

namespace {

// The table brackets the boundary: 19 is still a dojo level, 20 is already the street, and zero,
// negatives and both int extremes must follow the same threshold.
TEST(LevelNumbers, TheStreetIsTheNumberAfterTheTwentyDojoLevelsAndEveryOneAbove) {
    const struct {
        int level;
        bool street;
    } cases[] = {{INT_MIN, false}, {-1, false}, {0, false}, {19, false}, {20, true}, {21, true}, {INT_MAX, true}};
    for (const auto& c : cases) EXPECT_EQ(isstreetlevel(c.level), c.street) << c.level;
    EXPECT_EQ(kStreetLevel, 20);
    EXPECT_FALSE(isstreetlevel(kDojoLevels - 1));
}

// Levels run from 0 to 20, so both tables need 21 entries and kStreetLevel itself is the last
// valid index.
TEST(LevelNumbers, EveryLevelNumberHasARecordAndALeaderboardTheStreetLast) {
    EXPECT_EQ(int(std::extent_v<decltype(cUserPlay3::levels)>), kStreetLevel + 1);
    EXPECT_EQ(kLeaderboardCount, kStreetLevel + 1);
    EXPECT_EQ(kStreetLeaderboard, kStreetLevel);
}

}  // namespace
