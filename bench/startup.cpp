// The program's start-up, headless, as the desktop program runs it: the
// offscreen view, the engine reset, the launch (the resource archive read
// and checked as a whole, the scene made) and then
//   BM_StartupToFirstFrame  the first frame drawn (the maker's logo);
//                           budget 0.3 s on an idle machine;
//   BM_StartupToMainMenu    frames on the virtual clock until the main menu
//                           stands (the container created and loaded from
//                           the encrypted archive one second in, the title
//                           state, then the menu at 3.5 s of game time);
//                           reported with the frames it took.
// Wall-clock times; the shutdown after each run is not timed.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include "framework/appshell.h"
#include "framework/gamelayer.h"
#include "game/wiring.h"
#include "l10n/localizedstring.h"
#include "platform/audio/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_state.h"
#include "platform/gl/gl_view.h"
#include "platform/base/log.h"
#include "platform/base/ref.h"
#include "platform/scene/node.h"
#include "ui/parts/uitags.h"
#include "benchpaths.h"

namespace {

// Far more than the menu needs (140 frames); a run that never gets there fails.
constexpr int kMaxFramesToMenu = 400;

const std::string& saveDir() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/kestu-bench-startup-XXXXXX";
        const char* d = mkdtemp(tmpl);
        return std::string(d ? d : "/tmp");
    }();
    return dir;
}

// One launch of the program; launched() says whether the archive opened.
class Launch {
public:
    Launch() {
        std::string err;
        view_.reset(engine::HeadlessGLView::create(1136, 640, &err));
        if (!view_) return;
        engine::glstate::invalidate();
        engine::ShaderCache::instance().reloadDefaultShaders();
        engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudio>());
        auto& fu = engine::FileUtils::instance();
        fu.reset();
        fu.setDataRoot(exedir() + "/..");
        fu.setWritablePath(saveDir());
        auto& d = engine::Director::instance();
        d.reset();
        d.setVirtualClock(true);
        d.setOpenGLView(view_.get());
        launched_ = app_.applicationDidFinishLaunching();
    }
    ~Launch() {
        auto& d = engine::Director::instance();
        d.shutdown();
        LocalizedString::Destroy();
        engine::AutoreleasePool::instance().clear();
        d.setOpenGLView(nullptr);
    }
    bool launched() const { return launched_; }
    static void frame() { engine::Director::instance().mainLoop(); }
    static bool mainMenuShown() {
        engine::Scene* s = engine::Director::instance().runningScene();
        engine::Node* menus = s ? s->getChildByTag(GameLayer::kMenuTag) : nullptr;
        return menus && menus->getChildByTag(uitag::kMainMenu);
    }

private:
    std::unique_ptr<engine::GLView> view_;
    AppShell app_;
    bool launched_ = false;
};

void BM_StartupToFirstFrame(benchmark::State& state) {
    installGame();
    engine::setLogQuiet(true);
    for (auto _ : state) {
        auto run = std::make_unique<Launch>();
        if (!run->launched()) {
            state.SkipWithError("the launch failed (no view or no resource archive)");
            break;
        }
        Launch::frame();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_StartupToMainMenu(benchmark::State& state) {
    installGame();
    engine::setLogQuiet(true);
    int frames = 0;
    for (auto _ : state) {
        auto run = std::make_unique<Launch>();
        if (!run->launched()) {
            state.SkipWithError("the launch failed (no view or no resource archive)");
            break;
        }
        for (frames = 0; frames < kMaxFramesToMenu && !Launch::mainMenuShown(); ++frames) Launch::frame();
        state.PauseTiming();
        const bool shown = Launch::mainMenuShown();
        run.reset();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("no main menu after 400 frames");
            break;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupToMainMenu)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
