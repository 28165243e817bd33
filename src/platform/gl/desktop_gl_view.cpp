#include <SDL.h>
#include <GLES2/gl2.h>
#include "platform/files/browser.h"
#include "platform/gl/gl_view.h"
#include "platform/base/keypad.h"
#include "platform/base/log.h"
#include "platform/files/browser.h"
#include "platform/gl/input_map.h"
#include "platform/gl/x11_window_watch.h"
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>

namespace engine {

namespace {

// The desktop's own switch between a window and the full screen: F11, or
// Alt+Enter (Enter alone stays a game key).
bool isFullscreenKey(const SDL_Keysym& k) {
    return k.sym == SDLK_F11 || ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT));
}

}  // namespace

// What the installed map makes of a key or button: a key it lacks is
// reported as kKeyOther (InputTranslator).
int DesktopGLView::keyCodeOfKey(int sdlKey) {
    const int key = InputMap::installed().find(keyInput(sdlKey)).key;
    return key == kKeyNone ? kKeyOther : key;
}

const char* DesktopGLView::keyName(int code, bool pad) {
    const std::string& name = InputMap::installed().nameOf(code, pad ? Device::Pad : Device::Keyboard);
    return name.empty() ? nullptr : name.c_str();
}
int DesktopGLView::keyCodeOfButton(int sdlButton) {
    if (sdlButton < 0 || sdlButton >= kPadButtonCount) return kKeyNone;
    const int key = InputMap::installed().find(padButton(sdlButton)).key;
    return key == kKeyNone ? kKeyOther : key;
}

DesktopGLView::DesktopGLView() : input_(std::make_unique<InputTranslator>()) {}

void DesktopGLView::rumble(float low, float high, int ms) {
    if (ms <= 0) return;
#ifdef __EMSCRIPTEN__
    // SDL's browser controllers have no motors: the page's gamepads do.
    rumbleInBrowser(low, high, ms);
#else
    auto motor = [](float v) { return Uint16(std::lround(std::clamp(v, 0.0f, 1.0f) * 65535)); };
    for (auto& c : controllers_)
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(c.second), motor(low), motor(high), Uint32(ms));
#endif
}

DesktopGLView* DesktopGLView::create(const std::string& title, int width, int height, bool fullscreen,
                                     std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        if (error) *error = SDL_GetError();
        SDL_DestroyWindow(w);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    auto* v = new DesktopGLView();
    v->window_ = w;
    v->context_ = ctx;
    v->fullscreen_ = fullscreen;
    v->refreshFrameSize();
    glViewport(0, 0, v->frameW_, v->frameH_);
    // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED
    // events with the first poll, like those plugged in later.
    return v;
}

void DesktopGLView::setWindowClass(const std::string& name) {
    // SDL reads these when it makes a window; a user's own choice stays.
    ::setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", name.c_str(), 0);
}

bool DesktopGLView::setIcon(const Image& icon) {
    if (icon.width <= 0 || icon.height <= 0 || icon.rgba.size() != size_t(icon.width) * size_t(icon.height) * 4)
        return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width, icon.height,
                                                        32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        logError("cannot make the window's icon: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(static_cast<SDL_Window*>(window_), s);
    SDL_FreeSurface(s);
    return true;
}

DesktopGLView::~DesktopGLView() {
    x11watch::unwatch(window_);
    for (auto& c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c.second));
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

void DesktopGLView::makeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void DesktopGLView::swapBuffers() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

void DesktopGLView::refreshFrameSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    setFrameSize(w, h);
    ppi_ = pagePixelsPerInch();
}

bool DesktopGLView::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logError("cannot switch the full screen %s: %s", on ? "on" : "off", SDL_GetError());
        return false;
    }
    fullscreen_ = on;
    refreshFrameSize();
    return true;
}

void DesktopGLView::controllerAdded(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (auto& c : controllers_)
        if (c.first == id) return;  // the start-up's own report of one opened already
    if (SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex)) {
        controllers_.emplace_back(id, gc);
        logDebug("controller connected: %s", SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "unnamed");
    }
}

void DesktopGLView::controllerRemoved(int instanceId, const Sink& sink) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](auto& c) { return c.first == instanceId; });
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    controllers_.erase(it);
    // A controller that goes away must not leave the hero walking or a
    // button held (one controller's inputs are told apart from another's by
    // nobody: all of them are let go).
    input_->releaseAll(Device::Pad, sink);
    std::fill(std::begin(axes_), std::end(axes_), 0.0f);
    sink({InputEvent::ControllerGone});
}

// Focus and minimising both take the player away, and so does a page that
// has the player away (pageAway); a window that loses the focus and is then
// minimised (or the reverse) goes to the background once, and comes back
// once it is shown, focused and not away.
void DesktopGLView::updateAway(const Sink& sink) {
    const bool away = minimised_ || !focused_ || pageaway_;
    if (away == away_) return;
    away_ = away;
    sink({away ? InputEvent::Background : InputEvent::Foreground});
}

void DesktopGLView::windowEvent(int event, const Sink& sink) {
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: refreshFrameSize(); return;
        default: return;
    }
    updateAway(sink);
}

void DesktopGLView::pollEvents(const Sink& sink) {
    SDL_Event e;
    auto* win = static_cast<SDL_Window*>(window_);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(win, &ww, &wh);
    // Mouse positions come in window points; scale to drawable pixels.
    float sx = float(frameW_) / ww, sy = float(frameH_) / wh;
    // Mouse moves come many a frame: only the last of a run of them is
    // handed on, before whatever follows it.
    auto flushHover = [&] {
        if (!hoverPending_) return;
        hoverPending_ = false;
        InputEvent h{InputEvent::Hover};
        h.id = -1;
        h.x = hoverX_;
        h.y = hoverY_;
        sink(h);
    };
    while (SDL_PollEvent(&e)) {
        InputEvent ev{InputEvent::Quit};
        const bool hover =
            e.type == SDL_MOUSEMOTION && !(e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID;
        if (hover) {
            hoverPending_ = true;
            hoverX_ = e.motion.x * sx;
            hoverY_ = e.motion.y * sy;
            continue;
        }
        flushHover();
        switch (e.type) {
            case SDL_QUIT: sink({InputEvent::Quit}); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::TouchBegan : InputEvent::TouchEnded;
                ev.id = -1;
                ev.x = e.button.x * sx;
                ev.y = e.button.y * sy;
                sink(ev);
                break;
            case SDL_MOUSEMOTION:
                if (!(e.motion.state & SDL_BUTTON_LMASK) || e.motion.which == SDL_TOUCH_MOUSEID) break;
                ev.kind = InputEvent::TouchMoved;
                ev.id = -1;
                ev.x = e.motion.x * sx;
                ev.y = e.motion.y * sy;
                sink(ev);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                ev.kind = e.type == SDL_FINGERDOWN ? InputEvent::TouchBegan
                          : e.type == SDL_FINGERUP ? InputEvent::TouchEnded
                                                   : InputEvent::TouchMoved;
                ev.id = int64_t(e.tfinger.fingerId);
                ev.x = e.tfinger.x * frameW_;
                ev.y = e.tfinger.y * frameH_;
                sink(ev);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                if (isFullscreenKey(e.key.keysym)) {
                    if (e.type == SDL_KEYDOWN && setFullscreen(!fullscreen_)) ++toggles_;
                    break;
                }
                input_->press(keyInput(e.key.keysym.sym), e.type == SDL_KEYDOWN, sink);
                break;
            case SDL_CONTROLLERDEVICEADDED: controllerAdded(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: controllerRemoved(e.cdevice.which, sink); break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis < kPadAxisCount) {
                    // Sticks and triggers alike rest inside the dead zone.
                    const float v = stickposition(e.caxis.value);
                    if (v != axes_[e.caxis.axis]) input_->axis(e.caxis.axis, v, sink);
                    axes_[e.caxis.axis] = v;
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (e.cbutton.button < kPadButtonCount)
                    input_->press(padButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN, sink);
                break;
            case SDL_WINDOWEVENT: windowEvent(e.window.event, sink); break;
            default: break;
        }
    }
    flushHover();
    if (pageAway() != pageaway_) {
        pageaway_ = !pageaway_;
        updateAway(sink);
    }
}

bool DesktopGLView::setOnDestroyed(std::function<void()> end) {
    x11watch::unwatch(window_);
    return end && x11watch::watch(window_, std::move(end));
}

}  // namespace engine
