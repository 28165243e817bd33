// Reads the generated fighter mesh with assimp's command-line tool and with our
// reader, and compares what both make of it.
#include <gtest/gtest.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>
#include "engine3d/g3defmodelskeleton.h"
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3modelskin.h"
#include "platform/files/file_utils.h"
#include "resources/loader.h"

namespace {

// Runs the assimp tool in the fixture's setup to dump one mesh file to XML, parses that dump into
// a PeerModel, then loads the same file from the same asset directory with cLoader and skins it in
// its unaltered pose. Joint names, weighted joints and distinct vertices are compared as sets,
// because the two sides number vertices differently. Triangle corners are then compared one by
// one, which relies on both sides keeping the file's triangle and corner order. Without assimp at
// configure time the test is skipped.
const char* const kMeshName = "GL3DData/models/actor_04_body_v2.md5mesh";

// What assimp's XML dump (no post-processing) says about one MD5 mesh file.
struct PeerMesh {
    std::vector<float> positions;  // x, y, z per assimp vertex (the file's frame, Z up)
    std::vector<float> uvs;        // u, v per assimp vertex
    std::vector<int> faces;        // three vertex numbers per face
    // Stays 0 for a mesh whose dump has no BoneList.
    int bones = 0;                 // joints that carry weights
};
struct PeerModel {
    std::vector<PeerMesh> meshes;
    std::vector<std::string> joints;  // nodes of the MD5 hierarchy
};

// Undoes XML escaping by repeated replacement; each one shortens the string, so the loops end. The
// ampersand entity comes last: "&amp;lt;" must end as "&lt;", and doing it first would turn it
// into "<".
std::string unescape(std::string s) {
    const std::pair<const char*, const char*> ents[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& e : ents)
        for (size_t p; (p = s.find(e.first)) != std::string::npos;) s.replace(p, std::strlen(e.first), e.second);
    return s;
}

// The value of the line's num attribute, or -1 if there is none. The 5 skips num=" itself, and
// atoi stops at the closing quote.
int attrnum(const std::string& line) {
    size_t p = line.find("num=\"");
    return p == std::string::npos ? -1 : std::atoi(line.c_str() + p + 5);
}

// Scans line by line and recognises elements by substring, so it depends on the dump's layout:
// each tag it looks for on one line, with its numbers after it. Returns false if the file can't be
// opened or a number list breaks off.
bool parsedump(const std::string& path, PeerModel& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    bool inhierarchy = false;
    while (std::getline(in, line)) {
        if (line.find("<Node name=\"") != std::string::npos) {
            size_t a = line.find('"') + 1;
            // Quotes inside a name are still escaped here, so the next raw quote ends the
            // attribute; unescaping must wait until after the cut.
            std::string name = unescape(line.substr(a, line.find('"', a) - a));
            // The hierarchy's root node is only a marker and isn't stored; the nodes after it
            // count as joints until the mesh list starts.
            if (name == "<MD5_Hierarchy>") {
                inhierarchy = true;
            } else if (inhierarchy) {
                out.joints.push_back(name);
            }
        } else if (line.find("<MeshList") != std::string::npos) {
            inhierarchy = false;
        } else if (line.find("<Mesh ") != std::string::npos) {
            out.meshes.emplace_back();
        } else if (!out.meshes.empty()) {
            PeerMesh& m = out.meshes.back();
            // Reads from the stream itself, so the numbers may spread over many lines; the next
            // getline carries on behind the last one. A count below zero, from a missing num,
            // reads nothing and succeeds.
            auto readfloats = [&](std::vector<float>& v, int count) {
                for (int i = 0; i < count; ++i) {
                    float f;
                    if (!(in >> f)) return false;
                    v.push_back(f);
                }
                return true;
            };
            if (line.find("<BoneList") != std::string::npos) {
                m.bones = attrnum(line);
            } else if (line.find("<Positions") != std::string::npos) {
                if (!readfloats(m.positions, attrnum(line) * 3)) return false;
            } else if (line.find("<TextureCoords") != std::string::npos && m.uvs.empty()) {
                // Only the first texture channel is taken: once uvs is filled, later TextureCoords
                // elements are passed over.
                if (!readfloats(m.uvs, attrnum(line) * 2)) return false;
            } else if (line.find("<Face num=\"3\"") != std::string::npos) {
                int a, b, c;
                if (!(in >> a >> b >> c)) return false;
                m.faces.insert(m.faces.end(), {a, b, c});
            }
        }
    }
    return true;
}

// Distinct (position, texture coordinate) pairs, rounded well below the tolerance.
using Key = std::tuple<long, long, long, long, long>;
// Rounds each value to a grid of 0.0001, so 0.25 becomes 2500. Integers give the sets an exact
// order and equality that raw floats from two programs would not.
Key key(const float* p, float s, float t) {
    auto r = [](float f) { return std::lround(double(f) * 1e4); };
    return {r(p[0]), r(p[1]), r(p[2]), r(s), r(t)};
}

class MD5Peer : public testing::Test {
protected:
    std::string dir;
    void SetUp() override {
#if !defined(KESTU_ASSIMP)
        GTEST_SKIP() << "assimp (assimp-utils) was not found when configuring";
#else
        // The process id keeps test runs going on at the same time out of each other's directory.
        dir = testing::TempDir() + "md5peer_" + std::to_string(getpid());
        ASSERT_EQ(mkdir(dir.c_str(), 0700), 0) << dir;
        const std::string peer = std::string("\"") + KESTU_ASSIMP + "\" dump \"" + KESTU_LOOSE_ASSETS_DIR "/" +
                                 kMeshName + "\" \"" + dir + "/peer.xml\" > /dev/null 2>&1";
        ASSERT_EQ(std::system(peer.c_str()), 0) << peer;
#endif
    }
    void TearDown() override {
        std::error_code ignored;
        // Runs after a skipped setup too, where dir is still empty and nothing may be removed. The
        // error code overload keeps a failed removal from throwing.
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
};

TEST_F(MD5Peer, FighterMeshAgreesWithAssimp) {
    PeerModel peer;
    ASSERT_TRUE(parsedump(dir + "/peer.xml", peer));

    auto& fu = engine::FileUtils::instance();
    fu.reset();
    fu.setDataRoot(KESTU_LOOSE_ASSETS_DIR);
    cLoader loader(nullptr);
    cG3DefModelSkeleton* skel = new cG3DefModelSkeleton("skeleton1");
    cG3DefModelSkin* def = new cG3DefModelSkin("skin1");
    // The reader's complaints are expected on standard output, so a successful load must also
    // leave it empty.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(loader.readMD5Model(kMeshName, *skel, *def));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the generated mesh should read without errors";
    def->optimize();
    // The clone is left unposed, so modifyskin yields bind pose positions, which are what the dump
    // holds.
    cG3ModelSkeleton* posed = skel->clone();
    cG3ModelSkin* skin = new cG3ModelSkin("skin1", *def);
    skin->modifyskin(*def, *posed);

    // Joints: all of the hierarchy, and those that carry weights.
    ASSERT_EQ(int(peer.joints.size()), skel->num_joints);
    std::multiset<std::string> ours, theirs(peer.joints.begin(), peer.joints.end());
    for (int j = 0; j < skel->num_joints; ++j) {
        std::string n = skel->jointnames[j];
        // A joint name may keep the file's quotes on our side; one surrounding pair is dropped
        // before comparing. The multisets ignore order but still count repeated names.
        if (n.size() >= 2 && n.front() == '"' && n.back() == '"') n = n.substr(1, n.size() - 2);
        ours.insert(n);
    }
    EXPECT_EQ(ours, theirs);

    ASSERT_EQ(int(peer.meshes.size()), def->num_meshes);
    for (int mi = 0; mi < def->num_meshes; ++mi) {
        SCOPED_TRACE("mesh " + std::to_string(mi));
        const md5_mesh_t& m = def->meshes[mi];
        const PeerMesh& p = peer.meshes[size_t(mi)];
        const float(*pos)[3] = skin->positions[mi];

        std::set<int> weighted;
        // Counts distinct joints, however many weights name each: weights on joints 2, 2 and 5
        // make two bones.
        for (int w = 0; w < m.num_weights; ++w) weighted.insert(m.weights[w].joint);
        EXPECT_EQ(int(weighted.size()), p.bones);

        ASSERT_EQ(int(p.faces.size()), m.num_tris * 3);
        // Vertices: assimp unshares them per face; count the distinct ones.
        std::set<Key> ourverts, peerverts;
        // The dump's v runs the other way, so our t is flipped: 0.25 is looked up as 0.75.
        for (int v = 0; v < m.num_verts; ++v)
            ourverts.insert(key(pos[v], m.vertices[v].st[0], 1 - m.vertices[v].st[1]));
        for (size_t i = 0; i < p.positions.size() / 3; ++i)
            peerverts.insert(key(&p.positions[i * 3], p.uvs[i * 2], p.uvs[i * 2 + 1]));
        EXPECT_EQ(ourverts.size(), peerverts.size());
        EXPECT_EQ(ourverts, peerverts);

        // Every corner of every triangle in the bind pose, in drawing order.
        int bad = 0;
        float worst = 0;
        for (int t = 0; t < m.num_tris; ++t) {
            for (int k = 0; k < 3; ++k) {
                const int ov = m.indices[t * 3 + k];
                const int pv = p.faces[size_t(t) * 3 + k];
                ASSERT_GE(pv, 0);
                // Checks the vertex's last component: with 12 floats, vertex 3 ends at index 11
                // and passes, while vertex 4 would need index 14.
                ASSERT_LT(size_t(pv) * 3 + 2, p.positions.size());
                for (int c = 0; c < 3; ++c) {
                    const float d = std::fabs(pos[ov][c] - p.positions[size_t(pv) * 3 + c]);
                    worst = std::max(worst, d);
                    // The count goes up for each axis beyond the tolerance, but only the first
                    // five are printed, so a wholly wrong mesh doesn't flood the log.
                    if (d > 1e-4f && bad++ < 5)
                        ADD_FAILURE() << "triangle " << t << " corner " << k << " axis " << c << ": ours " << pos[ov][c]
                                      << ", assimp " << p.positions[size_t(pv) * 3 + c];
                }
            }
        }
        EXPECT_EQ(bad, 0) << "largest difference " << worst;
        RecordProperty("largest_difference", std::to_string(worst));
    }

    releasegraphobj(skin);
    releasegraphobj(posed);
    releasegraphobj(def);
    releasegraphobj(skel);
    // The FileUtils instance is shared by the whole process, so the data root set above must not
    // carry over to other tests.
    fu.reset();
}

}  // namespace
