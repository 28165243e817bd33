// Sprite-sheet frames drawn through the recording device: the rectangles
// that reach the device's drawx / drawxnocrop, without any GL.
#include <gtest/gtest.h>
#include "graphics/animation.h"
#include "graphics/graphtexture.h"
#include "recording_graph.h"

namespace {

// A texture object of a given size that loads nothing.
cGraphTexture* sizedTexture(uint32_t w, uint32_t h, bool highdensity) {
    // The sheet arithmetic needs only the size and the density flag, so both are set without a
    // picture. The caller owns the object and gives it back with releasegraphobj.
    auto* t = new cGraphTexture("rec", nullptr, highdensity);
    t->texwidth = w;
    t->texheight = h;
    return t;
}

// Sides are checked one by one, so a failure names the case, the rectangle and each side that is
// off.
void expectRect(const cGraphRect& got, const cGraphRect& want, const char* what, const char* which) {
    EXPECT_FLOAT_EQ(got.left, want.left) << what << " " << which << " left";
    EXPECT_FLOAT_EQ(got.right, want.right) << what << " " << which << " right";
    EXPECT_FLOAT_EQ(got.top, want.top) << what << " " << which << " top";
    EXPECT_FLOAT_EQ(got.bottom, want.bottom) << what << " " << which << " bottom";
}

TEST(RecordedSheets, GridFrameArrivesWithItsCellAndSnappedDestination) {
    struct Case {
        const char* name;
        bool highdensity, mirror;
        cGraphRect dest, src;
    } cases[] = {
        // Frame 17 of 16 columns of 8 x 8 cells: column 1, row 1. The pen
        // (10.7, 20.2) plus the offset (-2, -4) is cut to whole units.
        {"plain", false, false, {8, 16, 16, 24}, {8, 16, 8, 16}},
        {"mirrored", false, true, {4, 12, 16, 24}, {16, 8, 8, 16}},
        {"high density", true, false, {8, 16, 16, 24}, {16, 32, 16, 32}},
    };
    for (const Case& c : cases) {
        cGraphTexture* t = sizedTexture(c.highdensity ? 256 : 128, c.highdensity ? 128 : 64, c.highdensity);
        // init sets both offsets to minus half the cell, -4, and only the horizontal one is
        // changed here.
        cAnimation grid;
        grid.init(t, 16, 8, 8, 8, 0);
        grid.offx = -2;
        RecordingGraph g;
        // Mirroring turns the offset about the pen: 10.7 + 2 - 8 = 4.7, cut to 4, and the source's
        // left and right change places. High density doubles the source rectangle but leaves the
        // destination alone.
        grid.drawframe(g, 17, 10.7f, 20.2f, c.mirror);
        ASSERT_EQ(g.sprites.size(), 1u) << c.name;
        EXPECT_EQ(g.sprites[0].texture, t) << c.name;
        EXPECT_TRUE(g.sprites[0].cropped) << c.name;
        expectRect(g.sprites[0].dest, c.dest, c.name, "dest");
        expectRect(g.sprites[0].src, c.src, c.name, "src");
        releasegraphobj(t);
    }
}

TEST(RecordedSheets, TrimmedFrameArrivesAtHalfSizeAndScaledFrameUnclipped) {
    // Full-size pixels: at (4, 8), 24 x 20, offset (10, 6) in its frame.
    static const sCssData table[1] = {{"F", 4, 8, 24, 20, 10, 6, 40, 40}};
    // Table values are halved for the screen: 100.6 + 10 / 2 = 105.6 is cut to 105, and the width
    // is 24 / 2 = 12. Mirrored, the left edge is 100.6 - 5 - 12 = 83.6, cut to 83. A high-density
    // texture is sampled with the unhalved numbers, 4 to 28.
    struct Case {
        const char* name;
        bool highdensity, mirror, scaled;
        cGraphRect dest, src;
    } cases[] = {
        {"plain", false, false, false, {105, 117, 53, 63}, {2, 14, 4, 14}},
        {"mirrored", false, true, false, {83, 95, 53, 63}, {14, 2, 4, 14}},
        {"high density", true, false, false, {105, 117, 53, 63}, {4, 28, 8, 28}},
        // Scale 2 in virtual units is the full-size rectangle.
        {"scaled", false, false, true, {110, 134, 56, 76}, {2, 14, 4, 14}},
        {"scaled, mirrored", false, true, true, {66, 90, 56, 76}, {14, 2, 4, 14}},
    };
    for (const Case& c : cases) {
        cGraphTexture* t = sizedTexture(64, 32, c.highdensity);
        cAnimationCss sheet;
        sheet.init(t, table, 1);
        RecordingGraph g;
        // The scaled draw clips against the virtual screen itself, so the size must be set. These
        // rectangles lie wholly inside it and arrive uncut.
        g.vwidth = 640;
        g.vheight = 320;
        if (c.scaled) sheet.drawframescale(g, 0, 100, 50, 2, 2, c.mirror);
        else sheet.drawframe(g, 0, 100.6f, 50.4f, c.mirror);
        ASSERT_EQ(g.sprites.size(), 1u) << c.name;
        // Plain frames leave the clipping to the device's drawx, while scaled ones, already
        // clipped, go to drawxnocrop.
        EXPECT_EQ(g.sprites[0].cropped, !c.scaled) << c.name;
        expectRect(g.sprites[0].dest, c.dest, c.name, "dest");
        expectRect(g.sprites[0].src, c.src, c.name, "src");
        releasegraphobj(t);
    }
}

TEST(RecordedSheets, ScaledFrameOffTheScreenReachesNoDevice) {
    static const sCssData table[1] = {{"F", 4, 8, 24, 20, 10, 6, 40, 40}};
    cGraphTexture* t = sizedTexture(64, 32, false);
    cAnimationCss sheet;
    sheet.init(t, table, 1);
    RecordingGraph g;
    g.vwidth = 640;
    g.vheight = 320;
    // The left edge is 700 + 10 = 710, past the width of 640. In the next call the bottom edge is
    // -100 + 6 + 40 = -54, above the screen.
    sheet.drawframescale(g, 0, 700, 50, 2, 2, false);    // wholly right of the screen
    sheet.drawframescale(g, 0, 100, -100, 2, 2, false);  // wholly above
    EXPECT_TRUE(g.sprites.empty());
    releasegraphobj(t);
}

}  // namespace
