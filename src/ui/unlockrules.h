#pragma once

class cUserPlay3;

// Which levels and costumes the player may pick, and what a rewarded video
// pays: the rules the level and costume menus and the dialogs share.
//
// Level numbers are 0 .. 19 for the numbered levels and kStreetLevel for the
// street. Costume numbers index costumeinfos (fight/actortables3.h); numbers
// outside the tables are never open.
namespace unlock {

constexpr int kStreetLevel = 20;
// Levels before the street, and how many must be cleared before it opens.
constexpr int kNumberedLevels = 20;
constexpr int kStreetAfter = 4;

// The number of leading numbered levels with a record: the first level not
// cleared yet (20 once all are).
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
