#pragma once
#include <cstdint>
#include "framework/fightdef.h"

class cStatePlay3;
class cUserPlay3;

// What the end of a fight gives and keeps: the result the end screens
// report, the coins it pays, the records it leaves in the player progress,
// and the continue that puts a beaten hero back on his feet. The menus show
// these and save the progress; the rules are here, next to the rule that
// says how a fight stands (fightend3.h).
//
// A result is taken once, when an end screen opens, and outlives the fight
// state (which is released while the screen's button leads elsewhere).
struct sFightResult {
    sFightDef def;          // the fight's: its level is also the slot of its record
    bool won = false;       // cleared: the wave list spent, the hero alone and not beaten
    int32_t tick = 0;       // the fight's time in ticks, never below 0
    int32_t kills = 0;      // every knock-out
    int32_t ko = 0;         // entries of the KO list (numbered levels)
    int32_t target = 0;     // the KO target: entries of the wave list
    int32_t bonus = 0;      // coins the end screen pays (fightbonus)
    bool assisted = false;  // the player's assist helped: nothing is recorded or reported
};

// The shortest clear a record holds: a record of 0 means "never cleared",
// so a clear in no time at all is kept as one tick.
constexpr int32_t kShortestClear = 1;

// The running fight's result as it stands now, its bonus included.
sFightResult fightresult(const cStatePlay3& f);

// Coins for a fight's end: on the street kills x 30; on numbered level L
// with K of its N entries knocked out, K x (L + 10) once K reaches N and
// K x 10 short of that. Never below 0.
int32_t fightbonus(const sFightResult& r);

// Adds the result's bonus to the coins.
void paybonus(cUserPlay3& user, const sFightResult& r);

// Writes the records the result sets; true when the progress changed (and
// is worth saving). A numbered level keeps a clear that is its first or
// faster than its record (a record below 1 counts as none); a defeat sets
// no record there. The street keeps its longest survival and, apart, its
// most knock-outs. A level without a slot in the progress, and a fight the
// assist helped, record nothing.
bool recordresult(cUserPlay3& user, const sFightResult& r);

// The continue: the defeat flag down and the hero (when there is one) at
// his full hit points. False when there is no hero to stand up.
bool revivehero(cStatePlay3& f);
