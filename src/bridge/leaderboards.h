#pragma once
#include "buildconfig.h"
#include "progress/levelnumbers.h"

// The game service's leaderboards (build settings): one per level number,
// the dojo levels' then the street's. Each identifier is 18 characters.
inline constexpr int kLeaderboardCount = kLevelCount;
inline constexpr int kStreetLeaderboard = kStreetLevel;
inline constexpr const char* kLeaderboardIds[kLeaderboardCount] = {KESTU_LEADERBOARD_IDS};
