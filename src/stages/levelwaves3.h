#pragma once
#include "fight/play/stage3wave.h"
#include "progress/levelnumbers.h"

// The scripted enemy lists of the numbered levels: the one home of this
// level-design data, one list per dojo level. Entry k serves level k; entry
// 0 also serves every level below 0 and the last entry every level above
// its own (the street loads it too, for the KO target's size only).
//
// Data contract (checked by the stage tests): every entry drops in from
// z = 10 inside the dojo room (x in [-6.41, 6.41], y in [-6.5, 7.5]), faces
// a yaw in [-pi, 1.78 pi], names an enemy type 1..9 and waits one of the
// level designer's delays (0, 8, 9, 16 ... 2400 ticks); entries of one spawn
// moment follow the first with delay 0 and land more than a unit apart; a
// list holds 1 to 50 entries. Each list keeps the shape of its row of the
// level plan (entry count, first delay, moments, delay sum, enemy mix):
// that is the level designer's, not a check.
constexpr int kLevelWaveTables = kDojoLevels;
extern const sLevelWaves3 levelwaves3[kLevelWaveTables];
