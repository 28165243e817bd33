#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "platform/gl/image.h"
#include "platform/base/types.h"

namespace engine {

// What a view reports from the desktop: fingers and the mouse in window
// pixels, the mouse moving with no button held (Hover, x and y in window
// pixels: it moves the menus' highlight, it is no finger), keys and
// controller buttons as the engine's key codes, the controller's left stick
// (Axis: id 0 for x, 1 for y downwards, x = the position from -1 to 1, 0
// inside the dead zone), and window life-cycle changes. Background comes
// once when the window loses the player (focus lost, minimised, or in a
// browser the page's tab hidden or its phone held upright; whichever first),
// Foreground once when it has the player again (shown, focused, not away).
// ControllerGone follows the releases of whatever a controller that was
// unplugged held. Keys and the controller come through the installed input
// map (input_map.h), each change twice: as the game's key codes and stick,
// then as the device's own input (DeviceDown, DeviceUp: key = the input's
// code; DeviceAxis: id = the controller axis, x = its position), which only a
// binding being chosen uses. A key's press or release, and a device's own
// one, names its device in id: kKeyboardKeys (0) or kPadButtons (1).
struct InputEvent {
    static constexpr int64_t kKeyboardKeys = 0;
    static constexpr int64_t kPadButtons = 1;
    enum Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyDown,
        KeyUp,
        Quit,
        Background,
        Foreground,
        Axis,
        ControllerGone,
        Hover,
        DeviceDown,
        DeviceUp,
        DeviceAxis,
    };
    Kind kind;
    int64_t id = 0;
    float x = 0, y = 0;
    int key = 0;
};

// What reaches the game from keys and buttons, after the player's bindings
// (controls/keybindings.h): a fight action together with the meaning it has
// in the menus (kKeySpace dashes in a fight and presses a menu button, as
// the keyboard's dash keys give it; kKeyPadA punches and presses, kKeyPadB
// kicks and goes back, as the controller's punch and kick give them;
// kKeyPadStart pauses a fight and presses). Recorded input logs hold these
// numbers, so new codes only ever go at the end.
enum KeyCode {
    kKeyNone = 0,
    kKeyLeft,
    kKeyRight,
    kKeyUp,
    kKeyDown,
    kKeyPunch,
    kKeyKick,
    kKeyDash,
    kKeyBack,
    kKeyEnter,
    kKeySpace,
    kKeyPadA,
    kKeyPadB,
    kKeyPadStart,
    // Any other key of the keyboard or button of a controller: it means
    // nothing to the game but that someone is there (it ends the attract
    // demo).
    kKeyOther,
    kKeyCount  // not a key: the number of codes above
};

// The surface the director draws into: a desktop window or an offscreen
// framebuffer. The viewport always covers the whole framebuffer.
class GLView {
public:
    virtual ~GLView() = default;
    virtual bool isHeadless() const = 0;
    virtual void swapBuffers() = 0;
    // Hands every pending input event to sink; views without input deliver none.
    virtual void pollEvents(const std::function<void(const InputEvent&)>& sink) {}
    // The last rendered frame, rows top to bottom.
    virtual bool readPixels(Image& out);
    // Shakes the controllers that can for `ms` milliseconds, each motor from
    // 0 to 1 (low: the heavy one, high: the light one); views without
    // controllers do nothing.
    virtual void rumble(float low, float high, int ms) {}
    virtual void makeCurrent() {}

    int frameWidth() const { return frameW_; }
    // Sets the size the platform reports for its surface (the Android
    // renderer's); the desktop views take theirs from the window.
    void setFrameSize(int w, int h) {
        if (w > 0 && h > 0) {
            frameW_ = w;
            frameH_ = h;
        }
    }
    int frameHeight() const { return frameH_; }
    void setDesignResolutionSize(float w, float h) { design_ = {w, h}; }
    Size designResolutionSize() const { return design_; }
    // Where the picture goes in the framebuffer, in GL's pixels (origin
    // bottom left): the largest rectangle of the design's aspect, centred, so
    // a window of another shape shows bars rather than a stretched picture.
    struct Viewport {
        int x, y, w, h;
    };
    Viewport viewport() const;
    // Window pixels (origin top left) to design units (origin top left),
    // through the letter-boxed picture.
    Vec2 pixelsToDesign(float px, float py) const;
    // Framebuffer pixels per inch of the screen; 0 when unknown (the
    // browser's page knows it for a touch screen, nothing else does).
    float pixelsPerInch() const { return ppi_; }

protected:
    int frameW_ = 0, frameH_ = 0;
    float ppi_ = 0;
    Size design_;
};

// Offscreen view on EGL with Mesa's surfaceless platform (llvmpipe without
// a GPU), rendering into framebuffer objects: one colour buffer (BGRA where
// GL can render to it, the layout llvmpipe's fast 2D paths want) shared by a
// framebuffer with the depth buffer and one without, which the GL state
// cache switches between (see glstate::setFramebuffers).
class HeadlessGLView : public GLView {
public:
    static HeadlessGLView* create(int width, int height, std::string* error = nullptr);
    ~HeadlessGLView() override;
    bool isHeadless() const override { return true; }
    void swapBuffers() override;
    void makeCurrent() override;

private:
    HeadlessGLView() = default;
    bool makeFramebuffers(int width, int height);
    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned fbo_ = 0, fbo2d_ = 0;                     // with the depth buffer; the colour buffer alone
    unsigned colorTex_ = 0, colorRb_ = 0, depth_ = 0;  // one of colorTex_ and colorRb_
};

class InputTranslator;

// A desktop window with a GLES2 context through SDL2: resizable, the
// picture letter-boxed in it; F11 and Alt+Enter switch it between a window
// and the desktop's full screen. Game controllers are opened as they are
// plugged in (SDL reports those present at start-up the same way) and
// closed as they go. Keys, buttons and axes are translated by the installed
// input map (InputTranslator); rumble goes to every open controller that
// has it (in a browser, through the page's gamepads).
class DesktopGLView : public GLView {
public:
    using Sink = std::function<void(const InputEvent&)>;
    static DesktopGLView* create(const std::string& title, int width, int height, bool fullscreen = false,
                                 std::string* error = nullptr);
    ~DesktopGLView() override;
    bool isHeadless() const override { return false; }
    void swapBuffers() override;
    void pollEvents(const Sink& sink) override;
    void makeCurrent() override;

    bool isFullscreen() const { return fullscreen_; }
    // False (logged) when the desktop refuses; the window stays as it was.
    bool setFullscreen(bool on);
    // Counts switches made from the keyboard, so the owner can remember the
    // choice (the view itself stores no settings).
    unsigned fullscreenToggles() const { return toggles_; }
    int openControllers() const { return int(controllers_.size()); }
    void rumble(float low, float high, int ms) override;
    // What ends the program when another program destroys the window (on
    // X11; see x11_window_watch.h): called in the middle of a GL call, it
    // must not return, nor touch GL or the window. Null stops the watch.
    // False when the window system gives no such notice.
    bool setOnDestroyed(std::function<void()> end);
    // The KeyCode an SDL key (SDL_Keycode) or controller button
    // (SDL_GameControllerButton) is reported as by the installed input map;
    // kKeyOther for one the game gives no meaning.
    static int keyCodeOfKey(int sdlKey);
    static int keyCodeOfButton(int sdlButton);
    // What the key or button reported as `code` is called on the keyboard
    // (pad false) or a controller, as the on-screen hints show it: the first
    // one the player's bindings give it ("J", "Esc", "A", "Start"); null for
    // a code that device does not report. Valid until the bindings change.
    static const char* keyName(int code, bool pad);
    // The class (X11's WM_CLASS, Wayland's app id) of the windows created
    // from now on, unless the environment names one (SDL_VIDEO_X11_WMCLASS,
    // SDL_VIDEO_WAYLAND_WMCLASS): what a dock matches to the desktop entry.
    static void setWindowClass(const std::string& name);
    // The window's icon, RGBA rows top to bottom; false (logged) when the
    // desktop refuses it.
    bool setIcon(const Image& icon);

private:
    DesktopGLView();
    void windowEvent(int event, const Sink& sink);
    void updateAway(const Sink& sink);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(int instanceId, const Sink& sink);
    void refreshFrameSize();
    void* window_ = nullptr;
    void* context_ = nullptr;
    std::vector<std::pair<int, void*>> controllers_;  // SDL instance id, its SDL_GameController
    std::unique_ptr<InputTranslator> input_;
    float axes_[6] = {};         // the last position reported of each controller axis
    bool hoverPending_ = false;  // a mouse move not handed on yet (one per batch of moves)
    float hoverX_ = 0, hoverY_ = 0;
    bool fullscreen_ = false;
    unsigned toggles_ = 0;
    bool focused_ = true, minimised_ = false, pageaway_ = false, away_ = false;
};

// True when a desktop display is reachable, or SDL is told to use a video
// driver of its own choosing (SDL_VIDEODRIVER, e.g. "offscreen" for a
// window without a display; "dummy" has no GL and does not count).
bool displayAvailable();

}  // namespace engine
