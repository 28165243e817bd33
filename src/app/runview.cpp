/*
 * Picks the surface a run draws on and settles what hangs on that choice: the sound backend, the
 * window icon and the stored full-screen setting. openView tries a window first and falls back to
 * an offscreen view, and the outcome decides whether sound is silenced. FullscreenMemory reads the
 * setting before the window exists, then compares the window's toggle counter between calls to
 * notice a switch. The gallery run takes its own path, with an offscreen view, silent sound and
 * its own cleanup.
 */
#include "app/runview.h"
#include "app/gallery.h"
#include "app/runsetup.h"
#include "framework/appshell.h"
#include "platform/audio/audio_engine.h"
#include "platform/base/log.h"
#include "platform/gl/texture2d.h"
#include "platform/files/file_utils.h"
#include "platform/files/user_default.h"
#include "platform/gl/image.h"
#include "buildconfig.h"

namespace {

// The setting that keeps the window's full-screen choice (1 on, 0 off).
constexpr char kFullscreenSetting[] = "fullscreen";

#ifdef __EMSCRIPTEN__
// A page has no offscreen display: a headless run draws into its canvas, and
// is headless in all else (a frame one tick, silent, links logged), so its
// frames are the desktop's headless frames.
constexpr bool kOffscreenHeadless = false;
constexpr bool kPageOwnsFullscreen = true;
#else
constexpr bool kOffscreenHeadless = true;
constexpr bool kPageOwnsFullscreen = false;
#endif

}  // namespace

bool FullscreenMemory::atStart(const AppOptions& o, const RunSetup& s) {
    // Tested before --fullscreen, so a replay or a page leaves the setting unwritten even when
    // that option is given.
    if (s.replaying || kPageOwnsFullscreen) return false;
    if (o.fullscreen) {
        set(true);
        return true;
    }
    // An unset value reads as 0, a window. Any nonzero value counts as on here, while saved()
    // accepts only 0 and 1.
    return engine::UserDefault::instance().getIntegerForKey(kFullscreenSetting, 0) != 0;
}

int FullscreenMemory::saved() {
    const int v = engine::UserDefault::instance().getIntegerForKey(kFullscreenSetting, -1);
    return v == 0 || v == 1 ? v : -1;
}

void FullscreenMemory::set(bool on) {
    auto& ud = engine::UserDefault::instance();
    ud.setIntegerForKey(kFullscreenSetting, on ? 1 : 0);
    ud.flush();
}

FullscreenMemory::FullscreenMemory(engine::GLView& view) {
    if (auto* w = dynamic_cast<engine::DesktopGLView*>(&view)) {
        window_ = w;
        // The count at this moment is the baseline, so switches made earlier are not written.
        toggles_ = w->fullscreenToggles();
    }
}

void FullscreenMemory::remember() {
    // Compares the count, not the state: after two switches between calls (4 to 6) the setting
    // still gets the state the window ended in.
    if (!window_ || window_->fullscreenToggles() == toggles_) return;
    toggles_ = window_->fullscreenToggles();
    set(window_->isFullscreen());
}

std::unique_ptr<engine::GLView> openView(const AppOptions& o, const RunSetup& s, bool& headless) {
    std::string err;
    headless = o.headless || !engine::displayAvailable();
    std::unique_ptr<engine::GLView> view;
    if (!headless || !kOffscreenHeadless) {
        engine::DesktopGLView::setWindowClass(KESTU_APP_ID);  // the desktop entry's StartupWMClass
        view.reset(
            engine::DesktopGLView::create("KESTU FIGHT", s.width, s.height, FullscreenMemory::atStart(o, s), &err));
        if (!view) {
            engine::logInfo("no window (%s); running headless", err.c_str());
            // Changing the flag here sends the run on to the offscreen attempt and to the silent
            // sound below.
            headless = true;
        }
    }
    // Where kOffscreenHeadless is false, a headless run may already hold a view from the block
    // above; the null test keeps it.
    if (headless && !view) {
        view.reset(engine::HeadlessGLView::create(s.width, s.height, &err));
        if (!view) {
            engine::logError("cannot start offscreen rendering: %s", err.c_str());
            return nullptr;
        }
    }
    if (headless && !o.sound) engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudio>());
    return view;
}

void showWindowIcon(engine::GLView& view) {
    auto* window = dynamic_cast<engine::DesktopGLView*>(&view);
    if (!window) return;
    std::vector<uint8_t> png;
    engine::Image icon;
    // Preset for a failed getData, because decodePng, which gets `why` to fill, is then not
    // reached.
    std::string why = "not in the resource archive";
    if (engine::FileUtils::instance().getData(kWindowIconFile, png) &&
        engine::decodePng(png.data(), png.size(), icon, &why)) {
        window->setIcon(icon);
        return;
    }
    engine::logError("no window icon %s: %s", kWindowIconFile, why.c_str());
}

int runGalleryOnly(const std::string& dir) {
    std::string err;
    std::unique_ptr<engine::GLView> view(engine::HeadlessGLView::create(512, 512, &err));
    if (!view) {
        engine::logError("cannot start offscreen rendering: %s", err.c_str());
        return kExitFailed;
    }
    engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudio>());
    if (!AppShell::openResources()) return noResources();
    int rc = runGallery(*view, dir);
    // Textures are dropped while the view still exists; it is destroyed only on return.
    engine::TextureCache::instance().removeAllTextures();
    engine::AudioEngine::shutdown();
    return rc;
}
