/*
 * Opens the view a run draws into, keeps the full-screen option and the window in step, and runs
 * the gallery. openView() tries a window first, falls back to offscreen rendering and reports the
 * outcome through headless. It reads the full-screen option on the way, so the options must be
 * loaded before it. runGalleryOnly() stands apart, with its own view, silent audio and cleanup.
 */
#include "app/run/runview.h"
#include "app/run/gallery.h"
#include "app/run/runsetup.h"
#include "framework/appshell.h"
#include "platform/audio/audio_engine.h"
#include "platform/base/log.h"
#include "platform/gl/texture2d.h"
#include "progress/gameoptions.h"
#include "platform/files/file_utils.h"
#include "platform/gl/image.h"
#include "buildconfig.h"

namespace {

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

bool FullscreenSync::atStart(const AppOptions& o, const RunSetup& s) {
    // Returns before the option is touched, so a replay neither obeys --fullscreen nor stores it.
    if (s.replaying || kPageOwnsFullscreen) return false;
    auto& options = cGameOptions::instance();
    if (o.fullscreen) options.setfullscreen(true);
    return options.fullscreen();
}

int FullscreenSync::saved() {
    const cGameOptions& options = cGameOptions::instance();
    return options.fullscreenKept() ? int(options.fullscreen()) : -1;
}

void FullscreenSync::set(bool on) { cGameOptions::instance().setfullscreen(on); }

FullscreenSync::FullscreenSync(engine::GLView& view) {
    if (auto* w = dynamic_cast<engine::DesktopGLView*>(&view)) {
        window_ = w;
        // The count at this moment is the baseline; only toggles made after it are taken as the
        // player's.
        toggles_ = w->fullscreenToggles();
    }
}

void FullscreenSync::sync() {
    if (!window_ || kPageOwnsFullscreen) return;
    auto& options = cGameOptions::instance();
    // The window's own toggle is looked at first, so if window and option both changed since the
    // last call, the option follows the window. Otherwise a difference means the option changed:
    // with the option on and the window not full, setFullscreen(true) is tried, and a refusal
    // turns the option off again.
    if (window_->fullscreenToggles() != toggles_) {
        toggles_ = window_->fullscreenToggles();
        options.setfullscreen(window_->isFullscreen());
    } else if (options.fullscreen() != window_->isFullscreen() && !window_->setFullscreen(options.fullscreen())) {
        options.setfullscreen(window_->isFullscreen());  // the desktop refused: the option shows what is
    }
}

std::unique_ptr<engine::GLView> openView(const AppOptions& o, const RunSetup& s, bool& headless) {
    std::string err;
    headless = o.headless || !engine::displayAvailable();
    std::unique_ptr<engine::GLView> view;
    // On a page this branch is taken even for a headless run, which then has both headless set and
    // a window view.
    if (!headless || !kOffscreenHeadless) {
        engine::DesktopGLView::setWindowClass(KESTU_APP_ID);  // the desktop entry's StartupWMClass
        view.reset(
            engine::DesktopGLView::create("KESTU FIGHT", s.width, s.height, FullscreenSync::atStart(o, s), &err));
        if (!view) {
            engine::logInfo("no window (%s); running headless", err.c_str());
            headless = true;
        }
    }
    // Reached without a view in two ways: no window was wanted or possible, or creating one just
    // failed. A headless page run that has its canvas skips this.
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
    std::string why = "not in the resource archive";
    // If the file is missing, decodePng is not called and why keeps its first text; a decoding
    // error can replace it. Either way the icon is only logged as missing and the run goes on.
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
    // Textures and audio are let go while the view still exists; it is destroyed when the function
    // returns.
    engine::TextureCache::instance().removeAllTextures();
    engine::AudioEngine::shutdown();
    return rc;
}
