#pragma once

// --fight N: once the game exists (start-up done), skip the menus and start
// the fight of level N in the saved costume. Call between frames; returns
// true once the fight has been started (then never again).
bool startfightwhenready(int level);

// The headless end line: level, tick counter and kill count of the running
// fight (or that no fight is running), on standard output.
void printfightend(int level);
