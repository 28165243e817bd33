#pragma once
#include <memory>
#include <string>
#include "app/run/options.h"
#include "app/run/runsetup.h"
#include "platform/gl/gl_view.h"

// A window when one can be had and is wanted, else an offscreen view (in a
// page the canvas either way), with silent sound for a headless run unless
// --sound asks for the device; `headless` says which. Null (logged) when
// neither works. A window opens on the full screen when asked to or when the
// player left it so (FullscreenSync).
std::unique_ptr<engine::GLView> openView(const AppOptions& o, const RunSetup& s, bool& headless);

// A desktop window takes the game's icon from the resource archive (open
// by then); other views have none.
void showWindowIcon(engine::GLView& view);

// Review pictures are always rendered offscreen, at a fixed square size.
int runGalleryOnly(const std::string& dir);

// The window's full screen and the player's option of it
// (cGameOptions::fullscreen, the setting "fullscreen"): a window opens on
// the full screen when asked to (--fullscreen, which also sets the option)
// or when the option says so, and from then on the two follow each other:
// F11 or Alt+Enter sets the option, the options screen switches the window.
// A replay shows the recorded size in a window of its own: it opens
// windowed. In a browser the page owns the full screen (a browser enters it
// only from a gesture, and leaves it by its own keys): the window never
// opens on it, nothing is switched from here, and the page sets the option
// to what the browser did. Whether the option is kept for the next run is
// the options' own rule (not in runs that must repeat).
class FullscreenSync {
public:
    static bool atStart(const AppOptions& o, const RunSetup& s);
    // The setting: 1, 0, or -1 when it was never set.
    static int saved();
    static void set(bool on);
    // Watches the window (null offscreen) from now on.
    explicit FullscreenSync(engine::GLView& view);
    // Once a frame, after the input.
    void sync();

private:
    engine::DesktopGLView* window_ = nullptr;  // none offscreen
    unsigned toggles_ = 0;
};
