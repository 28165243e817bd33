#pragma once
#include <functional>

namespace engine::x11watch {

// A window that another program destroys under a running game (a window
// manager's kill, `xdotool windowclose`) makes the next request for it fail:
// the GL driver's check of the window's size, in the middle of a GL call.
// Xlib's default answer to that error ends the process at once with code 1,
// and returning from it would let the driver go on with the size it never
// got. A watched window's error (a bad window or drawable naming it) calls
// its `end` instead, which must end the process without touching GL or the
// window (save what must be kept, then _exit); every other error goes on to
// the handler set before, so real faults end the program as they did.
//
// Does nothing unless SDL draws the window through X11 and the program was
// built with Xlib. Main thread only.

// Starts watching an SDL_Window; false when there is nothing to watch.
bool watch(void* sdlWindow, std::function<void()> end);
// Stops watching it (before the window is destroyed by its owner).
void unwatch(void* sdlWindow);

}  // namespace engine::x11watch
