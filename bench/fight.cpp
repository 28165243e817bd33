// One tick of a street fight: the hero and 34 enemies on the field, all in
// motion and hitting (physics step, fighters posed and skinned, blows, cars,
// items, effects, stage). Reported per tick against the 25 ms tick budget;
// the median of the single ticks is the figure to read (median_ms).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/play/stage3wave.h"
#include "fight/play/stagemakers.h"
#include "fight/play/stateplay3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "graphics/graph20.h"
#include "platform/audio/audio_engine.h"
#include "platform/scene/director.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_state.h"
#include "platform/gl/gl_view.h"
#include "platform/base/log.h"
#include "l10n/languages.h"
#include "progress/levelnumbers.h"
#include "progress/userplay3.h"
#include "resources/loader.h"
#include "stages/gamestages.h"
#include "stages/stage3street.h"
#include "benchpaths.h"

namespace {

// ready() expects this many enemies plus the hero, so 34 means 35 actors; the error text in
// BM_StreetFightTick spells out 35 and has to change with it.
constexpr int kEnemies = 34;
constexpr double kBudgetMs = 25.0;

// A street fight on a headless GL context with the build's assets.
class StreetFight {
public:
    // The steps build on one another: the GL view comes first because the shaders need a context,
    // then the archive, then the loader and the globals, and last the fight. Without a view or an
    // archive it returns early with fight still null, which ready() reports as false.
    StreetFight() {
        std::string err;
        view.reset(engine::HeadlessGLView::create(1136, 640, &err));
        if (!view) return;
        engine::glstate::invalidate();
        engine::ShaderCache::instance().reloadDefaultShaders();
        engine::Director::instance().setOpenGLView(view.get());
        engine::AudioEngine::setBackend(std::make_unique<engine::SilentAudio>());
        auto& fu = engine::FileUtils::instance();
        fu.setDataRoot(exedir() + "/..");
        fu.addSearchPath("Data");
        if (!fu.addResourceArchive("Resources.zip", engine::FileUtils::archivePassword())) return;
        graph.open(1136, 640, 1, 1, L"");
        graph.width = 1136;
        graph.height = 640;
        graph.vwidth = 1136 / 2.0f;
        graph.vheight = 640 / 2.0f;
        loader = std::make_unique<cLoader>(&graph);
        game3d = new cGameGL3D();
        game3d->graph = &graph;
        game3d->loader = loader.get();
        gamegl3d = game3d;
        game = game3d;
        gameuser3 = new cUserPlay3(kLanguageCount);
        herodata = new cActorData3();
        herodata->load(*loader);
        game3d->herodata = herodata;
        stages.formation = kEnemies;
        stagemakers = &stages;
        // A fixed seed gives std::rand the same sequence in each run.
        std::srand(1);
        fight = new cStatePlay3(sFightDef(kStreetLevel));
        fight->load(*loader);
        fight->reset();
        fight->maxfighters = cStage3Street::kMaxFighters;
        // Until every enemy has dropped in and stands, keep everyone alive.
        for (int i = 0; i < 200; ++i) tick();
    }
    // This also runs after a constructor that returned early, so the pointers may still be null
    // and game3d is tested before use. Its herodata pointer is cleared before the release because
    // this class releases herodata itself further down.
    ~StreetFight() {
        releaseref(fight);
        stagemakers = nullptr;
        if (game3d) {
            game3d->herodata = nullptr;
            releaseref(game3d);
        }
        gamegl3d = nullptr;
        game = nullptr;
        gameuser3 = nullptr;
        releaseref(herodata);
        loader.reset();
        engine::Director::instance().setOpenGLView(nullptr);
    }
    bool ready() const { return fight && fight->actors.count == kEnemies + 1; }

    // The hero circles and punches or kicks; nobody is ever knocked out, so
    // the field stays full however long the benchmark runs.
    void tick() {
        // The angle grows by 0.05 radians a tick, so the stick turns a full circle in about 126
        // ticks. At t = 20 the angle is 1.0 and the stick reads (32, 50), the fractions being cut
        // off by the int conversion.
        const int t = fight->tick + 1;
        const float a = float(t) * 0.05f;
        fight->stick.pullx = int(60 * std::cos(a));
        fight->stick.pully = int(60 * std::sin(a));
        if (fight->player) {
            if (t % 20 == 0) fight->player->wantpunch = true;
            if (t % 50 == 0) fight->player->wantkick = true;
        }
        // Refilled before process, so the damage of one tick does not add to that of the next. The
        // loop lies inside the span BM_StreetFightTick times, as all of tick() does.
        for (int i = 0; i < fight->actors.count; ++i)
            fight->actors.items[i]->hp = fight->actors.items[i]->hpmax = 1000000;
        fight->process(0);
    }

    // Members are destroyed in reverse order, so the view, declared first, outlives graph and the
    // loader. game3d, herodata and fight are raw pointers, released by hand in the destructor.
    std::unique_ptr<engine::GLView> view;
    cGraph20 graph;
    std::unique_ptr<cLoader> loader;
    cGameGL3D* game3d = nullptr;
    cActorData3* herodata = nullptr;
    cStatePlay3* fight = nullptr;
    cGameStages stages;
};

void BM_StreetFightTick(benchmark::State& state) {
    engine::setLogQuiet(true);
    StreetFight f;
    if (!f.ready()) {
        state.SkipWithError("no street fight with 35 fighters (assets missing or fewer fighters)");
        return;
    }
    std::vector<double> ms;
    ms.reserve(100000);
    int blows = 0, effects = 0, sobjs = 0, moving = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f.tick();
        const auto t1 = std::chrono::steady_clock::now();
        const double d = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(d);
        ms.push_back(d * 1000);
        // Sampled after each tick, so something that lasts ten ticks is counted ten times: the
        // averages tell how many exist at once, not how many were started.
        blows += f.fight->attacks.count;
        effects += f.fight->vfxs.count;
        sobjs += f.fight->sobjs.count;
        for (int i = 0; i < f.fight->actors.count; ++i) {
            const b2Body* b = f.fight->actors.items[i]->body;
            // A squared speed above 0.01 means faster than 0.1, so slow drift does not count as
            // moving. A fighter without a body counts only through its act state.
            moving += (b && b->GetLinearVelocity().LengthSquared() > 0.01f) || f.fight->actors.items[i]->actstate != 0;
        }
    }
    std::sort(ms.begin(), ms.end());
    // With the 4000 iterations registered below, the median is element 2000 of the sorted list and
    // the 95th percentile element 3800. A median of 5 ms would give a budget_share of 0.2.
    const double median = ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
    state.counters["budget_share"] = median / kBudgetMs;
    state.counters["fighters"] = f.fight->actors.count;
    const double n = double(ms.size());
    state.counters["blows_avg"] = blows / n;
    state.counters["effects_avg"] = effects / n;
    state.counters["sobjs_avg"] = sobjs / n;
    state.counters["busy_fighters_avg"] = moving / n;  // moving or in an act state
}
BENCHMARK(BM_StreetFightTick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(4000);

}  // namespace
