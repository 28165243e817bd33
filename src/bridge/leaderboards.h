#pragma once
#include "buildconfig.h"

// The game service's leaderboards (build settings): one per level 0 to 19,
// then the street's. Each identifier is 18 characters.
inline constexpr int kLeaderboardCount = 21;
inline constexpr int kStreetLeaderboard = 20;
inline constexpr const char* kLeaderboardIds[kLeaderboardCount] = {KESTU_LEADERBOARD_IDS};
