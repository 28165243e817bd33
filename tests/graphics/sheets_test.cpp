#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "gl_fixture.h"
#include "graphics/animation.h"
#include "graphics/graphtexture.h"
#include "platform/gl/gl_state.h"
#include "recording_graph.h"

namespace {

// Texels of the 128 x 256 font texture (16 x 16 cells of 8 x 9): red and green
// give the place inside a cell, blue the cell, so a texel read back names its
// source.
uint32_t fontTexel(int x, int y) {
    // Texel (10, 20) is at (2, 2) in the cell of column 1, row 2, so it has red 64, green 56 and
    // blue 2 * 64 + 16 = 144. The cell code repeats every four columns and every four rows.
    return rgba(uint8_t((x % 8) * 32), uint8_t((y % 9) * 28), uint8_t(((y / 9) % 4) * 64 + ((x / 8) % 4) * 16));
}

// Texels of the small 16 x 16 picture: red is the column, green the row.
uint32_t gridTexel(int x, int y) { return rgba(uint8_t(x * 16), uint8_t(y * 16), 255); }

std::vector<uint8_t> pixels(int w, int h, uint32_t (*texel)(int, int)) {
    std::vector<uint8_t> px;
    px.reserve(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = texel(x, y);
            // The packed value has red in its top byte and alpha in its lowest, so shifting from
            // 24 down to 0 writes the bytes in RGBA order.
            for (int s = 24; s >= 0; s -= 8) px.push_back(uint8_t(c >> s));
        }
    return px;
}

std::vector<uint8_t> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    // Filling with 255 makes alpha opaque; the loop sets only the other three channels.
    std::vector<uint8_t> px(size_t(w) * h * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
    }
    return px;
}

constexpr uint32_t kBlack = 0x000000FFu;

// Textures sized so that one texel lands on one pixel and sampling hits texel
// centres; neighbouring texels differ by at least 16 per channel.
class SheetsTest : public GLTest {
protected:
    void clear() {
        // Colours are given alpha first, so this is opaque black, the kBlack that the tests expect
        // wherever nothing was drawn.
        graph.ClearColor({255, 0, 0, 0});
        graph.ClearBuffer(true, true);
        graph.Set2D();
    }
    cGraphTexture* font() { return keep(makeTexture(128, 256, pixels(128, 256, fontTexel))); }
    cGraphTexture* grid(bool hd) {
        cGraphTexture* t = keep(makeTexture(16, 16, pixels(16, 16, gridTexel)));
        // The texels stay the same and only the flag changes: a high-density texture has two
        // texels to a unit, a plain one has one.
        t->highdensity = hd;
        return t;
    }
    // Records the texture even when it is not valid, so TearDown releases it in either case. The
    // returned pointer is borrowed.
    cGraphTexture* keep(cGraphTexture* t) {
        EXPECT_TRUE(t->valid());
        made.push_back(t);
        return t;
    }
    void TearDown() override {
        // The textures are released while the fixture is still up, before the base class takes it
        // down.
        for (cGraphTexture* t : made) releasegraphobj(t);
        GLTest::TearDown();
    }
    // Every pixel of the w x h block at (x0, y0) shows texel (tx(i), ty(j)).
    void expectBlock(const engine::Image& img, int x0, int y0, int w, int h, uint32_t (*texel)(int, int),
                     int (*tx)(int), int (*ty)(int), const char* what) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const uint8_t* p = &img.rgba[(size_t(y0 + j) * img.width + x0 + i) * 4];
                // The tolerance of 6 allows for rounding but is well below the 16 between
                // neighbouring texels, so a sample one texel off cannot pass. The check stops at
                // the first bad pixel instead of reporting the whole block.
                ASSERT_PRED3(nearColorTol, rgba(p[0], p[1], p[2], p[3]), texel(tx(i), ty(j)), 6)
                    << what << " at " << x0 + i << "," << y0 + j;
            }
    }
    uint32_t at(const engine::Image& img, int x, int y) {
        const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
        return rgba(p[0], p[1], p[2], p[3]);
    }
    std::vector<cGraphTexture*> made;
};

TEST_F(SheetsTest, FrameNumbersWrapWhenLoopingAndClampOtherwise) {
    struct Case {
        bool loop;
        int given, frame;
    } cases[] = {{true, -1, 15}, {true, 33, 1},   {true, 16, 0}, {true, -17, 15},
                 {false, -1, 0}, {false, 33, 15}, {false, 7, 7}};
    for (const Case& c : cases) {
        cAnimation a;
        // Frame numbering needs only the grid, 4 x 4 = 16 frames, so no texture is given.
        a.init(nullptr, 4, 4, 8, 8, 0);
        ASSERT_EQ(a.framecount, 16);
        a.loop = c.loop;
        // Looping wraps both ways: 33 - 32 = 1 and -17 + 32 = 15. Without looping the number is
        // held within 0 to 15.
        a.setframe(c.given);
        EXPECT_EQ(a.frame, c.frame) << "loop " << c.loop << " frame " << c.given;
        EXPECT_EQ(a.row, c.frame / 4);
        EXPECT_EQ(a.col, c.frame % 4);
    }
}

TEST_F(SheetsTest, GridFrameComesFromItsCellAndSnapsToWholeUnits) {
    cAnimation f;
    f.init(font(), 16, 16, 8, 9, 0);
    // The offsets are minus half the cell in whole numbers, so both 8 and 9 give -4.
    EXPECT_EQ(f.offx, -4);
    EXPECT_EQ(f.offy, -4);
    cGraphRect r;
    // The sheet starts at character 33, so 'A' (65) is frame 32: row 2, column 0, with its top at
    // 2 * 9 = 18.
    f.getFrameRect('A' - 33, false, r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 8);
    EXPECT_EQ(r.top, 18);
    EXPECT_EQ(r.bottom, 27);

    clear();
    f.drawframe(graph, 'A' - 33, 10.7f, 40.2f, false);  // offsets (-4, -4): starts at (6, 36)
    f.offx = f.offy = 0;
    f.drawframe(graph, 'A' - 33, 10, 10, false);
    engine::Image img = frame();
    expectBlock(
        img, 10, 10, 8, 9, fontTexel, [](int i) { return i; }, [](int j) { return 18 + j; }, "cell");
    // The cell covers x 10 to 17 and y 10 to 18, so these two pixels are the nearest ones outside
    // it.
    EXPECT_EQ(at(img, 18, 12), kBlack);
    EXPECT_EQ(at(img, 12, 19), kBlack);
    expectBlock(
        img, 6, 36, 8, 9, fontTexel, [](int i) { return i; }, [](int j) { return 18 + j; }, "snapped");
    EXPECT_EQ(at(img, 5, 40), kBlack);
    EXPECT_EQ(at(img, 14, 40), kBlack);
}

TEST_F(SheetsTest, TrimmedFrameDrawsAtHalfSizeAndMirrorsInPlace) {
    // Full-size pixels: a 12 x 8 rectangle at (8, 4), placed at (6, 2) in its frame.
    static const sCssData table[1] = {{"f", 8, 4, 12, 8, 6, 2, 32, 16}};
    cAnimationCss s;
    s.init(grid(false), table, 1);
    cGraphRect src;
    // The table's numbers are halved for a plain texture: left 8 / 2 = 4, right (8 + 12) / 2 = 10,
    // top 2 and bottom 6.
    cAnimationCss::srect(src, &table[0], false, false);
    EXPECT_EQ(src.left, 4);
    EXPECT_EQ(src.right, 10);
    EXPECT_EQ(src.top, 2);
    EXPECT_EQ(src.bottom, 6);

    clear();
    // The placement is halved as well: 20 + 6 / 2 = 23 and 20 + 2 / 2 = 21. Mirrored, the left
    // edge is 20 - 3 - 6 = 11.
    s.drawframe(graph, 0, 20, 20, false);  // 6 x 4 at (23, 21)
    s.drawframe(graph, 0, 20, 40, true);   // mirrored about x = 20: (11, 41)
    engine::Image img = frame();
    expectBlock(
        img, 23, 21, 6, 4, gridTexel, [](int i) { return 4 + i; }, [](int j) { return 2 + j; }, "plain");
    EXPECT_EQ(at(img, 22, 22), kBlack);
    EXPECT_EQ(at(img, 29, 22), kBlack);
    // The source columns are 4 to 9, so the mirrored copy begins with texel 9 and ends with texel
    // 4.
    expectBlock(
        img, 11, 41, 6, 4, gridTexel, [](int i) { return 9 - i; }, [](int j) { return 2 + j; }, "mirrored");
    EXPECT_EQ(at(img, 10, 42), kBlack);
    EXPECT_EQ(at(img, 17, 42), kBlack);
}

TEST_F(SheetsTest, ScaledTrimmedFrameIsClippedToTheScreen) {
    // A high-density 16 x 16 frame at scale 2 is one texel per unit.
    static const sCssData table[1] = {{"f", 0, 0, 16, 16, 0, 0, 16, 16}};
    cAnimationCss s;
    s.init(grid(true), table, 1);
    clear();
    // The frame is 16 units wide, so it runs from -4 to 12 and loses four columns. The next runs
    // from 56 to 72 and keeps eight, and the third runs from -6 to 10 and loses six rows.
    s.drawframescale(graph, 0, -4, 10, 2, 2, false);  // cut on the left
    s.drawframescale(graph, 0, 56, 40, 2, 2, false);  // cut on the right
    s.drawframescale(graph, 0, 20, -6, 2, 2, false);  // cut at the top
    s.drawframescale(graph, 0, 70, 20, 2, 2, false);  // wholly off screen
    engine::Image img = frame();
    expectBlock(
        img, 0, 10, 12, 16, gridTexel, [](int i) { return 4 + i; }, [](int j) { return j; }, "left");
    EXPECT_EQ(at(img, 12, 12), kBlack);
    expectBlock(
        img, 56, 40, 8, 16, gridTexel, [](int i) { return i; }, [](int j) { return j; }, "right");
    expectBlock(
        img, 20, 0, 16, 10, gridTexel, [](int i) { return i; }, [](int j) { return 6 + j; }, "top");

    // Mirrored about x = 4 and cut on the left: the frame's left-hand texels go.
    s.offx = -8;
    clear();
    s.drawframescale(graph, 0, 4, 30, 2, 2, true);
    img = frame();
    expectBlock(
        img, 0, 30, 12, 16, gridTexel, [](int i) { return 11 - i; }, [](int j) { return j; }, "mirrored");
    EXPECT_EQ(at(img, 12, 35), kBlack);
}

TEST_F(SheetsTest, ControlRingCoversHalfItsFullSizeInVirtualUnits) {
    // A 320 x 320 virtual screen on the 64 x 64 surface: five units per pixel.
    graph.open(320, 320, 1, 1, L"");
    graph.width = graph.height = 320;
    cGraphTexture* t = keep(makeTexture(256, 256, solid(256, 256, 0, 255, 0)));
    t->highdensity = true;
    static const sCssData ring[1] = {{"ring", 0, 0, 170, 170, 0, 0, 170, 170}};
    cAnimationCss s;
    s.init(t, ring, 1);
    clear();
    // 170 full-size pixels make 85 units. At five units a pixel that is x 20 to 36 and y 40 to 56
    // on the surface, and the probes lie on and just beyond those edges.
    s.drawframe(graph, 0, 100, 200, false);  // x 100..185, y 200..285
    engine::Image img = frame();
    const uint32_t green = rgba(0, 255, 0);
    for (auto [x, y] : {std::pair{20, 40}, {36, 40}, {20, 56}, {36, 56}, {28, 48}})
        EXPECT_PRED2(nearColor, at(img, x, y), green) << x << "," << y;
    for (auto [x, y] : {std::pair{19, 48}, {37, 48}, {28, 39}, {28, 57}})
        EXPECT_EQ(at(img, x, y), kBlack) << x << "," << y;
}

TEST(BillboardTest, FrameBecomesAQuadOfFullSizePixelsTimesTheScale) {
    cGraphTexture* t = new cGraphTexture("bb", nullptr, false);
    t->texwidth = t->texheight = 64;  // full-size 128 x 128
    static const sCssData table[1] = {{"BW", 4, 8, 24, 20, 10, 6, 40, 40}};
    cAnimationCss s;
    s.init(t, table, 1);
    // Three axes of three values each; in the matrix the device receives, each is padded to four
    // and the position follows as the last column.
    const float rot[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};  // a quarter turn about Z
    const float at[3] = {1, 2, 3};
    struct Case {
        // The left edge is 10 * 0.1 = 1.0 and the right edge (10 + 24) * 0.1 = 3.4. Mirroring
        // negates and swaps the two, and swaps the texture coordinates with them. The sheet's 4
        // and 28 are divided by the full-size width of 128.
        bool mirror;
        float left, right, ul, ur;
    } cases[] = {{false, 1.0f, 3.4f, 4 / 128.f, 28 / 128.f}, {true, -3.4f, -1.0f, 28 / 128.f, 4 / 128.f}};
    for (const Case& c : cases) {
        // A fresh recorder for each case starts the bind and strip counts at zero.
        RecordingGraph g;
        s.draw3d(g, rot, 0, at, 0.1f, 0.1f, c.mirror);
        s.draw3d(g, rot, 0, at, 0.1f, 0.1f, c.mirror);
        EXPECT_EQ(g.binds, 1) << "bound once while it stays current";
        EXPECT_EQ(g.curtexture, t);
        ASSERT_EQ(g.strips, 2);
        ASSERT_EQ(g.matrices.size(), 2u);
        const float want[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
        for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(g.matrices[0][i], want[i]) << i;
        // Corners: (left, top), (left, bottom), (right, top), (right, bottom).
        const float x[4] = {c.left, c.left, c.right, c.right};
        // Sheet rows run down while Y runs up, so the offset of 6 gives a top of -0.6 and the
        // bottom is -(6 + 20) * 0.1 = -2.6.
        const float y[4] = {-0.6f, -2.6f, -0.6f, -2.6f};
        const float u[4] = {c.ul, c.ul, c.ur, c.ur};
        const float v[4] = {8 / 128.f, 28 / 128.f, 8 / 128.f, 28 / 128.f};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(g.pos[3 * k], x[k], 1e-5) << "mirror " << c.mirror << " corner " << k;
            EXPECT_NEAR(g.pos[3 * k + 1], y[k], 1e-5) << k;
            EXPECT_EQ(g.pos[3 * k + 2], 0.0f);
            EXPECT_NEAR(g.uv[2 * k], u[k], 1e-6) << k;
            EXPECT_NEAR(g.uv[2 * k + 1], v[k], 1e-6) << k;
        }
        EXPECT_NEAR(std::abs(g.pos[6] - g.pos[0]), 2.4f, 1e-5);
        EXPECT_NEAR(g.pos[1] - g.pos[4], 2.0f, 1e-5);
    }
    releasegraphobj(t);
}

// Device: clipped sprite drawing against the crop window.
TEST_F(SheetsTest, SpriteStraddlingTheLeftEdgeIsCutWithItsTexels) {
    // An 8 x 1 strip, red rising by 32 per texel.
    cGraphTexture* t = keep(makeTexture(8, 1, pixels(8, 1, [](int x, int) { return rgba(uint8_t(x * 32), 0, 255); })));
    clear();
    const unsigned long binds = engine::glstate::counters().textureBinds;
    // A sprite wholly outside is dropped before its texture is bound, so the bind counter must not
    // move.
    graph.drawx(t, {-9, -1, 0, 64}, {0, 8, 0, 1});  // wholly left: nothing
    EXPECT_EQ(engine::glstate::counters().textureBinds, binds);
    engine::Image img = frame();
    for (size_t i = 0; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i] | img.rgba[i + 1] | img.rgba[i + 2], 0);

    // Eight texels cover eight pixels from x = -3, so three are cut and pixel 0 shows texel 3.
    // Moving the edge without moving the source would squeeze all eight into the five pixels left.
    graph.drawx(t, {-3, 5, 10, 20}, {0, 8, 0, 1});  // texels 3..7 remain
    graph.drawx(t, {-3, 5, 30, 40}, {8, 0, 0, 1});  // mirrored: texels 4..0 remain
    img = frame();
    for (int p = 0; p < 5; ++p) {
        EXPECT_PRED3(nearColorTol, at(img, p, 15), rgba(uint8_t((3 + p) * 32), 0, 255), 6) << p;
        EXPECT_PRED3(nearColorTol, at(img, p, 35), rgba(uint8_t((4 - p) * 32), 0, 255), 6) << p;
    }
    EXPECT_EQ(at(img, 5, 15), kBlack);
    EXPECT_EQ(at(img, 5, 35), kBlack);
}

// Counts the device's own binds, below the GL state cache.
struct CountingGraph20 : cGraph20 {
    int binds = 0;
    void _glBindTexture(const cGraphTexture* t) override {
        ++binds;
        // The real bind still has to happen, or the draws would use the wrong texture.
        cGraph20::_glBindTexture(t);
    }
};

TEST_F(SheetsTest, ConsecutiveDrawsWithOneTextureBindItOnce) {
    cGraphTexture* a = grid(false);
    cGraphTexture* b = keep(makeTexture(2, 2, solid(2, 2, 255, 255, 255)));
    CountingGraph20 g;
    g.open(kW, kH, 1, 1, L"");
    g.width = kW;
    g.height = kH;
    g.beginDraw();
    g.Set2D();
    // Leaves the cache with no texture, so the first draw has to make a real bind that the counter
    // sees.
    engine::glstate::bindTexture2D(0);
    const unsigned long before = engine::glstate::counters().textureBinds;
    g.drawx(a, {0, 8, 0, 8}, {0, 8, 0, 8});
    g.drawx(a, {8, 16, 0, 8}, {0, 8, 0, 8});
    EXPECT_EQ(g.binds, 1);
    EXPECT_EQ(engine::glstate::counters().textureBinds - before, 1u);
    g.drawx(b, {16, 24, 0, 8}, {0, 2, 0, 2});
    g.drawx(a, {24, 32, 0, 8}, {0, 8, 0, 8});
    // Going to b and back to a costs one bind each, since the device remembers only the latest
    // texture: 1 + 2 = 3.
    EXPECT_EQ(g.binds, 3);
    EXPECT_EQ(engine::glstate::counters().textureBinds - before, 3u);
    g.beginDraw();  // a new frame binds again whatever was drawn in between
    g.Set2D();
    g.drawx(a, {0, 8, 0, 8}, {0, 8, 0, 8});
    // Only the device's own count is checked here, because a is still the bound texture in the
    // cache, which need not bind it again.
    EXPECT_EQ(g.binds, 4);
}

TEST_F(SheetsTest, ColourSetBeforeAnyProgramIsSentWhenOneIsSelected) {
    cGraphTexture* white = keep(makeTexture(2, 2, solid(2, 2, 255, 255, 255)));
    graph.beginDraw();
    ASSERT_EQ(graph.program, nullptr);
    // With no program selected there is no uniform to send the colour to, so the device has to
    // keep it until the draw selects one. White texels times this colour then come out green.
    graph.setcolor({255, 0, 255, 0});
    graph.ClearColor({255, 0, 0, 0});
    graph.ClearBuffer(true, true);
    graph.Set2D();
    graph.drawx(white, {0, 64, 0, 64}, {0, 2, 0, 2});
    EXPECT_PRED2(nearColor, pixel(32, 32), rgba(0, 255, 0));
}

TEST_F(SheetsTest, Set2DTwiceKeepsBlendingAndResendsTheProjection) {
    cGraphTexture* white = keep(makeTexture(2, 2, solid(2, 2, 255, 255, 255)));
    graph.ClearColor({255, 255, 0, 0});
    graph.ClearBuffer(true, true);
    graph.Set2D();
    EXPECT_TRUE(graph.blending);
    // Matrices are column by column, so the 500 in element 12 is a shift along x, enough to push
    // everything drawn off the screen if it stayed in force.
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 500, 0, 0, 1};
    graph.MultMatrixf(shift);  // a stray matrix in the shader
    graph.Set2D();
    EXPECT_TRUE(graph.blending);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // The 2D projection maps x = 0 to -1 and x = kW to 1, which takes a scale of 2 / kW and a
    // shift of -1.
    EXPECT_FLOAT_EQ(graph.upload[0], 2.0f / kW);
    EXPECT_FLOAT_EQ(graph.upload[12], -1.0f);
    // The colour is already multiplied by its alpha: 128 is added to the part of the background
    // that remains, 127 of red and 0 of the others, giving (255, 128, 128).
    graph.setcolor({128, 128, 128, 128});  // half-transparent white over red
    graph.drawx(white, {0, 32, 0, 64}, {0, 2, 0, 2});
    EXPECT_PRED2(nearColor, pixel(16, 32), rgba(255, 128, 128));
    EXPECT_PRED2(nearColor, pixel(48, 32), rgba(255, 0, 0));
}

TEST_F(SheetsTest, TextAdvancesByCellsAndNewlineReturnsToTheStart) {
    cAnimation f;
    f.init(font(), 16, 16, 8, 9, 0);
    f.offx = f.offy = 0;
    clear();
    // A is drawn at x = 2, the space only moves the pen from 9 to 16, and B follows there. The
    // newline puts the pen back at x = 2 and down to y = 12.
    graph.drawtext(2, 2, &f, "A B\nC");
    engine::Image img = frame();
    // The pen moves 7 per character and 10 per line.
    expectBlock(
        img, 2, 2, 8, 9, fontTexel, [](int i) { return i; }, [](int j) { return 18 + j; }, "A");
    // B and C are the next two cells in the row of A, so their texels start at columns 8 and 16.
    expectBlock(
        img, 16, 2, 8, 9, fontTexel, [](int i) { return 8 + i; }, [](int j) { return 18 + j; }, "B");
    expectBlock(
        img, 2, 12, 8, 9, fontTexel, [](int i) { return 16 + i; }, [](int j) { return 18 + j; }, "C");
    EXPECT_EQ(at(img, 12, 5), kBlack);   // the space
    EXPECT_EQ(at(img, 5, 11), kBlack);   // between the lines
    EXPECT_EQ(at(img, 19, 15), kBlack);  // nothing after C
}

}  // namespace
