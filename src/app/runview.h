#pragma once
#include <memory>
#include <string>
#include "app/options.h"
#include "app/runsetup.h"
#include "platform/gl/gl_view.h"

// A window when one can be had and is wanted, else an offscreen view (in a
// page the canvas either way), with silent sound for a headless run unless
// --sound asks for the device; `headless` says which. Null (logged) when
// neither works. A window opens on the full screen when asked to or when the
// player left it so (FullscreenMemory).
std::unique_ptr<engine::GLView> openView(const AppOptions& o, const RunSetup& s, bool& headless);

// A desktop window takes the game's icon from the resource archive (open
// by then); other views have none.
void showWindowIcon(engine::GLView& view);

// Review pictures are always rendered offscreen, at a fixed square size.
int runGalleryOnly(const std::string& dir);

// The player's own switch of the full screen, kept for the next run in the
// setting "fullscreen" (1 on, 0 off). A replay shows the recorded size in a
// window of its own and keeps to its run: it neither reads nor writes it. In
// a browser the page owns the full screen (a browser enters it only from a
// gesture, and leaves it by its own keys): the window never opens on it, and
// the page sets the setting to what the browser did.
class FullscreenMemory {
public:
    // Whether a window run opens on the full screen; --fullscreen also
    // writes the choice.
    static bool atStart(const AppOptions& o, const RunSetup& s);
    // The setting: 1, 0, or -1 when it was never set.
    static int saved();
    static void set(bool on);
    // Watches the window (null offscreen) from now on.
    explicit FullscreenMemory(engine::GLView& view);
    // Writes the setting when the player switched since the last call.
    void remember();

private:
    engine::DesktopGLView* window_ = nullptr;  // none offscreen
    unsigned toggles_ = 0;
};
