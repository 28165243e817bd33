#include "app/runner.h"
#include "app/autoplay.h"
#include "app/fightstart.h"
#include "app/gallery.h"
#include "app/input_log.h"
#include "app/menuautoplay.h"
#include "fight/stateplay3.h"
#include "app/targets.h"
#include <unistd.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sys/stat.h>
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
#include "platform/texture2d.h"
#include "platform/touch.h"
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

// Turns desktop input into engine touches, one Touch per finger or mouse.
class TouchFeeder {
public:
    void feed(const engine::InputEvent& e, engine::GLView& view) {
        using K = engine::InputEvent;
        auto& td = engine::Director::instance().touchDispatcher();
        engine::Vec2 p = view.pixelsToDesign(e.x, e.y);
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
    return 1;
}

// The rate prompt's clock for runs that must repeat exactly (headless,
// recorded, replayed): a fixed day plus the game time run so far, so the
// prompt never depends on when the run happens.
long repeatableSeconds() {
    constexpr long kFirstDay = 1767225600;  // 2026-01-01 00:00 UTC
    return kFirstDay + long(engine::Director::instance().steps() / 40);
}

// Keys, controller buttons and the controller's stick go to the engine's
// keypad receivers (the game layer hands them on to the game).
void feedKeys(const engine::InputEvent& e) {
    using K = engine::InputEvent;
    engine::KeyInput in;
    in.kind = e.kind == K::KeyDown ? engine::KeyInput::Pressed
              : e.kind == K::KeyUp ? engine::KeyInput::Released
                                   : engine::KeyInput::Axis;
    in.code = e.kind == K::Axis ? int(e.id) : e.key;
    in.value = e.x;
    engine::Director::instance().keypadDispatcher().dispatch(in);
}

constexpr long kFightFrameCap = 40L * 60 * 60;

// A finger of the built-in player, from the fight's interface units to the
// window's pixels (the inverse of the game layer's mapping). Finger ids stay
// clear of the mouse (-1) and of the platform's own touches (0 up).
engine::InputEvent autotouchevent(const sAutoTouch& t, const engine::GLView& view) {
    using K = engine::InputEvent;
    engine::InputEvent e;
    e.kind = t.kind == sAutoTouch::Down ? K::TouchBegan : t.kind == sAutoTouch::Move ? K::TouchMoved : K::TouchEnded;
    e.id = 1000 + t.finger;
    const float scale = (gamegl3d && gamegl3d->graph) ? gamegl3d->graph->scalex : 1;
    const engine::Vec2 unit = view.pixelsToDesign(1, 1);  // design units per pixel
    e.x = t.x * scale / unit.x;
    e.y = t.y * scale / unit.y;
    return e;
}

// A menu tap of the built-in player: a finger down and up at one spot, from
// design units (y up) to the window's pixels. Its own finger id, clear of the
// fight player's.
void menutapevents(const sMenuTap& t, const engine::GLView& view, std::vector<engine::InputEvent>& out) {
    using K = engine::InputEvent;
    const engine::Vec2 unit = view.pixelsToDesign(1, 1);
    const float h = engine::Director::instance().winSize().height;
    engine::InputEvent e;
    e.id = 1002;
    e.x = t.x / unit.x;
    e.y = (h - t.y) / unit.y;
    e.kind = K::TouchBegan;
    out.push_back(e);
    e.kind = K::TouchEnded;
    out.push_back(e);
}

// The desktop's rewarded video lasts game time, so a run repeats exactly.
double gameseconds() { return double(engine::Director::instance().steps()) / 40; }

// Prints a fight's end line once when its win or failure screen comes up
// (a run through the menus plays several fights).
class EndScreenWatch {
public:
    void check() {
        UILayer* ui = UILayer::ofScene(engine::Director::instance().runningScene());
        const bool up = ui && (ui->getChildByTag(uitag::kWinScreen) || ui->getChildByTag(uitag::kFailedScreen));
        if (up && !shown_ && gameplay3) printfightend(gameplay3->level);
        shown_ = up;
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

int runApp(const AppOptions& o) {
    installGame();
    std::string err;
    std::string root = findDataRoot(o.dataDir, err);
    if (root.empty()) {
        engine::logError("%s", err.c_str());
        return 1;
    }
    InputLog replay;
    int width = o.width, height = o.height;
    uint32_t seed = o.seed;
    if (!o.replay.empty()) {
        if (!replay.load(o.replay, err)) {
            engine::logError("%s", err.c_str());
            return 2;
        }
        // A replay runs as it was recorded.
        if ((o.windowGiven && (o.width != replay.width || o.height != replay.height)) ||
            (o.seedGiven && o.seed != replay.seed))
            engine::logInfo("using the recorded window %dx%d and seed %u", replay.width, replay.height, replay.seed);
        width = replay.width;
        height = replay.height;
        seed = replay.seed;
        if ((o.fight >= 0 && o.fight != replay.fight) || (o.fight >= 0 && o.enemies != replay.enemies))
            engine::logInfo("using the recorded fight %d with %d enemies", replay.fight, replay.enemies);
        if (o.autoplay) engine::logInfo("the log holds the recorded player's input; --autoplay is not needed");
    }
    if (!checkOutputTargets(o, err)) {
        engine::logError("%s", err.c_str());
        return 2;
    }
    // A replay starts the fight its log names.
    const int fight = o.replay.empty() ? o.fight : replay.fight;
    const int enemies = o.replay.empty() ? o.enemies : replay.enemies;
    setfightformation(enemies);
    auto& fu = engine::FileUtils::instance();
    fu.setDataRoot(root);
    if (!o.saveDir.empty() && !fu.setWritablePath(o.saveDir)) return 1;
    // No Java part on a desktop: the menus' ads, leaderboards and links go
    // to the desktop's stand-ins, registered under the activity's methods.
    DesktopServices::install(std::make_shared<DesktopServices>(fu.writablePath(), gameseconds));
    std::srand(seed);

    if (!o.gallery.empty()) {
        // Review pictures are always rendered offscreen, at a fixed square size.
        std::unique_ptr<engine::GLView> view(engine::HeadlessGLView::create(512, 512, &err));
        if (!view) {
            engine::logError("cannot start offscreen rendering: %s", err.c_str());
            return 1;
        }
        engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudio>());
        if (!AppShell::openResources()) return noResources();
        int rc = runGallery(*view, o.gallery);
        engine::TextureCache::instance().removeAllTextures();
        engine::AudioEngine::shutdown();
        return rc;
    }

    bool headless = o.headless || !o.replay.empty() || !engine::displayAvailable();
    std::unique_ptr<engine::GLView> view;
    if (!headless) {
        view.reset(engine::DesktopGLView::create("KESTU FIGHT", width, height, &err));
        if (!view) {
            engine::logInfo("no window (%s); running headless", err.c_str());
            headless = true;
        }
    }
    if (headless) {
        view.reset(engine::HeadlessGLView::create(width, height, &err));
        if (!view) {
            engine::logError("cannot start offscreen rendering: %s", err.c_str());
            return 1;
        }
        engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudio>());
    }
    long frames = o.frames;
    if (!o.replay.empty()) {
        long recorded = long(replay.frames.size());
        frames = frames < 0 ? recorded : std::min(frames, recorded);
    }
    // A headless run always ends: a fight at its end (or after an hour of
    // fight time), anything else after 400 frames.
    // The built-in player through the menus plays on until --frames.
    const bool menuplayer = o.autoplay && fight < 0 && o.replay.empty();
    if (headless && frames < 0) frames = fight >= 0 || menuplayer ? kFightFrameCap : 400;
    InputLog record;
    record.seed = seed;
    record.fight = fight;
    record.enemies = enemies;
    record.width = view->frameWidth();
    record.height = view->frameHeight();
    size_t nextReplayed = 0;

    auto& d = engine::Director::instance();
    d.setVirtualClock(headless);
    if (headless || !o.record.empty()) RateAppLayer::setClock(repeatableSeconds);
    d.setOpenGLView(view.get());
    AppShell app;
    if (!app.applicationDidFinishLaunching()) {
        d.shutdown();
        return noResources();
    }
    TouchFeeder feeder;
    engine::Image shot;
    bool quit = false;
    auto handle = [&](const engine::InputEvent& e) {
        using K = engine::InputEvent;
        if (e.kind == K::Quit) quit = true;
        else if (e.kind == K::Background) app.applicationDidEnterBackground();
        else if (e.kind == K::Foreground) app.applicationWillEnterForeground();
        else if (e.kind == K::KeyDown || e.kind == K::KeyUp || e.kind == K::Axis) feedKeys(e);
        else feeder.feed(e, *view);
    };
    bool fightpending = fight >= 0;
    // The built-in player's fingers go the way of real input, into the log too.
    std::unique_ptr<cFightAutoplay> autoplay;
    if (o.autoplay && fight >= 0 && o.replay.empty()) autoplay = std::make_unique<cFightAutoplay>(seed);
    std::vector<sAutoTouch> autotouches;
    std::unique_ptr<cMenuAutoplay> menuplay;
    if (menuplayer) menuplay = std::make_unique<cMenuAutoplay>(seed);
    std::vector<sMenuTap> menutaps;
    std::vector<engine::InputEvent> playerevents;
    EndScreenWatch endwatch;
    for (long f = 0; !quit && (frames < 0 || f < frames) && !d.isEnding(); ++f) {
        if (fightpending && startfightwhenready(fight)) fightpending = false;
        if (!o.replay.empty()) {
            for (; nextReplayed < replay.events.size() && replay.events[nextReplayed].frame <= f; ++nextReplayed)
                handle(replay.events[nextReplayed].ev);
        } else {
            view->pollEvents([&](const engine::InputEvent& e) {
                if (!o.record.empty()) record.events.push_back({f, e});
                handle(e);
            });
            autotouches.clear();
            menutaps.clear();
            playerevents.clear();
            if (autoplay) autoplay->step(autotouches);
            if (menuplay) menuplay->step(menutaps, autotouches);
            for (const sMenuTap& t : menutaps) menutapevents(t, *view, playerevents);
            for (const sAutoTouch& t : autotouches) playerevents.push_back(autotouchevent(t, *view));
            for (const engine::InputEvent& e : playerevents) {
                if (!o.record.empty()) record.events.push_back({f, e});
                handle(e);
            }
        }
        if (!o.screenshot.empty() && (f + 1 == frames || quit)) d.captureNextFrame(&shot);
        if (!o.replay.empty())
            d.mainLoop(replay.frames[size_t(f)]);
        else
            d.mainLoop();
        if (!o.record.empty()) record.frames.push_back(d.lastFrameTime());
        if (fight < 0) endwatch.check();
        // The fight's end ends the run, as the menus would leave it.
        const eFightOutcome end = fight >= 0 ? fightoutcome() : eFightOutcome::none;
        if (end == eFightOutcome::won || end == eFightOutcome::lost) {
            // The screenshot shows the end: the last frame once more.
            if (!o.screenshot.empty()) {
                d.captureNextFrame(&shot);
                d.drawScene();
            }
            break;
        }
    }
    if (fight >= 0) printfightend(fight);
    int rc = 0;
    if (!o.record.empty()) {
        if (record.save(o.record, err))
            engine::logInfo("recorded %zu frames and %zu events to %s", record.frames.size(), record.events.size(),
                            o.record.c_str());
        else {
            engine::logError("%s", err.c_str());
            rc = 1;
        }
    }
    if (!o.screenshot.empty()) {
        engine::Image& img = shot;
        if (img.rgba.empty() || !engine::writePngFile(o.screenshot, img)) {
            engine::logError("cannot write the screenshot %s", o.screenshot.c_str());
            rc = 1;
        } else {
            engine::logInfo("wrote %s (%dx%d) after %lu frames", o.screenshot.c_str(), img.width, img.height, d.frames());
        }
    }
    d.shutdown();  // the game, its loader and device, then the engine's caches
    return rc;
}
