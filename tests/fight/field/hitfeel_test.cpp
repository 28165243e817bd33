// How hits look, through the real fight state and Box2D: the spark shown on
// the tick a blow's volume meets a fighter (one spark per hit, the hit itself
// on the tick the physics reports it), the fade of a knocked-out enemy over
// its last ticks, and the view shake that leaves the camera where the follow
// rule puts it.
#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include "controls/buttonkeys.h"
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/base/actortables3.h"
#include "fight/field/attack3.h"
#include "fight/field/blowsparks3.h"
#include "fight/field/bullet3.h"
#include "fight/play/stateplay3.h"
#include "fight/field/vfx3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "fightfixture3.h"
#include "recording_graph.h"

namespace {

// Records the colours and the view matrices the fight draws with.
class ViewGraph : public RecordingGraph {
public:
    std::vector<cGraphColor> colours;
    std::vector<std::vector<float>> views;
    void setcolor(const cGraphColor& c) override { colours.push_back(c); }
    void setprojviewmatrix(const float (&)[16], const float (&v)[16]) override { views.emplace_back(v, v + 16); }
};

class HitFeelTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        heroatcentre();
    }
    int sparks() const {
        int n = 0;
        for (int i = 0; i < fight->vfxs.count; ++i) n += fight->vfxs.items[i]->vdata == fight->vfxdatas[VFX_HIT];
        return n;
    }
    void press(int key) {
        SEvent e{};
        e.key = key;
        e.pressed = true;
        hero->OnKeyEvent(e);
    }
    std::vector<float> drawnview() {
        ViewGraph g;
        fight->draw(g);
        EXPECT_EQ(g.views.size(), 1u);
        return g.views.empty() ? std::vector<float>(16, 0) : g.views[0];
    }
    std::vector<float> camview() {
        float v[16];
        fight->cam.getviewmatrix(v);
        return std::vector<float>(v, v + 16);
    }
};

// A punch thrown at an enemy in reach: the blow is made at the end of the
// punch state, the next step reports the touch and the hit is dealt then.
// The spark is there at the end of the tick the blow is made, on the frame
// the fist is on him, a tick before the hit, and the hit brings no second.
TEST_F(HitFeelTest, APunchsSparkShowsOnTheTickItsVolumeMeetsTheEnemyAndOnlyOnce) {
    cActor3* e = addenemy(0, -1.0f);
    ASSERT_NE(e, nullptr);
    run(2);
    const int hp = e->hp;
    press(BUTTON_PUNCH);
    int made = -1, hit = -1, seen = -1;
    for (int t = 0; t < 12; ++t) {
        run();
        if (made < 0 && fight->attacks.count > 0) made = fight->tick;
        if (hit < 0 && e->hp < hp) hit = fight->tick;
        if (seen < 0 && sparks() > 0) {
            seen = fight->tick;
            EXPECT_EQ(fight->vfxs.items[0]->vframe, 0) << "the spark starts at its first frame";
            EXPECT_NEAR(fight->vfxs.items[0]->pos[2], e->pos[2] + 1.5f, 1e-5f);
        }
        EXPECT_LE(sparks(), 1) << "tick " << fight->tick;
    }
    ASSERT_GE(made, 0);
    EXPECT_EQ(seen, made);
    EXPECT_EQ(hit, made + 1);  // the hit keeps its tick
    EXPECT_EQ(sparks(), 0);    // gone on the tick it always went
}

// Blows placed by hand, tick by tick: a volume made overlapping an enemy
// shows its spark at the end of that tick, before the step reports it;
// a miss shows none; an enemy with no hit points left shows none.
TEST_F(HitFeelTest, OnlyAVolumeThatTheNextStepWillReportShowsItsSparkEarly) {
    struct Case {
        const char* what;
        float y;
        int hp;
        bool spark;
    };
    const Case cases[] = {
        {"in reach", -1.0f, 300, true}, {"out of reach", -4.0f, 300, false}, {"already beaten", -1.0f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cActor3* e = addenemy(0, c.y);
        ASSERT_NE(e, nullptr);
        run();
        e->hp = c.hp;
        fight->vfxs.releaseall();
        cAttack3* b = blow(hero, 0, 55);
        ++b->refcount;
        foreseeblowsparks3(*fight);  // the end of the tick in which a fighter started it
        EXPECT_EQ(sparks(), c.spark ? 1 : 0);
        foreseeblowsparks3(*fight);  // looking again shows no second one
        EXPECT_EQ(sparks(), c.spark ? 1 : 0);
        run();  // its step reports the touch: the hit is dealt, with no spark of its own
        EXPECT_EQ(e->hp < c.hp, c.spark);
        EXPECT_EQ(sparks(), c.spark ? 1 : 0);
        EXPECT_EQ(b->foreseencount, 0);
        releaseref(b);
        run(6);
        e->finished = 1;
        run();
        fight->vfxs.releaseall();
    }
}

// A lying enemy with no hit points fades over the ticks of the lying state
// and leaves the field on the tick it always did; its colour is scaled as a
// premultiplied colour; the hero lying at 0 and an enemy with hit points left
// do not fade.
TEST_F(HitFeelTest, AKnockedOutEnemyFadesOverItsLastTicksAndLeavesOnTime) {
    cActor3* e = addenemy(0, -1.0f);
    ASSERT_NE(e, nullptr);
    ++e->refcount;
    run();
    e->hp = 1;
    blow(hero, 1, 80);  // the combo's last punch: a knock-down with a launch
    int landed = -1;
    std::vector<float> fades;
    for (int t = 0; t < 80 && !e->finished; ++t) {
        run();
        if (e->actstate == AS_LYING && landed < 0) landed = fight->tick;
        if (landed >= 0) fades.push_back(e->fadeleft());
        if (e->actstate != AS_LYING) {
            EXPECT_EQ(e->fadeleft(), 1.0f) << "state " << e->actstate;
        }
        if (e->actstate == AS_LYING && e->fadeleft() < 1) {
            ViewGraph g;
            e->draw(g);
            ASSERT_FALSE(g.colours.empty());
            const cGraphColor c = g.colours[0];
            const int a = int(255 * e->fadeleft());
            EXPECT_EQ(c.a, a);
            EXPECT_EQ(c.r, a);
            EXPECT_EQ(g.colours.back().a, 255);  // and back to white after
        }
    }
    ASSERT_TRUE(e->finished);
    const int lyingticks = herodata->stateinfo(AS_LYING)->frames + 1;
    ASSERT_EQ(int(fades.size()), lyingticks + 1);  // the last entry is the knock-out tick
    for (int k = 0; k < lyingticks; ++k)
        EXPECT_FLOAT_EQ(fades[k], float(lyingticks - k) / float(lyingticks)) << "tick " << k << " of the lie";
    EXPECT_EQ(fight->actors.count, 1);  // gone on the tick the lying state ended
    releaseref(e);

    // The hero at 0 lies and gets up in full view.
    hero->hp = 0;
    hero->stateact(AS_LYING, true);
    EXPECT_EQ(hero->fadeleft(), 1.0f);
    cActor3* alive = addenemy(2, -1.0f);
    alive->stateact(AS_LYING, true);
    EXPECT_EQ(alive->fadeleft(), 1.0f);
}

// A knock-down shakes the drawn view for a few ticks by a small offset; the
// camera itself stays where the follow rule puts it, and once the shake is
// over the drawn view is exactly the camera's again.
TEST_F(HitFeelTest, AKnockDownShakesTheDrawnViewBrieflyAndTheCameraNeverMoves) {
    cActor3* e = addenemy(0, -1.0f);
    ASSERT_NE(e, nullptr);
    run();
    EXPECT_EQ(drawnview(), camview());
    blow(hero, 2, 10);  // a kick: knocks down
    int shaken = 0;
    for (int t = 0; t < 20; ++t) {
        run();
        const float follow[3] = {fight->cam.position[0], fight->cam.position[1], fight->cam.position[2]};
        EXPECT_FLOAT_EQ(follow[0], hero->pos[0] + fight->camoffset[0]);
        EXPECT_FLOAT_EQ(follow[2], fight->camoffset[2]);
        const std::vector<float> drawn = drawnview();
        EXPECT_EQ(0, std::memcmp(follow, fight->cam.position, sizeof follow)) << "drawing moved the camera";
        const std::vector<float> cam = camview();
        for (int i = 0; i < 12; ++i) EXPECT_EQ(drawn[i], cam[i]) << "the shake turns nothing";
        float moved = 0;
        for (int i = 12; i < 15; ++i) moved = std::max(moved, std::abs(drawn[i] - cam[i]));
        EXPECT_LE(moved, 0.1f);
        if (moved > 0) ++shaken;
        if (t > sCamShake3::kTicks) {
            EXPECT_EQ(drawn, cam) << "tick " << t;
        }
    }
    EXPECT_LT(e->hp, e->hpmax);
    EXPECT_GE(shaken, 3);
    EXPECT_LE(shaken, sCamShake3::kTicks);
}

// A car hitting a fighter shakes the view (more than a knock-down, still
// small); a light hit does not; a pause holds the shake, a reset ends it.
TEST_F(HitFeelTest, ACarHitShakesALightHitDoesNotAndAResetStopsTheShake) {
    cActor3* e = addenemy(0, -1.0f);
    ASSERT_NE(e, nullptr);
    run();
    blow(hero, 0, 1);  // a plain punch: a light hit
    run(2);
    EXPECT_FALSE(fight->shake.active());
    auto* car = new cAttack3();
    car->load(*loader);
    car->data = fight->carattacks[1];
    car->power = 1;
    e->hp = e->hpmax;
    e->resistuntil = fight->tick + 100;  // armoured: no reaction, still a car's hit
    e->state_hitted(car);
    releaseref(car);
    ASSERT_TRUE(fight->shake.active());
    EXPECT_FLOAT_EQ(fight->shake.amplitude, sCamShake3::kCarHit);
    float o[3];
    fight->shake.offset(o);
    EXPECT_GT(std::abs(o[0]) + std::abs(o[2]), 0.0f);
    EXPECT_LE(std::abs(o[0]), sCamShake3::kCarHit);
    const int left = fight->shake.left;
    gamegl3d->paused = true;
    run(3);
    EXPECT_EQ(fight->shake.left, left);
    gamegl3d->paused = false;
    fight->reset();
    EXPECT_FALSE(fight->shake.active());
    EXPECT_EQ(drawnview(), camview());
}

// Every body in the world belongs to a fighter or an object still on the
// field (the fixture installs no stage, so there is no ground body).
bool onlylistedbodies(const cStatePlay3& f) {
    for (const b2Body* b = f.world->GetBodyList(); b; b = b->GetNext()) {
        bool listed = false;
        for (int i = 0; i < f.actors.count && !listed; ++i) listed = f.actors.items[i]->body == b;
        for (int i = 0; i < f.sobjs.count && !listed; ++i) listed = f.sobjs.items[i]->body == b;
        if (!listed) return false;
    }
    return true;
}

// A car's blow and a punch both foreseen on one enemy at the end of a tick,
// the next step reporting both touches: whichever is dealt first knocks him
// out, the other finds him at 0 hit points. Neither blow keeps him: when his
// lying state ends he leaves the fighters and his body leaves the world,
// while the car (whose blow lives 180 ticks) drives on.
TEST_F(HitFeelTest, AnEnemyForeseenByACarAndKnockedOutByAPunchLeavesTheWorld) {
    for (const bool punchfirst : {true, false}) {
        SCOPED_TRACE(punchfirst ? "the punch dealt first" : "the car dealt first");
        cActor3* e = addenemy(0, -1.0f);
        ASSERT_NE(e, nullptr);
        run();
        // The blow list runs from its last entry: the later blow is dealt first.
        cAttack3* punch = punchfirst ? nullptr : blow(hero, 0, 55);
        cBullet3* car = fight->newBulletCar();
        ASSERT_NE(car, nullptr);
        cAttack3* carblow = fight->attacks.items[fight->attacks.count - 1];
        ASSERT_EQ(carblow->carrier, car);
        if (punchfirst) punch = blow(hero, 0, 55);
        ++carblow->refcount;
        // Across the enemy's place and clear of the hero's, standing still.
        const float at[3] = {0, -1.6f, 0};
        car->setpos(at);
        car->body->SetLinearVelocity(b2Vec2(0, 0));
        car->body->SetAwake(true);
        e->hp = 1;
        foreseeblowsparks3(*fight);
        ASSERT_EQ(carblow->foreseencount, 1);
        ASSERT_EQ(punch->foreseencount, 1);
        run();
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->actstate, AS_KNOCKDOWN);
        EXPECT_EQ(carblow->foreseencount, 0) << "the car's blow still holds the beaten enemy";
        bool left = false;
        for (int t = 0; t < 120 && !left; ++t) {
            run();
            left = fight->actors.count == 1;
        }
        ASSERT_TRUE(left) << "the enemy never left the fighters";
        ASSERT_FALSE(carblow->finished) << "the car's blow must outlive the enemy for this case";
        EXPECT_TRUE(onlylistedbodies(*fight)) << "a body is left in the world after its fighter went";
        // The car and its blow go before the next case.
        carblow->finished = 1;
        car->finished = 1;
        releaseref(carblow);
        run();
        fight->sobjs.releaseall();
        fight->vfxs.releaseall();
    }
}

}  // namespace
