// Effects through the real fight state: frames shown once each, one per
// tick, removal when the frame count is reached, the billboard's frame size
// and orientation, and real pixels on headless GL.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/field/attack3.h"
#include "fight/play/stateplay3.h"
#include "fight/field/vfx3.h"
#include "fightfixture3.h"
#include "graphics/animation.h"
#include "recording_graph.h"

namespace {

class VFXTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        heroatcentre();
    }
    // The one live effect of `kind`, or null.
    cVFX3* only(int kind) const {
        cVFX3* found = nullptr;
        for (int i = 0; i < fight->vfxs.count; ++i)
            if (fight->vfxs.items[i]->vdata == fight->vfxdatas[kind]) {
                EXPECT_EQ(found, nullptr) << "more than one effect of kind " << kind;
                found = fight->vfxs.items[i];
            }
        return found;
    }
    // Draws v and checks the quad: the kind's frame f at 1/48 of its sheet
    // size, turned by the camera's billboard, at v's position.
    void expectdrawn(cVFX3* v, const sCssData* table, int f) {
        RecordingGraph g;
        v->draw(g);
        ASSERT_EQ(g.strips, 1);
        ASSERT_EQ(g.matrices.size(), 1u);
        const float w = g.pos[6] - g.pos[0];  // right minus left
        const float h = g.pos[1] - g.pos[4];  // top minus bottom
        EXPECT_NEAR(w, table[f].w / 48.0f, 1e-4f) << "frame " << f;
        EXPECT_NEAR(h, table[f].h / 48.0f, 1e-4f) << "frame " << f;
        const std::vector<float>& m = g.matrices[0];
        const float* b = fight->cam.billboard;
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(m[c * 4 + r], b[c * 3 + r], 1e-5f);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(m[12 + i], v->pos[i], 1e-5f);
    }
};

TEST_F(VFXTest, HitSparkFromABlowShowsFramesOneToFourAndGoesOnTheFifthTick) {
    cActor3* e = addenemy(0, -1.0f);
    ASSERT_NE(e, nullptr);
    run();
    fight->vfxs.releaseall();
    auto* b = new cAttack3();
    b->load(*loader);
    ASSERT_TRUE(herodata->attackdatas[0]->setAttack(b, fight->player, fight->player, 55));
    b->reset();
    ASSERT_TRUE(fight->addattack(b));
    run();  // the hit is dealt in the blow list, before the effect list runs
    cVFX3* spark = only(VFX_HIT);
    ASSERT_NE(spark, nullptr);
    EXPECT_NEAR(spark->pos[2], e->pos[2] + 1.5f, 1e-4f);
    for (int f = 1; f <= 4; ++f) {
        ASSERT_EQ(spark->vframe, f);
        expectdrawn(spark, css_hit, f);
        run();
        if (f < 4) spark = only(VFX_HIT);
    }
    EXPECT_EQ(only(VFX_HIT), nullptr);
}

// Effects of different lengths made together each advance one frame per
// tick however the list is reordered by removals, and each goes on the tick
// its counter reaches its kind's frame count (hit 5, blood 6, explosion 13).
TEST_F(VFXTest, MixedEffectsAdvanceOncePerTickAndGoAtTheirFrameCount) {
    const int kinds[] = {VFX_HIT, VFX_BOOM, VFX_BLOOD, VFX_HIT, VFX_BOOM, VFX_BLOOD};
    std::vector<cVFX3*> made;
    for (int i = 0; i < 6; ++i) {
        const float at[3] = {float(i), 2, 1};
        cVFX3* v = spawnvfx3(fight, kinds[i], at);
        ASSERT_NE(v, nullptr);
        ++v->refcount;
        made.push_back(v);
    }
    const int lengths[VFX_KINDS] = {5, 6, 13};
    for (int t = 1; t <= 13; ++t) {
        run();
        for (int i = 0; i < 6; ++i) {
            const int n = lengths[kinds[i]];
            bool listed = false;
            for (int j = 0; j < fight->vfxs.count; ++j) listed |= fight->vfxs.items[j] == made[i];
            SCOPED_TRACE(testing::Message() << "tick " << t << " effect " << i);
            EXPECT_EQ(listed, t < n);
            if (t < n) {
                EXPECT_EQ(made[i]->vframe, t);
            }
        }
    }
    for (cVFX3*& v : made) releaseref(v);
}

TEST_F(VFXTest, ExplosionShowsTwelveFrames) {
    const float at[3] = {1, 1, 1};
    cVFX3* v = spawnvfx3(fight, VFX_BOOM, at);
    ASSERT_NE(v, nullptr);
    ++v->refcount;
    int shown = 0;
    for (int t = 0; t < 20; ++t) {
        run();
        if (v->finished) break;
        expectdrawn(v, css_boom, v->vframe);
        ++shown;
    }
    EXPECT_EQ(shown, 12);
    RecordingGraph g;
    v->draw(g);
    EXPECT_EQ(g.strips, 0);  // a finished effect draws nothing
    releaseref(v);
}

TEST_F(VFXTest, SpawnRefusesUnknownKindsAndAFullList) {
    const float at[3] = {0, 0, 0};
    EXPECT_EQ(spawnvfx3(fight, -1, at), nullptr);
    EXPECT_EQ(spawnvfx3(fight, VFX_KINDS, at), nullptr);
    while (!fight->vfxs.full()) ASSERT_NE(spawnvfx3(fight, VFX_BLOOD, at), nullptr);
    EXPECT_EQ(spawnvfx3(fight, VFX_BLOOD, at), nullptr);  // released, not leaked
    EXPECT_EQ(fight->vfxs.count, cStatePlay3::kVFXCap);
}

// The fight's real draw on headless GL: an explosion in front of the hero
// changes pixels of the frame; the same frame without it does not.
TEST_F(VFXTest, ExplosionIsDrawnTranslucentOverTheScene) {
    const float* p = fight->player->pos;
    const float at[3] = {p[0], p[1], p[2] + 1.5f};
    cVFX3* v = spawnvfx3(fight, VFX_BOOM, at);
    ASSERT_NE(v, nullptr);
    run(4);
    fight->draw(graph);
    engine::Image with = frame();
    v->finished = 1;  // hidden, everything else the same
    fight->draw(graph);
    engine::Image without = frame();
    ASSERT_EQ(with.rgba.size(), without.rgba.size());
    int changed = 0;
    for (size_t i = 0; i < with.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(int(with.rgba[i + c]) - int(without.rgba[i + c]));
        changed += d > 30;
    }
    EXPECT_GT(changed, 20);
    // Translucent: drawn with alpha at most 96 of 255, so what was behind
    // keeps at least 1 - 96/255 of its value everywhere.
    for (size_t i = 0; i < with.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c) ASSERT_GE(with.rgba[i + c] + 3, without.rgba[i + c] * (255 - 96) / 255);
}

}  // namespace
