#include "app/runner.h"
#include "app/attractmode.h"
#include "app/autoplay.h"
#include "app/desktopsession.h"
#include "app/fightstart.h"
#include "app/gallery.h"
#include "app/input_log.h"
#include "app/menuautoplay.h"
#include "fight/stateplay3.h"
#include "app/targets.h"
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include "bridge/desktopservices.h"
#include "buildconfig.h"
#include "framework/appshell.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "graphics/graph.h"
#include "game/wiring.h"
#include "platform/audio_engine.h"
#include "platform/director.h"
#include "platform/file_utils.h"
#include "platform/gl_view.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/save_folder.h"
#include "platform/texture2d.h"
#include "platform/touch.h"
#include "platform/user_default.h"
#include "ui/rateapplayer.h"
#include "ui/uilayer.h"
#include "ui/uitags.h"

namespace {

bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

std::string exeDir() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    std::string p = buf;
    return p.substr(0, p.rfind('/'));
}

// The pixels fingers are logged in: those of the window's size at the start
// of the recorded run (the log's window line), so a finger means the same
// spot of the picture however the window was resized or made full screen
// while recording or watching.
struct LogSurface {
    float w, h;
    engine::Vec2 toDesign(float x, float y) const {
        const engine::Size d = engine::Director::instance().winSize();
        return {x * d.width / w, y * d.height / h};
    }
    engine::Vec2 fromDesign(float x, float y) const {
        const engine::Size d = engine::Director::instance().winSize();
        return {x * w / d.width, y * h / d.height};
    }
};

// What ends a demo: a key, a click or a touch going down.
bool isPress(const engine::InputEvent& e) {
    return e.kind == engine::InputEvent::KeyDown || e.kind == engine::InputEvent::TouchBegan;
}

bool isFinger(const engine::InputEvent& e) {
    using K = engine::InputEvent;
    return e.kind == K::TouchBegan || e.kind == K::TouchMoved || e.kind == K::TouchEnded || e.kind == K::TouchCancelled;
}

// Turns desktop input into engine touches, one Touch per finger or mouse.
class TouchFeeder {
public:
    void feed(const engine::InputEvent& e, const LogSurface& surface) {
        using K = engine::InputEvent;
        auto& td = engine::Director::instance().touchDispatcher();
        engine::Vec2 p = surface.toDesign(e.x, e.y);
        if (e.kind == K::TouchBegan) {
            if (touches_.count(e.id)) return;
            auto* t = new engine::Touch(nextId_++);
            t->setLocationInView(p, true);
            touches_[e.id] = t;
            td.dispatch(engine::TouchPhase::Began, {t});
        } else if (e.kind == K::TouchMoved || e.kind == K::TouchEnded || e.kind == K::TouchCancelled) {
            auto it = touches_.find(e.id);
            if (it == touches_.end()) return;
            engine::Touch* t = it->second;
            t->setLocationInView(p, false);
            auto phase = e.kind == K::TouchMoved   ? engine::TouchPhase::Moved
                         : e.kind == K::TouchEnded ? engine::TouchPhase::Ended
                                                   : engine::TouchPhase::Cancelled;
            td.dispatch(phase, {t});
            if (phase != engine::TouchPhase::Moved) {
                touches_.erase(it);
                t->release();
            }
        }
    }
    ~TouchFeeder() {
        for (auto& [id, t] : touches_) t->release();
    }

private:
    std::map<int64_t, engine::Touch*> touches_;
    int nextId_ = 0;
};

int noResources() {
    // The archive code has logged what is wrong with it.
    engine::logError("cannot start without the resource archive");
    return kExitFailed;
}

// The rate prompt's clock for runs that must repeat exactly (headless,
// recorded, replayed): a fixed day plus the game time run so far, so the
// prompt never depends on when the run happens. Being no wall-clock time,
// it stays out of the player's settings (RateAppLayer::setRunClock).
long repeatableSeconds() {
    constexpr long kFirstDay = 1767225600;  // 2026-01-01 00:00 UTC
    return kFirstDay + long(engine::Director::instance().steps() / 40);
}

constexpr long kFightFrameCap = 40L * 60 * 60;

// A finger of the built-in player, from the fight's interface units to the
// window's pixels (the inverse of the game layer's mapping). Finger ids stay
// clear of the mouse (-1) and of the platform's own touches (0 up).
engine::InputEvent autotouchevent(const sAutoTouch& t, const LogSurface& surface) {
    using K = engine::InputEvent;
    engine::InputEvent e;
    e.kind = t.kind == sAutoTouch::Down ? K::TouchBegan : t.kind == sAutoTouch::Move ? K::TouchMoved : K::TouchEnded;
    e.id = 1000 + t.finger;
    const float scale = (gamegl3d && gamegl3d->graph) ? gamegl3d->graph->scalex : 1;
    const engine::Vec2 p = surface.fromDesign(t.x * scale, t.y * scale);
    e.x = p.x;
    e.y = p.y;
    return e;
}

// A menu tap of the built-in player: a finger down and up at one spot, from
// design units (y up) to the window's pixels. Its own finger id, clear of the
// fight player's.
void menutapevents(const sMenuTap& t, const LogSurface& surface, std::vector<engine::InputEvent>& out) {
    using K = engine::InputEvent;
    const float h = engine::Director::instance().winSize().height;
    const engine::Vec2 p = surface.fromDesign(t.x, h - t.y);
    engine::InputEvent e;
    e.id = 1002;
    e.x = p.x;
    e.y = p.y;
    e.kind = K::TouchBegan;
    out.push_back(e);
    e.kind = K::TouchEnded;
    out.push_back(e);
}

// The desktop's rewarded video lasts game time, so a run repeats exactly.
double gameseconds() { return double(engine::Director::instance().steps()) / 40; }

// Prints a fight's end line once when its win or failure screen comes up
// (a run through the menus plays several fights), and at the end of the run
// the line of a fight still going (stopped by --frames or the window).
class EndScreenWatch {
public:
    void check() {
        UILayer* ui = UILayer::ofScene(engine::Director::instance().runningScene());
        const bool up = ui && (ui->getChildByTag(uitag::kWinScreen) || ui->getChildByTag(uitag::kFailedScreen));
        if (up && !shown_ && gameplay3) printfightend(gameplay3->level);
        shown_ = up;
    }
    void finish() {
        if (!shown_ && gameplay3 && gamegl3d && gamegl3d->state == gameplay3) printfightend(gameplay3->level);
    }

private:
    bool shown_ = false;
};

}  // namespace

std::string findDataRoot(const std::string& given, std::string& error) {
    if (!given.empty()) {
        if (exists(given + "/Data/Resources.zip")) return given;
        if (exists(given + "/Resources.zip")) return given;
        error = "no Resources.zip in " + given + " or " + given + "/Data";
        return {};
    }
    std::string dir = exeDir();
    for (const std::string& c : {dir, dir + "/../share/kestufight", std::string(KESTU_INSTALL_DATA_DIR) + "/.."})
        if (exists(c + "/Data/Resources.zip")) return c;
    error = "cannot find Data/Resources.zip next to the program or in " KESTU_INSTALL_DATA_DIR
            "; build the assets or pass --data DIR";
    return {};
}

namespace {

// What a run is set up with once its options (and a replayed log) are read.
struct RunSetup {
    InputLog replay;
    int width = 0, height = 0;
    uint32_t seed = 0;
    int fight = -1, enemies = 0;
    bool replaying = false;
};

// Reads the data root, a replayed log and the output targets, and sets up
// the files, the desktop services and the random seed. Returns -1 to go on,
// else the exit code.
int prepareRun(const AppOptions& o, RunSetup& s) {
    std::string err;
    std::string root = findDataRoot(o.dataDir, err);
    if (root.empty()) {
        engine::logError("%s", err.c_str());
        return kExitFailed;
    }
    s.width = o.width;
    s.height = o.height;
    s.seed = o.seed;
    s.fight = o.fight;
    s.enemies = o.enemies;
    s.replaying = !o.replay.empty();
    if (s.replaying) {
        InputLog& r = s.replay;
        if (!r.load(o.replay, err)) {
            engine::logError("%s", err.c_str());
            return kExitBadInput;
        }
        // A replay runs as it was recorded, and starts the fight its log names.
        if ((o.windowGiven && (o.width != r.width || o.height != r.height)) || (o.seedGiven && o.seed != r.seed))
            engine::logInfo("using the recorded window %dx%d and seed %u", r.width, r.height, r.seed);
        if ((o.fight >= 0 && o.fight != r.fight) || (o.fight >= 0 && o.enemies != r.enemies))
            engine::logInfo("using the recorded fight %d with %d enemies", r.fight, r.enemies);
        if (o.autoplay) engine::logInfo("the log holds the recorded player's input; --autoplay is not needed");
        s.width = r.width;
        s.height = r.height;
        s.seed = r.seed;
        s.fight = r.fight;
        s.enemies = r.enemies;
    }
    if (!checkOutputTargets(o, err)) {
        engine::logError("%s", err.c_str());
        return kExitBadInput;
    }
    setfightformation(s.enemies);
    auto& fu = engine::FileUtils::instance();
    fu.setDataRoot(root);
    fu.setLooseOverArchive(o.looseData);
    std::srand(s.seed);
    return -1;
}

// Takes the save folder for this run (one game per folder). A folder named
// by --save-dir that cannot serve is a bad command line (2); the default
// one, or a folder another game holds, fails the run (1). Either way the
// game never starts on a folder where it could not keep what it saves.
int claimSaveFolder(const AppOptions& o) {
    auto& fu = engine::FileUtils::instance();
    std::string why;
    const engine::FolderProblem p = engine::claimSaveFolder(o.saveDir.empty() ? fu.writablePath() : o.saveDir, why);
    if (p == engine::FolderProblem::None) return o.saveDir.empty() || fu.setWritablePath(o.saveDir) ? -1 : kExitFailed;
    engine::logError("%s", why.c_str());
    return p == engine::FolderProblem::InUse || o.saveDir.empty() ? kExitFailed : kExitBadInput;
}

// No Java part on a desktop: the menus' ads, leaderboards and links go to
// the desktop's stand-ins, registered under the activity's methods. A run
// without a window opens nothing on the desktop.
void installServices(bool headless) {
    const std::string folder = engine::FileUtils::instance().writablePath();
    DesktopServices::install(
        std::make_shared<DesktopServices>(folder, gameseconds, headless ? DesktopServices::logOnly : nullptr));
}

// Review pictures are always rendered offscreen, at a fixed square size.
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
    engine::TextureCache::instance().removeAllTextures();
    engine::AudioEngine::shutdown();
    return rc;
}

// The setting that keeps the window's full-screen choice (1 on, 0 off).
constexpr char kFullscreenSetting[] = "fullscreen";

// A window run opens on the full screen when asked to or when the player
// left it so. A replay shows the recorded size in a window of its own and
// keeps to its run: it neither reads nor writes the setting.
bool startFullscreen(const AppOptions& o, const RunSetup& s) {
    if (s.replaying) return false;
    auto& ud = engine::UserDefault::instance();
    if (o.fullscreen) {
        ud.setIntegerForKey(kFullscreenSetting, 1);
        ud.flush();
        return true;
    }
    return ud.getIntegerForKey(kFullscreenSetting, 0) != 0;
}

#ifdef __EMSCRIPTEN__
// A page has no offscreen display: a headless run draws into its canvas, and
// is headless in all else (a frame one tick, silent, links logged), so its
// frames are the desktop's headless frames.
constexpr bool kOffscreenHeadless = false;
#else
constexpr bool kOffscreenHeadless = true;
#endif

// A window when one can be had and is wanted, else an offscreen view (in a
// page the canvas either way), with silent sound for a headless run unless
// --sound asks for the device; `headless` says which. Null (logged) when
// neither works.
std::unique_ptr<engine::GLView> openView(const AppOptions& o, const RunSetup& s, bool& headless) {
    std::string err;
    headless = o.headless || !engine::displayAvailable();
    std::unique_ptr<engine::GLView> view;
    if (!headless || !kOffscreenHeadless) {
        view.reset(engine::DesktopGLView::create("KESTU FIGHT", s.width, s.height, startFullscreen(o, s), &err));
        if (!view) {
            engine::logInfo("no window (%s); running headless", err.c_str());
            headless = true;
        }
    }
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

// The built-in players' input for one frame, as engine input events: the
// fight player's fingers and the menu player's taps.
class BuiltInPlayers {
public:
    BuiltInPlayers(const AppOptions& o, const RunSetup& s, bool menuplayer) {
        if (o.autoplay && s.fight >= 0 && !s.replaying) fight_ = std::make_unique<cFightAutoplay>(s.seed);
        if (menuplayer) menus_ = std::make_unique<cMenuAutoplay>(s.seed);
    }
    const std::vector<engine::InputEvent>& step(const LogSurface& surface) {
        touches_.clear();
        taps_.clear();
        events_.clear();
        if (fight_) fight_->step(touches_);
        if (menus_) menus_->step(taps_, touches_);
        for (const sMenuTap& t : taps_) menutapevents(t, surface, events_);
        for (const sAutoTouch& t : touches_) events_.push_back(autotouchevent(t, surface));
        return events_;
    }

private:
    std::unique_ptr<cFightAutoplay> fight_;
    std::unique_ptr<cMenuAutoplay> menus_;
    std::vector<sAutoTouch> touches_;
    std::vector<sMenuTap> taps_;
    std::vector<engine::InputEvent> events_;
};

// Writes the input log and the screenshot a run was asked for; the exit code.
int writeOutputs(const AppOptions& o, const InputLog& record, const engine::Image& shot) {
    int rc = kExitDone;
    std::string err;
    if (!o.record.empty()) {
        if (record.save(o.record, err))
            engine::logInfo("recorded %zu frames and %zu events to %s", record.frames.size(), record.events.size(),
                            o.record.c_str());
        else {
            engine::logError("%s", err.c_str());
            rc = kExitFailed;
        }
    }
    if (!o.screenshot.empty()) {
        std::string why = "nothing was rendered";
        if (shot.rgba.empty() || !engine::writePngFile(o.screenshot, shot, &why)) {
            engine::logError("cannot write the screenshot %s: %s", o.screenshot.c_str(), why.c_str());
            rc = kExitFailed;
        } else {
            engine::logInfo("wrote %s (%dx%d) after %lu frames", o.screenshot.c_str(), shot.width, shot.height,
                            engine::Director::instance().frames());
        }
    }
    return rc;
}

// One run of the application on its view: input in, frames out, until the
// window closes, the frame count is reached or a --fight run's fight ends.
class FrameLoop {
public:
    FrameLoop(const AppOptions& o, const RunSetup& s, engine::GLView& view, AppShell& app, bool menuplayer)
        : o_(o), s_(s), view_(view), session_(app), attract_(s.seed, session_), players_(o, s, menuplayer) {
        record.seed = s.seed;
        record.fight = s.fight;
        record.enemies = s.enemies;
        record.width = view.frameWidth();
        record.height = view.frameHeight();
        surface_ = s.replaying ? LogSurface{float(s.replay.width), float(s.replay.height)}
                               : LogSurface{float(record.width), float(record.height)};
        if (auto* w = dynamic_cast<engine::DesktopGLView*>(&view)) {
            window_ = w;
            toggles_ = w->fullscreenToggles();
        }
    }

    // An offscreen run with sound keeps to real time, so what is heard (or
    // captured by SDL's disk driver) is spaced as in a window; its game clock
    // still advances one frame interval per frame. A replay keeps to its
    // recorded frame times instead, so it is watched at the speed it was
    // played. frames < 0: no limit.
    void start(long frames, bool realtime) {
        frames_ = frames;
        realtime_ = realtime;
        fightpending_ = s_.fight >= 0;
        start_ = std::chrono::steady_clock::now();
        due_ = 0;
    }

    // One frame; false (with nothing run) once the run is over.
    bool step() {
        auto& d = engine::Director::instance();
        if (over_ || session_.quitRequested() || (frames_ >= 0 && f_ >= frames_) || d.isEnding()) return false;
        if (realtime_)
            std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                       std::chrono::duration<double>(due_)));
        due_ += s_.replaying ? s_.replay.frames[size_t(f_)] : d.animationInterval();
        if (fightpending_ && startfightwhenready(s_.fight)) fightpending_ = false;
        input(f_);
        if (!o_.screenshot.empty() && (f_ + 1 == frames_ || session_.quitRequested())) d.captureNextFrame(&shot);
        if (s_.replaying) d.mainLoop(s_.replay.frames[size_t(f_)]);
        else d.mainLoop();
        if (!o_.record.empty()) record.frames.push_back(d.lastFrameTime());
        if (s_.fight < 0) endwatch_.check();
        over_ = fightended();
        ++f_;
        return !over_;
    }

    // After the last step: a run through the menus prints the line of a
    // fight still going.
    void finish() {
        if (s_.fight < 0) endwatch_.finish();
    }

    InputLog record;
    engine::Image shot;

private:
    void handle(const engine::InputEvent& e) {
        if (isPress(e)) {
            pressed_ = true;
            // The press that ends a demo is used up by it: the main menu
            // coming back must not take it as a tap.
            if (attract_.playing() && attract_.step(true, demofingers_)) return feeddemo();
        }
        if (e.kind == engine::InputEvent::Hover) hover(e);
        else if (!session_.handle(e)) feeder_.feed(e, surface_);
    }

    // The mouse over the menus (in the log's pixels, as fingers are), in
    // design units with the origin bottom left, as menus place their items.
    void hover(const engine::InputEvent& e) {
        auto& d = engine::Director::instance();
        const engine::Vec2 p = surface_.toDesign(e.x, e.y);
        d.menuNavigator().hover({p.x, d.winSize().height - p.y});
    }

    // The demo's fingers are no input: they are not logged, and a replay
    // makes them again from the same game.
    void feeddemo() {
        for (const sAutoTouch& t : demofingers_) feeder_.feed(autotouchevent(t, surface_), surface_);
        demofingers_.clear();
    }

    // A menu run (not --fight) left alone on the main menu plays demos.
    void attract() {
        if (s_.fight >= 0) return;
        attract_.step(pressed_, demofingers_);
        feeddemo();
        pressed_ = false;
    }

    // A replay feeds its log; its window only closes it. A live run takes
    // the window's input and the built-in players' fingers, which go into
    // the log like real ones.
    void input(long f) {
        if (s_.replaying) {
            view_.pollEvents([&](const engine::InputEvent& e) {
                if (e.kind == engine::InputEvent::Quit) quitwatching_ = true;
            });
            const auto& events = s_.replay.events;
            for (; next_ < events.size() && events[next_].frame <= f; ++next_) handle(events[next_].ev);
            if (quitwatching_) handle({engine::InputEvent::Quit});
            attract();
            return;
        }
        auto take = [&](const engine::InputEvent& e) {
            if (!o_.record.empty()) record.events.push_back({f, e});
            handle(e);
        };
        view_.pollEvents([&](engine::InputEvent e) {
            if (isFinger(e) || e.kind == engine::InputEvent::Hover) {
                // Window pixels, through the letter-box, to the log's pixels.
                const engine::Vec2 d = view_.pixelsToDesign(e.x, e.y);
                const engine::Vec2 p = surface_.fromDesign(d.x, d.y);
                e.x = p.x;
                e.y = p.y;
            }
            take(e);
        });
        rememberFullscreen();
        for (const engine::InputEvent& e : players_.step(surface_)) take(e);
        attract();
    }

    // The player's own switch of the full screen is kept for the next run.
    void rememberFullscreen() {
        if (!window_ || window_->fullscreenToggles() == toggles_) return;
        toggles_ = window_->fullscreenToggles();
        auto& ud = engine::UserDefault::instance();
        ud.setIntegerForKey(kFullscreenSetting, window_->isFullscreen() ? 1 : 0);
        ud.flush();
    }

    // A --fight run ends with its fight, as the menus would leave it; the
    // screenshot then shows the end, the last frame once more.
    bool fightended() {
        const eFightOutcome end = s_.fight >= 0 ? fightoutcome() : eFightOutcome::none;
        if (end != eFightOutcome::won && end != eFightOutcome::lost) return false;
        if (!o_.screenshot.empty()) {
            engine::Director::instance().captureNextFrame(&shot);
            engine::Director::instance().drawScene();
        }
        return true;
    }

    const AppOptions& o_;
    const RunSetup& s_;
    engine::GLView& view_;
    DesktopSession session_;
    cAttractMode attract_;
    std::vector<sAutoTouch> demofingers_;
    bool pressed_ = false;  // a key, click or touch went down this frame
    BuiltInPlayers players_;
    TouchFeeder feeder_;
    EndScreenWatch endwatch_;
    LogSurface surface_{1, 1};
    engine::DesktopGLView* window_ = nullptr;  // none offscreen
    unsigned toggles_ = 0;
    size_t next_ = 0;
    bool quitwatching_ = false;  // the replay's window was closed
    long f_ = 0, frames_ = -1;
    bool realtime_ = false, fightpending_ = false, over_ = false;
    std::chrono::steady_clock::time_point start_;
    double due_ = 0;  // seconds from the start at which frame f_ begins
};

// Everything a run holds from its first frame to its last, kept together so
// a browser's main loop, which outlives runApp's stack, can own it.
struct Run {
    AppOptions o;
    RunSetup s;
    std::unique_ptr<engine::GLView> view;
    std::unique_ptr<AppShell> app;
    std::unique_ptr<FrameLoop> loop;
};

// The end of a run: the fight's line, the outputs, the game shut down.
int finishRun(Run& r) {
    r.loop->finish();
    if (r.s.fight >= 0) printfightend(r.s.fight);
    const int rc = writeOutputs(r.o, r.loop->record, r.loop->shot);
    engine::Director::instance().shutdown();  // the game, its loader and device, then the engine's caches
    return rc;
}

#ifdef __EMSCRIPTEN__
// The page calls a frame at a time (requestAnimationFrame); the run ends
// with its last frame, not with runApp.
void runInBrowser(std::unique_ptr<Run> run) {
    static Run* current = nullptr;
    current = run.release();
    emscripten_set_main_loop(
        [] {
            bool more = false;
            try {
                more = current->loop->step();
            } catch (const std::exception& e) {
                engine::logError("stopped by an internal error: %s", e.what());
            }
            if (more) return;
            emscripten_cancel_main_loop();
            engine::logInfo("the run ended with code %d", finishRun(*current));
            // The view stays for the page's life: closing it would shrink the
            // canvas away, and the page keeps showing the run's last frame.
            static std::unique_ptr<engine::GLView> lastView;
            lastView = std::move(current->view);
            delete current;
            current = nullptr;
        },
        0, true);
}
#endif

}  // namespace

int runApp(const AppOptions& options) {
    installGame();
    auto run = std::make_unique<Run>();
    run->o = options;
    const AppOptions& o = run->o;
    RunSetup& s = run->s;
    if (int rc = prepareRun(o, s); rc >= 0) return rc;
    if (!o.gallery.empty()) return runGalleryOnly(o.gallery);
    if (int rc = claimSaveFolder(o); rc >= 0) return rc;

    bool headless = false;
    run->view = openView(o, s, headless);
    if (!run->view) return kExitFailed;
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
    if (headless || !o.record.empty() || s.replaying) RateAppLayer::setRunClock(repeatableSeconds);
    d.setOpenGLView(run->view.get());
    run->app = std::make_unique<AppShell>();
    if (!run->app->applicationDidFinishLaunching()) {
        d.shutdown();
        return noResources();
    }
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
