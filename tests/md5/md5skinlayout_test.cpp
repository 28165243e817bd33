// The grouped skinning layout against skinning vertex by vertex, on small
// meshes built to hit every branch of the layout and on the game's fighter.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "engine3d/g3skinlayout.h"
#include "engine3d/math3d.h"
#include "md5_helpers.h"
#include "platform/files/file_utils.h"
#include "resources/loader.h"

using namespace md5test;

namespace {

// The grouped path computes every float by the reference's expression in its
// order, both built without contraction (src/CMakeLists.txt), so they agree
// to the bit on every machine (a -0 against a +0 counts as equal).
constexpr float kTolerance = 0.f;

// Six joints, each turned and moved, so no matrix is the identity.
const std::vector<std::string> kSixJoints = {
    "root -1 ( 0 0 0.9 ) ( 0.1 -0.2 0.05 )", "a 0 ( 0.1 0 1.1 ) ( -0.3 0.1 0.2 )",
    "b 1 ( 0 0.2 1.3 ) ( 0.2 0.2 -0.4 )",    "c 1 ( -0.2 0 1.2 ) ( 0 0.5 0.1 )",
    "d 0 ( 0.1 -0.1 0.5 ) ( 0.6 0 0 )",      "e 4 ( 0.1 -0.1 0.1 ) ( -0.1 -0.1 -0.1 )"};

// A weight of joint j whose position and bias vary with k; biases are not
// meant to sum to 1.
W weight(int j, int k) {
    return {j, 0.15f + 0.2f * float(k % 5), 0.3f * std::sin(1.7f * float(k)), 0.2f * std::cos(0.9f * float(k)),
            0.05f * float(k % 7) - 0.1f};
}

// n vertices of w weights each on joints (first + t) % 6, t < w: every one in
// the same group, so the count decides how the group is padded.
std::vector<std::vector<W>> uniform(int n, int w, int first = 0) {
    std::vector<std::vector<W>> vs;
    for (int v = 0; v < n; ++v) {
        std::vector<W> ws;
        for (int t = 0; t < w; ++t) ws.push_back(weight((first + t) % 6, v * 5 + t));
        vs.push_back(ws);
    }
    return vs;
}

// A pose away from the bind pose: every joint turned differently and moved.
void pose(cG3ModelSkeleton& s) {
    for (int j = 0; j < s.num_joints; ++j) {
        float q[4] = {0.1f * float(j % 3) - 0.05f, 0.2f, 0.07f * float(j) - 0.2f, 0.9f};
        Quat_normalize(q);
        for (int k = 0; k < 4; ++k) s.joints[j].orient[k] = q[k];
        s.joints[j].pos[0] += 0.03f * float(j);
        s.joints[j].pos[2] -= 0.02f * float(j);
    }
}

// The largest difference between modifyskin and the vertex-by-vertex reference.
float worstdifference(const cG3DefModelSkin& def, cG3ModelSkeleton& skel) {
    Ref<cG3ModelSkin> fast(new cG3ModelSkin("fast", def)), ref(new cG3ModelSkin("ref", def));
    fast->modifyskin(def, skel);
    ref->modifyskinvertexwise(def, skel);
    float worst = 0;
    for (int mi = 0; mi < def.num_meshes; ++mi)
        for (int v = 0; v < def.meshes[mi].num_verts; ++v)
            for (int k = 0; k < 3; ++k) {
                const float d = std::fabs(fast->positions[mi][v][k] - ref->positions[mi][v][k]);
                worst = std::max(worst, std::isnan(d) ? INFINITY : d);
            }
    return worst;
}

float posedworst(MeshLoad& m) {
    Ref<cG3ModelSkeleton> skel(m.skel->clone());
    pose(*skel);
    return worstdifference(*m.skin, *skel);
}

TEST(MD5SkinLayout, EqualsVertexWiseForOneTwoAndFourWeights) {
    struct Case {
        int verts, weights, groups;
    } const cases[] = {
        {1, 1, 1}, {13, 1, 1}, {8, 2, 1}, {9, 2, 1},
        {7, 4, 1}, {17, 4, 1}, {3, 3, 1}, {101, 2, 1},  // one long run: whole blocks and an overlapping last one
    };
    for (const Case& c : cases) {
        MeshLoad m;
        readmesh(m, meshfile(kSixJoints, uniform(c.verts, c.weights)));
        ASSERT_EQ(m.o.out, "");
        m.skin->optimize();
        const cG3SkinLayout* layout = m.skin->layout(0);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->groupcount(), c.groups) << c.verts << "x" << c.weights;
        const int lanes = cG3SkinLayout::kLanes;
        EXPECT_EQ(layout->lanecount(), (c.verts + lanes - 1) / lanes * lanes);
        EXPECT_EQ(layout->directcount(), c.verts < lanes ? 0 : (c.verts + lanes - 1) / lanes);
        EXPECT_LE(posedworst(m), kTolerance) << c.verts << " vertices of " << c.weights << " weights";
    }
}

// A mesh whose vertex v is of kind keys[v]: 'A' two weights on joints 1 and
// 2, 'B' one on joint 0, 'C' three on joints 3, 4 and 5, '=' a seam that
// repeats the weights of the vertex before it.
std::vector<std::vector<W>> keyed(const std::string& keys) {
    std::vector<std::vector<W>> vs;
    for (size_t v = 0; v < keys.size(); ++v) {
        const int k = int(v) * 3;
        switch (keys[v]) {
            case 'A': vs.push_back({weight(1, k), weight(2, k + 1)}); break;
            case 'B': vs.push_back({weight(0, k)}); break;
            case 'C': vs.push_back({weight(3, k), weight(4, k + 1), weight(5, k + 2)}); break;
            default: vs.push_back(vs.back()); break;
        }
    }
    return vs;
}

// Runs of consecutive vertices of a group are stored straight into the
// output (ending with an overlapping block); shorter runs share padded blocks.
// A block that wrote past its run, or a padded one that missed a vertex,
// would leave a vertex different from the reference.
TEST(MD5SkinLayout, RunsAreStoredStraightAndTheRestPadded) {
    struct Case {
        const char* keys;
        int groups, direct, lanes;
    } const cases[] = {
        {"AAAA", 1, 1, 4},
        {"AAAAAAA", 1, 2, 8},          // the last block overlaps the first
        {"AAAAABAAAAA", 2, 4, 20},     // a run cut by another group's vertex
        {"ABABABAB", 2, 0, 8},         // no run long enough: all padded
        {"BBBBBBBBAA", 2, 2, 12},      // a short run at the end of the mesh
        {"AAAA=AAAAC", 2, 2, 12},      // a seam between two runs
        {"CCCAAAAAACCCCC", 2, 4, 20},  // a group with both kinds
    };
    for (const Case& c : cases) {
        MeshLoad m;
        readmesh(m, meshfile(kSixJoints, keyed(c.keys)));
        ASSERT_EQ(m.o.out, "");
        m.skin->optimize();
        const cG3SkinLayout* layout = m.skin->layout(0);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->groupcount(), c.groups) << c.keys;
        EXPECT_EQ(layout->directcount(), c.direct) << c.keys;
        EXPECT_EQ(layout->lanecount(), c.lanes) << c.keys;
        EXPECT_LE(posedworst(m), kTolerance) << c.keys;
    }
}

// More joints than the per-call table of coefficients holds: the groups on
// the joints past it lay out their own.
TEST(MD5SkinLayout, JointsPastTheTableAreSkinnedAlike) {
    const int nj = cG3SkinLayout::kTableJoints + 6;
    std::vector<std::string> joints;
    for (int j = 0; j < nj; ++j)
        joints.push_back("j" + std::to_string(j) + " " + std::to_string(j - 1) + " ( 0.01 0.02 " +
                         std::to_string(0.01 * j) + " ) ( 0.1 " + std::to_string(0.003 * j) + " 0.05 )");
    std::vector<std::vector<W>> vs;
    for (int v = 0; v < 5 * nj; ++v) {
        const int j = v / 5;  // runs of five on each joint, the last ones past the table
        vs.push_back(v % 2 ? std::vector<W>{weight(j, v)} : std::vector<W>{weight(j, v), weight((j + 7) % nj, v + 1)});
    }
    MeshLoad m;
    readmesh(m, meshfile(joints, vs));
    ASSERT_EQ(m.o.out, "");
    m.skin->optimize();
    ASSERT_NE(m.skin->layout(0), nullptr);
    EXPECT_GT(m.skin->layout(0)->groupcount(), nj);
    EXPECT_LE(posedworst(m), kTolerance);
}

// Vertices of 1, 2 and 4 weights in several groups, with seams (duplicates),
// vertices the layout leaves to the reference (no weight, five weights), a
// weight range running past the weights and a vertex count that fills no vector.
std::string mixedmesh() {
    std::vector<std::vector<W>> vs;
    for (int v = 0; v < 29; ++v) {
        const int w = v % 3 == 0 ? 1 : v % 3 == 1 ? 2 : 4;
        std::vector<W> ws;
        for (int t = 0; t < w; ++t) ws.push_back(weight((v % 2 + 2 * t) % 6, v * 4 + t));
        vs.push_back(ws);
    }
    vs.push_back(vs[4]);  // a seam of vertex 4: same weights, a copy
    vs.push_back({});     // no weights
    std::vector<W> five;
    for (int t = 0; t < 5; ++t) five.push_back(weight(t, 200 + t));
    vs.push_back(five);
    vs.push_back(vs[5]);
    std::string f = meshfile(kSixJoints, vs);
    // The last vertex's range runs two weights past the end of the array.
    const std::string last = "vert " + std::to_string(vs.size() - 1) + " ";
    const size_t at = f.find(last);
    const size_t eol = f.find('\n', at);
    const size_t sp = f.rfind(' ', eol);
    f.replace(sp + 1, eol - sp - 1, "6");
    return f;
}

TEST(MD5SkinLayout, EqualsVertexWiseOnAMixedMesh) {
    MeshLoad m;
    readmesh(m, mixedmesh());
    m.skin->optimize();
    ASSERT_EQ(m.skin->meshes[0].vertices[29].dup, 4);
    const cG3SkinLayout* layout = m.skin->layout(0);
    ASSERT_NE(layout, nullptr);
    EXPECT_GE(layout->groupcount(), 4);
    EXPECT_LE(posedworst(m), kTolerance);
    // In the bind pose as well (the pose skinned at load).
    Ref<cG3ModelSkeleton> bind(m.skel->clone());
    EXPECT_LE(worstdifference(*m.skin, *bind), kTolerance);
}

TEST(MD5SkinLayout, JointsTheSkeletonLacksAddNothing) {
    MeshLoad m;
    std::vector<std::vector<W>> vs = uniform(11, 2, 3);  // joints 3 and 4
    std::vector<std::vector<W>> more = uniform(6, 1, 0);
    vs.insert(vs.end(), more.begin(), more.end());
    vs.push_back({weight(9, 1), weight(0, 2)});  // joint 9: none such
    vs.push_back({weight(-2, 3)});
    readmesh(m, meshfile(kSixJoints, vs));
    m.skin->optimize();
    ASSERT_NE(m.skin->layout(0), nullptr);
    EXPECT_LE(posedworst(m), kTolerance);
    // A skeleton of four joints: the groups on joints 3 and 4 fall back.
    Ref<cG3ModelSkeleton> shortskel(new cG3ModelSkeleton("short"));
    ASSERT_TRUE(shortskel->allocjoints(4));
    pose(*shortskel);
    EXPECT_LE(worstdifference(*m.skin, *shortskel), kTolerance);
    Ref<cG3ModelSkin> s(new cG3ModelSkin("s", *m.skin));
    s->modifyskin(*m.skin, *shortskel);
    const int single = 11;  // the first vertex on joint 0 alone
    EXPECT_NE(s->positions[0][single][0], 0.f);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s->positions[0][18][k], 0.f);  // joint -2 only
}

TEST(MD5SkinLayout, ReplacedArraysAreNotSkinnedFromTheOldLayout) {
    MeshLoad m;
    readmesh(m, meshfile(kSixJoints, uniform(10, 2)));
    m.skin->optimize();
    ASSERT_NE(m.skin->layout(0), nullptr);
    md5_mesh_t& mesh = m.skin->meshes[0];
    md5_weight_t* moved = new md5_weight_t[size_t(mesh.num_weights)];
    for (int w = 0; w < mesh.num_weights; ++w) {
        moved[w] = mesh.weights[w];
        moved[w].pos[0] += 1;
    }
    delete[] mesh.weights;
    mesh.weights = moved;
    EXPECT_EQ(m.skin->layout(0), nullptr);
    EXPECT_LE(posedworst(m), kTolerance);  // both from the new weights
    m.skin->optimize();
    EXPECT_NE(m.skin->layout(0), nullptr);
    EXPECT_LE(posedworst(m), kTolerance);
}

TEST(MD5SkinLayout, SkinsWithoutOptimizeAndWithoutMeshes) {
    MeshLoad m;
    readmesh(m, meshfile(kSixJoints, uniform(5, 2)));
    EXPECT_EQ(m.skin->layout(0), nullptr);  // not optimized: vertex by vertex
    EXPECT_LE(posedworst(m), kTolerance);
    MeshLoad empty;
    readmesh(empty, "numJoints 1\nnumMeshes 1\njoints {\nr -1 ( 0 0 0 ) ( 0 0 0 )\n}\nmesh {\n}\n");
    empty.skin->optimize();
    ASSERT_NE(empty.skin->layout(0), nullptr);
    EXPECT_EQ(empty.skin->layout(0)->groupcount(), 0);
    EXPECT_LE(posedworst(empty), kTolerance);
    EXPECT_EQ(empty.skin->layout(1), nullptr);
}

// The fighter the game loads, from the build's resource archive.
TEST(MD5SkinLayout, EqualsVertexWiseOnTheGameFighter) {
    auto& fu = engine::FileUtils::instance();
    fu.reset();
    fu.setDataRoot(KESTU_BINARY_DIR);
    fu.addSearchPath("Data");
    ASSERT_TRUE(fu.addResourceArchive("Resources.zip", engine::FileUtils::archivePassword()))
        << "no " KESTU_BINARY_DIR "/Data/Resources.zip (built by the assets target)";
    MeshLoad m;
    cLoader loader(nullptr);
    ASSERT_TRUE(loader.readMD5Model("GL3DData/models/actor_04_body_v2.md5mesh", *m.skel, *m.skin));
    fu.reset();
    ASSERT_GT(m.skin->num_meshes, 0);
    m.skin->optimize();
    int verts = 0, lanes = 0;
    for (int mi = 0; mi < m.skin->num_meshes; ++mi) {
        ASSERT_NE(m.skin->layout(mi), nullptr);
        verts += m.skin->meshes[mi].num_verts;
        lanes += m.skin->layout(mi)->lanecount();
    }
    EXPECT_GT(lanes, 0);
    EXPECT_LE(lanes, verts * 3 / 2);  // grouping pays: little padding
    Ref<cG3ModelSkeleton> bind(m.skel->clone());
    EXPECT_LE(worstdifference(*m.skin, *bind), kTolerance);
    EXPECT_LE(posedworst(m), kTolerance);
}

}  // namespace
