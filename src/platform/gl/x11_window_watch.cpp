/*
 * Routes X errors about a few registered windows to a callback and passes the rest to the handler
 * that was there before. Watching fills a slot of a small fixed table, which the process-wide
 * error handler searches by window id. Builds without X11 get stubs that watch nothing.
 */
#include "platform/gl/x11_window_watch.h"
#include <SDL.h>
#if defined(KESTU_WITH_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <utility>
#define KESTU_X11_WATCH 1
#endif

namespace engine::x11watch {

#ifdef KESTU_X11_WATCH
namespace {

struct Watched {
    void* sdl = nullptr;
    XID id = 0;
    std::function<void()> end;
};
constexpr int kMaxWindows = 4;
Watched g_windows[kMaxWindows];
XErrorHandler g_previous = nullptr;
bool g_installed = false;

int onError(Display* display, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable)
        for (Watched& w : g_windows)
            if (w.sdl && w.id == e->resourceid && w.end) w.end();  // does not return
    return g_previous ? g_previous(display, e) : 0;
}

}  // namespace

bool watch(void* sdlWindow, std::function<void()> end) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow || !end || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return false;
    for (Watched& w : g_windows)
        if (!w.sdl) {
            w = {sdlWindow, info.info.x11.window, std::move(end)};
            if (!g_installed) {
                // Installed once and left in place: a second call would return onError itself as
                // the previous handler, and forwarding would then recurse without end.
                g_previous = XSetErrorHandler(onError);
                g_installed = true;
            }
            return true;
        }
    // All slots are taken, so this window stays unwatched.
    return false;
}

void unwatch(void* sdlWindow) {
    for (Watched& w : g_windows)
        if (sdlWindow && w.sdl == sdlWindow) w = {};
}
#else
bool watch(void*, std::function<void()>) { return false; }
void unwatch(void*) {}
#endif

}  // namespace engine::x11watch
