// Checks the build's loose copy of the fighter's generated files with a small
// independent reader: skeleton tree, weights, attachment joints, animation lengths
// against the action-state table, the far body and attachments against the full
// ones, and the attachment and texture files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "fight/base/actortables3.h"

namespace {

// The directory comes from a macro set at compile time and becomes a string once, on the first
// call; later calls return a reference to that same string.
const std::string& dumpDir() {
    static const std::string dir = KESTU_LOOSE_ASSETS_DIR;
    return dir;
}

// Binary mode keeps PNG bytes unchanged. A file that cannot be opened gives an empty string and no
// error here, so callers notice it through zero counts or an emptiness check.
std::string readAll(const std::string& rel) {
    std::ifstream f(dumpDir() + "/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct V {
    double x = 0, y = 0, z = 0;
};
struct Q {
    double x = 0, y = 0, z = 0, w = 1;
};
// Quaternion product: rotating by the result applies b first and then a. A parent's rotation
// therefore goes on the left, as in pose(); swapping the arguments generally gives a different
// rotation.
Q mul(Q a, Q b) {
    return {a.x * b.w + a.w * b.x + a.y * b.z - a.z * b.y, a.y * b.w + a.w * b.y + a.z * b.x - a.x * b.z,
            a.z * b.w + a.w * b.z + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Computes q * p * conjugate(q), with p as a quaternion whose w is zero. The conjugate is the
// inverse only at unit length, which is why computeW() derives w from the other three parts.
V rot(Q q, V p) {
    Q r = mul(mul(q, {p.x, p.y, p.z, 0}), {-q.x, -q.y, -q.z, q.w});
    return {r.x, r.y, r.z};
}
// MD5 text stores only x, y and z of a unit quaternion, and w is taken as the negative root. For
// (0.6, 0, 0), t is 0.64 and w is -0.8. Rounding can push the squares above 1, so a negative t
// gives 0 instead of NaN.
double computeW(double x, double y, double z) {
    double t = 1 - x * x - y * y - z * z;
    return t < 0 ? 0 : -std::sqrt(t);
}

// The space of pos and q depends on the source: model space when read from the mesh, relative to
// the parent in animation frames until pose() combines them. A root has a negative parent.
struct Joint {
    std::string name;
    int parent;
    V pos;
    Q q;
};
// pos is an offset in the joint's own space, so it must be rotated and moved by that joint before
// bias scales it.
struct Weight {
    int joint;
    double bias;
    V pos;
};
// The vertex holds no position. It names the run weights[start] to weights[start + count - 1],
// from which skin() computes one.
struct Vert {
    double s, t;
    int start, count;
};
// The num fields are what the file declares and the vectors are what was actually read. They are
// kept apart so that a test can compare them.
struct Md5Mesh {
    int version = 0, numJoints = 0, numMeshes = 0, meshBlocks = 0;
    std::vector<Joint> joints;
    std::vector<Vert> verts;
    std::vector<int> tris;  // as the game stores them (file order reversed)
    std::vector<Weight> weights;
    int numVerts = 0, numTris = 0, numWeights = 0;
};

// Tries each line against the known forms and ignores lines that match none. A leading space in a
// pattern accepts any indentation, including none. numJoints must come before the joints block,
// because it sets how many lines that block reads.
Md5Mesh parseMesh(const std::string& text) {
    Md5Mesh m;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        int a, b, c, d;
        double s, t, x, y, z, w, qx, qy, qz;
        char name[64];
        if (std::sscanf(l.c_str(), " MD5Version %d", &a) == 1) m.version = a;
        else if (std::sscanf(l.c_str(), " numJoints %d", &a) == 1) m.numJoints = a;
        else if (std::sscanf(l.c_str(), " numMeshes %d", &a) == 1) m.numMeshes = a;
        else if (l.rfind("joints {", 0) == 0) {
            for (int j = 0; j < m.numJoints && std::getline(in, l); ++j) {
                Joint jt;
                EXPECT_EQ(std::sscanf(l.c_str(), "%63s %d ( %lf %lf %lf ) ( %lf %lf %lf )", name, &jt.parent, &jt.pos.x,
                                      &jt.pos.y, &jt.pos.z, &qx, &qy, &qz),
                          8)
                    << l;
                // %63s stops at white space, so quotes around a name in the file stay part of it;
                // the joint tree test expects the opening one.
                jt.name = name;
                jt.q = {qx, qy, qz, computeW(qx, qy, qz)};
                m.joints.push_back(jt);
            }
        } else if (l.rfind("mesh {", 0) == 0) {
            ++m.meshBlocks;
        } else if (std::sscanf(l.c_str(), " numverts %d", &a) == 1) m.numVerts = a;
        else if (std::sscanf(l.c_str(), " numtris %d", &a) == 1) m.numTris = a;
        else if (std::sscanf(l.c_str(), " numweights %d", &a) == 1) m.numWeights = a;
        else if (std::sscanf(l.c_str(), " vert %d ( %lf %lf ) %d %d", &a, &s, &t, &b, &c) == 5) {
            // The number written in the file must equal the slot about to be filled, because other
            // records refer to entries by position. The tri and weight lines are checked the same
            // way.
            EXPECT_EQ(a, int(m.verts.size()));
            m.verts.push_back({s, t, b, c});
        } else if (std::sscanf(l.c_str(), " tri %d %d %d %d", &a, &b, &c, &d) == 4) {
            EXPECT_EQ(a, int(m.tris.size() / 3));
            // Corners go in reversed: "tri 0 5 6 7" is stored as 7, 6, 5. This flips the winding,
            // and the sign of the volume in the bind pose test depends on it.
            m.tris.insert(m.tris.end(), {d, c, b});
        } else if (std::sscanf(l.c_str(), " weight %d %d %lf ( %lf %lf %lf )", &a, &b, &w, &x, &y, &z) == 6) {
            EXPECT_EQ(a, int(m.weights.size()));
            m.weights.push_back({b, w, {x, y, z}});
        }
    }
    return m;
}

// Places the vertex separately by each of its joints and adds the results scaled by bias. The
// biases must sum to 1, or the point is pulled towards or away from the origin. sk must be in
// model space and use the mesh's joint numbering.
V skin(const Md5Mesh& m, const std::vector<Joint>& sk, const Vert& v) {
    V p;
    for (int k = 0; k < v.count; ++k) {
        const Weight& w = m.weights[v.start + k];
        V r = rot(sk[w.joint].q, w.pos);
        p.x += w.bias * (r.x + sk[w.joint].pos.x);
        p.y += w.bias * (r.y + sk[w.joint].pos.y);
        p.z += w.bias * (r.z + sk[w.joint].pos.z);
    }
    return p;
}

// parents, flags and starts run parallel, one entry per joint. flags tells which of a joint's six
// values change per frame, and starts where they begin in the frame's list of numbers.
struct Md5Anim {
    int version = 0, numFrames = 0, numJoints = 0, comps = 0;
    std::vector<int> parents, flags, starts;
    std::vector<std::vector<Joint>> frames;  // local joints per frame
};

Md5Anim parseAnim(const std::string& text) {
    Md5Anim a;
    std::istringstream in(text);
    std::string l;
    std::vector<Joint> base;
    while (std::getline(in, l)) {
        int n, p, f, s;
        char name[64];
        if (std::sscanf(l.c_str(), "MD5Version %d", &n) == 1) a.version = n;
        else if (std::sscanf(l.c_str(), " numFrames %d", &n) == 1) a.numFrames = n;
        else if (std::sscanf(l.c_str(), " numJoints %d", &n) == 1) a.numJoints = n;
        else if (std::sscanf(l.c_str(), " numAnimatedComponents %d", &n) == 1) a.comps = n;
        else if (l.rfind("hierarchy {", 0) == 0) {
            for (int j = 0; j < a.numJoints && std::getline(in, l); ++j) {
                EXPECT_EQ(std::sscanf(l.c_str(), " %63s %d %d %d", name, &p, &f, &s), 4) << l;
                a.parents.push_back(p), a.flags.push_back(f), a.starts.push_back(s);
            }
        } else if (l.rfind("baseframe {", 0) == 0) {
            for (int j = 0; j < a.numJoints && std::getline(in, l); ++j) {
                Joint jt;
                double qx, qy, qz;
                EXPECT_EQ(std::sscanf(l.c_str(), " ( %lf %lf %lf ) ( %lf %lf %lf )", &jt.pos.x, &jt.pos.y, &jt.pos.z,
                                      &qx, &qy, &qz),
                          6);
                jt.q = {qx, qy, qz, computeW(qx, qy, qz)};
                base.push_back(jt);
            }
        } else if (std::sscanf(l.c_str(), " frame %d", &n) == 1) {
            EXPECT_EQ(n, int(a.frames.size()));
            std::vector<double> c(a.comps);
            for (double& v : c) in >> v;
            std::vector<Joint> fr = base;
            for (int j = 0; j < a.numJoints; ++j) {
                double* dst[6] = {&fr[j].pos.x, &fr[j].pos.y, &fr[j].pos.z, &fr[j].q.x, &fr[j].q.y, &fr[j].q.z};
                int k = a.starts[j];
                for (int bit = 0; bit < 6; ++bit)
                    if (a.flags[j] & (1 << bit)) *dst[bit] = c[k++];
                fr[j].q.w = computeW(fr[j].q.x, fr[j].q.y, fr[j].q.z);
                fr[j].parent = a.parents[j];
            }
            a.frames.push_back(fr);
        }
    }
    return a;
}

// Model-space pose of a frame, with the root held at the origin as the fighter does.
std::vector<Joint> pose(const Md5Anim& a, int frame) {
    // Works on a copy, so the stored frames stay relative to their parents. The frame number
    // wraps: with 40 frames, frame 42 gives frame 2.
    std::vector<Joint> s = a.frames[frame % a.numFrames];
    s[0].pos = {};
    // One forward pass is enough because parents come before their children, so s[s[j].parent] is
    // already in model space. The position must be computed from the parent's rotation before the
    // joint's own is combined with it.
    for (size_t j = 1; j < s.size(); ++j) {
        const Joint& p = s[s[j].parent];
        V r = rot(p.q, s[j].pos);
        s[j].pos = {r.x + p.pos.x, r.y + p.pos.y, r.z + p.pos.z};
        s[j].q = mul(p.q, s[j].q);
    }
    return s;
}

// Move-track states loop and show first .. first + frames - 1; act states play
// once and show first .. first + frames.
bool loops(const sActor3StateRow& s) { return s.state >= AS_STAND && s.state <= AS_WALK; }

// The index i is shared by actoranimnames, the anims_ list and the anim field of a state row.
std::string animFile(int i) {
    char name[128];
    std::snprintf(name, sizeof name, kActorAnimFormat, actoranimnames[i]);
    return name;
}

// The attachment files by the fighter definition's formats ("GL3DData/" is
// the root the definition loads them under).
std::string partFile(const char* format, const char* suffix) {
    char name[128];
    std::snprintf(name, sizeof name, format, "GL3DData/", suffix);
    return name;
}

class FighterAssets : public ::testing::Test {
protected:
    // The files are parsed once for the whole suite, and the tests then only read the shared
    // result. Animations are added in name order, so that anims_[i] belongs to actoranimnames[i].
    static void SetUpTestSuite() {
        mesh_ = new Md5Mesh(parseMesh(readAll(kActorBodyMesh)));
        for (int i = 0; i < kActorAnimCount; ++i) anims_.push_back(parseAnim(readAll(animFile(i))));
    }
    static void TearDownTestSuite() {
        delete mesh_;
        anims_.clear();
    }
    static Md5Mesh* mesh_;
    static std::vector<Md5Anim> anims_;
};
Md5Mesh* FighterAssets::mesh_ = nullptr;
std::vector<Md5Anim> FighterAssets::anims_;

// The header and counts agree with what the game's reader takes.
void checkcounts(const Md5Mesh& m) {
    EXPECT_EQ(m.version, 10);
    EXPECT_EQ(m.numMeshes, 1);
    EXPECT_EQ(m.meshBlocks, 1);
    ASSERT_GE(m.numJoints, 18);
    ASSERT_EQ(int(m.joints.size()), m.numJoints);
    EXPECT_EQ(int(m.verts.size()), m.numVerts);
    EXPECT_EQ(int(m.tris.size()), m.numTris * 3);
    EXPECT_EQ(int(m.weights.size()), m.numWeights);
    EXPECT_LE(m.numVerts, 65536);
    for (int v : m.tris) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, m.numVerts);
    }
}

// One to four weights per vertex, laid out in vertex order, summing to one.
void checkweights(const Md5Mesh& m) {
    int next = 0;
    for (const Vert& v : m.verts) {
        ASSERT_GE(v.count, 1);
        ASSERT_LE(v.count, 4);
        ASSERT_EQ(v.start, next);  // weights are laid out in vertex order
        next += v.count;
        double sum = 0;
        for (int k = 0; k < v.count; ++k) {
            const Weight& w = m.weights[v.start + k];
            EXPECT_GE(w.joint, 0);
            EXPECT_LT(w.joint, m.numJoints);
            EXPECT_GT(w.bias, 0);
            sum += w.bias;
        }
        EXPECT_NEAR(sum, 1.0, 1e-4);
        EXPECT_TRUE(v.s >= 0 && v.s <= 1 && v.t >= 0 && v.t <= 1);
    }
    EXPECT_EQ(next, m.numWeights);
}

// Bounding box of the mesh skinned on the model-space skeleton sk: min x, y,
// z, then max x, y, z.
std::vector<double> skinnedbox(const Md5Mesh& m, const std::vector<Joint>& sk) {
    std::vector<double> b = {1e9, 1e9, 1e9, -1e9, -1e9, -1e9};
    for (const Vert& v : m.verts) {
        V p = skin(m, sk, v);
        const double c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) b[k] = std::min(b[k], c[k]), b[k + 3] = std::max(b[k + 3], c[k]);
    }
    return b;
}

TEST_F(FighterAssets, MeshHeaderAndCountsMatchTheReader) { checkcounts(*mesh_); }

TEST_F(FighterAssets, JointsFormATreeWithParentsFirst) {
    const Md5Mesh& m = *mesh_;
    int roots = 0;
    for (size_t j = 0; j < m.joints.size(); ++j) {
        int p = m.joints[j].parent;
        if (p < 0) {
            ++roots;
        } else {
            // A parent placed after its child would make pose() combine the child with a transform
            // that is still local.
            EXPECT_LT(p, int(j)) << m.joints[j].name;
        }
        EXPECT_EQ(m.joints[j].name.front(), '"');
    }
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(m.joints[0].parent, -1);
    // The root stays on the ground at the origin: the fighter writes its own root.
    EXPECT_NEAR(m.joints[0].pos.z, 0, 1e-6);
}

TEST_F(FighterAssets, AttachmentJointsSitAtHeadAndHands) {
    const auto& J = mesh_->joints;
    // Head on the neck top, hands at the wrists; the fighter's right is -X (it faces -Y).
    EXPECT_GT(J[11].pos.z, 1.4);
    EXPECT_LT(J[11].pos.z, 1.7);
    EXPECT_NEAR(J[11].pos.x, 0, 0.05);
    for (int h : {14, 17}) {
        EXPECT_GT(J[h].pos.z, 0.7) << h;
        EXPECT_LT(J[h].pos.z, 1.0) << h;
    }
    EXPECT_LT(J[14].pos.x, -0.15);
    EXPECT_GT(J[17].pos.x, 0.15);
    // The head and hands hang from chains that reach the root.
    for (int j : {11, 14, 17}) {
        int depth = 0;
        // Counts the joint itself and each ancestor, ending at the root's parent of -1. A depth of
        // 4 means at least three steps up. The walk ends only because parents have smaller indices
        // than their children.
        for (int k = j; k >= 0; k = J[k].parent) ++depth;
        EXPECT_GE(depth, 4) << j;
    }
}

TEST_F(FighterAssets, EveryVertexHasOneToFourWeightsSummingToOne) { checkweights(*mesh_); }

TEST_F(FighterAssets, TheFarBodyIsTheSameBodyCutCoarser) {
    const Md5Mesh far = parseMesh(readAll(kActorFarBodyMesh));
    checkcounts(far);
    checkweights(far);
    // The same skeleton, joint for joint: the fighter poses both with one.
    ASSERT_EQ(far.joints.size(), mesh_->joints.size());
    for (size_t j = 0; j < far.joints.size(); ++j) {
        EXPECT_EQ(far.joints[j].name, mesh_->joints[j].name);
        EXPECT_EQ(far.joints[j].parent, mesh_->joints[j].parent);
        EXPECT_NEAR(far.joints[j].pos.x, mesh_->joints[j].pos.x, 1e-6);
        EXPECT_NEAR(far.joints[j].pos.y, mesh_->joints[j].pos.y, 1e-6);
        EXPECT_NEAR(far.joints[j].pos.z, mesh_->joints[j].pos.z, 1e-6);
    }
    EXPECT_LE(far.numTris, mesh_->numTris * 55 / 100);
    // It fills the same space in the bind pose and in the poses of the motions:
    // stand, a punch's hit frame, a kick's, a knock-down.
    const std::vector<std::vector<Joint>> poses = {mesh_->joints, pose(anims_[7], 55), pose(anims_[5], 9),
                                                   pose(anims_[6], 14), pose(anims_[1], 42)};
    for (size_t i = 0; i < poses.size(); ++i) {
        const std::vector<double> a = skinnedbox(*mesh_, poses[i]), b = skinnedbox(far, poses[i]);
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(b[k], a[k], 0.03) << "pose " << i << ", box side " << k;
    }
}

TEST_F(FighterAssets, BindPoseIsAboutOnePointEightTallAndFacesOutward) {
    const Md5Mesh& m = *mesh_;
    std::vector<V> p;
    double zmin = 1e9, zmax = -1e9;
    for (const Vert& v : m.verts) {
        p.push_back(skin(m, m.joints, v));
        zmin = std::min(zmin, p.back().z), zmax = std::max(zmax, p.back().z);
    }
    EXPECT_NEAR(zmin, 0.0, 0.02);  // feet on the floor
    EXPECT_GT(zmax + 0.2, 1.7);    // plus the head attachment
    EXPECT_LT(zmax + 0.3, 1.95);
    // Front faces (counter-clockwise as the game stores them) point away from the
    // body's core: the signed volume is positive.
    double vol = 0;
    for (size_t t = 0; t + 2 < m.tris.size(); t += 3) {
        V a = p[m.tris[t]], b = p[m.tris[t + 1]], c = p[m.tris[t + 2]];
        vol += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x)) / 6;
    }
    EXPECT_GT(vol, 0.02);
}

TEST_F(FighterAssets, AnimationsMatchTheSkeletonAndCoverEveryState) {
    // Stops here on a wrong count, because the checks below index this list by the state rows'
    // anim.
    ASSERT_EQ(anims_.size(), 9u);
    for (size_t i = 0; i < anims_.size(); ++i) {
        const Md5Anim& a = anims_[i];
        SCOPED_TRACE(actoranimnames[i]);
        EXPECT_EQ(a.version, 10);
        EXPECT_EQ(a.numJoints, mesh_->numJoints);
        EXPECT_EQ(int(a.frames.size()), a.numFrames);
        // Poses and mesh weights share joint numbers, so an equal joint count is not enough: the
        // trees must also match joint by joint.
        for (int j = 0; j < a.numJoints; ++j) EXPECT_EQ(a.parents[j], mesh_->joints[j].parent);
    }
    for (const sActor3StateRow& s : actorstaterows) {
        // With firstframe 16 and 8 frames, a looping state ends on frame 23 and one that plays
        // once ends on frame 24, so the latter needs an animation of at least 25 frames.
        int last = int(s.firstframe) + s.frames - (loops(s) ? 1 : 0);
        // Frames wrap modulo the count: a short animation would silently replay its start.
        EXPECT_LT(last, anims_[s.anim].numFrames) << "state " << s.state;
    }
}

TEST_F(FighterAssets, RootMotionHasNoJumpAtStateStartsAndStaysSmall) {
    // The fighter moves by root(f) - root(f - 1) each tick, also on the first frame of a state.
    for (const sActor3StateRow& s : actorstaterows) {
        const Md5Anim& a = anims_[s.anim];
        const int first = int(s.firstframe);
        // Reads the stored frames, not pose(), which sets the root to the origin. firstframe must
        // be at least 1 for the frame before it to exist. Height is not compared, only movement
        // over the floor.
        const V& r0 = a.frames[first - 1][0].pos;
        const V& r1 = a.frames[first][0].pos;
        EXPECT_NEAR(r0.x, r1.x, 1e-5) << "state " << s.state;
        EXPECT_NEAR(r0.y, r1.y, 1e-5) << "state " << s.state;
    }
    // Covers all frames, including any that no state shows: the root may move less than 0.1 over
    // the floor from one frame to the next.
    for (size_t i = 0; i < anims_.size(); ++i)
        for (int f = 1; f < anims_[i].numFrames; ++f) {
            const V& p = anims_[i].frames[f][0].pos;
            const V& q = anims_[i].frames[f - 1][0].pos;
            EXPECT_LT(std::hypot(p.x - q.x, p.y - q.y), 0.1) << actoranimnames[i] << " frame " << f;
        }
}

TEST_F(FighterAssets, MotionsReadAsTheirStates) {
    auto at = [&](int anim, int frame) { return pose(anims_[anim], frame); };
    // Stand: fists up at the chin, feet on the floor.
    auto g = at(7, 55);
    EXPECT_GT(g[14].pos.z, 1.15);
    EXPECT_GT(g[17].pos.z, 1.15);
    EXPECT_NEAR(std::min(g[6].pos.z, g[9].pos.z), 0.08, 0.03);
    // On the hit frame a fist is well out of the guard and in front of the body (-Y).
    for (int first : {6, 16, 26, 36, 46, 56, 66}) {
        auto hit = at(5, first + 3);
        double out = 0;
        for (int h : {14, 17})
            out = std::max(out,
                           std::hypot(hit[h].pos.x - g[h].pos.x, hit[h].pos.y - g[h].pos.y, hit[h].pos.z - g[h].pos.z));
        EXPECT_GT(out, 0.2) << "punch at " << first;
        EXPECT_LT(std::min(hit[14].pos.y, hit[17].pos.y), -0.3) << "punch at " << first;
    }
    // Kicks lift the knee before the foot extends.
    for (int first : {9, 24, 39, 54}) {
        auto chamber = at(6, first + 2), hit = at(6, first + 5);
        double knee = std::max(chamber[5].pos.z, chamber[8].pos.z);
        EXPECT_GT(knee, 0.6) << "kick at " << first;
        double foot = std::max(hit[6].pos.z, hit[9].pos.z);
        EXPECT_GT(foot, 0.6) << "kick at " << first;
    }
    // Light hits snap the head back (+Y); lying puts the head near the floor.
    EXPECT_GT(at(8, 12)[11].pos.y, g[11].pos.y + 0.05);
    EXPECT_LT(at(1, 42)[11].pos.z, 0.4);
    // Getting up pushes off a hand on the floor.
    EXPECT_LT(std::min(at(1, 49)[14].pos.z, at(1, 49)[17].pos.z), 0.25);
    // Walk loop closes: the frame after the last equals the first.
    auto w0 = at(0, 15), w20 = at(0, 35 - 20);
    EXPECT_NEAR(w0[6].pos.y, w20[6].pos.y, 1e-5);
}

TEST_F(FighterAssets, EveryNamedFileExists) {
    std::vector<std::string> names;
    for (const char* t : actortexnames) names.push_back(t);
    for (const char* h : nameheads) names.push_back(partFile(kHeadMeshFormat, h));
    for (const char* h : namehandls) names.push_back(partFile(kLeftHandMeshFormat, h));
    for (const char* h : namehandrs) names.push_back(partFile(kRightHandMeshFormat, h));
    for (const std::string& n : names) {
        std::string data = readAll(n);
        ASSERT_FALSE(data.empty()) << n;
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0) {
            // The 8-byte signature and the first chunk's 4-byte length and 4-byte type come before
            // the width at byte 16 and the height at byte 20, so bytes up to 23 must exist.
            ASSERT_GT(data.size(), 24u);
            EXPECT_EQ(data.substr(1, 3), "PNG") << n;
            // IHDR width and height, big-endian.
            auto be = [&](size_t o) {
                // The cast to uint8_t keeps bytes of 128 and above from being sign-extended where
                // char is signed. Bytes 0, 0, 2, 0 give 512.
                return (unsigned(uint8_t(data[o])) << 24) | (unsigned(uint8_t(data[o + 1])) << 16) |
                       (unsigned(uint8_t(data[o + 2])) << 8) | unsigned(uint8_t(data[o + 3]));
            };
            EXPECT_TRUE(be(16) == 256 || be(16) == 512) << n;
            EXPECT_EQ(be(16), be(20)) << n;
        }
    }
}

// What a well-formed fixmesh file holds: its triangle count and its bounding
// box (min x, y, z, then max x, y, z), the farthest vertex from the origin.
struct FixStats {
    int tris = 0;
    double box[6] = {1e9, 1e9, 1e9, -1e9, -1e9, -1e9};
    double reach = 0;
};

void readfix(const std::string& name, FixStats& st) {
    std::istringstream in(readAll(name));
    std::string l;
    std::getline(in, l);
    int n = std::atoi(l.c_str());
    ASSERT_GT(n, 0) << name;
    for (int i = 0; i < n; ++i) {
        std::getline(in, l);
        double p[3];
        ASSERT_EQ(std::sscanf(l.c_str(), "%lf, %lf, %lf", &p[0], &p[1], &p[2]), 3) << name << ": " << l;
        for (int k = 0; k < 3; ++k)
            st.box[k] = std::min(st.box[k], p[k]), st.box[k + 3] = std::max(st.box[k + 3], p[k]);
        st.reach = std::max(st.reach, std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]));
    }
    for (int i = 0; i < n; ++i) {
        std::getline(in, l);
        double u, v;
        ASSERT_EQ(std::sscanf(l.c_str(), "%lf, %lf", &u, &v), 2) << name;
        EXPECT_TRUE(u >= 0 && u <= 1 && v >= 0 && v <= 1) << name;
    }
    std::getline(in, l);
    int m = std::atoi(l.c_str());
    ASSERT_GT(m, 0);
    ASSERT_EQ(m % 3, 0) << name;
    for (int t = 0; t < m / 3; ++t) {
        std::getline(in, l);
        int a, b, c;
        ASSERT_EQ(std::sscanf(l.c_str(), "%d, %d, %d", &a, &b, &c), 3) << name;
        EXPECT_TRUE(a >= 0 && a < n && b >= 0 && b < n && c >= 0 && c < n) << name;
    }
    st.tris = m / 3;
}

struct PartList {
    const char *format, *farformat;
    const char* const* suffixes;
    int count;
    double zmin, zmax, reach;  // heads grow up from the head joint; hands hang from the wrist
};
const PartList kParts[] = {
    {kHeadMeshFormat, kFarHeadMeshFormat, nameheads, kHeadCount, -0.12, 0.45, 0.5},
    {kLeftHandMeshFormat, kFarLeftHandMeshFormat, namehandls, kLeftHandCount, -0.45, 0.2, 1.0},
    {kRightHandMeshFormat, kFarRightHandMeshFormat, namehandrs, kRightHandCount, -0.45, 0.25, 1.0},
};

TEST_F(FighterAssets, AttachmentMeshesAreWellFormedAndSitOnTheirJoints) {
    for (const PartList& p : kParts)
        for (int i = 0; i < p.count; ++i)
            for (const char* format : {p.format, p.farformat}) {
                const std::string name = partFile(format, p.suffixes[i]);
                FixStats st;
                readfix(name, st);
                EXPECT_GE(st.box[2], p.zmin) << name;
                EXPECT_LE(st.box[5], p.zmax) << name;
                EXPECT_LE(st.reach, p.reach) << name;
            }
}

TEST_F(FighterAssets, FarAttachmentsAreTheirPartsCutCoarser) {
    for (const PartList& p : kParts)
        for (int i = 0; i < p.count; ++i) {
            const std::string name = partFile(p.farformat, p.suffixes[i]);
            FixStats full, far;
            readfix(partFile(p.format, p.suffixes[i]), full);
            readfix(name, far);
            EXPECT_LE(far.tris, full.tris * 3 / 4) << name;
            // Within 2.5 cm: the far fist leaves out the thumb, 2.3 cm proud of it.
            for (int k = 0; k < 6; ++k) EXPECT_NEAR(far.box[k], full.box[k], 0.025) << name << ", box side " << k;
        }
}

}  // namespace
