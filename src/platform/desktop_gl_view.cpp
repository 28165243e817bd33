/*
 * Opens an SDL window with an OpenGL ES 2 context and turns SDL's events into the engine's input
 * events. create() builds the window, context and first viewport; after that pollEvents() drains
 * the queue and hands each translated event to the caller's sink before it returns. Stick
 * positions, held controller keys and the last hover position live in the object, so that repeated
 * values can be dropped and a vanished controller's input released.
 */
#include <SDL.h>
#include <GLES2/gl2.h>
#include "platform/gl_view.h"
#include "platform/keypad.h"
#include "platform/log.h"

namespace engine {

namespace {
// Several keys may share one game key, such as the left arrow and A. Anything else becomes
// kKeyNone, which pollEvents drops.
int mapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT: case SDLK_a: return kKeyLeft;
        case SDLK_RIGHT: case SDLK_d: return kKeyRight;
        case SDLK_UP: case SDLK_w: return kKeyUp;
        case SDLK_DOWN: case SDLK_s: return kKeyDown;
        case SDLK_j: return kKeyPunch;
        case SDLK_k: return kKeyKick;
        case SDLK_l: return kKeyDash;
        case SDLK_SPACE: return kKeySpace;
        case SDLK_ESCAPE: case SDLK_AC_BACK: return kKeyBack;
        case SDLK_RETURN: case SDLK_KP_ENTER: return kKeyEnter;
        default: return kKeyNone;
    }
}

int mapButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kKeyLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kKeyRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return kKeyUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kKeyDown;
        case SDL_CONTROLLER_BUTTON_A: return kKeyPadA;
        case SDL_CONTROLLER_BUTTON_B: return kKeyPadB;
        case SDL_CONTROLLER_BUTTON_X: case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return kKeyDash;
        case SDL_CONTROLLER_BUTTON_START: return kKeyPadStart;
        case SDL_CONTROLLER_BUTTON_BACK: return kKeyBack;
        default: return kKeyNone;
    }
}
}  // namespace

// Sends an axis event only when the rounded position changes. Raw readings of 20000 and then 20100
// both round to 0.5, so the second sends nothing.
void DesktopGLView::axis(int which, int raw, const std::function<void(const InputEvent&)>& sink) {
    const float v = stickposition(raw);
    // Exact comparison works because positions are multiples of 1/32, which a float holds exactly.
    if (v == axis_[which]) return;
    axis_[which] = v;
    InputEvent ev{InputEvent::Axis};
    ev.id = which;
    ev.x = v;
    sink(ev);
}

// Returns null on failure, with SDL's message in error if the caller passed one.
DesktopGLView* DesktopGLView::create(const std::string& title, int width, int height, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // These attributes apply to windows and contexts created afterwards, so they are set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Keeps SDL from also reporting touches as mouse events, which would deliver each tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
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
    // Buffer swaps wait for the display's vertical refresh.
    SDL_GL_SetSwapInterval(1);
    auto* v = new DesktopGLView();
    v->window_ = w;
    v->context_ = ctx;
    // On a high-density display the drawable can have more pixels than the window has points, so
    // the viewport uses the drawable's size. The new context is already current here.
    SDL_GL_GetDrawableSize(w, &v->frameW_, &v->frameH_);
    glViewport(0, 0, v->frameW_, v->frameH_);
    // SDL sends button and axis events only for opened controllers; those plugged in later are
    // opened in pollEvents.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
    return v;
}

DesktopGLView::~DesktopGLView() {
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

void DesktopGLView::makeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void DesktopGLView::swapBuffers() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

void DesktopGLView::pollEvents(const std::function<void(const InputEvent&)>& sink) {
    SDL_Event e;
    auto* win = static_cast<SDL_Window*>(window_);
    int ww = 1, wh = 1;
    // With a window 1280 points wide and a drawable of 2560 pixels, sx is 2 and a click at x 100
    // is reported at 200.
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
        // Motion with the left button held is a drag and is handled in the switch below.
        const bool hover = e.type == SDL_MOUSEMOTION && !(e.motion.state & SDL_BUTTON_LMASK) &&
                           e.motion.which != SDL_TOUCH_MOUSEID;
        if (hover) {
            hoverPending_ = true;
            hoverX_ = e.motion.x * sx;
            hoverY_ = e.motion.y * sy;
            // Skips the flush, so a following move overwrites this position.
            continue;
        }
        // The sink learns where the pointer is before it gets a click or key that came after the
        // move.
        flushHover();
        switch (e.type) {
            case SDL_QUIT: sink({InputEvent::Quit}); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Only the left button acts as a touch. Mouse events made from touches are ignored
                // because the finger events already report them.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::TouchBegan : InputEvent::TouchEnded;
                // The mouse uses id -1 in touch and hover events; fingers carry SDL's finger id.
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
                // Finger positions come as fractions of the window, so x 0.5 on a drawable 1920
                // pixels wide becomes 960.
                ev.id = int64_t(e.tfinger.fingerId);
                ev.x = e.tfinger.x * frameW_;
                ev.y = e.tfinger.y * frameH_;
                sink(ev);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key repeats its down event; dropping the repeats leaves one KeyDown per
                // press.
                if (e.key.repeat) break;
                ev.kind = e.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
                ev.key = mapKey(e.key.keysym.sym);
                if (ev.key != kKeyNone) sink(ev);
                break;
            // Here which is a device index, as SDL_GameControllerOpen expects; in the removal
            // event it is an instance id, hence the lookup there.
            case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // A controller that goes away must not leave the hero walking
                // or a button held.
                if (SDL_GameController* gc = SDL_GameControllerFromInstanceID(e.cdevice.which))
                    SDL_GameControllerClose(gc);
                // A raw 0 centres the stick and sends an event only if its last position was not
                // 0.
                axis(0, 0, sink);
                axis(1, 0, sink);
                // Each set bit is a key code still held: a mask of 5 releases keys 0 and 2.
                for (int k = 0; k < 32; ++k)
                    if (padkeys_ & (1u << k)) {
                        InputEvent up{InputEvent::KeyUp};
                        up.key = k;
                        sink(up);
                    }
                padkeys_ = 0;
                break;
            case SDL_CONTROLLERAXISMOTION:
                // Only the left stick is passed on, as axis 0 for x and 1 for y.
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) axis(0, e.caxis.value, sink);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) axis(1, e.caxis.value, sink);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                ev.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
                ev.key = mapButton(e.cbutton.button);
                if (ev.key == kKeyNone) break;
                // The bit number is the key code, so codes given to controller buttons must stay
                // below 32. The mask is what lets a removal release the held keys.
                if (ev.kind == InputEvent::KeyDown) padkeys_ |= 1u << ev.key;
                else padkeys_ &= ~(1u << ev.key);
                sink(ev);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) sink({InputEvent::Background});
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) sink({InputEvent::Foreground});
                break;
            default: break;
        }
    }
    // Delivers a move that ended the queue, so it does not wait for the next poll.
    flushHover();
}

}  // namespace engine
