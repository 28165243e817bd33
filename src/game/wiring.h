#pragma once

// The whole game assembled: installs the makers through which the container
// creates the screens, the hero's definition and the menu layer. Call once
// before the application runs (the desktop program and the native library
// both do); calling it again changes nothing.
void installGame();
