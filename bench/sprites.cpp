// 2D sprite drawing through the GLES2 device on a headless EGL context
// (llvmpipe without a GPU): a HUD-like frame of clipped sprites from one
// sheet, and the same frame alternating two textures, so the cost of the
// binds the device saves shows. Items are sprites.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <GLES2/gl2.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "graphics/graph20.h"
#include "graphics/graphtexture.h"
#include "platform/scene/director.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_state.h"
#include "platform/gl/gl_view.h"
#include "platform/gl/image.h"

namespace {

struct Scene {
    std::unique_ptr<engine::GLView> view;
    cGraph20 graph;
    cGraphTexture* a = nullptr;
    cGraphTexture* b = nullptr;
    std::string dir;

    bool open() {
        std::string err;
        view.reset(engine::HeadlessGLView::create(1136, 640, &err));
        if (!view) return false;
        engine::Director::instance().setOpenGLView(view.get());
        char tmpl[] = "/tmp/kestu-bench-XXXXXX";
        if (!mkdtemp(tmpl)) return false;
        dir = tmpl;
        engine::FileUtils::instance().setDataRoot(dir);
        for (const char* n : {"a.png", "b.png"}) {
            engine::Image img;
            img.width = img.height = 128;
            img.rgba.assign(128 * 128 * 4, n[0] == 'a' ? 200 : 90);
            engine::writePngFile(dir + "/" + n, img);
        }
        a = new cGraphTexture("a", "a.png", false);
        b = new cGraphTexture("b", "b.png", false);
        graph.open(1136, 640, 2, 2, L"");
        graph.width = 1136;
        graph.height = 640;
        return a->valid() && b->valid();
    }
    ~Scene() {
        releasegraphobj(a);
        releasegraphobj(b);
        engine::Director::instance().setOpenGLView(nullptr);
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }

    void frame(int sprites, bool alternate) {
        graph.beginDraw();
        graph.ClearBuffer(true, false);
        graph.Set2D();
        for (int i = 0; i < sprites; ++i) {
            float x = float((i * 37) % 600) - 20, y = float((i * 53) % 340) - 10;  // some cut at the edges
            cGraphTexture* t = alternate && (i & 1) ? b : a;
            graph.drawx(t, {x, x + 24, y, y + 24}, {0, 48, 0, 48});
        }
        glFinish();
    }
};

// range(0) sprites a frame; range(1) 0 for one sheet, 1 for two textures
// alternating.
void BM_Sprites(benchmark::State& state) {
    Scene s;
    if (!s.open()) return state.SkipWithError("no headless EGL context");
    const int n = int(state.range(0));
    const bool alternate = state.range(1) != 0;
    auto before = engine::glstate::counters().textureBinds;
    for (auto _ : state) s.frame(n, alternate);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["binds_per_frame"] =
        double(engine::glstate::counters().textureBinds - before) / double(state.iterations());
}
BENCHMARK(BM_Sprites)
    ->ArgNames({"sprites", "alternating"})
    ->ArgsProduct({{200, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
