// The draw order of a fight frame: opaque objects nearest first, which must
// not change the picture, and the fading fighters blended afterwards over
// whatever stands behind them.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/base/actortables3.h"
#include "fight/base/frontorder3.h"
#include "fight/field/sceneobj3.h"
#include "fight/play/stateplay3.h"
#include "core/objbase.h"
#include "fightfixture3.h"

namespace {

// Objects the order only points at.
struct Objs {
    explicit Objs(int n) {
        for (int i = 0; i < n; ++i) items.push_back(new cSceneObj3());
    }
    ~Objs() {
        for (cSceneObj3*& o : items) releaseref(o);
    }
    cSceneObj3* operator[](size_t i) const { return items[i]; }
    std::vector<cSceneObj3*> items;
};

TEST(FrontOrder, SortsNearestFirstKeepsTiesInOrderAndPutsNaNLast) {
    Objs objs(6);
    const float nan = std::nanf("");
    struct Case {
        std::vector<float> depths;
        std::vector<int> order;  // indices into objs, nearest first
    };
    const Case cases[] = {
        {{3, 1, 2}, {1, 2, 0}},
        {{1, 1, 1}, {0, 1, 2}},                   // ties: the order they came in
        {{nan, -2, 5, nan, 0}, {1, 4, 2, 0, 3}},  // behind the camera first, NaN last
        {{-INFINITY, INFINITY, 0}, {0, 2, 1}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        cFrontOrder3 order;
        order.add(objs[5], 0);
        order.clear();  // a new frame starts empty
        for (size_t i = 0; i < c.depths.size(); ++i) ASSERT_TRUE(order.add(objs[i], c.depths[i]));
        order.sort();
        ASSERT_EQ(order.count(), int(c.order.size()));
        for (int i = 0; i < order.count(); ++i)
            EXPECT_EQ(order.at(i), objs[size_t(c.order[size_t(i)])]) << "entry " << i;
    }
}

TEST(FrontOrder, RefusesPastItsCapacityAndKeepsWhatItHas) {
    Objs objs(2);
    cFrontOrder3 order;
    for (int i = 0; i < cFrontOrder3::kCapacity; ++i) ASSERT_TRUE(order.add(objs[0], float(i)));
    EXPECT_FALSE(order.add(objs[1], -1));
    order.sort();
    EXPECT_EQ(order.count(), cFrontOrder3::kCapacity);
    EXPECT_EQ(order.at(0), objs[0]);
}

TEST(FrontOrder, ViewDepthIsTheDistanceInFrontOfTheCamera) {
    // A camera at (0, 0, 5) looking down -z, then one turned to look along +x.
    const float back5[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    const float alongx[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    const struct {
        const float* view;
        float p[3];
        float depth;
    } cases[] = {
        {back5, {0, 0, 0}, 5},  {back5, {3, -4, 0}, 5},   {back5, {0, 0, 7}, -2},
        {alongx, {2, 0, 0}, 2}, {alongx, {-1, 9, 3}, -1},
    };
    for (const auto& c : cases) {
        float v[16];
        for (int i = 0; i < 16; ++i) v[i] = c.view[i];
        EXPECT_FLOAT_EQ(cFrontOrder3::viewdepth(v, c.p), c.depth);
    }
}

// A crowd drawn for real: fighters standing one behind another in front of
// the camera, and one of them fading out in front of another.
class FightFrameTest : public FightTest {
protected:
    // Far enough apart that no two blob shadows overlap (their blend order is
    // the fighter list's), near enough that the fighters overlap on screen.
    static constexpr float kSpacing = 1.7f;
    void SetUp() override {
        FightTest::SetUp();
        startfight(0);
        settlehero();
        for (int i = 0; i < 5; ++i) crowd.push_back(addenemy(0.35f * float(i % 2), kSpacing * float(i + 1), 1 + i % 4));
        fader = addenemy(0.2f, -kSpacing, 2);
        behind = crowd[0];
        run(2);  // the camera follows the hero in
    }

    // One frame as the game draws it (the frame's start switches depth writes
    // on, so the clear reaches the depth buffer).
    engine::Image render() {
        graph.beginDraw();
        fight->draw(graph);
        graph.endDraw();
        return frame();
    }

    // The fader lying knocked out is drawn as fading, in the standing pose it had.
    void startfade() {
        fader->hp = 0;
        fader->actstate = AS_LYING;
        fader->actinfo = herodata->stateinfo(AS_LYING);
        fader->actstart = fight->tick - 2;
        ASSERT_LT(fader->fadeleft(), 1.0f);
        ASSERT_GT(fader->fadeleft(), 0.0f);
    }

    static std::vector<bool> changed(const engine::Image& a, const engine::Image& b) {
        std::vector<bool> out(a.rgba.size() / 4);
        for (size_t p = 0; p < out.size(); ++p)
            for (int k = 0; k < 4; ++k) out[p] = out[p] || a.rgba[p * 4 + k] != b.rgba[p * 4 + k];
        return out;
    }

    // Moves a fighter out of the camera's view (and back with its old place).
    std::pair<float, float> away(cActor3* a) {
        const std::pair<float, float> was{a->pos[0], a->pos[1]};
        place(a, 0, -40);
        return was;
    }

    std::vector<cActor3*> crowd;
    cActor3* fader = nullptr;
    cActor3* behind = nullptr;
};

TEST_F(FightFrameTest, TheCrowdLooksTheSameWhateverOrderTheFightersAreListedIn) {
    ASSERT_EQ(fight->actors.count, 7);
    startfade();
    const engine::Image listed = render();
    // Entry 0 stays the hero; the others in reverse.
    std::reverse(fight->actors.items + 1, fight->actors.items + fight->actors.count);
    const engine::Image reversed = render();
    std::swap(fight->actors.items[1], fight->actors.items[3]);
    const engine::Image shuffled = render();
    ASSERT_EQ(listed.rgba.size(), reversed.rgba.size());
    EXPECT_TRUE(listed.rgba == reversed.rgba);
    EXPECT_TRUE(listed.rgba == shuffled.rgba);

    // The crowd hides itself: fighters behind others are partly covered.
    const auto all = changed(listed, [&] {
        std::vector<std::pair<float, float>> was;
        for (cActor3* a : crowd) was.push_back(away(a));
        const engine::Image none = render();
        for (size_t i = 0; i < crowd.size(); ++i) place(crowd[i], was[i].first, was[i].second);
        return none;
    }());
    int drawn = 0;
    for (bool c : all) drawn += c;
    EXPECT_GT(drawn, 40);
}

// Whatever is drawn first, the nearest surface wins: where the fighter in
// front of everyone stands, the frame shows him exactly as when he is alone.
TEST_F(FightFrameTest, TheFighterInFrontLooksAsHeDoesAlone) {
    const engine::Image all = render();
    std::vector<std::pair<float, float>> was;
    std::vector<cActor3*> others = crowd;
    others.push_back(fight->player);
    for (cActor3* a : others) was.push_back(away(a));
    const engine::Image alone = render();
    const auto frontwas = away(fader);
    const engine::Image empty = render();
    place(fader, frontwas.first, frontwas.second);
    for (size_t i = 0; i < others.size(); ++i) place(others[i], was[i].first, was[i].second);

    const auto front = changed(alone, empty);
    const auto byothers = changed(all, alone);
    int fronts = 0, others_ = 0, spoiled = 0;
    for (size_t p = 0; p < front.size(); ++p) {
        others_ += byothers[p];
        if (!front[p]) continue;
        ++fronts;
        spoiled += byothers[p];
    }
    EXPECT_GT(fronts, 30);
    EXPECT_GT(others_, 30);  // the others are in the picture
    EXPECT_EQ(spoiled, 0) << spoiled << " of the front fighter's " << fronts << " pixels changed";
}

// The fader is blended over the finished opaque scene: the fighter behind it
// shows through where the fader covers him. Drawn before him, the fader's
// depth would hide him there and only the clear colour would show through.
TEST_F(FightFrameTest, AFadingFighterShowsTheFighterBehindThroughIt) {
    place(behind, fader->pos[0], fader->pos[1] + kSpacing);
    run(1);
    startfade();
    const engine::Image both = render();
    const auto was = away(fader);
    const engine::Image nofader = render();
    place(fader, was.first, was.second);
    const auto wasb = away(behind);
    const engine::Image nobehind = render();
    place(behind, wasb.first, wasb.second);

    const auto byfader = changed(both, nofader);
    const auto bybehind = changed(both, nobehind);
    int fadered = 0, through = 0;
    for (size_t p = 0; p < byfader.size(); ++p) {
        fadered += byfader[p];
        through += byfader[p] && bybehind[p];
    }
    EXPECT_GT(fadered, 20);  // the fader is drawn
    EXPECT_GT(through, 5);   // and the fighter behind is seen through it
}

}  // namespace
