#pragma once
#include "progress/levelnumbers.h"

class cUserPlay3;

// Which levels and costumes the player may pick, and what a rewarded video
// pays: the rules the level and costume menus and the dialogs share.
//
// Level numbers are those of progress/levelnumbers.h. Costume numbers index
// costumeinfos (fight/base/actortables3.h); numbers outside the tables are never
// open.
namespace unlock {

// How many dojo levels must be cleared before the street opens.
constexpr int kStreetAfter = 4;

// The number of leading dojo levels with a record: the first level not
// cleared yet (kDojoLevels once all are).
int lastlevel(const cUserPlay3& user);
// A level with a record is open; one without is open when no level after
// the highest record before it is missing, so in normal play the first
// uncleared level is the last open one. The street opens with a record of
// its own or once the highest record is on level 4 or later.
bool levelopen(const cUserPlay3& user, int level);
// Locked while the player has neither come as far as its unlock level, nor
// set a record on that level, nor owned it before.
bool costumelocked(const cUserPlay3& user, int costume);
// The costume number the menus and the fight use: the saved one, or the
// first costume when the save holds a number outside the table.
int selectedcostume(const cUserPlay3& user);
// Coins a rewarded video pays: more the further the player has come.
inline int videoreward(int lastlevel) { return lastlevel * 40 + 40; }

}  // namespace unlock
