// CPU skinning of one fighter: modifyskin (joint groups vectorised, see
// cG3SkinLayout), the vertex-by-vertex path it replaced (a matrix per joint,
// duplicates copied) and a plain version that rotates every weight by its
// joint's quaternion, on the same data in the same run. Items are vertices;
// ns_per_vertex is the figure held against the skinning budget.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <algorithm>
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
#include "engine3d/g3skinlayout.h"
#include "engine3d/math3d.h"
#include "platform/files/file_utils.h"
#include "resources/loader.h"
#include "benchpaths.h"

namespace {

const char* const kMeshName = "GL3DData/models/actor_04_body_v2.md5mesh";

// A synthetic fighter-sized mesh: 1500 vertices of 4 weights on 18 joints, one
// vertex in eight a texture seam that repeats its neighbour's weights.
std::string synthetic() {
    const int joints = 18, verts = 1500;
    std::ostringstream s;
    s << "MD5Version 10\nnumJoints " << joints << "\nnumMeshes 1\njoints {\n";
    // Joint j hangs on joint j - 1, one chain whose root j0 has parent -1. The format leaves the
    // fourth orientation number to be derived, so the squares of the three given must sum to at
    // most 1: at j = 17 they make 0.01 + 0.0025 + 0.1156 = 0.1281.
    for (int j = 0; j < joints; ++j)
        s << "\"j" << j << "\" " << j - 1 << " ( " << 0.01 * j << " 0 " << 0.1 * j << " ) ( 0.1 0.05 " << 0.02 * j
          << " )\n";
    s << "}\nmesh {\n numverts " << verts << "\n";
    int w = 0;
    for (int v = 0; v < verts; ++v) {
        // w is the next free weight. Vertices 0 to 6 start at weights 0, 4 and so on up to 24 and
        // leave w at 28; vertex 7 is a seam, starts at 28 - 4 = 24 like vertex 6 and takes no new
        // weights. Vertex 0 is not a seam, so w - 4 cannot fall below 0.
        const bool seam = v % 8 == 7;
        s << " vert " << v << " ( " << (v % 37) / 37.0 << " " << (v % 41) / 41.0 << " ) " << (seam ? w - 4 : w)
          << " 4\n";
        if (!seam) w += 4;
    }
    s << " numtris " << verts - 2 << "\n";
    for (int t = 0; t < verts - 2; ++t) s << " tri " << t << " " << t << " " << t + 1 << " " << t + 2 << "\n";
    s << " numweights " << w << "\n";
    // Four biases of 0.25 sum to 1 for a vertex. 7 and 18 share no factor, so the joint index
    // visits all 18 joints before it repeats, and the four weights of a vertex lie on different
    // joints: 0, 7, 14 and 3 for vertex 0.
    for (int i = 0; i < w; ++i)
        s << " weight " << i << " " << (i * 7) % joints << " 0.25 ( " << std::sin(i * 0.37) * 0.2 << " "
          << std::cos(i * 0.11) * 0.2 << " " << (i % 13) * 0.01 << " )\n";
    s << "}\n";
    return s.str();
}

// The one fighter the benchmarks share. skin, vertexwise and plain hold the results of the three
// ways of skinning, kept apart so that BM_speedup can compare them; the definition and the pose
// are common to all three.
struct Fighter {
    cG3DefModelSkeleton* def = new cG3DefModelSkeleton("skeleton1");
    cG3DefModelSkin* defskin = new cG3DefModelSkin("skin1");
    cG3ModelSkeleton* posed = nullptr;
    cG3ModelSkin* skin = nullptr;
    cG3ModelSkin* vertexwise = nullptr;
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
            // Both objects are replaced, so that nothing a failed read may have left in them mixes
            // with the synthetic mesh.
            releasegraphobj(def);
            releasegraphobj(defskin);
            def = new cG3DefModelSkeleton("skeleton1");
            defskin = new cG3DefModelSkin("skin1");
            const std::string text = synthetic();
            md5ReadModelText("synthetic", text.data(), text.size(), *def, *defskin);
            source = "synthetic";
        }
        // Done before the skins are built and the vertices counted, so that all three ways work on
        // the same final meshes.
        defskin->optimize();
        posed = def->clone();
        skin = new cG3ModelSkin("skin1", *defskin);
        vertexwise = new cG3ModelSkin("skin1", *defskin);
        for (int m = 0; m < defskin->num_meshes; ++m) verts += defskin->meshes[m].num_verts;
        // One row per vertex of all meshes, end to end in mesh order; plainskin writes it and
        // BM_speedup reads it in that order.
        plain = new float[verts][3];
        // A pose away from the bind pose, so every joint really turns.
        for (int j = 0; j < posed->num_joints; ++j) {
            // Joint 4, for example, gets (0.1, 0.2, 0.2, 1) before normalising. The last component
            // of 1 keeps the length at 1 or more, so it cannot be zero. Only orientations change,
            // each set on its own without passing a parent's turn on; the positions stay as
            // cloned.
            float q[4] = {0.1f * float(j % 3), 0.2f, 0.05f * float(j), 1};
            Quat_normalize(q);
            for (int k = 0; k < 4; ++k) posed->joints[j].orient[k] = q[k];
        }
    }
    ~Fighter() {
        delete[] plain;
        releasegraphobj(skin);
        releasegraphobj(vertexwise);
        releasegraphobj(posed);
        releasegraphobj(defskin);
        releasegraphobj(def);
    }

    int groups() const {
        int n = 0;
        for (int m = 0; m < defskin->num_meshes; ++m)
            if (const cG3SkinLayout* l = defskin->layout(m)) n += l->groupcount();
        return n;
    }

    // Every weight rotated by its joint's quaternion, no duplicate copying.
    void plainskin() {
        float(*out)[3] = plain;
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
                    // The weight's point is turned by its joint, moved by the joint's position and
                    // scaled by its bias. With an unturned joint at (1, 0, 0), a point (0, 2, 0)
                    // and a bias of 0.25 it adds (0.25, 0.5, 0).
                    for (int k = 0; k < 3; ++k) p[k] += wt.bias * (r[k] + J[wt.joint].pos[k]);
                }
                for (int k = 0; k < 3; ++k) (*out)[k] = p[k];
            }
        }
    }
};

Fighter& fighter() {
    // Built on the first call, which the benchmarks make before their timed loop, so loading is
    // not measured; later benchmarks reuse the same mesh and pose.
    static Fighter f;
    return f;
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point t0, Clock::time_point t1) { return std::chrono::duration<double>(t1 - t0).count(); }

// Runs one way of skinning the fighter as the benchmark's body.
template <class Skin>
void measure(benchmark::State& state, Skin skinonce, const char* what) {
    Fighter& f = fighter();
    const auto t0 = Clock::now();
    for (auto _ : state) {
        skinonce(f);
        // To the compiler this counts as a read of memory, so the stored positions cannot be
        // optimised away although nothing in the loop reads them.
        benchmark::ClobberMemory();
    }
    const double s = seconds(t0, Clock::now());
    state.SetItemsProcessed(state.iterations() * f.verts);
    state.counters["ns_per_vertex"] = s * 1e9 / (double(state.iterations()) * f.verts);
    state.SetLabel(std::string(what) + ", " + f.source + ", " + std::to_string(f.verts) + " vertices");
}

void BM_modifyskin(benchmark::State& state) {
    measure(
        state, [](Fighter& f) { f.skin->modifyskin(*f.defskin, *f.posed); },
        ("joint groups: " + std::to_string(fighter().groups())).c_str());
}
BENCHMARK(BM_modifyskin);

void BM_modifyskin_vertexwise(benchmark::State& state) {
    measure(
        state, [](Fighter& f) { f.vertexwise->modifyskinvertexwise(*f.defskin, *f.posed); }, "vertex by vertex");
}
BENCHMARK(BM_modifyskin_vertexwise);

void BM_plain_quaternion_skinning(benchmark::State& state) {
    measure(
        state, [](Fighter& f) { f.plainskin(); }, "quaternion per weight");
}
BENCHMARK(BM_plain_quaternion_skinning);

// The three again, interleaved, with the ratios as counters (modifyskin must
// stay at least 8 times the plain skinning) and the largest difference of
// modifyskin from the vertex-by-vertex path.
void BM_speedup(benchmark::State& state) {
    Fighter& f = fighter();
    // Fifty passes make each timed span long against the cost of reading the clock; n below
    // multiplies them back in.
    constexpr int kRounds = 50;
    double ours = 0, old = 0, plain = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kRounds; ++i) f.skin->modifyskin(*f.defskin, *f.posed);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        for (int i = 0; i < kRounds; ++i) f.vertexwise->modifyskinvertexwise(*f.defskin, *f.posed);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        for (int i = 0; i < kRounds; ++i) f.plainskin();
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        ours += seconds(t0, t1);
        old += seconds(t1, t2);
        plain += seconds(t2, t3);
    }
    // They must agree, or the comparison means nothing.
    float worst = 0, worstplain = 0;
    int v = 0;
    for (int mi = 0; mi < f.defskin->num_meshes; ++mi)
        for (int i = 0; i < f.defskin->meshes[mi].num_verts; ++i, ++v)
            for (int k = 0; k < 3; ++k) {
                const float p = f.skin->positions[mi][i][k];
                worst = std::max(worst, std::fabs(p - f.vertexwise->positions[mi][i][k]));
                worstplain = std::max(worstplain, std::fabs(p - f.plain[v][k]));
            }
    // The plain skinning gets a wider bound, 1e-4 against 1e-6, since it turns points by
    // quaternion and rounds differently. The pose does not change during the run, so the positions
    // of the last round stand for every round.
    if (!(worst <= 1e-6f)) state.SkipWithError("modifyskin and the vertex-by-vertex skinning disagree");
    if (!(worstplain <= 1e-4f)) state.SkipWithError("modifyskin and the plain skinning disagree");
    const double n = double(state.iterations()) * kRounds * f.verts;
    // Both ratios are taken against the plain skinning: 40 ms over 5 ms gives 8. The gain of
    // modifyskin over the vertex-by-vertex path is therefore speedup divided by
    // vertexwise_speedup.
    state.counters["speedup"] = plain / ours;
    state.counters["vertexwise_speedup"] = plain / old;
    state.counters["ns_per_vertex"] = ours * 1e9 / n;
    state.counters["vertexwise_ns_per_vertex"] = old * 1e9 / n;
    state.counters["plain_ns_per_vertex"] = plain * 1e9 / n;
    state.counters["max_diff"] = worst;
    state.counters["max_diff_plain"] = worstplain;
    state.SetLabel(f.source);
}
BENCHMARK(BM_speedup);

}  // namespace
