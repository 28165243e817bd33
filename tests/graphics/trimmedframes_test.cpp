// A sheet told to fill only around its covered texels must put the same
// picture on the screen as the whole frame: the same pixels at the soft
// edges, in holes and between separate blobs, mirrored, scaled and clipped
// at the screen's edges, while filling far fewer pixels.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "gl_fixture.h"
#include "core/objbase.h"
#include "graphics/animation.h"
#include "graphics/graphtexture.h"
#include "platform/gl/visible_bands.h"
#include "platform/gl/image.h"
#include "recording_graph.h"

namespace {

constexpr int kTexW = 64, kTexH = 48;

// Two soft blobs with a hole in the bigger one and a thin diagonal stroke,
// on a transparent field, inside a frame that leaves an empty border; in
// colours, or white like the backdrop's silhouettes (whose insides the
// device may fill instead of sampling).
std::vector<uint8_t> figure(bool white = false) {
    std::vector<uint8_t> px(size_t(kTexW) * kTexH * 4, 0);
    for (int y = 0; y < kTexH; ++y)
        for (int x = 0; x < kTexW; ++x) {
            const float d1 = std::hypot(float(x) - 20, float(y) - 22), d2 = std::hypot(float(x) - 47, float(y) - 12);
            // The white figure's big blob is wider, so that its ring is wide enough for fills.
            const float r1 = white ? 18.5f : 12.5f;
            float a = std::fmax(0, std::fmin(1, r1 - d1)) * std::fmin(1, std::fmax(0, d1 - 3.5f));
            a = std::fmax(a, std::fmax(0, std::fmin(1, 6.5f - d2)));
            if (std::abs((x - 30) - (y - 30)) == 0 && x > 30 && x < 60) a = 0.5f;
            uint8_t* p = &px[(size_t(y) * kTexW + x) * 4];
            p[0] = 255;
            p[1] = white ? 255 : uint8_t(120 + x);
            p[2] = white ? 255 : uint8_t(40 + 3 * y);
            p[3] = uint8_t(std::lround(a * 255));
        }
    return px;
}

// The frame: the figure's area with two empty texels around it, in sheet
// units (halved for a low-density texture).
const sCssData kFrames[] = {{"figure", 2, 4, 60, 40, 0, 0, 60, 40}};

struct Case {
    const char* name;
    float x, y, scale;
    bool mirror;
};
// At scale s a frame covers w * s / 2 units (drawframescale halves).
const Case kCases[] = {
    {"shrunk", 10, 12, 0.6f, false},  {"natural", 4, 8, 2.0f, false},     {"enlarged", 2, 2, 2.9f, false},
    {"mirrored", 60, 6, 2.0f, true},  {"off left", -20, 10, 2.5f, false}, {"off right and bottom", 30, 30, 2.5f, true},
    {"off top", 8, -15, 2.2f, false},
};

class TrimmedFramesTest : public GLTest {
protected:
    // The screen after drawing the frame translucently over a grey field.
    engine::Image draw(cAnimationCss& sheet, const Case& c) {
        graph.ClearColor({255, 90, 90, 90});
        graph.ClearBuffer(true, false);
        graph.Set2D();
        graph.setcolor({160, 150, 120, 160});
        sheet.drawframescale(graph, 0, c.x, c.y, c.scale, c.scale, c.mirror);
        return frame();
    }
};

TEST_F(TrimmedFramesTest, SamePictureAsTheWholeFrame) {
    for (bool hd : {false, true})
        for (bool white : {false, true}) {
            cGraphTexture* tex = makeTexture(kTexW, kTexH, figure(white));
            tex->highdensity = hd;
            // A low-density sheet halves its source units: give it the frame in texels times two.
            const sCssData table[] = {hd ? kFrames[0] : sCssData{"figure", 4, 8, 120, 80, 0, 0, 120, 80}};
            cAnimationCss whole, trimmed;
            whole.init(tex, table, 1);
            trimmed.init(tex, table, 1);
            ASSERT_TRUE(trimmed.trimtovisible());
            for (const Case& c : kCases) {
                SCOPED_TRACE(std::string(c.name) + (hd ? " high density" : " low density") + (white ? " white" : ""));
                const engine::Image ref = draw(whole, c), got = draw(trimmed, c);
                int maxdiff = 0, differing = 0, changed = 0;
                for (size_t i = 0; i < ref.rgba.size(); i += 4) {
                    int d = 0;
                    for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(ref.rgba[i + k]) - int(got.rgba[i + k])));
                    maxdiff = std::max(maxdiff, d);
                    differing += d > 0;
                    changed += ref.rgba[i] != 90;
                }
                EXPECT_GT(changed, 20) << "the case draws nothing to compare";
                // Rounding of the pieces' texture coordinates only.
                EXPECT_LE(maxdiff, 1);
                EXPECT_LE(differing, int(ref.rgba.size() / 4 / 200));
            }
            releaseref(tex);
        }
}

// Pieces of the frame as drawn, summed up in screen units; the white ones
// counted apart too.
struct AreaGraph : RecordingGraph {
    float area = 0, whitearea = 0;
    int pieces = 0;
    void drawxnocrop(cGraphTexture*, const cGraphRect& d, const cGraphRect&) override {
        area += (d.right - d.left) * (d.bottom - d.top);
        ++pieces;
    }
    void drawxnocropwhite(cGraphTexture* t, const cGraphRect* d, const cGraphRect* s, int n) override {
        for (int i = 0; i < n; ++i) whitearea += (d[i].right - d[i].left) * (d[i].bottom - d[i].top);
        RecordingGraph::drawxnocropwhite(t, d, s, n);
    }
};

TEST_F(TrimmedFramesTest, FillsFarLessThanTheFrame) {
    cGraphTexture* tex = makeTexture(kTexW, kTexH, figure());
    tex->highdensity = true;
    cAnimationCss whole, trimmed;
    whole.init(tex, kFrames, 1);
    trimmed.init(tex, kFrames, 1);
    ASSERT_TRUE(trimmed.trimtovisible());
    AreaGraph a, b;
    for (AreaGraph* g : {&a, &b}) g->open(400, 400, 1, 1, L"");
    whole.drawframescale(a, 0, 10, 10, 8, 8, false);
    trimmed.drawframescale(b, 0, 10, 10, 8, 8, false);
    EXPECT_EQ(a.pieces, 1);
    EXPECT_GT(b.pieces, 1);
    EXPECT_LT(b.area, 0.75f * a.area);
    EXPECT_EQ(b.whitearea, 0) << "a coloured figure has nothing to fill flat";
    releaseref(tex);
}

TEST_F(TrimmedFramesTest, WhiteInsidesAreHandedOverAsFills) {
    cGraphTexture* tex = makeTexture(kTexW, kTexH, figure(true));
    tex->highdensity = true;
    cAnimationCss trimmed;
    trimmed.init(tex, kFrames, 1);
    ASSERT_TRUE(trimmed.trimtovisible());
    AreaGraph g;
    g.open(400, 400, 1, 1, L"");
    trimmed.drawframescale(g, 0, 10, 10, 8, 8, false);
    // The big blob's ring is wide enough for fills; its soft rims, the hole
    // and the half-transparent stroke across it are not.
    EXPECT_GT(g.whitearea, 0.1f * g.area);
    EXPECT_LT(g.whitearea, 0.9f * g.area);
    releaseref(tex);
}

TEST(VisibleBands, CoverEveryTexelTheFilterReaches) {
    engine::Image img;
    img.width = 40;
    img.height = 20;
    img.rgba.assign(size_t(40) * 20 * 4, 0);
    auto set = [&](int x, int y) { img.rgba[(size_t(y) * 40 + x) * 4 + 3] = 1; };
    set(5, 5);    // a lone faint texel
    set(30, 14);  // far to the right, in another band
    set(39, 19);  // in the corner: pads stop at the frame
    const engine::AlphaRuns runs = engine::AlphaRuns::fromImage(img);
    std::vector<engine::TexelRect> parts;
    engine::visibleBands(runs, {0, 0, 40, 20}, 4, 0, parts);
    auto covered = [&](int x, int y) {
        for (const engine::TexelRect& p : parts)
            if (x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1) return true;
        return false;
    };
    for (auto [cx, cy] : {std::pair{5, 5}, {30, 14}, {39, 19}})
        for (int dy = -engine::kSamplePad; dy <= engine::kSamplePad; ++dy)
            for (int dx = -engine::kSamplePad; dx <= engine::kSamplePad; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || x >= 40 || y < 0 || y >= 20) continue;
                EXPECT_TRUE(covered(x, y)) << x << "," << y;
            }
    EXPECT_FALSE(covered(18, 10));  // nothing reaches the middle
    for (const engine::TexelRect& p : parts) {
        EXPECT_GE(p.x0, 0);
        EXPECT_LE(p.x1, 40);
        EXPECT_LE(p.y1, 20);
    }
}

}  // namespace
