// Whole rendered frames of the screens a player spends most time on, with the
// real start-up, menus and game: the title under the main menu, the main menu
// with its language choices open, the level and costume pick screens, a dojo
// fight with 33 fighters and the street. Headless at the design size 1136 x 640 on
// one llvmpipe thread, where filling pixels is nearly all of a frame: the
// figure is the wall time of one main-loop step (ticks, draw, glFinish),
// against the 16.7 ms frame budget. The CPU column is the whole process's,
// llvmpipe's rasterizer thread included: on a busy machine it moves less
// than the wall time.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include "app/player/fightstart.h"
#include "fight/field/actor3.h"
#include "fight/play/stateplay3.h"
#include "framework/appshell.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "game/wiring.h"
#include "platform/audio/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_state.h"
#include "platform/gl/gl_view.h"
#include "platform/base/log.h"
#include "platform/gl/texture2d.h"
#include "progress/levelnumbers.h"
#include "ui/menus/uilayer.h"
#include "ui/parts/uitags.h"
#include "benchpaths.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640;
// Launch: logo and loading picture, the main menu built at 3.5 s, its title
// settled a second later.
constexpr int kToMainMenuFrames = 200;
// After the fight starts: every enemy of the formation has dropped in.
constexpr int kFightSettleFrames = 240;
constexpr int kDojoFormation = 34;
constexpr int kDojoLevel = 0;
constexpr int kFrames = 120;
// After a menu change: the old menu has slid out, the new one in, and the
// costume menu's play button has bounced into place.
constexpr int kMenuSettleFrames = 80;

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop();
}

// The program's start-up on an offscreen view, as the desktop program runs
// it headless with a virtual clock and a fresh save folder.
class Game {
public:
    Game() {
        // llvmpipe reads its thread count when the display is first opened.
        setenv("LP_NUM_THREADS", "1", 1);
        engine::setLogQuiet(true);
        char tmpl[] = "/tmp/kestu-bench-frames-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        savedir_ = tmpl;
        std::string err;
        view_.reset(engine::HeadlessGLView::create(kWidth, kHeight, &err));
        if (!view_) return;
        engine::glstate::invalidate();
        engine::ShaderCache::instance().reloadDefaultShaders();
        engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudio>());
        auto& fu = engine::FileUtils::instance();
        fu.reset();
        fu.setDataRoot(exedir() + "/..");
        fu.setWritablePath(savedir_);
        auto& d = engine::Director::instance();
        d.reset();
        d.setVirtualClock(true);
        d.setOpenGLView(view_.get());
        installGame();
        std::srand(1);
        launched_ = app_.applicationDidFinishLaunching() && app_.resourcesReady();
    }
    ~Game() {
        setfightformation(0);
        engine::Director::instance().reset();
        engine::TextureCache::instance().removeAllTextures();
        engine::Director::instance().setOpenGLView(nullptr);
        view_.reset();
        std::error_code ignored;
        if (!savedir_.empty()) std::filesystem::remove_all(savedir_, ignored);
    }
    bool launched() const { return launched_ && view_; }

private:
    std::unique_ptr<engine::GLView> view_;
    AppShell app_;
    std::string savedir_;
    bool launched_ = false;
};

// Nobody is knocked out while the benchmark runs, so the field stays full.
void keepfightersup() {
    if (!gameplay3) return;
    for (int i = 0; i < gameplay3->actors.count; ++i) {
        cActor3* a = gameplay3->actors.items[i];
        a->hp = a->hpmax = 1000000;
    }
}

// Times kFrames main-loop steps of the screen that `enter` leads to.
void runframes(benchmark::State& state, const std::function<bool()>& enter, bool fight, int settle = 0) {
    Game g;
    if (!g.launched()) {
        state.SkipWithError("no headless start-up (GL or the resource archive missing)");
        return;
    }
    frames(kToMainMenuFrames);
    if (!enter()) {
        state.SkipWithError("the screen could not be entered");
        return;
    }
    frames(settle);
    if (fight) {
        for (int i = 0; i < kFightSettleFrames; ++i) {
            keepfightersup();
            frames(1);
        }
        if (!gameplay3) {
            state.SkipWithError("no fight running");
            return;
        }
        state.counters["fighters"] = gameplay3->actors.count;
    }
    auto& glcount = engine::glstate::counters();
    const auto before = glcount;
    for (auto _ : state) {
        if (fight) keepfightersup();
        frames(1);
    }
    const double n = double(state.iterations());
    state.counters["binds_per_frame"] = double(glcount.textureBinds - before.textureBinds) / n;
    state.counters["switches_per_frame"] = double(glcount.switches - before.switches) / n;
}

void BM_FrameTitle(benchmark::State& state) {
    runframes(
        state, [] { return true; }, false);
}
BENCHMARK(BM_FrameTitle)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->MeasureProcessCPUTime();

// The menu layer's node of `tag` inside its menu `menutag`, or null.
engine::Ref* menunode(int menutag, int tag) {
    UILayer* ui = UILayer::ofScene(engine::Director::instance().runningScene());
    engine::Node* menu = ui ? ui->getChildByTag(menutag) : nullptr;
    return menu ? menu->getChildByTag(tag) : nullptr;
}

UILayer* menulayer() { return UILayer::ofScene(engine::Director::instance().runningScene()); }

// The taps a player makes, through the callbacks their buttons call.
bool openlanguages() {
    engine::Ref* toggle = menunode(uitag::kMainMenu, uitag::kLanguageToggle);
    if (!toggle || !menulayer()) return false;
    menulayer()->menuCallbackSelectLang(toggle);
    return true;
}

bool picklevelscreen() {
    if (!menulayer() || !menunode(uitag::kMainMenu, uitag::kStartButton)) return false;
    menulayer()->menuCallbackStartGame(nullptr);
    return true;
}

bool pickcostumescreen() {
    if (!picklevelscreen()) return false;
    frames(kMenuSettleFrames);
    engine::Ref* first = menunode(uitag::kPickLevel, uitag::kFirstLevel);
    if (!first) return false;
    menulayer()->menuCallbackPickLvl(first);
    return true;
}

void BM_FrameMainMenu(benchmark::State& state) { runframes(state, openlanguages, false, kMenuSettleFrames); }
BENCHMARK(BM_FrameMainMenu)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->MeasureProcessCPUTime();

void BM_FramePickLevel(benchmark::State& state) { runframes(state, picklevelscreen, false, kMenuSettleFrames); }
BENCHMARK(BM_FramePickLevel)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->MeasureProcessCPUTime();

void BM_FramePickCostume(benchmark::State& state) { runframes(state, pickcostumescreen, false, kMenuSettleFrames); }
BENCHMARK(BM_FramePickCostume)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->MeasureProcessCPUTime();

void BM_FrameDojo33(benchmark::State& state) {
    runframes(
        state,
        [] {
            setfightformation(kDojoFormation);
            return startfightwhenready(kDojoLevel);
        },
        true);
}
BENCHMARK(BM_FrameDojo33)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->MeasureProcessCPUTime();

void BM_FrameStreet(benchmark::State& state) {
    runframes(
        state,
        [] {
            setfightformation(0);
            return startfightwhenready(kStreetLevel);
        },
        true);
}
BENCHMARK(BM_FrameStreet)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->MeasureProcessCPUTime();

}  // namespace
