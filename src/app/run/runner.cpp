#include "app/run/runner.h"
#include <algorithm>
#include "app/player/fightstart.h"
#include "app/run/run.h"
#include "app/run/runview.h"
#include "game/wiring.h"
#include "platform/scene/director.h"
#include "ui/parts/rateapplayer.h"

namespace {

constexpr long kFightFrameCap = 40L * 60 * 60;

}  // namespace

int finishRun(Run& r) {
    r.loop->finish();
    if (r.s.fight >= 0) printfightend(r.s.fight);
    const int rc = writeOutputs(r.o, r.loop->record(), r.loop->report(), r.loop->shot);
    engine::Director::instance().shutdown();  // the game, its loader and device, then the engine's caches
    return rc;
}

int runApp(const AppOptions& options) {
    installGame();
    auto run = std::make_unique<Run>();
    run->o = options;
    const AppOptions& o = run->o;
    RunSetup& s = run->s;
    if (int rc = prepareRun(o, s); rc >= 0) return rc;
    if (!o.gallery.empty()) return runGalleryOnly(o.gallery);
    if (int rc = claimSaveFolder(o); rc >= 0) return rc;
    s.savefound = savefilefound();

    bool headless = false;
    loadOptions(o, s, false);  // the full screen's option opens the window
    run->view = openView(o, s, headless);
    if (!run->view) return kExitFailed;
    if (headless && !repeatableRun(o, s, false)) loadOptions(o, s, headless);  // no window after all
    installServices(headless);
    long frames = o.frames;
    if (s.replaying) {
        long recorded = long(s.replay.frames.size());
        frames = frames < 0 ? recorded : std::min(frames, recorded);
    }
    // A headless run always ends: a fight at its end (or after an hour of
    // fight time), the built-in player through the menus at --frames or
    // that hour, anything else after 400 frames.
    const bool menuplayer = o.autoplay && s.fight < 0 && !s.replaying;
    if (headless && frames < 0) frames = s.fight >= 0 || menuplayer ? kFightFrameCap : 400;

    auto& d = engine::Director::instance();
    d.setVirtualClock(headless);
    d.setDrawing(!o.nodraw);
    if (repeatableRun(o, s, headless)) RateAppLayer::setRunClock(repeatableSeconds);
    d.setOpenGLView(run->view.get());
    run->app = std::make_unique<AppShell>();
#ifndef __EMSCRIPTEN__
    // One picture whatever the way to the full screen: that of the window
    // asked for (a page's is its canvas).
    run->app->setPictureShape(float(s.width), float(s.height));
#endif
    if (!run->app->applicationDidFinishLaunching()) {
        d.shutdown();
        return noResources();
    }
    showWindowIcon(*run->view);
    run->loop = std::make_unique<FrameLoop>(o, s, *run->view, *run->app, menuplayer);
    run->loop->start(frames, (headless && o.sound) || (s.replaying && !headless));
#ifdef __EMSCRIPTEN__
    runInBrowser(std::move(run));
    return kExitDone;  // not reached: the browser's main loop unwinds the stack
#else
    while (run->loop->step()) {}
    return finishRun(*run);
#endif
}
