/*
 * Drives cStateBG and the cStateTitle that holds one as its background, without GL: states are
 * built by hand, stepped with process() and checked through their public fields. The frame and
 * speed counters of the backdrop are static, so their values carry over from one test to the next,
 * and a test that expects exact frames or speeds sets the counter first. Drawing goes to
 * ColourLog, which keeps just enough to tell what colour the screen ends up with. The states are
 * released with releaseref, and a title takes its backdrop with it.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>
#include "core/event.h"
#include "recording_graph.h"
#include "states/kestuframes.h"
#include "states/statebg.h"
#include "states/statetitle.h"

namespace {

constexpr float kW = 568, kH = 320;

// Records the 2D calls the title and backdrop make.
struct ColourLog : RecordingGraph {
    std::vector<cGraphColor> colours, fills;
    void setcolor(const cGraphColor& c) override { colours.push_back(c); }
    void drawFilledRect(const cGraphColor& c, const cGraphRect& r) override {
        fills.push_back(c);
        fillRect = r;
    }
    cGraphRect fillRect{};
    // The screen as a clear leaves it: the last clear colour, when a clear
    // of the colour buffer came after it.
    cGraphColor clearcolour, cleared;
    bool clearedcolour = false;
    void ClearColor(const cGraphColor& c) override { clearcolour = c; }
    void ClearBuffer(bool colour, bool depth) override {
        // A depth-only clear leaves the recorded screen colour alone, and a ClearColor that no
        // colour clear follows never reaches cleared.
        if (colour) cleared = clearcolour;
        clearedcolour |= colour;
        RecordingGraph::ClearBuffer(colour, depth);
    }
};

// The caller has to release the result, or hand it to a title as its background. The screen size
// is set here because the shades are placed by it.
cStateBG* makeBG() {
    auto* bg = new cStateBG();
    bg->setscreen(kW, kH);
    return bg;
}

TEST(StateBG, ResetScalesTheShadesFromBackToFrontWithConsecutiveFrames) {
    cStateBG* bg = makeBG();
    // Shade i takes look (7 + i) % 10, so shades 0 to 3 get 7, 8, 9 and 0.
    cStateBG::framecounter = 7;
    std::srand(3);
    bg->reset();
    EXPECT_NEAR(bg->shades[0].scale, 0.25f, 1e-5);
    EXPECT_NEAR(bg->shades[24].scale, 2.89f, 1e-5);
    for (int i = 0; i < cStateBG::kShades; ++i) {
        EXPECT_EQ(bg->shades[i].frame, (7 + i) % 10) << i;
        const sKestuShade& s = bg->shades[i];
        float c = float(kKestuFrames[s.frame].w) * s.scale;
        EXPECT_GE(s.x, -c) << i;  // somewhere across the screen, maybe partly off
        EXPECT_LT(s.x, kW) << i;
        // Half the height is 160, so y lies strictly between -lift and 320 - lift, where lift is a
        // quarter of the scaled picture height cut to a whole number.
        float m = kH / 2, lift = float(int(kKestuFrames[s.frame].h * s.scale * 0.25f));
        EXPECT_GT(s.y, m - lift - m) << i;
        EXPECT_LT(s.y, m - lift + m) << i;
    }
    cGameState* p = bg;
    releaseref(p);
}

TEST(StateBG, SpeedsCycleThroughTenStepsWithRandomDirection) {
    cStateBG* bg = makeBG();
    cStateBG::speedcounter = 0;
    sKestuShade s;
    bool left = false, right = false;
    // Call k gives 0.75 + 0.25 * (k % 10): 0.75 up to 3.0, then 0.75 again at k = 10. The 22 calls
    // pass the wrap twice.
    for (int k = 0; k < 22; ++k) {
        bg->randshade(s, 1);
        EXPECT_FLOAT_EQ(std::abs(s.speed), 0.75f + 0.25f * float(k % 10)) << k;
        (s.speed < 0 ? left : right) = true;
    }
    EXPECT_TRUE(left && right);
    cGameState* p = bg;
    releaseref(p);
}

TEST(StateBG, AShadeThatLeavesComesBackAtTheEdgeItMovesFrom) {
    cStateBG* bg = makeBG();
    bg->reset();
    // Only silhouette 0 moves, so each tick respawns it alone.
    for (int i = 1; i < cStateBG::kShades; ++i) {
        bg->shades[i].speed = 0;
        bg->shades[i].x = kW / 2;
    }
    // Respawns moving either way, flipped or not.
    bool seen[2][2] = {};
    // Direction and flip are drawn at random on each respawn, so many rounds are run to meet all
    // four combinations.
    for (int attempt = 0; attempt < 400; ++attempt) {
        sKestuShade& s = bg->shades[0];
        float c = float(kKestuFrames[s.frame].w) * s.scale;
        s.speed = 1;
        // A flipped shade reaches from x - c to x, an unflipped one from x to x + c. The flipped
        // one therefore has to be a whole width further right before it is out of sight.
        s.x = s.flip ? kW + c + 0.5f : kW + 0.5f;  // just past the right edge
        // s refers to the live shade, which process() overwrites, so the old look is copied first.
        int oldFrame = s.frame;
        bg->process(1);
        ASSERT_NE(s.frame, oldFrame);  // respawned with the next look
        float nc = float(kKestuFrames[s.frame].w) * s.scale;
        // With nc = 100, a shade now moving right starts at -100, or at 0 when flipped; one moving
        // left starts at 568, or at 668 when flipped.
        float expected = s.speed > 0 ? -nc : kW;
        if (s.flip) expected += nc;
        EXPECT_FLOAT_EQ(s.x, expected);
        seen[s.speed > 0][s.flip] = true;
    }
    EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1]);
    cGameState* p = bg;
    releaseref(p);
}

TEST(StateBG, ShadesDriftByTheirSpeedEachTick) {
    cStateBG* bg = makeBG();
    bg->reset();
    // From the middle of the screen one tick cannot carry a shade out, so no respawn disturbs the
    // sums below.
    for (sKestuShade& s : bg->shades) s.x = kW / 2;
    float before[cStateBG::kShades];
    for (int i = 0; i < cStateBG::kShades; ++i) before[i] = bg->shades[i].x;
    EXPECT_EQ(bg->process(1), 0);
    for (int i = 0; i < cStateBG::kShades; ++i) EXPECT_FLOAT_EQ(bg->shades[i].x, before[i] + bg->shades[i].speed);
    cGameState* p = bg;
    releaseref(p);
}

TEST(StateTitle, ProcessStopsOnceFinishedAndTouchesChangeNothing) {
    auto* title = new cStateTitle();
    title->background = makeBG();
    title->reset();
    EXPECT_EQ(title->process(1), 0);
    EXPECT_EQ(title->ticks, 1);
    SEvent touch;
    touch.type = EVT_TOUCH;
    touch.action = ETT_DOWN;
    touch.x = 100;
    touch.y = 100;
    // Taken after the first tick, so it shows any later movement, whether from the touch or from
    // the finished title.
    float x0 = title->background->shades[5].x;
    EXPECT_TRUE(title->OnTouchEvent(touch));
    EXPECT_EQ(title->background->shades[5].x, x0);
    EXPECT_EQ(title->ticks, 1);
    title->finished = 1;
    EXPECT_EQ(title->process(1), 1);
    EXPECT_EQ(title->ticks, 1);
    EXPECT_EQ(title->background->shades[5].x, x0);  // the backdrop stands still
    title->reset();
    EXPECT_EQ(title->finished, 0);
    EXPECT_EQ(title->ticks, 0);
    cGameState* p = title;
    releaseref(p);  // unload releases the backdrop
}

TEST(StateTitle, DrawFillsTheScreenGreenAndLeavesTheColourWhite) {
    auto* title = new cStateTitle();
    title->background = makeBG();
    title->reset();
    ColourLog g;
    g.vwidth = kW;
    g.vheight = kH;
    title->draw(g);
    // The opaque field is the clear itself, or a fill of the whole screen.
    cGraphColor field = g.cleared;
    // Without a fill the colour of the clear is judged; with one, the fill has to be the single
    // one and reach the far corner of the screen.
    if (!g.fills.empty()) {
        ASSERT_EQ(g.fills.size(), 1u);
        field = g.fills[0];
        EXPECT_EQ(g.fillRect.right, kW);
        EXPECT_EQ(g.fillRect.bottom, kH);
    }
    EXPECT_TRUE(g.clearedcolour);
    EXPECT_EQ(field.a, 255);
    EXPECT_EQ(field.r, 4);
    EXPECT_EQ(field.g, 64);
    EXPECT_EQ(field.b, 16);
    ASSERT_FALSE(g.colours.empty());
    // The colour set last is what the next drawing would start from.
    EXPECT_EQ(g.colours.back().a, 255);
    EXPECT_EQ(g.colours.back().r, 255);
    cGameState* p = title;
    releaseref(p);
}

}  // namespace
