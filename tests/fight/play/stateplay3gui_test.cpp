// The fight HUD: the hero's bar arithmetic as it follows his hit points, the
// hit log's queue and ring, and what one frame of the HUD draws.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "fight/field/actor3.h"
#include "fight/base/actortables3.h"
#include "fight/play/stateplay3.h"
#include "fight/play/stateplay3gui.h"
#include "fightfixture3.h"
#include "recording_graph.h"

namespace {

// Records the HUD's 2D calls: filled and outlined rectangles with their
// colours, texts with the colour set before them, sprites.
class HudGraph : public RecordingGraph {
public:
    struct Rect {
        cGraphColor c;
        cGraphRect r;
        bool filled;
    };
    struct Text {
        float x, y;
        std::string s;
        cGraphColor c;
    };
    std::vector<Rect> rects;
    std::vector<Text> texts;
    std::vector<cGraphRect> sprites;
    cGraphColor current;

    HudGraph() {
        vwidth = 568;
        vheight = 320;
    }
    void setcolor(const cGraphColor& c) override { current = c; }
    void drawFilledRect(const cGraphColor& c, const cGraphRect& r) override { rects.push_back({c, r, true}); }
    void drawRect(const cGraphColor& c, const cGraphRect& r) override { rects.push_back({c, r, false}); }
    void drawtext(float x, float y, cAnimation*, const char* t) override { texts.push_back({x, y, t, current}); }
    void drawx(cGraphTexture*, const cGraphRect& d, const cGraphRect&) override { sprites.push_back(d); }

    // The filled rectangles of the bar whose top is at y.
    std::vector<Rect> fills(float top) const {
        std::vector<Rect> out;
        for (const Rect& r : rects)
            if (r.filled && r.r.top == top) out.push_back(r);
        return out;
    }
};

constexpr float kHudX0 = (568 - 120) / 2.0f;  // 224
constexpr float kHudH = 320;

bool sameColour(const cGraphColor& a, const cGraphColor& b) {
    return a.a == b.a && a.r == b.r && a.g == b.g && a.b == b.b;
}
const cGraphColor kYellow{192, 192, 192, 0}, kRed{192, 192, 0, 0}, kGreen{192, 0, 192, 0};

// The hit log alone (no fight: the hero's part of process has nothing to follow).
TEST(HudLog, EntriesQueueUpFourteenTicksEach) {
    cStatePlay3gui gui;
    gui.reset();
    for (int i = 0; i < 3; ++i) gui.addhitlog(&actortypes[1 + i], 100, 90 - i, 100);
    std::vector<int> changes;  // ticks at which the entry on display changes
    for (int t = 1; t <= 60; ++t) {
        const int before = gui.logread;
        gui.process(t);
        if (gui.logread != before) changes.push_back(t);
    }
    EXPECT_EQ(changes, (std::vector<int>{14, 28, 42}));
    EXPECT_EQ(gui.logread, gui.logwrite);
    // Idle with nothing queued: nothing counts.
    EXPECT_EQ(gui.logticks, 0);
    EXPECT_FALSE(gui.logphase);
}

TEST(HudLog, RingWrapsAndOverwritesTheOldestEntries) {
    cStatePlay3gui gui;
    gui.reset();
    for (int i = 0; i < 70; ++i) gui.addhitlog(&actortypes[1], 1000, i, 1000);
    EXPECT_EQ(gui.logwrite, 70 - cStatePlay3gui::kLogSize);
    EXPECT_EQ(gui.hitlog[0].hpafter, 64);  // the oldest entries gave way to the newest
    EXPECT_EQ(gui.hitlog[5].hpafter, 69);
    EXPECT_EQ(gui.hitlog[6].hpafter, 6);
    int shown = 0;
    for (int t = 0; t < 64 * 14 && gui.logread != gui.logwrite; ++t) {
        const int before = gui.logread;
        gui.process(t);
        shown += gui.logread != before;
    }
    EXPECT_EQ(shown, 6);  // what the ring still holds between read and write
}

class HudTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        startfight(0);
        settlehero();
        hero = fight->player;
        ASSERT_NE(hero, nullptr);
        ASSERT_EQ(hero->hpmax, 750);
        fight->gui.reset();
    }
    HudGraph frame() {
        HudGraph g;
        fight->gui.draw(g);
        return g;
    }
    static float barend(int hp) { return std::trunc(kHudX0 + float(hp) * 120 / 750); }
    cActor3* hero = nullptr;
};

TEST_F(HudTest, LostHitPointsShowRedShrinkingOnePointATick) {
    hero->hp -= 100;
    int ticks = 0;
    for (; fight->gui.shownhp != hero->hp && ticks < 200; ++ticks) {
        const int shown = fight->gui.shownhp;
        const HudGraph g = frame();
        const auto f = g.fills(kHudH - 50);
        // Red only while the shown value still ends in a later unit of the bar.
        const bool red = barend(shown) > barend(hero->hp);
        ASSERT_EQ(f.size(), red ? 2u : 1u) << "tick " << ticks;
        if (red) {
            EXPECT_TRUE(sameColour(f[0].c, kRed));
            EXPECT_EQ(f[0].r.left, barend(hero->hp) + 1);
            EXPECT_EQ(f[0].r.right, barend(shown));
        }
        EXPECT_TRUE(sameColour(f.back().c, kYellow));
        EXPECT_EQ(f.back().r.left, kHudX0);
        EXPECT_EQ(f.back().r.right, barend(hero->hp));
        fight->gui.process(0);
        EXPECT_EQ(fight->gui.shownhp, shown - 1);
    }
    EXPECT_EQ(ticks, 100);
    const auto f = frame().fills(kHudH - 50);
    ASSERT_EQ(f.size(), 1u);  // caught up: yellow only
    EXPECT_TRUE(sameColour(f[0].c, kYellow));
    EXPECT_EQ(f[0].r.right, barend(650));
}

TEST_F(HudTest, RegainedHitPointsShowGreenAndAFullHeroDrinksForNothing) {
    hero->state_uphp(50);  // already full
    EXPECT_EQ(hero->hp, 750);
    fight->gui.process(0);
    auto f = frame().fills(kHudH - 50);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].r.right, kHudX0 + 120);

    hero->hp = 300;
    fight->gui.reset();  // shown = 300
    hero->state_uphp(200);
    fight->gui.process(0);
    f = frame().fills(kHudH - 50);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(sameColour(f[0].c, kGreen));
    EXPECT_EQ(f[0].r.left, barend(301) + 1);
    EXPECT_EQ(f[0].r.right, barend(500));
    EXPECT_EQ(f[1].r.right, barend(301));
}

TEST_F(HudTest, WithoutHitsOnlyTheHeroShows) {
    const HudGraph g = frame();
    EXPECT_EQ(g.fills(kHudH - 39).size(), 0u);  // no enemy bar
    ASSERT_EQ(g.texts.size(), 1u);
    EXPECT_EQ(g.texts[0].s, actortypes[0].name);
    EXPECT_EQ(g.texts[0].x, kHudX0 - 36);
    EXPECT_EQ(g.texts[0].y, kHudH - 59);
    ASSERT_EQ(g.sprites.size(), 1u);  // the hero's portrait, a 32-unit cell centred at (x0 - 18, H - 34)
    EXPECT_EQ(g.sprites[0].left, kHudX0 - 18 - 16);
    EXPECT_EQ(g.sprites[0].top, kHudH - 34 - 16);
    int outlines = 0;
    for (const auto& r : g.rects) outlines += !r.filled;
    EXPECT_EQ(outlines, 1);
}

TEST_F(HudTest, AHitShowsTheEnemysNameEndingAtTheBarPortraitAndBar) {
    const sActorType3* t = &actortypes[2];
    fight->gui.addhitlog(t, 200, 150, 200);
    const HudGraph g = frame();
    ASSERT_EQ(g.texts.size(), 2u);
    const std::string name = t->name;
    EXPECT_EQ(g.texts[0].s, name);
    EXPECT_EQ(g.texts[0].x, kHudX0 + 156 - 7 * float(name.size()));
    EXPECT_EQ(g.texts[0].y, kHudH - 59);
    EXPECT_TRUE(sameColour(g.texts[0].c, cGraphColor(255, 255, 255, 192)));
    const auto bar = g.fills(kHudH - 39);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].r.right, kHudX0 + 150 * 120 / 200);
    EXPECT_EQ(bar[0].r.bottom, kHudH - 33);
    ASSERT_EQ(g.sprites.size(), 2u);  // enemy portrait first, then the hero's
    EXPECT_EQ(g.sprites[0].left, kHudX0 + 138 - 16);
}

TEST_F(HudTest, BarsStayInsideTheirOutlineWhateverTheHitPoints) {
    fight->gui.addhitlog(&actortypes[1], 10, -40, 200);  // an overkill
    hero->hp = -5;
    fight->gui.shownhp = 900;  // above hpmax
    const HudGraph g = frame();
    for (const auto& r : g.rects) {
        EXPECT_GE(r.r.left, kHudX0);
        EXPECT_LE(r.r.right, kHudX0 + 120);
        EXPECT_LE(r.r.left, r.r.right + 1);
    }
}

TEST_F(HudTest, KnockOutsShowAsARowOfSmallPortraits) {
    fight->deadlist.add(actortypes[1].face);
    fight->deadlist.add(actortypes[3].face);
    fight->deadlist.add(actortypes[5].face);
    const HudGraph g = frame();
    ASSERT_EQ(g.sprites.size(), 4u);  // the hero, then three knock-outs
    EXPECT_LT(g.sprites[1].right, g.sprites[2].left);
    EXPECT_LT(g.sprites[2].right, g.sprites[3].left);
    EXPECT_EQ(g.sprites[1].right - g.sprites[1].left, 16);  // half a portrait
    const float mid = (g.sprites[1].left + g.sprites[3].right) / 2;
    EXPECT_NEAR(mid, 568 / 2.0f, 1);
}

}  // namespace
