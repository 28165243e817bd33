// What a street fight draws, through a recording device: a blob shadow on
// the ground under every fighter and scene object, then the 2D pass with the
// street's time bar.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "fight/field/actor3.h"
#include "fight/play/stateplay3.h"
#include "recording_graph.h"
#include "stagefixture.h"
#include "stages/stage3street.h"

namespace {

class Recorder : public RecordingGraph {
public:
    struct Event {
        std::string what;
        cGraphColor color;
        cGraphRect rect;
        std::vector<float> matrix;
    };
    std::vector<Event> events;
    cGraphColor current;
    bool depthwrites = true;

    void setcolor(const cGraphColor& c) override { current = c; }
    void DepthMask(bool on) override { depthwrites = on; }
    void Set2D() override { events.push_back({"2d", current, {}, {}}); }
    void Set3D() override { events.push_back({"3d", current, {}, {}}); }
    void drawTriStrip(const float* t, const float* p, int count) override {
        RecordingGraph::drawTriStrip(t, p, count);
        events.push_back({depthwrites ? "strip" : "strip-nodepth",
                          current,
                          {},
                          matrices.empty() ? std::vector<float>{} : matrices.back()});
    }
    void drawFilledRect(const cGraphColor& c, const cGraphRect& r) override { events.push_back({"fill", c, r, {}}); }
    void drawRect(const cGraphColor& c, const cGraphRect& r) override { events.push_back({"rect", c, r, {}}); }
};

using FightDraw = StageTest;

TEST_F(FightDraw, ShadowsUnderEveryObjectThenEffectsThenTheTimeBar) {
    stages.formation = 6;
    startfight(kStreetLevel);
    for (int i = 0; i < 120; ++i) run(1);  // enemies in, a car or two, blows and effects
    ASSERT_GT(fight->actors.count, 1);
    Recorder rec;
    rec.vwidth = 568;
    rec.vheight = 320;
    fight->draw(rec);
    // Shadows: one strip per fighter and scene object, all with colour 96 x 4,
    // depth writes off, at height 0.01.
    int shadows = 0;
    size_t last = 0;
    for (size_t i = 0; i < rec.events.size(); ++i) {
        const auto& e = rec.events[i];
        if (e.what != "strip-nodepth" || e.color.a != 96 || e.color.r != 96) continue;
        ++shadows;
        last = i;
        ASSERT_EQ(e.matrix.size(), 16u);
        EXPECT_NEAR(e.matrix[14], 0.01f, 1e-5f);
    }
    EXPECT_EQ(shadows, fight->actors.count + fight->sobjs.count);
    // The 2D pass comes after them, and the time bar in it.
    size_t twod = 0;
    for (size_t i = 0; i < rec.events.size(); ++i)
        if (rec.events[i].what == "2d") twod = i;
    EXPECT_GT(twod, last);
    const cStage3Street& s = *street();
    const float x0 = (568 - 120) / 2.0f;
    bool bar = false, outline = false;
    for (size_t i = twod; i < rec.events.size(); ++i) {
        const auto& e = rec.events[i];
        if (e.what == "fill" && e.color.a == 192 && e.color.r == 64) {
            bar = true;
            EXPECT_FLOAT_EQ(e.rect.left, x0);
            EXPECT_FLOAT_EQ(e.rect.right, x0 + float(s.timeleft * 120 / 1800));
            EXPECT_FLOAT_EQ(e.rect.top, 320 - 21);
            EXPECT_FLOAT_EQ(e.rect.bottom, 320 - 13);
        }
        if (e.what == "rect" && e.color.a == 255 && e.color.r == 0 && e.color.g == 255) {
            outline = true;
            EXPECT_FLOAT_EQ(e.rect.right, x0 + 120);
        }
    }
    EXPECT_TRUE(bar);
    EXPECT_TRUE(outline);
}

}  // namespace
