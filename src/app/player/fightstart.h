#pragma once
#include <string>

// --fight N: once the game exists (start-up done), skip the menus and start
// the fight of level N in the saved costume. Call between frames; returns
// true once the fight has been started (then never again).
bool startfightwhenready(int level);

// Where the running fight stands by the in-game menus' rule: won once the
// wave list is exhausted with only the hero left, lost once the defeat flag
// is up; `none` while no fight runs.
enum class eFightOutcome { none, running, won, lost };
eFightOutcome fightoutcome();

// The one line a --fight run ends with, for the level given to --fight:
//   "level 1: won in 0:42.13, KO 6/6", "street: lost in 1:10.02, KO 14",
//   "level 3: fighting at 0:04.00, KO 1/8" (stopped by --frames),
//   "level 1: not started" (no fight ran).
// The time is the fight's tick counter; the KO count is the KO list against
// the wave list's size on numbered levels, the kill count on the street.
std::string fightendline(int level);

// fightendline on standard output.
void printfightend(int level);
