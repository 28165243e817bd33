#pragma once

// Level numbers: the one home of the rule that the save file's records, the
// leaderboards, the container's fight start, the wave lists and the menus
// share. 0 .. kDojoLevels - 1 are the numbered dojo levels (shown to the
// player as 1 .. kDojoLevels); kStreetLevel, the number after them, is the
// street. A fight is a street fight exactly when its number is the street's
// or above (a number past the street, which only a bad caller can hand in,
// is the street too); no number below 0 is the street.
constexpr int kDojoLevels = 20;
constexpr int kStreetLevel = kDojoLevels;
// Records and leaderboards: one per dojo level, then the street's.
constexpr int kLevelCount = kStreetLevel + 1;

constexpr bool isstreetlevel(int level) { return level >= kStreetLevel; }
