/*
 * Checks the way from loaded mesh definitions to drawn vertices. optimize() marks each vertex that
 * repeats an earlier one, modifyskin() blends the weights of a posed skeleton into positions,
 * GenerateLightingInfo() derives weight normals, and draw() hands the stored arrays to a device
 * that records its calls. Definitions from readmesh() are shared, while a Posed holds the cloned
 * skeleton and the skin with its own positions. The last test follows the reference counts that
 * tie a clone to its definition.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>
#include "engine3d/g3modelskeleton.h"
#include "graphics/graph.h"
#include "md5_helpers.h"
#include "recording_graph.h"

using namespace md5test;

namespace {

const std::vector<std::string> kTwoJoints = {"root -1 ( 0 0 0 ) ( 0 0 0 )", "arm 0 ( 0 0 0 ) ( 0 0 0 )"};

// A W is joint, bias and x, y, z. These two halves add up to a full bias and sit on different
// joints, so swapping or replacing one is a real change.
const W a{0, 0.5f, 1, 0, 0}, b{1, 0.5f, 0, 1, 0};

TEST(MD5Optimize, DuplicateVerticesPointAtTheFirstEqualOne) {
    // Equal biases and alternating joints leave the position as what tells weights on the same
    // joint apart.
    const W w5[5] = {{0, .2f, 1, 0, 0}, {1, .2f, 2, 0, 0}, {0, .2f, 3, 0, 0}, {1, .2f, 4, 0, 0}, {0, .2f, 5, 0, 0}};
    const W aoff{0, 0.5f + 2e-5f, 1, 0, 0};   // bias beyond the tolerance
    const W anear{0, 0.5f, 1.000005f, 0, 0};  // position within it
    const W ajoint{1, 0.5f, 1, 0, 0};         // other joint
    struct Case {
        const char* what;
        std::vector<W> weights;
        int dup;
    };
    // dup is the index of an earlier equal vertex, or -1. Order is ignored for the sets of two and
    // four here, so vertex 12 matches 11, but the set of five matches just in the same order:
    // vertex 9 finds 8 and vertex 10 finds nothing. The pair {a, a} must not pass for {a, b} by
    // matching a twice.
    const std::vector<Case> cases = {
        {"first", {a, b}, -1},
        {"same weights in order", {a, b}, 0},
        {"reordered, two weights", {b, a}, 0},
        {"within tolerance", {anear, b}, 0},
        {"bias differs", {aoff, b}, -1},
        {"joint differs", {ajoint, b}, -1},
        {"one weight taken twice", {a, a}, -1},
        {"other count", {a}, -1},
        {"five in order", {w5[0], w5[1], w5[2], w5[3], w5[4]}, -1},
        {"five again in order", {w5[0], w5[1], w5[2], w5[3], w5[4]}, 8},
        {"five reordered", {w5[4], w5[3], w5[2], w5[1], w5[0]}, -1},
        {"four reordered", {w5[3], w5[2], w5[1], w5[0]}, -1},
        {"four reordered back", {w5[0], w5[1], w5[3], w5[2]}, 11},
        {"same as vertex 4", {aoff, b}, 4},
    };
    std::vector<std::vector<W>> wv;
    for (const Case& c : cases) wv.push_back(c.weights);
    MeshLoad m;
    readmesh(m, meshfile(kTwoJoints, wv));
    ASSERT_EQ(m.o.out, "");
    m.skin->optimize();
    const md5_mesh_t& mesh = m.skin->meshes[0];
    for (size_t v = 0; v < cases.size(); ++v)
        EXPECT_EQ(mesh.vertices[v].dup, cases[v].dup) << "vertex " << v << ": " << cases[v].what;
}

TEST(MD5Optimize, SharedFirstWeightAndSeamsMatch) {
    // Vertices naming the same weights match whatever those weights hold, and
    // texture coordinates play no part.
    MeshLoad m;
    readmesh(m,
             "numJoints 1\nnumMeshes 1\njoints {\nr -1 ( 0 0 0 ) ( 0 0 0 )\n}\nmesh {\n numverts 4\n"
             " vert 0 ( 0 0 ) 0 2\n vert 1 ( 1 1 ) 0 2\n vert 2 ( 0 0 ) 1 1\n vert 3 ( 0 0 ) 5 0\n"
             " numtris 1\n tri 0 0 1 2\n numweights 2\n weight 0 0 0.5 ( 1 2 3 )\n"
             " weight 1 0 0.5 ( 4 5 6 )\n}\n");
    m.skin->optimize();
    const md5_vertex_t* v = m.skin->meshes[0].vertices;
    EXPECT_EQ(v[1].dup, 0);
    EXPECT_EQ(v[2].dup, -1);
    EXPECT_EQ(v[3].dup, -1);  // no earlier vertex without weights
}

// A skeleton cloned from the definition, released with the test.
struct Posed {
    Ref<cG3ModelSkeleton> skel;
    Ref<cG3ModelSkin> skin;
    Posed(MeshLoad& m) : skel(m.skel->clone()), skin(new cG3ModelSkin("skin1", *m.skin)) {}
};

void setjoint(md5_joint_t& j, float px, float py, float pz, float qx, float qy, float qz, float qw) {
    j.pos[0] = px, j.pos[1] = py, j.pos[2] = pz;
    j.orient[0] = qx, j.orient[1] = qy, j.orient[2] = qz, j.orient[3] = qw;
}

TEST(MD5Skinning, IdentitySkeletonGivesTheBiasWeightedSum) {
    MeshLoad m;
    // Vertex 1 works out as 0.25 * (4, 8, 12) + 0.75 * (-4, 0, 4) = (-2, 2, 6). Vertex 2 repeats
    // vertex 0 with its weights swapped.
    readmesh(m, meshfile(kTwoJoints, {{a, b}, {{0, 0.25f, 4, 8, 12}, {1, 0.75f, -4, 0, 4}}, {b, a}}));
    m.skin->optimize();
    Posed p(m);
    p.skin->modifyskin(*m.skin, *p.skel);
    const float expect[3][3] = {{0.5f, 0.5f, 0}, {-2, 2, 6}, {0.5f, 0.5f, 0}};
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p.skin->positions[0][v][k], expect[v][k], 1e-6) << v << "," << k;
}

TEST(MD5Skinning, PosedJointsRotateAndMoveTheirWeights) {
    MeshLoad m;
    readmesh(m, meshfile(kTwoJoints, {{{1, 1, 1, 0, 0}}, {a, b}, {b, a}}));
    m.skin->optimize();
    ASSERT_EQ(m.skin->meshes[0].vertices[2].dup, 1);
    Posed p(m);
    const float h = std::sqrt(0.5f);
    setjoint(p.skel->joints[1], 0, 0, 5, 0, 0, h, h);  // 90 degrees about Z, raised by 5
    setjoint(p.skel->joints[0], 10, 0, 0, 0, 0, 0, 1);
    p.skin->modifyskin(*m.skin, *p.skel);
    const float(*pos)[3] = p.skin->positions[0];
    EXPECT_NEAR(pos[0][0], 0, 1e-6);
    EXPECT_NEAR(pos[0][1], 1, 1e-6);
    EXPECT_NEAR(pos[0][2], 5, 1e-6);
    // 0.5 * ((1,0,0) + (10,0,0)) + 0.5 * ((-1,0,0) + (0,0,5))
    EXPECT_NEAR(pos[1][0], 5, 1e-5);
    EXPECT_NEAR(pos[1][1], 0, 1e-5);
    EXPECT_NEAR(pos[1][2], 2.5, 1e-5);
    // Compared exactly, because summing the swapped weights anew could round differently, while a
    // copy cannot.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(pos[2][k], pos[1][k]);  // the duplicate copies
}

TEST(MD5Skinning, ForeignJointsAndWeightRangesAddNothing) {
    MeshLoad m;
    // Vertex 1 asks for weights 2 to 6 of three and vertex 2 for -1 and 0; the parts outside the
    // array are skipped. Vertex 3 starts at the largest int, where start plus count does not fit
    // an int, so the range check must not rely on that sum.
    readmesh(m,
             "numJoints 1\nnumMeshes 1\njoints {\nr -1 ( 0 0 0 ) ( 0 0 0 )\n}\nmesh {\n numverts 4\n"
             " vert 0 ( 0 0 ) 0 3\n vert 1 ( 0 0 ) 2 5\n vert 2 ( 0 0 ) -1 2\n vert 3 ( 0 0 ) 2147483647 2\n"
             " numtris 1\n tri 0 0 1 2\n numweights 3\n weight 0 0 1 ( 1 0 0 )\n"
             " weight 1 7 1 ( 100 0 0 )\n weight 2 -3 1 ( 100 0 0 )\n}\n");
    m.skin->optimize();
    Posed p(m);
    p.skin->modifyskin(*m.skin, *p.skel);
    const float(*pos)[3] = p.skin->positions[0];
    EXPECT_FLOAT_EQ(pos[0][0], 1);  // joints 7 and -3 do not exist
    EXPECT_FLOAT_EQ(pos[1][0], 0);  // range runs past the weights
    EXPECT_FLOAT_EQ(pos[2][0], 1);  // clipped to weight 0
    EXPECT_FLOAT_EQ(pos[3][0], 0);
}

TEST(MD5Skinning, WeightNormalsAreJointSpaceUnitShorts) {
    // Joint 0 is turned 90 degrees about X (negative root: the file gives -x), so
    // joint-space (0, 0, -1) lies along model +Y.
    const float s = std::sqrt(0.5f);
    std::ostringstream j0;
    j0.precision(9);
    j0 << "root -1 ( 0 0 0 ) ( " << -s << " 0 0 )";
    MeshLoad m;
    readmesh(m,
             meshfile({j0.str(), "arm 0 ( 0 0 0 ) ( 0 0 0 )"},
                      {{{0, 1, 0, 0, 0}}, {{0, 1, 1, 0, 0}}, {{0, 0.5f, 0, 0, -1}, {1, 0.5f, 0, 2, 0}}}, {{0, 1, 2}}));
    m.skin->optimize();
    Posed p(m);
    p.skin->modifyskin(*m.skin, *p.skel);
    const float(*pos)[3] = p.skin->positions[0];
    ASSERT_NEAR(pos[2][1], 1.5f, 1e-5);  // 0.5 * (0,1,0) + 0.5 * (0,2,0)
    // The bind-pose positions from modifyskin() form the triangle (0,0,0), (1,0,0), (0,1.5,0). Its
    // normal is turned back into the space of each weight's joint and stored in the shared
    // definition, so it can follow the joint in any pose.
    p.skin->GenerateLightingInfo(*m.skin, *m.skel);
    // Stored winding 2, 1, 0 of a triangle in the XY plane faces -Z in the model.
    const md5_weight_t* w = m.skin->meshes[0].weights;
    const int16_t joint0[3] = {0, -32767, 0};  // -Z seen from joint 0
    const int16_t joint1[3] = {0, 0, -32767};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(w[0].normal[k], joint0[k], 1) << k;
        EXPECT_NEAR(w[2].normal[k], joint0[k], 1) << k;
        EXPECT_NEAR(w[3].normal[k], joint1[k], 1) << k;
    }
    // Truncation toward zero: an exact unit gives 32767, never 32768.
    EXPECT_EQ(w[3].normal[2], -32767);
}

TEST(MD5SkinDraw, OneCallPerDrawableMeshOnTheStoredArrays) {
    MeshLoad m;
    std::string f = meshfile(kTwoJoints, {{a}, {b}, {a, b}}, {{0, 1, 2}, {2, 1, 0}});
    // The header must announce the appended mesh, or the reader would stop at it as a surplus
    // block. That mesh has a triangle but no vertices.
    f.replace(f.find("numMeshes 1"), 11, "numMeshes 2");
    f += "mesh {\n numverts 0\n numtris 1\n tri 0 0 1 2\n}\n";  // nothing to draw with
    readmesh(m, f);
    Posed p(m);
    p.skin->modifyskin(*m.skin, *p.skel);
    RecordingGraph g;
    p.skin->draw(g, *m.skin);
    ASSERT_EQ(g.calls.size(), 1u);
    const md5_mesh_t& mesh = m.skin->meshes[0];
    EXPECT_EQ(g.calls[0].texcoords, reinterpret_cast<float(*)[2]>(mesh.vertices));
    // The texture coordinates lie at the front of the vertex records and are not copied out, so
    // the step is a whole record: two floats and three ints, 20 bytes. Positions are packed, three
    // floats each.
    EXPECT_EQ(g.calls[0].texstride, 20u);
    EXPECT_EQ(g.calls[0].positions, p.skin->positions[0]);
    EXPECT_EQ(g.calls[0].posstride, 12u);
    EXPECT_EQ(g.calls[0].indices, mesh.indices);
    EXPECT_EQ(g.calls[0].count, 6);
    // The device steps 20 bytes per vertex: vertex 1's s is 0.1.
    const char* tc = reinterpret_cast<const char*>(g.calls[0].texcoords);
    EXPECT_FLOAT_EQ(*reinterpret_cast<const float*>(tc + 20), 0.1f);
}

TEST(MD5Skeleton, CloneCopiesTheBindPoseAndHoldsTheDefinition) {
    MeshLoad m;
    readmesh(m, meshfile(kTwoJoints, {{a}}));
    cG3DefModelSkeleton* def = m.skel.p;
    // Held by a plain pointer and not a Ref, so that the counts checked below change just where
    // this test releases something.
    cG3ModelSkeleton* c = def->clone();
    EXPECT_EQ(def->refcount, 2);
    EXPECT_EQ(c->refcount, 1);
    EXPECT_EQ(c->def, def);
    EXPECT_STREQ(c->name, "skeleton1");
    ASSERT_EQ(c->num_joints, 2);
    EXPECT_NE(c->joints, def->joints);
    EXPECT_EQ(c->joints[1].parent, 0);
    c->joints[1].pos[0] = 9;  // posing the clone leaves the bind pose alone
    EXPECT_FLOAT_EQ(def->joints[1].pos[0], 0);
    releasegraphobj(c);
    EXPECT_EQ(def->refcount, 1);

    // The last holder of a definition may be a clone.
    cG3DefModelSkeleton* lone = new cG3DefModelSkeleton("lone");
    cG3ModelSkeleton* lc = lone->clone();
    EXPECT_EQ(lc->num_joints, 0);
    EXPECT_EQ(lc->joints, nullptr);
    // The clone's hold keeps the definition alive here, which is why its count can still be read
    // on the next line.
    releasegraphobj(lone);
    EXPECT_EQ(lone->refcount, 1);
    releasegraphobj(lc);  // frees both (checked by the sanitizer builds)
}

}  // namespace
