/*
 * Checks what the mesh reader stores and what it reports for sound, damaged and lying MD5 mesh
 * text. Tests assemble the text from a fixed header and mesh block, change one spot, and pass it
 * to readmesh(), which fills the skeleton and skin definitions in a MeshLoad and captures the
 * output. In these tests readmesh() still gives a true result after printing errors, so the exact
 * messages and the stored arrays carry the checks. The loader test reads the same text from a real
 * file instead.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "md5_helpers.h"
#include "platform/files/file_access.h"
#include "platform/files/file_utils.h"
#include "resources/loader.h"
#include "tempdir.h"

using namespace md5test;

namespace {

// Two joints, with quoted and unquoted names and a trailing comment, to cover the spellings the
// reader accepts. The arm's orientation x of 0.6 gives a round w: -sqrt(1 - 0.36) = -0.8.
const char* const kHeader =
    "MD5Version 10\n"
    "commandline \"exported by hand\"\n"
    "\n"
    "numJoints 2\n"
    "numMeshes 1\n"
    "\n"
    "joints {\n"
    "\t\"root\"\t-1 ( 0 0 0 ) ( 0 0 0 )\t\t// the hips\n"
    "\tarm\t0 ( 1 0 2 ) ( 0.6 0 0 )\n"
    "}\n\n";

// A vert line ends with its first weight and its weight count, so vertex 2 blends weights 2 and 3,
// whose biases add up to 1. Tests find their place by searching for these exact strings, tabs
// included; a change here must keep them in step.
const char* const kMesh =
    "mesh {\n"
    "\tshader \"body\"\n"
    "\tnumverts 3\n"
    "\tvert 0 ( 0.1 0.2 ) 0 1\n"
    "\tvert 1 ( 0.3 0.4 ) 1 1\n"
    "\tvert 2 ( 0.5 0.6 ) 2 2\n"
    "\tnumtris 1\n"
    "\ttri 0 0 1 2\n"
    "\tnumweights 4\n"
    "\tweight 0 0 1 ( 1 2 3 )\n"
    "\tweight 1 1 1 ( 4 5 6 )\n"
    "\tweight 2 0 0.5 ( 7 8 9 )\n"
    "\tweight 3 1 0.5 ( -1 -2 -3 )\n"
    "}\n";

std::string file(const std::string& body) { return std::string(kHeader) + body; }

TEST(MD5MeshReader, ReadsJointsAndMeshSilently) {
    MeshLoad m;
    readmesh(m, file(kMesh));
    EXPECT_TRUE(m.o.result);
    EXPECT_EQ(m.o.out, "");
    EXPECT_EQ(m.o.err, "");

    ASSERT_EQ(m.skel->num_joints, 2);
    EXPECT_STREQ(m.skel->jointnames[0], "\"root\"");  // quotes are part of the name
    EXPECT_STREQ(m.skel->jointnames[1], "arm");
    EXPECT_EQ(m.skel->joints[0].parent, -1);
    EXPECT_EQ(m.skel->joints[1].parent, 0);
    EXPECT_FLOAT_EQ(m.skel->joints[1].pos[2], 2.f);
    EXPECT_FLOAT_EQ(m.skel->joints[0].orient[3], -1.f);  // negative root
    EXPECT_FLOAT_EQ(m.skel->joints[1].orient[3], -0.8f);

    ASSERT_EQ(m.skin->num_meshes, 1);
    const md5_mesh_t& mesh = m.skin->meshes[0];
    ASSERT_EQ(mesh.num_verts, 3);
    ASSERT_EQ(mesh.num_tris, 1);
    ASSERT_EQ(mesh.num_weights, 4);
    EXPECT_FLOAT_EQ(mesh.vertices[2].st[1], 0.6f);
    EXPECT_EQ(mesh.vertices[2].start, 2);
    EXPECT_EQ(mesh.vertices[2].count, 2);
    EXPECT_EQ(mesh.vertices[2].dup, -1);
    EXPECT_EQ(mesh.weights[3].joint, 1);
    EXPECT_FLOAT_EQ(mesh.weights[3].pos[1], -2.f);
    // tri 0 0 1 2 reaches the device as 2, 1, 0.
    EXPECT_EQ(mesh.triangles[0].index[0], 2);
    EXPECT_EQ(mesh.triangles[0].index[2], 0);
    ASSERT_NE(mesh.indices, nullptr);
    EXPECT_EQ(mesh.indices[0], 2);
    EXPECT_EQ(mesh.indices[1], 1);
    EXPECT_EQ(mesh.indices[2], 0);
}

TEST(MD5MeshReader, OtherVersionIsReportedOnStderrButLoads) {
    MeshLoad m;
    std::string f = file(kMesh);
    // The first "10" in the text is the version number, so nothing else changes. An unknown
    // version is complained about on stderr, while stdout gets just the line naming the file.
    f.replace(f.find("10"), 2, "11");
    readmesh(m, f, "v11.md5mesh");
    EXPECT_TRUE(m.o.result);
    EXPECT_EQ(m.o.err, "Error: loadMD5Model() version:11\n");
    EXPECT_EQ(m.o.out, "Error:Loading Mesh File:v11.md5mesh\n");
    EXPECT_EQ(m.skin->meshes[0].num_verts, 3);
}

TEST(MD5MeshReader, SurplusMeshBlockStopsTheFile) {
    MeshLoad m;
    // After the second block: a numJoints line that would report if it were read.
    readmesh(m, file(std::string(kMesh) + "mesh {\n\tnumverts 9\n}\nnumJoints 4\n"), "two.md5mesh");
    // Had reading gone on, numJoints 4 would have added a message, since two joints are already
    // loaded. The first mesh stays as it was read.
    EXPECT_EQ(m.o.out, "Error:Too Many Meshes, Max=1\nError:Loading Mesh File:two.md5mesh\n");
    EXPECT_EQ(m.skin->meshes[0].num_verts, 3);
}

TEST(MD5MeshReader, ShortBlockStillCountsAsRead) {
    MeshLoad m;
    std::string mesh = kMesh;
    mesh.erase(mesh.find("\tvert 2"), std::string("\tvert 2 ( 0.5 0.6 ) 2 2\n").size());
    readmesh(m, file(mesh), "short.md5mesh");
    EXPECT_TRUE(m.o.result);
    EXPECT_EQ(m.o.out,
              "Error:Mesh[0] Error: Vert:2/3, Tri:1/1, Weight:4/4\n"
              "Error:Loading Mesh File:short.md5mesh\n");
    EXPECT_EQ(m.skin->meshes[0].vertices[2].start, -1);  // untouched record
    EXPECT_EQ(m.skin->meshes[0].vertices[2].count, -1);
}

// Numbers outside the arrays are reported, not stored, and end the block: the
// lines after them in the block are not read either.
TEST(MD5MeshReader, OutOfRangeNumbersEndTheBlock) {
    // In these cases the first number in brackets is the index as read and the second the declared
    // count. Valid indices run from 0 to the count minus 1, so weight 4 of 4 and weight -1 both
    // fail.
    struct Case {
        const char* bad;
        const char* message;
    } cases[] = {
        {"\tweight 4 0 1 ( 0 0 0 )\n", "Error:Too many weight (4/4) for Mesh[0]"},
        {"\tweight -1 0 1 ( 0 0 0 )\n", "Error:Too many weight (-1/4) for Mesh[0]"},
        {"\tvert 3 ( 0 0 ) 0 1\n", "Error:Too many Vertidx (3/3) for Mesh[0]"},
        {"\ttri 1 0 1 2\n", "Error:Too many tri (1/1) for Mesh[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        std::string mesh = kMesh;
        // Before the last weight line, so that one is lost with the block.
        mesh.insert(mesh.find("\tweight 3"), c.bad);
        MeshLoad m;
        readmesh(m, file(mesh), "r.md5mesh");
        EXPECT_EQ(m.o.out, std::string(c.message) +
                               "\nError:Mesh[0] Error: Vert:3/3, Tri:1/1, Weight:3/4\n"
                               "Error:Loading Mesh File:r.md5mesh\n");
        const md5_mesh_t& mm = m.skin->meshes[0];
        EXPECT_EQ(mm.weights[3].joint, 0);  // never filled
        EXPECT_FLOAT_EQ(mm.weights[3].pos[0], 0.f);
    }
}

TEST(MD5MeshReader, LinesBeforeTheirArrayAreOutOfRange) {
    MeshLoad m;
    // Until numverts is read the vertex array is empty, so even index 0 is out of range.
    readmesh(m, file("mesh {\n\tvert 0 ( 0 0 ) 0 1\n\tnumverts 1\n}\n"), "e.md5mesh");
    EXPECT_EQ(m.o.out,
              "Error:Too many Vertidx (0/0) for Mesh[0]\n"
              "Error:Mesh[0] Error: Vert:0/0, Tri:0/0, Weight:0/0\n"  // the block ended before numverts
              "Error:Loading Mesh File:e.md5mesh\n");
}

TEST(MD5MeshReader, LyingCountsAllocateNothingBeyondTheData) {
    MeshLoad m;
    // Each count lies in its own way. The joint count is refused outright, the vertex count is cut
    // to what the data could hold, and the negative triangle count leaves an empty array. Vertex 7
    // still fits the reduced array, although it is the one vertex line present.
    const std::string text =
        "numJoints 2000000000\nnumMeshes 1\nmesh {\n numverts 1500000000\n numtris -4\n"
        " numweights 1\n vert 7 ( 0 0 ) 0 1\n}\n";
    readmesh(m, text, "lie.md5mesh");
    EXPECT_EQ(m.o.out,
              "Error:2000000000 is not a valid num_joints\n"
              "Error:Mesh[0] Error: Vert:1/1500000000, Tri:0/-4, Weight:0/1\n"
              "Error:Loading Mesh File:lie.md5mesh\n");
    EXPECT_EQ(m.skel->num_joints, 0);
    const md5_mesh_t& mm = m.skin->meshes[0];
    // Only as many vertices as the lines after the count could hold.
    EXPECT_GT(mm.num_verts, 7);
    EXPECT_LE(size_t(mm.num_verts), text.size() / 2);
    EXPECT_EQ(mm.vertices[7].count, 1);
    EXPECT_EQ(mm.num_tris, 0);
    EXPECT_EQ(mm.num_weights, 1);
}

// A declared count the file cannot back sizes nothing, but the elements the
// file does hold are kept and the messages still give the declared count.
TEST(MD5MeshReader, OverstatedVertexCountKeepsWhatTheFileHolds) {
    std::string mesh = kMesh;
    mesh.replace(mesh.find("numverts 3"), 10, "numverts 60000");
    {
        MeshLoad m;
        readmesh(m, file(mesh), "big.md5mesh");
        EXPECT_EQ(m.o.out,
                  "Error:Mesh[0] Error: Vert:3/60000, Tri:1/1, Weight:4/4\n"
                  "Error:Loading Mesh File:big.md5mesh\n");
        const md5_mesh_t& mm = m.skin->meshes[0];
        ASSERT_GE(mm.num_verts, 3);
        // The array may be somewhat larger than the three vertices present, since its size is an
        // estimate from the data, but it must stay far from 60000.
        EXPECT_LT(mm.num_verts, 200);
        EXPECT_EQ(mm.vertices[2].start, 2);
        EXPECT_EQ(mm.vertices[2].count, 2);
        ASSERT_EQ(mm.num_tris, 1);
        EXPECT_EQ(mm.triangles[0].index[0], 2);
        ASSERT_EQ(mm.num_weights, 4);
        EXPECT_EQ(mm.weights[3].joint, 1);
        ASSERT_NE(mm.indices, nullptr);
        EXPECT_EQ(mm.indices[2], 0);
    }
    // An index the data cannot back is out of range, declared or not.
    mesh.insert(mesh.find("\tnumtris"), "\tvert 59999 ( 0 0 ) 0 1\n");
    MeshLoad m;
    readmesh(m, file(mesh), "big.md5mesh");
    // rfind with position 0 tests for a prefix. Index 59999 is below the declared 60000 and is
    // refused all the same, because the array that exists is what counts.
    EXPECT_EQ(m.o.out.rfind("Error:Too many Vertidx (59999/60000) for Mesh[0]\n", 0), 0u) << m.o.out;
}

TEST(MD5MeshReader, CountMessages) {
    // A refused repeat leaves the first count in force, as the 0/2 after numMeshes 2 and 1 shows.
    // A second joints block ends the reading even when the first was empty: numMeshes 1 after it
    // is not seen, so the totals stay 0/0. A negative mesh count is reported as invalid yet still
    // appears in the totals.
    struct Case {
        const char* text;
        const char* out;
    } cases[] = {
        {"numJoints 0\n", "Error:0 is not a valid num_joints\n"},
        {"numJoints 1\nnumJoints 3\n", "Error:find 3 joints to load, but already has 1\n"},
        {"numMeshes -2\n", "Error:-2 is not a valid num_meshes\nError:Not Match Mesh Loaded/Num: 0/-2\n"},
        {"numMeshes 2\nnumMeshes 1\n",
         "Error:find 1 mesh to load, but already has 2\nError:Not Match Mesh Loaded/Num: 0/2\n"},
        {"joints {\n}\njoints {\nnumMeshes 1\n",
         "Error:0 Joints Already Loaded\nError:Not Match Mesh Loaded/Num: 0/0\n"},
        {"mesh {\n", "Error:Too Many Meshes, Max=0\nError:Not Match Mesh Loaded/Num: 0/0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MeshLoad m;
        readmesh(m, c.text, "c");
        EXPECT_TRUE(m.o.result);
        std::string expect = c.out;
        // None of these texts loads a mesh, and the reader reports that even for 0 of 0, so the
        // line is added where a case does not spell it out.
        if (expect.find("Not Match") == std::string::npos) expect += "Error:Not Match Mesh Loaded/Num: 0/0\n";
        EXPECT_EQ(m.o.out, expect + "Error:Loading Mesh File:c\n");
    }
}

TEST(MD5MeshReader, BadJointLineEndsTheJointBlock) {
    MeshLoad m;
    std::string f = file(kMesh);
    f.replace(f.find("( 1 0 2 )"), 9, "( 1 0 x )");
    readmesh(m, f, "j");
    EXPECT_EQ(m.o.out,
              "Error:Unable to Read Joint (1/2)\nline:\tarm\t0 ( 1 0 x ) ( 0.6 0 0 )\n"
              "Error:Loading Mesh File:j\n");
    // The name was readable, but a line that fails part way must leave no half-filled joint
    // behind.
    EXPECT_STREQ(m.skel->jointnames[1], "");
    EXPECT_EQ(m.skin->meshes[0].num_verts, 3);  // the mesh after it still loads
}

TEST(MD5MeshReader, OverlongJointNameIsRejectedNotOverrun) {
    MeshLoad m;
    std::string name(80, 'n');
    // The name is 80 characters long and must not be stored even in part; the line fails like any
    // other unreadable joint.
    readmesh(m, "numJoints 1\njoints {\n" + name + " -1 ( 0 0 0 ) ( 0 0 0 )\n}\n", "n");
    EXPECT_NE(m.o.out.find("Error:Unable to Read Joint (0/1)"), std::string::npos);
    EXPECT_STREQ(m.skel->jointnames[0], "");
}

TEST(MD5MeshReader, EndOfDataWithoutLineFeed) {
    MeshLoad m;
    std::string f = file(kMesh);
    // What remains ends in the middle of the mesh block, right after the bracket of weight 3. The
    // end of the data has to close the block and complete that last line without a message.
    f.erase(f.rfind("}\n"));  // no closing brace, no final line feed
    f.pop_back();             // drop the line feed of the last weight line
    readmesh(m, f, "nolf");
    EXPECT_EQ(m.o.out, "");
    EXPECT_FLOAT_EQ(m.skin->meshes[0].weights[3].pos[2], -3.f);
}

TEST(MD5MeshReader, OverlongLineDoesNotSwallowTheNext) {
    MeshLoad m;
    std::string mesh = kMesh;
    // A 600-character comment line: its first 512 characters end without a line
    // feed; the scan of that piece must not run on into the vert line.
    mesh.insert(mesh.find("\tvert 0"), "// " + std::string(597, '#') + "\n");
    readmesh(m, file(mesh), "long");
    EXPECT_EQ(m.o.out, "");
    EXPECT_EQ(m.skin->meshes[0].vertices[0].count, 1);
}

TEST(MD5MeshReader, TriangleWithForeignVerticesBecomesDegenerate) {
    MeshLoad m;
    std::string mesh = kMesh;
    mesh.replace(mesh.find("tri 0 0 1 2"), 11, "tri 0 0 1 70000");
    readmesh(m, file(mesh), "t");
    const md5_mesh_t& mm = m.skin->meshes[0];
    EXPECT_EQ(mm.triangles[0].index[0], 70000);  // kept as read
    // Vertex 70000 does not exist, so the index list meant for drawing gets 0, 0, 0. The triangle
    // covers no area, while the list keeps its three entries and the triangles after it would keep
    // their places.
    EXPECT_EQ(mm.indices[0], 0);
    EXPECT_EQ(mm.indices[1], 0);
    EXPECT_EQ(mm.indices[2], 0);
}

TEST(MD5MeshReader, ThroughTheLoaderAndFileUtils) {
    TempDir tmp("kestu-md5mesh");
    const std::string& dir = tmp.path();
    ASSERT_TRUE(engine::makeDirectories(dir + "/GL3DData/models"));
    const std::string text = file(kMesh);
    FILE* f = std::fopen((dir + "/GL3DData/models/body.md5mesh").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);

    // The FileUtils instance is shared by the whole program, so the data root is reset both before
    // and after. The loader is given a path relative to that root.
    auto& fu = engine::FileUtils::instance();
    fu.reset();
    fu.setDataRoot(dir);
    cLoader loader(nullptr);
    {
        MeshLoad m;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(loader.readMD5Model("GL3DData/models/body.md5mesh", *m.skel, *m.skin));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(m.skel->num_joints, 2);
        EXPECT_EQ(m.skin->num_meshes, 1);
    }
    {
        MeshLoad m;
        testing::internal::CaptureStdout();
        // A file that cannot be found is the caller's to report: the loader returns false, prints
        // nothing and leaves both definitions empty.
        EXPECT_FALSE(loader.readMD5Model("GL3DData/models/missing.md5mesh", *m.skel, *m.skin));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(m.skel->num_joints, 0);
        EXPECT_EQ(m.skin->num_meshes, 0);
    }
    fu.reset();
}

}  // namespace
