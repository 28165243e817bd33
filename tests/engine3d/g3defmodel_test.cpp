/*
 * Checks how mesh text becomes vertex and index arrays, and how those arrays are drawn. The text
 * holds a vertex count, one position line and then one texture-coordinate line per vertex, an
 * index count, and one line per triangle. Most tests parse inline text through a small owning
 * wrapper and compare the arrays, including for text that is malformed or shorter than its counts
 * claim. The file tests go through the loader instead, with the process-wide file access pointed
 * at a temporary directory that lasts for one test.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "engine3d/g3defmodel.h"
#include "graphics/graph.h"
#include "platform/files/file_utils.h"
#include "resources/loader.h"
#include "recording_graph.h"

namespace {

// A mesh parsed from inline text, released at the end of the test.
struct Mesh {
    cG3DefModel* m;
    explicit Mesh(const std::string& text) : m(new cG3DefModel("inline")) {
        cG3DefModelparse(*m, text.data(), text.size());
    }
    // Takes over the caller's reference, such as the one a loader call returns; the destructor
    // gives it back, so the caller must not release it as well.
    explicit Mesh(cG3DefModel* model) : m(model) {}
    ~Mesh() { releasegraphobj(m); }
    cG3DefModel* operator->() const { return m; }
    // Copies the stored order, which is the reverse of the order in the text. With a count of 0
    // and a null array the range is simply empty.
    std::vector<int> indices() const { return std::vector<int>(m->indices, m->indices + m->indexcount); }
};

// The second "3" counts indices, not triangles, so a single triangle line follows it.
const char* kTriangle =
    "3\n"
    "0.0, 0.0, 0.0\n"
    "1.5, 0.0, 0.25\n"
    "0.0, 2.0, -1.0\n"
    "0.0, 0.0\n"
    "1.0, 0.0\n"
    "0.5, 1.0\n"
    "3\n"
    "0, 1, 2\n";

class FixMeshFiles : public testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/fixmesh_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        engine::FileUtils::instance().reset();
        engine::FileUtils::instance().setDataRoot(dir);
        std::string cmd = "mkdir -p " + dir + "/GL3DData/pt";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    void TearDown() override {
        // The file access object outlives the test, so it is reset before the directory it points
        // at disappears.
        engine::FileUtils::instance().reset();
        std::error_code ignored;
        // With an error_code, a failed removal does not throw out of the teardown.
        std::filesystem::remove_all(dir, ignored);
    }
    // Binary mode keeps line feeds as given. The temporary stream closes at the end of the
    // statement, so the file is complete before a test loads it.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }
};

TEST(FixMesh, TriangleIsStoredWithReversedWinding) {
    Mesh mesh(kTriangle);
    ASSERT_EQ(mesh->vertexcount, 3);
    // Only the indices are turned round, 0, 1, 2 to 2, 1, 0; the vertices keep their order in the
    // text.
    EXPECT_EQ(mesh.indices(), (std::vector<int>{2, 1, 0}));
    EXPECT_FLOAT_EQ(mesh->positions[1][0], 1.5f);
    EXPECT_FLOAT_EQ(mesh->positions[1][2], 0.25f);
    EXPECT_FLOAT_EQ(mesh->positions[2][1], 2.0f);
    EXPECT_FLOAT_EQ(mesh->positions[2][2], -1.0f);
    EXPECT_FLOAT_EQ(mesh->texcoords[2][0], 0.5f);
    EXPECT_FLOAT_EQ(mesh->texcoords[2][1], 1.0f);
}

// Text variants that must load exactly like the plain file.
TEST(FixMesh, LayoutVariantsLoadTheSame) {
    auto replaceAll = [](std::string s, const std::string& from, const std::string& to) {
        // The search resumes after the inserted text. Since "\r\n" itself contains "\n", resuming
        // at p would find the same line feed again without end.
        for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
        return s;
    };
    const std::string base = kTriangle;
    const std::pair<const char*, std::string> variants[] = {
        {"CRLF line ends", replaceAll(base, "\n", "\r\n")},
        {"no blank after commas", replaceAll(base, ", ", ",")},
        {"several blanks and tabs after commas", replaceAll(base, ", ", ",  \t ")},
        {"no final line feed", base.substr(0, base.size() - 1)},
        {"leading blanks", replaceAll(base, "\n", "\n   ")},
    };
    Mesh ref(base);
    for (const auto& v : variants) {
        SCOPED_TRACE(v.first);
        Mesh mesh(v.second);
        ASSERT_EQ(mesh->vertexcount, 3);
        ASSERT_EQ(mesh->indexcount, 3);
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(mesh->positions[i][k], ref->positions[i][k]);
            for (int k = 0; k < 2; ++k) EXPECT_FLOAT_EQ(mesh->texcoords[i][k], ref->texcoords[i][k]);
        }
        EXPECT_EQ(mesh.indices(), ref.indices());
    }
}

TEST(FixMesh, FailedScansKeepEarlierValues) {
    Mesh mesh(
        "3\n"
        "1, 2, 3\n"
        "4 ,5,6\n"  // blank before the comma: only x is taken
        "junk\n"    // nothing scans: the whole previous vertex stays
        "0.1, 0.2\n"
        "0.3\n"  // only u
        "\n"
        "6\n"
        "x\n"       // first triangle defaults to 0, 1, 2
        "1, 2\n");  // only two numbers: the third stays from before
    ASSERT_EQ(mesh->vertexcount, 3);
    // "4 ,5,6" replaces x only, so y and z stay 2 and 3 from the line before; "junk" then repeats
    // 4, 2, 3 whole.
    const float expectPos[3][3] = {{1, 2, 3}, {4, 2, 3}, {4, 2, 3}};
    const float expectTex[3][2] = {{0.1f, 0.2f}, {0.3f, 0.2f}, {0.3f, 0.2f}};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(mesh->positions[i][k], expectPos[i][k]) << i << "," << k;
        for (int k = 0; k < 2; ++k) EXPECT_FLOAT_EQ(mesh->texcoords[i][k], expectTex[i][k]) << i << "," << k;
    }
    // The defaults 0, 1, 2 are stored as 2, 1, 0. "1, 2" replaces the first two numbers and keeps
    // the 2 in third place, giving 1, 2, 2, stored as 2, 2, 1.
    EXPECT_EQ(mesh.indices(), (std::vector<int>{2, 1, 0, 2, 2, 1}));
}

// Counts that do not fit the data: nothing may be written or read out of
// bounds (run these under the sanitizers as well).
TEST(FixMesh, OddAndLyingCounts) {
    struct Case {
        const char* name;
        std::string text;
        int vertices;
        // Expected in stored order. With an index count of 4, the second triangle 1, 2, 0 is
        // reversed to 0, 2, 1 before the cut, so the one index kept is 0.
        std::vector<int> indices;
    };
    // A complete vertex part, to which the cases add an index count and triangle lines of their
    // own.
    const std::string verts = "3\n0,0,0\n1,0,0\n0,1,0\n0,0\n1,0\n0,1\n";
    const Case cases[] = {
        {"index count 4 stops after one stored index of the second triangle",
         verts + "4\n0, 1, 2\n1, 2, 0\n",
         3,
         {2, 1, 0, 0}},
        {"index count 2 stores part of the first triangle", verts + "2\n0, 1, 2\n", 3, {2, 1}},
        {"negative vertex count means none; the next line is the index count", "-2\n3\n0, 1, 2\n", 0, {0, 0, 0}},
        {"negative index count means none", verts + "-3\n0, 1, 2\n", 3, {}},
        {"short file: missing triangle lines repeat the last one",
         verts + "9\n0, 1, 2\n",
         3,
         {2, 1, 0, 2, 1, 0, 2, 1, 0}},
        {"vertex numbers past the mesh collapse the triangle", verts + "6\n0, 1, 3\n-1, 0, 1\n", 3, {0, 0, 0, 0, 0, 0}},
        {"only a count", "2\n", 2, {}},
        {"empty", "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh(c.text);
        EXPECT_EQ(mesh->vertexcount, c.vertices);
        EXPECT_EQ(mesh.indices(), c.indices);
        EXPECT_EQ(mesh->indexcount, static_cast<int>(c.indices.size()));
    }

    // A count far beyond what the file could hold is limited by the data size
    // instead of allocating gigabytes.
    Mesh huge("2000000000\n1, 2, 3\n");
    EXPECT_GE(huge->vertexcount, 1);
    // The whole text is 19 characters long, so a count tied to the data size stays within 20.
    EXPECT_LE(huge->vertexcount, 20);
    EXPECT_FLOAT_EQ(huge->positions[0][2], 3.0f);
    // There is one position line only; the last vertex still has its z because missing lines
    // repeat the values read before.
    EXPECT_FLOAT_EQ(huge->positions[huge->vertexcount - 1][2], 3.0f);
}

TEST(FixMesh, OverlongLineDoesNotRunIntoTheNext) {
    // 600 characters without a line feed: the first 512 form one line, the rest
    // the next; neither scan may pick numbers across the cut.
    std::string text = "1\n" + std::string(509, ' ') + "7, 8, 9" + std::string(84, ' ') + "\n0.5, 0.5\n0\n";
    Mesh mesh(text);
    ASSERT_EQ(mesh->vertexcount, 1);
    // The 509 blanks and "7, " fill the 512 characters exactly, so y and z find no number and stay
    // 0. The next line starts at "8, 9".
    EXPECT_FLOAT_EQ(mesh->positions[0][0], 7.0f);  // "7, " fits, "8" is past the cut
    EXPECT_FLOAT_EQ(mesh->positions[0][1], 0.0f);
    // The tail of the long line took the texture-coordinate slot.
    EXPECT_FLOAT_EQ(mesh->texcoords[0][0], 8.0f);
    EXPECT_FLOAT_EQ(mesh->texcoords[0][1], 9.0f);
}

TEST(FixMesh, ReloadingReplacesTheArrays) {
    Mesh mesh(kTriangle);
    // 17 is the exact length of the text, without the terminating zero.
    cG3DefModelparse(*mesh.m, "1\n5, 5, 5\n1, 1\n0\n", 17);
    EXPECT_EQ(mesh->vertexcount, 1);
    EXPECT_EQ(mesh->indexcount, 0);
    // An index count of 0 must leave a null pointer, not the array of the earlier triangle.
    EXPECT_EQ(mesh->indices, nullptr);
    EXPECT_FLOAT_EQ(mesh->positions[0][0], 5.0f);
}

TEST(FixMesh, DrawIsOneIndexedTriangleListCall) {
    Mesh mesh(kTriangle);
    RecordingGraph g;
    mesh->draw(g);
    ASSERT_EQ(g.calls.size(), 1u);
    const auto& c = g.calls[0];
    EXPECT_EQ(c.texcoords, mesh->texcoords);
    // Tightly packed: two floats per texture coordinate make 8 bytes, three per position make 12.
    EXPECT_EQ(c.texstride, 8u);
    EXPECT_EQ(c.positions, mesh->positions);
    EXPECT_EQ(c.posstride, 12u);
    EXPECT_EQ(c.indices, mesh->indices);
    EXPECT_EQ(c.count, 3);
}

TEST_F(FixMeshFiles, LoadsThroughFileAccessAndNamesTheMesh) {
    write("GL3DData/pt/bin.fixmesh", kTriangle);
    cLoader loader(nullptr);
    Mesh mesh(loader.loadFixModel("GL3DData/pt/bin.fixmesh"));
    EXPECT_STREQ(mesh->name, "GL3DData/pt/bin.fixmesh");
    // The loader keeps no reference of its own, so the wrapper's release is the last one.
    EXPECT_EQ(mesh->refcount, 1);
    EXPECT_EQ(mesh->vertexcount, 3);
    EXPECT_EQ(mesh.indices(), (std::vector<int>{2, 1, 0}));

    // Not shared: a second load reads the file again into a mesh of its own.
    Mesh again(loader.loadFixModel("GL3DData/pt/bin.fixmesh"));
    EXPECT_NE(again.m, mesh.m);
    EXPECT_NE(again->positions, mesh->positions);
    EXPECT_EQ(again->vertexcount, 3);
    EXPECT_EQ(mesh->refcount, 1);
}

TEST_F(FixMeshFiles, MissingFileGivesAnEmptyMeshThatDrawsNothing) {
    cLoader loader(nullptr);
    // 12 + 60 + 8 = 80 characters, longer than the name a mesh keeps: the first 49 remain, which
    // here end among the n's.
    const std::string longname = "GL3DData/pt/" + std::string(60, 'n') + ".fixmesh";
    Mesh mesh(loader.loadFixModel(longname.c_str()));
    // A missing file still yields an object, so callers get zero counts rather than null; the
    // checks below dereference it.
    ASSERT_NE(mesh.m, nullptr);
    EXPECT_EQ(mesh->refcount, 1);
    EXPECT_EQ(mesh->vertexcount, 0);
    EXPECT_EQ(mesh->indexcount, 0);
    EXPECT_EQ(std::string(mesh->name), longname.substr(0, 49));
    RecordingGraph g;
    mesh->draw(g);
    EXPECT_TRUE(g.calls.empty());
}

}  // namespace
