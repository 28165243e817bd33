#pragma once

// The whole game assembled: installs the makers through which the container
// creates the screens, the hero's definition and the menu layer, and the
// makers through which a fight creates its stage and wave generator. Call
// once before the application runs (the desktop program and the native
// library both do); calling it again changes nothing.
void installGame();

// Replaces the waves of every following fight by a fixed test formation of n
// enemies (0 or less restores the level's own waves; the formation holds at
// most 34).
void setfightformation(int n);
