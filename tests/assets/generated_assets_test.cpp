// Checks the build's loose copy of the generated assets: the props, stage, UI
// and effect assets exist under the names the game loads, and are well formed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gl/image.h"

namespace {

// The build supplies the macro as a path, and the names in the tables below are relative to it.
const std::string g_dir = KESTU_LOOSE_ASSETS_DIR;

// A missing file and an empty one both come back as an empty vector, because the iterators of a
// stream that failed to open are at their end at once. Callers therefore test for emptiness, or
// let the parser reject the empty text.
std::vector<uint8_t> readFile(const std::string& rel) {
    std::ifstream f(g_dir + "/" + rel, std::ios::binary);
    // Stream-buffer iterators copy raw bytes; formatted reading would skip bytes that look like
    // white space and ruin a PNG.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The fixture holds no data. Its helpers are static and work only on the image passed in, so the
// tests share nothing but the asset folder and the constant tables.
class Assets : public ::testing::Test {
protected:
    static bool loadPng(const std::string& rel, engine::Image& img) {
        // The emptiness check comes first, so the decoder is not called for a file that is missing
        // or has no bytes.
        std::vector<uint8_t> b = readFile(rel);
        return !b.empty() && engine::decodePng(b.data(), b.size(), img);
    }
    // Pixels lie row by row, four bytes each with alpha last. In an image 512 wide, pixel (3, 2)
    // is number 1027 and its alpha is byte 4111. Nothing is range-checked here, so x and y must
    // lie inside the image.
    static int alphaAt(const engine::Image& img, int x, int y) { return img.rgba[(size_t(y) * img.width + x) * 4 + 3]; }
    // Number of pixels in the rectangle with visible alpha.
    static int inked(const engine::Image& img, int x0, int y0, int x1, int y1) {
        // The rectangle is half open: x1 and y1 are the first column and row outside it. An alpha
        // of 16 or less is too faint to count.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += alphaAt(img, x, y) > 16;
        return n;
    }
};

// Clearing the lowest set bit of a power of two leaves zero: 64 & 63 is 0, while 96 & 95 is 64.
// The first test keeps out 0, which would pass the bit test.
bool pow2(int v) { return v > 0 && (v & (v - 1)) == 0; }

struct PngCase {
    const char* name;
    int w, h;  // 0 = any power of two
};

const PngCase kPngs[] = {
    {"GL3DData/ui/text01.png", 128, 256},
    {"GL3DData/ui/text02.png", 128, 256},
    {"GL3DData/ui/joys2.png", 512, 256},
    {"GL3DData/t/effcss1.png", 512, 64},
    {"GL3DData/t/shadow.png", 0, 0},
    {"GL3DData/t/face_play.png", 256, 256},
    {"GL3DData/models/str_bin2.png", 0, 0},
    {"GL3DData/models/phonestation2.png", 0, 0},
    {"GL3DData/models/st_vend01.png", 0, 0},
    {"GL3DData/models/st_vend02.png", 0, 0},
    {"GL3DData/t/map_taxi01_lod0_256.png", 256, 256},
    {"GL3DData/t/map_van01_lod0.png", 0, 0},
    {"GL3DData/item/bullet.png", 0, 0},
    {"GL3DData/item/coke.png", 0, 0},
    {"GL3DData/item/grenade.png", 0, 0},
    {"GL3DData/item/bills.png", 0, 0},
    {"GL3DData/item/mushroom1.png", 0, 0},
    {"GL3DData/item/mushroom2.png", 0, 0},
    {"GL3DData/item/hado.png", 0, 0},
    {"GL3DData/bg/road_1b.png", 0, 0},
    {"GL3DData/bg/road_1c.png", 0, 0},
    {"GL3DData/bg/brickground8x45.png", 0, 0},
    {"GL3DData/bg/rockwall_1.png", 0, 0},
    {"GL3DData/bg/dojo_wall1.png", 0, 0},
    {"GL3DData/bg/dojo_tatame.png", 0, 0},
};

TEST_F(Assets, PngsExistWithPowerOfTwoSizes) {
    for (const PngCase& c : kPngs) {
        SCOPED_TRACE(c.name);
        engine::Image img;
        // An image that fails to load ends the whole test, as its sizes would mean nothing; a
        // wrong size only records a failure and the loop goes on.
        ASSERT_TRUE(loadPng(c.name, img));
        EXPECT_TRUE(pow2(img.width) && pow2(img.height)) << img.width << " x " << img.height;
        if (c.w) {
            EXPECT_EQ(img.width, c.w);
        }
        if (c.h) {
            EXPECT_EQ(img.height, c.h);
        }
        // These limits also cover entries whose size is left open. They apply to the width alone.
        EXPECT_GE(img.width, 64);
        EXPECT_LE(img.width, 512);
    }
}

// Effect frames, full-size pixels (x, y, w, h); the sheet is a normal-density texture,
// so in its own pixels every rectangle is half as large.
struct Rect {
    // The unit depends on the table: the effect frames are in full-size pixels and get halved,
    // while the joystick frames are already in the sheet's own pixels.
    int x, y, w, h;
};
// The order matters, because the growth test addresses the groups by index: 0 to 4 are the hit, 5
// to 10 the blood and 11 to 23 the explosion. Inserting a frame means moving those limits too.
const Rect kEffectFrames[] = {
    // hit
    {188, 88, 28, 24},
    {840, 4, 52, 44},
    {256, 4, 96, 76},
    {144, 4, 108, 80},
    {4, 4, 136, 100},
    // blood
    {144, 88, 40, 32},
    {876, 52, 48, 44},
    {356, 76, 64, 48},
    {488, 68, 68, 56},
    {504, 4, 68, 60},
    {356, 4, 72, 68},
    // explosion
    {220, 88, 24, 20},
    {256, 84, 40, 40},
    {820, 56, 52, 48},
    {776, 4, 60, 48},
    {756, 56, 60, 48},
    {712, 4, 60, 48},
    {424, 76, 60, 48},
    {692, 68, 60, 52},
    {560, 68, 64, 56},
    {644, 4, 64, 60},
    {432, 4, 68, 60},
    {576, 4, 64, 60},
    {628, 68, 60, 56}};

TEST_F(Assets, EffectSheetPaintsEveryFrameAndNothingElse) {
    engine::Image img;
    ASSERT_TRUE(loadPng("GL3DData/t/effcss1.png", img));
    // One entry per pixel holds the index of the frame that covers it, or -1 for none. Where
    // frames overlap the later one wins, which does no harm since only the sign is read
    // afterwards.
    std::vector<int> owner(size_t(img.width) * img.height, -1);
    for (int i = 0; i < int(std::size(kEffectFrames)); ++i) {
        const Rect& r = kEffectFrames[i];
        // The table's numbers are all even, so halving loses nothing. Frame 1, {840, 4, 52, 44},
        // becomes x 420 to 446 and y 2 to 24.
        int x0 = r.x / 2, y0 = r.y / 2, x1 = x0 + r.w / 2, y1 = y0 + r.h / 2;
        // The edges must be checked before the pixel loops, which index both the image and the
        // owner array without range checks.
        ASSERT_LE(x1, img.width) << "frame " << i;
        ASSERT_LE(y1, img.height) << "frame " << i;
        // A frame must show something over a good part of its rectangle.
        EXPECT_GT(inked(img, x0, y0, x1, y1), (x1 - x0) * (y1 - y0) / 6) << "frame " << i;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) owner[size_t(y) * img.width + x] = i;
    }
    // Any alpha above zero counts here, which is stricter than the limit of 16 used for ink, so
    // even a faint halo around a frame is caught.
    int stray = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (owner[size_t(y) * img.width + x] < 0 && alphaAt(img, x, y) > 0) ++stray;
    EXPECT_EQ(stray, 0) << "pixels painted outside every frame rectangle";
}

TEST_F(Assets, EffectFramesGrowWithinEachAnimation) {
    engine::Image img;
    ASSERT_TRUE(loadPng("GL3DData/t/effcss1.png", img));
    // Counts visible pixels with the same halving as the sheet test, so the frames are compared by
    // painted area and not by the size of their rectangles.
    auto ink = [&](int i) {
        const Rect& r = kEffectFrames[i];
        return inked(img, r.x / 2, r.y / 2, r.x / 2 + r.w / 2, r.y / 2 + r.h / 2);
    };
    // Hit sparks and blood grow frame by frame; the explosion at least ends larger than it starts.
    for (int i = 0; i + 1 < 5; ++i) EXPECT_LT(ink(i), ink(i + 1)) << "hit frame " << i;
    // Blood may shrink a little: a frame can have up to 8 visible pixels fewer than the one before
    // it.
    for (int i = 5; i + 1 < 11; ++i) EXPECT_LE(ink(i), ink(i + 1) + 8) << "blood frame " << i;
    // The last explosion frame needs more than three times the ink of the first. With 60 pixels in
    // frame 11, frame 23 must have at least 181.
    EXPECT_LT(ink(11) * 3, ink(23));
}

TEST_F(Assets, JoystickSheetHasEveryFrame) {
    engine::Image img;
    ASSERT_TRUE(loadPng("GL3DData/ui/joys2.png", img));
    const Rect frames[] = {{2, 2, 170, 170},   {2, 174, 76, 76},     {174, 2, 100, 100}, {174, 104, 100, 100},
                           {276, 2, 100, 100}, {276, 104, 100, 100}, {378, 2, 100, 100}, {378, 104, 100, 100}};
    // Marks pixels covered by a frame, so that the second pass can find paint outside all of them.
    std::vector<bool> inside(size_t(img.width) * img.height, false);
    for (const Rect& r : frames) {
        ASSERT_LE(r.x + r.w, img.width);
        ASSERT_LE(r.y + r.h, img.height);
        // A quarter of the rectangle must be visible: more than 7225 pixels for the 170 x 170
        // frame and more than 2500 for a 100 x 100 one.
        EXPECT_GT(inked(img, r.x, r.y, r.x + r.w, r.y + r.h), r.w * r.h / 4) << r.x << "," << r.y;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) inside[size_t(y) * img.width + x] = true;
    }
    int stray = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) stray += !inside[size_t(y) * img.width + x] && alphaAt(img, x, y) > 0;
    EXPECT_EQ(stray, 0);
    // Pressed and released pictures of a button differ.
    int diff = 0;
    // Compares the red channel of the frames at (174, 2) and (174, 104) pixel by pixel. The bytes
    // are promoted to int before the subtraction, so a negative difference survives until abs. A
    // pixel counts when it differs by more than 20, and over a tenth of the 10000 must do so.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            diff += std::abs(img.rgba[((2 + y) * img.width + 174 + x) * 4] -
                             img.rgba[((104 + y) * img.width + 174 + x) * 4]) > 20;
    EXPECT_GT(diff, 1000);
}

TEST_F(Assets, FontGlyphsSitAtCharacterMinus33) {
    struct Font {
        const char* name;
        // Size of one character cell in pixels; sixteen cells of width 8 fill a row of 128.
        int cw, ch;
    } fonts[] = {{"GL3DData/ui/text01.png", 8, 9}, {"GL3DData/ui/text02.png", 8, 16}};
    for (const Font& f : fonts) {
        SCOPED_TRACE(f.name);
        engine::Image img;
        ASSERT_TRUE(loadPng(f.name, img));
        // The blank check at the end reads the sixteenth row of cells, so the sheet must be tall
        // enough for it: 144 pixels for text01 and exactly 256 for text02.
        ASSERT_GE(img.height, 16 * f.ch);
        for (int c = '!'; c <= 'z'; ++c) {
            // Cells run left to right, sixteen to a row. 'A' is 65, so its frame is 32, at column
            // 0 of row 2.
            int fr = c - 33, x0 = (fr % 16) * f.cw, y0 = (fr / 16) * f.ch;
            EXPECT_GT(inked(img, x0, y0, x0 + f.cw, y0 + f.ch), 3) << "char " << char(c);
        }
        // Glyphs are white inside a dark outline: the brightest pixel of 'H' is near white,
        // and its cell also holds dark opaque pixels.
        int fr = 'H' - 33, x0 = (fr % 16) * f.cw, y0 = (fr / 16) * f.ch, bright = 0, dark = 0;
        for (int y = y0; y < y0 + f.ch; ++y)
            for (int x = x0; x < x0 + f.cw; ++x) {
                const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
                // Red alone stands for brightness, and only nearly opaque pixels are considered,
                // so soft edges fall into neither count.
                if (p[3] > 200 && p[0] > 230) ++bright;
                if (p[3] > 200 && p[0] < 60) ++dark;
            }
        EXPECT_GT(bright, 4);
        EXPECT_GT(dark, 4);
        // Frames beyond 'z' are blank: the device never draws them.
        EXPECT_EQ(inked(img, 0, 15 * f.ch, 16 * f.cw, 16 * f.ch), 0);
    }
}

TEST_F(Assets, FaceSheetHasAPortraitForEveryEnemyFace) {
    engine::Image img;
    ASSERT_TRUE(loadPng("GL3DData/t/face_play.png", img));
    // Each number is a cell in a 4 x 4 grid: column f % 4, row f / 4. Face 10 is column 2, row 2,
    // which on the 256-pixel sheet starts at (128, 128). Over three quarters of a cell must be
    // visible, here more than 3072 of 4096 pixels.
    const int faces[] = {0, 8, 2, 5, 6, 4, 10, 9, 1};
    const int cw = img.width / 4, ch = img.height / 4;
    for (int f : faces)
        EXPECT_GT(inked(img, (f % 4) * cw, (f / 4) * ch, (f % 4 + 1) * cw, (f / 4 + 1) * ch), cw * ch * 3 / 4) << f;
}

// ---- fixmesh ---------------------------------------------------------------

struct Mesh {
    // Vertex i has its position at pos[i * 3] and its texture coordinates at uv[i * 2]; both
    // arrays follow the same vertex numbering.
    std::vector<float> pos, uv;
    std::vector<int> idx;  // as the game stores them: each file triangle reversed
};

// Strict reader of the text format: every line must scan completely.
bool parseFixmesh(const std::string& text, Mesh& m, std::string& why) {
    // The text holds a vertex count, that many positions, as many texture coordinates, an index
    // count and then one triangle per line. Results are appended, so the mesh must come in empty.
    // On failure it keeps what was read so far, and `why` names the part that failed.
    std::istringstream in(text);
    std::string line;
    auto next = [&]() { return bool(std::getline(in, line)); };
    int n = 0, k = 0;
    // Catches leftovers on a line. The %1s skips white space and takes one further character if
    // there is one, which raises the scan count: "12" gives 1, but "12x" gives 2 and is refused.
    char tail[4];
    if (!next() || std::sscanf(line.c_str(), "%d%1s", &n, tail) != 1 || n <= 0 || n > 65536)
        return why = "vertex count", false;
    for (int i = 0; i < n; ++i) {
        float x, y, z;
        if (!next() || std::sscanf(line.c_str(), "%f, %f, %f%1s", &x, &y, &z, tail) != 3)
            return why = "position " + line, false;
        m.pos.insert(m.pos.end(), {x, y, z});
    }
    for (int i = 0; i < n; ++i) {
        float u, v;
        if (!next() || std::sscanf(line.c_str(), "%f, %f%1s", &u, &v, tail) != 2)
            return why = "texcoord " + line, false;
        m.uv.insert(m.uv.end(), {u, v});
    }
    // The number counts indices, not triangles: 36 announces 12 triangle lines. Hence it must be a
    // multiple of 3.
    if (!next() || std::sscanf(line.c_str(), "%d%1s", &k, tail) != 1 || k <= 0 || k % 3)
        return why = "index count", false;
    for (int i = 0; i < k / 3; ++i) {
        int a, b, c;
        if (!next() || std::sscanf(line.c_str(), "%d, %d, %d%1s", &a, &b, &c, tail) != 3)
            return why = "triangle " + line, false;
        // Indices are checked before they are stored, since the geometry helpers below use them to
        // address the arrays unchecked.
        for (int v : {a, b, c})
            if (v < 0 || v >= n) return why = "index out of range", false;
        // Reversing the corners flips the winding: the file's 0, 1, 2 is stored as 2, 1, 0. The
        // facing tests depend on this stored order.
        m.idx.insert(m.idx.end(), {c, b, a});
    }
    // Empty lines may follow the last triangle; a line holding even a single space is refused.
    while (next())
        if (!line.empty()) return why = "trailing text", false;
    return true;
}

struct Box {
    float mn[3], mx[3];
};
Box bounds(const Mesh& m) {
    // Starts inside out so that the first vertex replaces both limits. The parser guarantees at
    // least one vertex.
    Box b{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    for (size_t i = 0; i < m.pos.size(); ++i) {
        b.mn[i % 3] = std::min(b.mn[i % 3], m.pos[i]);
        b.mx[i % 3] = std::max(b.mx[i % 3], m.pos[i]);
    }
    return b;
}

// Kind of footprint the mesh must fill: a box of half extents (hx, hy) or a circle of radius hx.
struct MeshCase {
    const char* name;
    // For a circle hy is not read, and the table gives it as 0.
    bool circle;
    float hx, hy;
    float zmin, zmax;  // height range the mesh must lie in
};

const MeshCase kMeshes[] = {
    {"GL3DData/pt/bin.fixmesh", true, 0.5f, 0, 0, 1.3f},
    {"GL3DData/pt/phone.fixmesh", false, 0.5f, 0.5f, 0, 3},
    {"GL3DData/pt/vendor.fixmesh", false, 0.75f, 0.5f, 0, 2.5f},
    {"GL3DData/pt/taxi01_taximesh.fixmesh", false, 0.9f, 2.2f, 0, 2},
    {"GL3DData/pt/van1_vanmesh.fixmesh", false, 0.9f, 2.4f, 0, 2.5f},
    {"GL3DData/item/items01_bull3.fixmesh", true, 0.2f, 0, 0, 0.5f},
    {"GL3DData/item/items01_bull3a.fixmesh", true, 0.2f, 0, 0, 0.5f},
    {"GL3DData/item/items01_bull5.fixmesh", true, 0.2f, 0, 0, 0.5f},
    {"GL3DData/item/items01_bull5a.fixmesh", true, 0.2f, 0, 0, 0.5f},
    {"GL3DData/item/items01_bull8.fixmesh", true, 0.2f, 0, 0, 0.5f},
    {"GL3DData/item/items01_bull8a.fixmesh", true, 0.2f, 0, 0, 0.5f},
    {"GL3DData/item/items01_coke6.fixmesh", true, 0.2f, 0, 0, 0.6f},
    {"GL3DData/item/items01_coke8.fixmesh", true, 0.2f, 0, 0, 0.6f},
    {"GL3DData/item/items01_grenade.fixmesh", true, 0.25f, 0, 0, 0.6f},
    {"GL3DData/item/items01_money.fixmesh", true, 0.25f, 0, -0.01f, 0.6f},
    {"GL3DData/item/items01_mush1.fixmesh", true, 0.25f, 0, 0, 0.6f},
    {"GL3DData/item/items01_mush2.fixmesh", true, 0.25f, 0, 0, 0.6f},
    {"GL3DData/item/items01_hado.fixmesh", true, 0.25f, 0, -0.25f, 0.25f},
};

TEST_F(Assets, PropAndItemMeshesFitTheirCollisionShapes) {
    for (const MeshCase& c : kMeshes) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> b = readFile(c.name);
        ASSERT_FALSE(b.empty());
        Mesh m;
        std::string why;
        ASSERT_TRUE(parseFixmesh(std::string(b.begin(), b.end()), m, why)) << why;
        Box bb = bounds(m);
        const float tol = 0.03f;
        // The lower limit gets a small allowance for rounding; the upper one is used as it stands.
        EXPECT_GE(bb.mn[2], c.zmin - 1e-4f);
        EXPECT_LE(bb.mx[2], c.zmax);
        if (c.circle) {
            float r = 0;
            // The radius is the largest distance of a vertex from the vertical axis, so the mesh
            // must be centred on that axis to fit.
            for (size_t i = 0; i < m.pos.size(); i += 3) r = std::max(r, std::hypot(m.pos[i], m.pos[i + 1]));
            EXPECT_LE(r, c.hx + tol);
            // Not a speck inside a large circle: lying or standing, its longest side spans
            // at least 55% of the diameter.
            EXPECT_GE(std::max({bb.mx[0] - bb.mn[0], bb.mx[1] - bb.mn[1], bb.mx[2] - bb.mn[2]}), c.hx * 2 * 0.55f);
        } else {
            // Each side must land within the tolerance, so a mesh that is too small or off centre
            // fails as surely as one that is too big. For the taxi the left side has to lie
            // between x = -0.93 and -0.87.
            EXPECT_NEAR(bb.mn[0], -c.hx, tol);
            EXPECT_NEAR(bb.mx[0], c.hx, tol);
            EXPECT_NEAR(bb.mn[1], -c.hy, tol);
            EXPECT_NEAR(bb.mx[1], c.hy, tol);
        }
        for (float v : m.uv) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
}

// Signed direction of a stored triangle's front face (counter-clockwise) against `dir`.
float facing(const Mesh& m, size_t t, const float dir[3]) {
    // Here t is the position of the triangle's first entry in idx, not its number, so callers step
    // by 3.
    const float* a = &m.pos[m.idx[t] * 3];
    const float* b = &m.pos[m.idx[t + 1] * 3];
    const float* c = &m.pos[m.idx[t + 2] * 3];
    float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // The cross product of two edges, left unnormalised, so only the sign of the result has
    // meaning. Corners (0,0,0), (1,0,0), (0,1,0) give the normal (0,0,1), and against an upward
    // direction the result is 1. A triangle without area gives 0, which both callers count as
    // wrong.
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    return n[0] * dir[0] + n[1] * dir[1] + n[2] * dir[2];
}

TEST_F(Assets, StagePiecesHaveTheirSizesAndFaceTheCamera) {
    struct StageCase {
        const char* name;
        float mn[3], mx[3];
        float front[3];  // the way every triangle must face once loaded
    } cases[] = {
        {"GL3DData/bg/road_ground1.fixmesh", {-2, -2, 1}, {2, 2, 1}, {0, 0, 1}},
        {"GL3DData/bg/road_ground2.fixmesh", {-2, -2, 1}, {2, 2, 1}, {0, 0, 1}},
        {"GL3DData/bg/road_ground3.fixmesh", {-2, -2, 1}, {2, 2, 1}, {0, 0, 1}},
        {"GL3DData/bg/road_wall1.fixmesh", {-2, 0, -1}, {2, 0, 3}, {0, -1, 0}},
        {"GL3DData/bg/dojo_wall1.fixmesh", {-8, 0, 0}, {8, 0, 6}, {0, -1, 0}},
        {"GL3DData/bg/dojo_ground1.fixmesh", {-2, -2, 0}, {2, 2, 0}, {0, 0, 1}},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> b = readFile(c.name);
        Mesh m;
        std::string why;
        // An empty file needs no check of its own here, as it fails on the vertex count.
        ASSERT_TRUE(parseFixmesh(std::string(b.begin(), b.end()), m, why)) << why;
        Box bb = bounds(m);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(bb.mn[k], c.mn[k], 1e-3f);
            EXPECT_NEAR(bb.mx[k], c.mx[k], 1e-3f);
        }
        // Each triangle is judged alone, so a single one with its corners in the wrong order fails
        // the piece.
        for (size_t t = 0; t < m.idx.size(); t += 3) EXPECT_GT(facing(m, t, c.front), 0) << "triangle " << t / 3;
    }
}

// The texture coordinates at point (y, z) of the mesh's side plane x = px, or false when no
// triangle of that plane covers it.
bool sideUv(const Mesh& m, float px, float y, float z, float& u, float& v) {
    for (size_t t = 0; t < m.idx.size(); t += 3) {
        const int i[3] = {m.idx[t], m.idx[t + 1], m.idx[t + 2]};
        bool inPlane = true;
        // All three corners must lie on the plane; a triangle that only touches it with an edge is
        // left out.
        for (int k : i) inPlane = inPlane && std::fabs(m.pos[k * 3] - px) < 1e-3f;
        if (!inPlane) continue;
        const float y0 = m.pos[i[0] * 3 + 1], z0 = m.pos[i[0] * 3 + 2];
        const float y1 = m.pos[i[1] * 3 + 1] - y0, z1 = m.pos[i[1] * 3 + 2] - z0;
        const float y2 = m.pos[i[2] * 3 + 1] - y0, z2 = m.pos[i[2] * 3 + 2] - z0;
        const float det = y1 * z2 - y2 * z1;
        // Triangles with practically no area in (y, z) are skipped, as the division below would
        // blow up.
        if (std::fabs(det) < 1e-9f) continue;
        // Solves for the weights of the second and third corner. With corners (0,0), (2,0), (0,2)
        // and the point (0.5, 0.5), det is 4 and both weights are 0.25, leaving 0.5 for the first
        // corner.
        const float b1 = ((y - y0) * z2 - y2 * (z - z0)) / det, b2 = (y1 * (z - z0) - (y - y0) * z1) / det;
        // The point is inside when no weight is negative. The slack keeps a point on an edge
        // shared by two triangles from being missed by both; the first match is taken.
        if (b1 < -1e-4f || b2 < -1e-4f || b1 + b2 > 1 + 1e-4f) continue;
        const float b0 = 1 - b1 - b2;
        u = b0 * m.uv[i[0] * 2] + b1 * m.uv[i[1] * 2] + b2 * m.uv[i[2] * 2];
        v = b0 * m.uv[i[0] * 2 + 1] + b1 * m.uv[i[1] * 2 + 1] + b2 * m.uv[i[2] * 2 + 1];
        return true;
    }
    return false;
}

// Cars drive towards their local -Y. Seen from either side the van's cab window must be at
// that end and its lettering must not be mirrored (u grows to the right of a viewer outside).
TEST_F(Assets, VanSidesShowTheCabAtTheFrontAndReadFromOutside) {
    std::vector<uint8_t> b = readFile("GL3DData/pt/van1_vanmesh.fixmesh");
    Mesh m;
    std::string why;
    ASSERT_TRUE(parseFixmesh(std::string(b.begin(), b.end()), m, why)) << why;
    engine::Image img;
    ASSERT_TRUE(loadPng("GL3DData/t/map_van01_lod0.png", img));
    auto texel = [&](float u, float v) {
        // The clamp matters at the border: a coordinate of exactly 1 would give a column equal to
        // the width, one past the last.
        const int x = std::clamp(int(u * img.width), 0, img.width - 1),
                  y = std::clamp(int(v * img.height), 0, img.height - 1);
        return &img.rgba[(size_t(y) * img.width + x) * 4];
    };
    Box bb = bounds(m);
    const float zWindow = 1.6f;
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "+X side" : "-X side");
        // The mesh's outermost x on this side, so only triangles lying on that extreme plane are
        // sampled.
        const float px = side > 0 ? bb.mx[0] : bb.mn[0];
        float uf, vf, ur, vr, un, vn;
        // The load box's side: just behind the nose, at the back, and a little behind the front.
        ASSERT_TRUE(sideUv(m, px, bb.mn[1] + 0.85f, zWindow, uf, vf));
        ASSERT_TRUE(sideUv(m, px, bb.mx[1] - 0.2f, zWindow, ur, vr));
        // This point lies 0.2 further towards +Y than the first one, at the same height; the two u
        // values show which way the picture runs.
        ASSERT_TRUE(sideUv(m, px, bb.mn[1] + 1.05f, zWindow, un, vn));
        const uint8_t* front = texel(uf, vf);
        const uint8_t* back = texel(ur, vr);
        // Glass is recognised by its colour: blue exceeds red by more than 20 and the three
        // channels average below 170. The plain body at the back must average above 200.
        EXPECT_GT(int(front[2]), int(front[0]) + 20) << "no glass at the front end";
        EXPECT_LT(front[0] + front[1] + front[2], 3 * 170);
        EXPECT_GT(back[0] + back[1] + back[2], 3 * 200) << "the back of the side is not plain body";
        // Towards +Y is the viewer's right on the +X side and his left on the -X side.
        EXPECT_GT((un - uf) * side, 0) << "mirrored picture";
    }
}

TEST_F(Assets, ClosedMeshesFaceOutwards) {
    // For these convex shapes every loaded triangle must face away from the centre.
    const char* names[] = {"GL3DData/pt/vendor.fixmesh", "GL3DData/item/items01_hado.fixmesh",
                           "GL3DData/item/items01_money.fixmesh"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> b = readFile(name);
        Mesh m;
        std::string why;
        ASSERT_TRUE(parseFixmesh(std::string(b.begin(), b.end()), m, why)) << why;
        Box bb = bounds(m);
        // The centre of the bounding box is used rather than the mean of the vertices, which would
        // shift towards areas with many of them.
        float ctr[3] = {(bb.mn[0] + bb.mx[0]) / 2, (bb.mn[1] + bb.mx[1]) / 2, (bb.mn[2] + bb.mx[2]) / 2};
        int inward = 0;
        for (size_t t = 0; t < m.idx.size(); t += 3) {
            // Points from the centre of the mesh to the middle of the triangle. In a convex shape
            // a front face must have a positive component along it.
            float out[3];
            for (int k = 0; k < 3; ++k)
                out[k] =
                    (m.pos[m.idx[t] * 3 + k] + m.pos[m.idx[t + 1] * 3 + k] + m.pos[m.idx[t + 2] * 3 + k]) / 3 - ctr[k];
            // Zero counts as inward too, so triangles without area are reported with the reversed
            // ones.
            inward += facing(m, t, out) <= 0;
        }
        EXPECT_EQ(inward, 0);
    }
}

}  // namespace
