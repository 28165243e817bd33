// CPU skinning of one fighter: modifyskin (a matrix per joint, duplicates
// copied) beside a plain version that rotates every weight by its joint's
// quaternion, on the same data in the same run. Items are vertices.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include "buildconfig.h"
#include "engine3d/g3defmodelskeleton.h"
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3defskeletonani.h"
#include "engine3d/g3modelskin.h"
#include "engine3d/math3d.h"
#include "platform/file_utils.h"
#include "resources/loader.h"

namespace {

const char* const kMeshName = "GL3DData/models/actor_04_body_v2.md5mesh";

// A synthetic fighter-sized mesh: 1500 vertices of 4 weights on 18 joints, one
// vertex in eight a texture seam that repeats its neighbour's weights.
std::string synthetic() {
    const int joints = 18, verts = 1500;
    std::ostringstream s;
    s << "MD5Version 10\nnumJoints " << joints << "\nnumMeshes 1\njoints {\n";
    for (int j = 0; j < joints; ++j)
        s << "\"j" << j << "\" " << j - 1 << " ( " << 0.01 * j << " 0 " << 0.1 * j << " ) ( 0.1 0.05 "
          << 0.02 * j << " )\n";
    s << "}\nmesh {\n numverts " << verts << "\n";
    int w = 0;
    for (int v = 0; v < verts; ++v) {
        const bool seam = v % 8 == 7;
        s << " vert " << v << " ( " << (v % 37) / 37.0 << " " << (v % 41) / 41.0 << " ) " << (seam ? w - 4 : w)
          << " 4\n";
        if (!seam) w += 4;
    }
    s << " numtris " << verts - 2 << "\n";
    for (int t = 0; t < verts - 2; ++t) s << " tri " << t << " " << t << " " << t + 1 << " " << t + 2 << "\n";
    s << " numweights " << w << "\n";
    for (int i = 0; i < w; ++i)
        s << " weight " << i << " " << (i * 7) % joints << " 0.25 ( " << std::sin(i * 0.37) * 0.2 << " "
          << std::cos(i * 0.11) * 0.2 << " " << (i % 13) * 0.01 << " )\n";
    s << "}\n";
    return s.str();
}

std::string exedir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string p(buf, size_t(n));
    return p.substr(0, p.rfind('/'));
}

struct Fighter {
    cG3DefModelSkeleton* def = new cG3DefModelSkeleton("skeleton1");
    cG3DefModelSkin* defskin = new cG3DefModelSkin("skin1");
    cG3ModelSkeleton* posed = nullptr;
    cG3ModelSkin* skin = nullptr;
    float (*plain)[3] = nullptr;
    int verts = 0;
    std::string source;

    Fighter() {
        // The generated mesh of the build (loose or in the archive), else the stand-in.
        auto& fu = engine::FileUtils::instance();
        fu.setDataRoot(exedir() + "/..");
        fu.addSearchPath("Data");
        const char* pw = std::getenv("KESTU_ARCHIVE_PASSWORD");
        if (!fu.isFileExist(kMeshName))
            fu.addResourceArchive("Resources.zip", pw ? pw : KESTU_ARCHIVE_PASSWORD_DEFAULT);
        cLoader loader(nullptr);
        if (loader.readMD5Model(kMeshName, *def, *defskin) && defskin->num_meshes > 0) {
            source = "generated fighter";
        } else {
            releasegraphobj(def);
            releasegraphobj(defskin);
            def = new cG3DefModelSkeleton("skeleton1");
            defskin = new cG3DefModelSkin("skin1");
            const std::string text = synthetic();
            md5ReadModelText("synthetic", text.data(), text.size(), *def, *defskin);
            source = "synthetic";
        }
        defskin->optimize();
        posed = def->clone();
        skin = new cG3ModelSkin("skin1", *defskin);
        for (int m = 0; m < defskin->num_meshes; ++m) verts += defskin->meshes[m].num_verts;
        plain = new float[verts][3];
        // A pose away from the bind pose, so every joint really turns.
        for (int j = 0; j < posed->num_joints; ++j) {
            float q[4] = {0.1f * float(j % 3), 0.2f, 0.05f * float(j), 1};
            Quat_normalize(q);
            for (int k = 0; k < 4; ++k) posed->joints[j].orient[k] = q[k];
        }
    }
    ~Fighter() {
        delete[] plain;
        releasegraphobj(skin);
        releasegraphobj(posed);
        releasegraphobj(defskin);
        releasegraphobj(def);
    }

    // Every weight rotated by its joint's quaternion, no duplicate copying.
    void plainskin() {
        float (*out)[3] = plain;
        const md5_joint_t* J = posed->joints;
        for (int mi = 0; mi < defskin->num_meshes; ++mi) {
            const md5_mesh_t& m = defskin->meshes[mi];
            for (int v = 0; v < m.num_verts; ++v, ++out) {
                float p[3] = {0, 0, 0};
                const md5_vertex_t& vx = m.vertices[v];
                for (int w = vx.start; w < vx.start + vx.count; ++w) {
                    const md5_weight_t& wt = m.weights[w];
                    float r[3];
                    Quat_rotatePoint(J[wt.joint].orient, wt.pos, r);
                    for (int k = 0; k < 3; ++k) p[k] += wt.bias * (r[k] + J[wt.joint].pos[k]);
                }
                for (int k = 0; k < 3; ++k) (*out)[k] = p[k];
            }
        }
    }
};

Fighter& fighter() {
    static Fighter f;
    return f;
}

void BM_modifyskin(benchmark::State& state) {
    Fighter& f = fighter();
    for (auto _ : state) {
        f.skin->modifyskin(*f.defskin, *f.posed);
        benchmark::DoNotOptimize(f.skin->positions[0][0][0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * f.verts);
    state.SetLabel(f.source + ", " + std::to_string(f.verts) + " vertices");
}
BENCHMARK(BM_modifyskin);

void BM_plain_quaternion_skinning(benchmark::State& state) {
    Fighter& f = fighter();
    for (auto _ : state) {
        f.plainskin();
        benchmark::DoNotOptimize(f.plain[0][0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * f.verts);
    state.SetLabel(f.source + ", " + std::to_string(f.verts) + " vertices");
}
BENCHMARK(BM_plain_quaternion_skinning);

// Both again, interleaved, with the ratio as a counter (must stay >= 2).
void BM_speedup(benchmark::State& state) {
    Fighter& f = fighter();
    using clock = std::chrono::steady_clock;
    double ours = 0, plain = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        for (int i = 0; i < 50; ++i) f.skin->modifyskin(*f.defskin, *f.posed);
        benchmark::ClobberMemory();
        auto t1 = clock::now();
        for (int i = 0; i < 50; ++i) f.plainskin();
        benchmark::ClobberMemory();
        auto t2 = clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    // The two must agree, or the comparison means nothing.
    float worst = 0;
    int v = 0;
    for (int mi = 0; mi < f.defskin->num_meshes; ++mi)
        for (int i = 0; i < f.defskin->meshes[mi].num_verts; ++i, ++v)
            for (int k = 0; k < 3; ++k) worst = std::max(worst, std::fabs(f.skin->positions[mi][i][k] - f.plain[v][k]));
    if (worst > 1e-4f) state.SkipWithError("modifyskin and the plain skinning disagree");
    state.counters["speedup"] = plain / ours;
    state.counters["ours_Mverts_per_s"] = double(state.iterations()) * 50 * f.verts / ours / 1e6;
    state.counters["plain_Mverts_per_s"] = double(state.iterations()) * 50 * f.verts / plain / 1e6;
    state.SetLabel(f.source);
}
BENCHMARK(BM_speedup);

}  // namespace
