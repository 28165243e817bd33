// The fighter in a real fight (real Box2D world, real fighter definition from
// the build's archive): combos, hit reactions, knock-outs, growth and armour,
// dash, the move track, pick-ups, root motion and drawing.
#include <gtest/gtest.h>

#include <box2d/box2d.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine3d/g3defmodel.h"
#include "engine3d/g3cam.h"
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3defskeletonani.h"
#include "engine3d/g3modelskin.h"
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/field/attack3.h"
#include "fight/field/item3.h"
#include "fight/play/stage3.h"
#include "fight/play/stagemakers.h"
#include "fight/play/stateplay3.h"
#include "fightfixture3.h"
#include "platform/gl/gl_view.h"
#include "platform/scene/director.h"
#include "progress/gameoptions.h"
#include "progress/userplay3.h"
#include "framework/globals.h"
#include "recording_graph.h"

namespace {

// A stage that only counts the knock-outs reported to it.
class CountingStage : public cStage3 {
public:
    int deaths = 0;
    void adddead(cActor3*) override { ++deaths; }
};

class CountingMakers : public iStageMakers {
public:
    CountingStage* last = nullptr;
    cStage3* makestage(const sFightDef&) override { return last = new CountingStage(); }
    cStage3Wave* makewave(const sFightDef&) override { return nullptr; }
};

class Actor3Test : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        stagemakers = &makers;
        heroatcentre();
    }
    void TearDown() override {
        endfight();
        stagemakers = nullptr;
        FightTest::TearDown();
    }
    void key(int k, bool pressed) {
        SEvent e;
        e.type = EVT_KEY;
        e.key = k;
        e.pressed = pressed;
        fight->OnKeyEvent(e);
    }
    void tap(int k) {
        key(k, true);
        key(k, false);
    }
    // Ticks until the hero's act track is idle (at most n ticks).
    void idle(int n = 100) {
        for (int i = 0; i < n && hero->actstate != AS_NONE; ++i) run();
    }
    // Taps k, runs one tick and returns the act state the hero entered.
    int press(int k) {
        tap(k);
        run();
        return hero->actstate;
    }
    int deaths() const { return makers.last ? makers.last->deaths : -1; }

    CountingMakers makers;
};

// ---- combos -----------------------------------------------------------------

TEST_F(Actor3Test, SevenQuickPunchesRunTheComboAndTheEighthStartsOver) {
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) {
        got.push_back(press(BUTTON_PUNCH));
        idle();
    }
    EXPECT_EQ(got, (std::vector<int>{4, 6, 8, 10, 12, 14, 16, 4}));
}

TEST_F(Actor3Test, PunchesMoreThanThirtyTicksApartBothStartTheCombo) {
    EXPECT_EQ(press(BUTTON_PUNCH), 4);
    const int first = hero->lastpunch;
    idle();
    while (fight->tick + 1 - first < 31) run();
    EXPECT_EQ(press(BUTTON_PUNCH), 4);
    idle();
    // Exactly 30 ticks later the combo goes on.
    const int second = hero->lastpunch;
    while (fight->tick + 1 - second < 30) run();
    EXPECT_EQ(press(BUTTON_PUNCH), 6);
}

TEST_F(Actor3Test, KickResetsThePunchCombo) {
    std::vector<int> got;
    for (int k : {BUTTON_PUNCH, BUTTON_KICK, BUTTON_PUNCH, BUTTON_PUNCH, BUTTON_KICK}) {
        got.push_back(press(k));
        idle();
    }
    // A punch leaves the kick combo where it was.
    EXPECT_EQ(got, (std::vector<int>{4, 24, 4, 6, 26}));
}

TEST_F(Actor3Test, PunchRequestDuringAPunchStartsWhenTheActTrackIsFree) {
    EXPECT_EQ(press(BUTTON_PUNCH), 4);
    tap(BUTTON_PUNCH);  // while the first punch runs
    std::vector<int> states;
    for (int i = 0; i < 8; ++i) {
        run();
        states.push_back(hero->actstate);
    }
    // Punch 4 for four ticks, its recovery 5 for three, then the kept request
    // enters 6 in the very tick the recovery ends: no idle tick in between.
    EXPECT_EQ(states, (std::vector<int>{4, 4, 4, 5, 5, 5, 6, 6}));
    EXPECT_FALSE(hero->wantpunch);
}

TEST_F(Actor3Test, TheLastPunchOfTheComboStartsTheKnockDownBlow) {
    // Damage: ceil(base x TIGER's power 1 x punch power 1.3).
    for (int i = 0; i < 7; ++i) {
        const int s = press(BUTTON_PUNCH);
        while (hero->actstate == s) run();  // the punch ends: its blow starts
        ASSERT_GT(fight->attacks.count, 0);
        cAttack3* b = fight->attacks.items[fight->attacks.count - 1];
        if (s == AS_PUNCHLAST) {
            EXPECT_EQ(b->data, herodata->attackdatas[1]);
            EXPECT_EQ(b->power, 104);
        } else {
            EXPECT_EQ(b->data, herodata->attackdatas[0]) << "state " << s;
            EXPECT_EQ(b->power, 72) << "state " << s;
        }
        EXPECT_EQ(b->owner, hero);
        EXPECT_EQ(b->carrier, hero);
        idle();
    }
}

// ---- hits -------------------------------------------------------------------

TEST_F(Actor3Test, MeleeBlowHitsAnOverlappingEnemyOnceAndTwoEnemiesInOneStep) {
    cActor3* front = addenemy(0, -1.0f);
    ASSERT_NE(front, nullptr);
    run();
    const int hp = front->hp;
    press(BUTTON_PUNCH);
    for (int i = 0; i < 20; ++i) run();
    EXPECT_EQ(front->hp, hp - 72);

    cActor3* left = addenemy(-0.55f, -1.0f);
    place(front, 0.55f, -1.0f);
    run();
    idle();
    const int hl = left->hp, hr = front->hp;
    press(BUTTON_KICK);  // first kick of a combo: 24, blow 2, power ceil(120 x 1.3)
    for (int i = 0; i < 20; ++i) run();
    EXPECT_EQ(left->hp, hl - 156);
    EXPECT_EQ(front->hp, hr - 156);
}

struct ReactionCase {
    const char* name;
    int hp, def, power;
    bool armour, grown;
    int hpafter;
    int react;  // expected act state: 0 none, 40 a light hit (40 or 41), 42 knock-down
    bool launched;
};

TEST_F(Actor3Test, HitReactionsFollowHitPointsArmourAndGrowth) {
    const ReactionCase cases[] = {
        {"light hit", 300, 0, 55, false, false, 245, 40, false},
        {"knock-down blow launches", 300, 2, 120, false, false, 180, 42, true},
        {"armour: hit points and knock-back only", 300, 2, 120, true, false, 180, 0, false},
        {"grown: never knocked down while alive", 300, 2, 120, false, true, 180, 40, false},
        {"hit points run out: knock-down without the flag", 5, 0, 25, false, false, 0, 42, false},
        {"hit points run out under armour: still knocked down", 5, 0, 25, true, false, 0, 42, false},
        {"no hit points: the blow is ignored", 0, 2, 120, false, false, 0, 0, false},
    };
    for (const ReactionCase& c : cases) {
        SCOPED_TRACE(c.name);
        cActor3* e = addenemy(3, 3);
        ASSERT_NE(e, nullptr);
        e->hp = c.hp;
        if (c.armour) e->applyresist();
        if (c.grown) e->applyscalepower();
        place(hero, 3, 1);  // the blow's carrier, 2 units away along -y
        cAttack3* b = blow(hero, c.def, c.power, false);
        EXPECT_TRUE(e->state_hitted(b));
        releaseref(b);
        EXPECT_EQ(e->hp, c.hpafter);
        if (c.react == 40) EXPECT_TRUE(e->actstate == 40 || e->actstate == 41) << e->actstate;
        else EXPECT_EQ(e->actstate, c.react);
        const b2Vec2 v = e->body->GetLinearVelocity();
        if (c.hp > 0) {
            // Away from the carrier at the definition's knock-back speed.
            EXPECT_NEAR(v.x, 0, 1e-4);
            EXPECT_NEAR(v.y, float(herodata->attackdatas[c.def]->knockback), 1e-4);
        } else {
            EXPECT_EQ(v.y, 0);
        }
        EXPECT_EQ(e->gravity != 0, c.launched);
        if (c.launched) {
            EXPECT_NEAR(e->vz, 33 * 0.5f / 30, 1e-6);
        }
        e->finished = 1;
        run();
    }
}

TEST_F(Actor3Test, KnockOutReportsTheEnemyOnceAndRemovesIt) {
    cActor3* e = addenemy(0, -1.0f);
    ASSERT_NE(e, nullptr);
    run();
    e->hp = 50;
    ++e->refcount;       // watch it after the fight lets it go
    press(BUTTON_KICK);  // the kick knocks it down with 0 hit points left
    std::vector<int> seen;
    for (int i = 0; i < 120 && !e->finished; ++i) {
        run();
        if (e->actstate != AS_NONE && (seen.empty() || seen.back() != e->actstate)) seen.push_back(e->actstate);
        // Further kicks while it lies there change nothing.
        if (hero->actstate == AS_NONE) tap(BUTTON_KICK);
    }
    EXPECT_EQ(e->hp, 0);
    EXPECT_TRUE(e->finished);
    EXPECT_EQ(seen, (std::vector<int>{42, 43, 44, 45}));
    for (int i = 0; i < 60; ++i) run();
    EXPECT_EQ(deaths(), 1);
    EXPECT_EQ(fight->actors.count, 1);
    EXPECT_FALSE(fight->playerlost);
    releaseref(e);
}

TEST_F(Actor3Test, TheHeroIsNeverFinishedAndLosesTheFightWhenHeLiesAtZero) {
    cActor3* e = addenemy(0, 3);
    cAttack3* b = blow(e, 2, 10000, false);
    hero->state_hitted(b);
    releaseref(b);
    EXPECT_EQ(hero->hp, 0);
    for (int i = 0; i < 80; ++i) run();
    EXPECT_TRUE(fight->playerlost);
    EXPECT_FALSE(hero->finished);
    EXPECT_EQ(fight->actors.items[0], hero);
    EXPECT_EQ(deaths(), 0);
    EXPECT_EQ(hero->actstate, AS_NONE);  // up again after 45
}

// ---- growth and armour -------------------------------------------------------

TEST_F(Actor3Test, GrowthTwiceExtendsTheTimeButAddsSizeAndPowerOnce) {
    const float p0 = hero->punchpower, k0 = hero->kickpower;
    const int t = fight->tick;
    hero->applyscalepower();
    hero->applyscalepower();
    EXPECT_EQ(hero->powerupuntil, t + 400);
    EXPECT_FLOAT_EQ(hero->targetsize, 1.3f);
    EXPECT_FLOAT_EQ(hero->punchpower, p0 + 0.1f);
    EXPECT_FLOAT_EQ(hero->kickpower, k0 + 0.1f);
    EXPECT_NEAR(hero->fixture->GetShape()->m_radius, 0.65f, 1e-6);
    run(40);
    EXPECT_FLOAT_EQ(hero->cursize, 1.3f);  // grown towards the target
    run(400 - 40);
    run();
    EXPECT_EQ(hero->powerupuntil, 0);
    EXPECT_FLOAT_EQ(hero->targetsize, 1.0f);
    EXPECT_FLOAT_EQ(hero->punchpower, p0);
    run(40);
    EXPECT_FLOAT_EQ(hero->cursize, 1.0f);
    EXPECT_NEAR(hero->fixture->GetShape()->m_radius, 0.5f, 1e-6);
}

TEST_F(Actor3Test, ArmourAddsFourHundredTicksEachTimeAndEnds) {
    const int t = fight->tick;
    hero->applyresist();
    hero->applyresist();
    EXPECT_EQ(hero->resistuntil, t + 800);
    run(800);
    EXPECT_NE(hero->resistuntil, 0);
    run();
    EXPECT_EQ(hero->resistuntil, 0);
}

// ---- moving -------------------------------------------------------------------

TEST_F(Actor3Test, DashWithTheStickCentredGoesBackwardsAtFifteen) {
    const float y0 = hero->pos[1];
    tap(BUTTON_DASH);
    EXPECT_EQ(hero->actstate, AS_DASH);
    // Facing 0 looks along -y, so backwards is +y.
    EXPECT_NEAR(hero->body->GetLinearVelocity().x, 0, 1e-5);
    EXPECT_NEAR(hero->body->GetLinearVelocity().y, 15, 1e-5);
    run();
    EXPECT_NEAR(hero->pos[1] - y0, 0.5f, 0.02f);
    // Not from a state that forbids it (the dash itself).
    tap(BUTTON_DASH);
    EXPECT_EQ(hero->actstate, AS_DASH);
    idle();
    // Nor while knocked down.
    hero->stateact(AS_KNOCKDOWN, true);
    tap(BUTTON_DASH);
    EXPECT_EQ(hero->actstate, AS_KNOCKDOWN);
}

TEST_F(Actor3Test, WalkingTurnsIntoRunningAfterThirtyTicks) {
    fight->stick.pullx = 40;  // pushed right
    run();
    EXPECT_EQ(hero->movestate, AS_WALK);
    const int start = hero->movestart;
    while (hero->movestate == AS_WALK && fight->tick < start + 100) run();
    EXPECT_EQ(hero->movestate, AS_RUN);
    EXPECT_EQ(fight->tick - start, 30);
    EXPECT_EQ(setopt, 2);
    // Facing turns to the stick's direction (+x: angle pi/2).
    run(20);
    EXPECT_NEAR(hero->rot.z, 1.5707964f, 1e-3);
    EXPECT_GT(hero->body->GetLinearVelocity().x, 3);
    fight->stick.pullx = 0;
    run();
    EXPECT_EQ(hero->movestate, AS_STAND);
}

// Key 6, on release, cycles the part the stick last pointed at: up the head,
// down the body texture, right the right hand, left the left hand.
TEST_F(Actor3Test, AppearanceKeyCyclesThePartTheStickPointedAt) {
    struct Case {
        int pullx, pully;
        int cActor3::*field;
        int count;
    };
    const Case cases[] = {{0, -40, &cActor3::head, 21},
                          {0, 40, &cActor3::bodytex, 19},
                          {40, 0, &cActor3::rhand, 5},
                          {-40, 0, &cActor3::lhand, 6}};
    for (const Case& c : cases) {
        fight->stick.pullx = c.pullx;
        fight->stick.pully = c.pully;
        run();
        fight->stick.pullx = fight->stick.pully = 0;
        run();  // back in the dead zone: the choice stays
        hero->*c.field = c.count - 2;
        SEvent e;
        e.type = EVT_KEY;
        e.key = BUTTON_LOOK;
        e.pressed = true;
        EXPECT_TRUE(hero->OnKeyEvent(e));
        EXPECT_EQ(hero->*c.field, c.count - 2);  // nothing on press
        e.pressed = false;
        hero->OnKeyEvent(e);
        EXPECT_EQ(hero->*c.field, c.count - 1);
        hero->OnKeyEvent(e);
        EXPECT_EQ(hero->*c.field, 0);  // wraps inside its list
    }
}

// The root-motion lookup at frame 0 reads the frame before, which wraps to
// the animation's last frame instead of frame -1.
TEST_F(Actor3Test, RootMotionAtFrameZeroWrapsIntoTheAnimation) {
    auto* a = new cG3DefSkeletonAni("wrap");
    ASSERT_TRUE(a->allocframetable(4));
    ASSERT_TRUE(a->allocframejoints(1));
    a->numFrames = a->framecount = 4;
    a->numJoints = 1;
    for (int f = 0; f < 4; ++f) {
        a->frames[f][0].parent = -1;
        a->frames[f][0].pos[0] = 0;
        a->frames[f][0].pos[1] = -0.1f * float(f);  // steps forward (-y)
        a->frames[f][0].orient[3] = 1;
    }
    sMoveParas still{0, 0, 1, 0};
    ASSERT_TRUE(herodata->initstateinf(50, 0, &still, a, 3, 0, 1, 6, -1));
    const float y0 = hero->pos[1];
    ASSERT_TRUE(hero->stateact(50, true));
    // As when a hit enters a state: it begins in the tick about to run.
    hero->actstart = fight->tick + 1;
    run();  // frame 0: root(0) - root(3) = +0.3 along y
    EXPECT_NEAR(hero->pos[1] - y0, 0.3f, 1e-4);
    run();  // frame 1: one step forward
    EXPECT_NEAR(hero->pos[1] - y0, 0.2f, 1e-4);
    idle();
    delete herodata->stateinfos[50];
    herodata->stateinfos[50] = nullptr;
    releasegraphobj(a);
}

// ---- items ---------------------------------------------------------------------

TEST_F(Actor3Test, ItemChoiceKeepsTheNearerItem) {
    const float near[3] = {hero->pos[0] + 0.5f, hero->pos[1], 0};
    const float far[3] = {hero->pos[0] + 2, hero->pos[1], 0};
    cItem3* a = fight->newItem(new cItem3(), 0, far, 0, SOBJ_COKE6);
    cItem3* b = fight->newItem(new cItem3(), 0, near, 0, SOBJ_COKE6);
    ASSERT_TRUE(a && b);
    // Falling items are not chosen.
    hero->ontouchitem(a);
    EXPECT_EQ(hero->pickup.item, nullptr);
    a->gravity = b->gravity = 0;
    hero->ontouchitem(a);
    EXPECT_EQ(hero->pickup.item, a);
    EXPECT_FLOAT_EQ(hero->pickup.dist2, 4);
    hero->ontouchitem(b);
    EXPECT_EQ(hero->pickup.item, b);
    EXPECT_EQ(a->refcount, 1);
    EXPECT_EQ(b->refcount, 2);
    hero->ontouchitem(a);  // not nearer: kept
    EXPECT_EQ(hero->pickup.item, b);
    hero->hp = 10;
    run();  // the choice is collected on the next tick
    EXPECT_EQ(hero->hp, 60);
    EXPECT_EQ(hero->pickup.item, nullptr);
    EXPECT_EQ(b->refcount, 1);
    releaseref(a);
    releaseref(b);
}

// ---- drawing ------------------------------------------------------------------

TEST_F(Actor3Test, DrawsTheSkinAndThreeAttachmentsWithTheBodyTexture) {
    hero->bodytex = 18;
    RecordingGraph g;
    hero->draw(g);
    ASSERT_GE(g.matrices.size(), 4u);  // the model matrix, then one per attachment
    // Model matrix: rotation, position and the drawn size.
    EXPECT_FLOAT_EQ(g.matrices[0][12], hero->pos[0]);
    EXPECT_FLOAT_EQ(g.matrices[0][13], hero->pos[1]);
    EXPECT_EQ(g.curtexture, herodata->bodytextures[18]);
    // One draw per skin mesh, then the head and both hands.
    EXPECT_GE(g.calls.size(), 4u);
}

TEST_F(Actor3Test, ChoosesTheFarBodyBelowItsShareAndTheFullOneAboveWithABandBetween) {
    ASSERT_NE(herodata->farskin, nullptr);
    ASSERT_NE(hero->farskininst, nullptr);
    EXPECT_FALSE(hero->drawsfar);  // a new fighter starts with the full body
    const float below = cActor3::kFarBodyBelow, above = cActor3::kFullBodyAbove, between = (below + above) / 2;
    ASSERT_LT(below, above);
    const struct {
        float fraction;
        bool far;
    } steps[] = {{1.0f, false},   {between, false},       {below - 0.01f, true},
                 {between, true}, {above + 0.01f, false}, {0.1f, true}};
    for (const auto& s : steps) {
        hero->choosebody(s.fraction);
        EXPECT_EQ(hero->drawsfar, s.far) << s.fraction;
    }
}

// Skinned positions' bounding box: min x, y, z, then max x, y, z.
std::vector<float> skinbox(const cG3ModelSkin& s) {
    std::vector<float> b = {1e9f, 1e9f, 1e9f, -1e9f, -1e9f, -1e9f};
    for (int32_t m = 0; m < s.num_meshes; ++m)
        for (int32_t v = 0; v < s.numverts[m]; ++v)
            for (int k = 0; k < 3; ++k) {
                b[k] = std::min(b[k], s.positions[m][v][k]);
                b[k + 3] = std::max(b[k + 3], s.positions[m][v][k]);
            }
    return b;
}

TEST_F(Actor3Test, TheFarBodyIsPosedAtOnceAndDrawnWithTheFarAttachments) {
    hero->lhand = 1;  // a sword: the far hands differ from the full ones
    tap(BUTTON_PUNCH);
    run(4);  // mid-punch: a pose far from the bind pose
    hero->choosebody(0.1f);
    ASSERT_TRUE(hero->drawsfar);
    // The far skin took the pose the full one was given by the last tick.
    const std::vector<float> full = skinbox(*hero->skininst), far = skinbox(*hero->farskininst);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(far[k], full[k], 0.03f) << k;
    RecordingGraph g;
    hero->draw(g);
    ASSERT_EQ(g.calls.size(), 4u);
    EXPECT_EQ(g.calls[0].count, herodata->farskin->meshes[0].num_tris * 3);
    EXPECT_LT(g.calls[0].count, herodata->skin->meshes[0].num_tris * 3);
    EXPECT_EQ(g.calls[1].count, herodata->farheadmodels[hero->head]->indexcount);
    EXPECT_EQ(g.calls[2].count, herodata->farlhandmodels[1]->indexcount);
    EXPECT_EQ(g.calls[3].count, herodata->farrhandmodels[hero->rhand]->indexcount);
    // Ticks go on posing the body that is drawn.
    run(2);
    EXPECT_NE(skinbox(*hero->farskininst), far);
}

// Drawn for real, filling the frame: the far body is the same fighter, with
// the same outline within its coarser cut and the same colours.
TEST_F(Actor3Test, TheFarBodyDrawsTheSameFighter) {
    place(hero, 0, 0);
    hero->setrot(eul3(0, 0, 0));  // facing -Y, towards the camera below
    run();
    auto render = [&](bool far) {
        hero->choosebody(far ? 0.0f : 1.0f);
        graph.ClearColor({255, 255, 0, 255});
        graph.ClearBuffer(true, true);
        graph.Set3D();
        graph.setcolor({255, 255, 255, 255});
        float proj[16];
        gluPerspective_(30, 1, 0.1f, 100, proj);
        // From 3.8 units in front at chest height, looking along +Y, Z up: the
        // fighter spans about nine tenths of the view.
        const float view[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, -0.9f, -3.8f, 1};
        graph.setprojviewmatrix(proj, view);
        graph.PushMatrix();
        hero->draw(graph);
        graph.PopMatrix();
        return frame();
    };
    const engine::Image full = render(false), far = render(true);
    int both = 0, either = 0;
    double diff = 0;
    for (size_t i = 0; i < full.rgba.size(); i += 4) {
        const uint8_t *a = &full.rgba[i], *b = &far.rgba[i];
        const bool ina = !(a[0] == 255 && a[1] == 0 && a[2] == 255), inb = !(b[0] == 255 && b[1] == 0 && b[2] == 255);
        either += ina || inb;
        if (!(ina && inb)) continue;
        ++both;
        for (int c = 0; c < 3; ++c) diff += std::abs(int(a[c]) - int(b[c]));
    }
    ASSERT_GT(either, 400);  // the fighter is there, not a speck (about 600 pixels)
    // Measured: 95 % of the pixels covered by both, 5.5 of 255 apart on them.
    EXPECT_GT(double(both) / either, 0.85) << both << " of " << either;
    EXPECT_LT(diff / (3.0 * both), 12.0);
}

// Drawn for real: the armour flash tints the fighter, not the room.
TEST_F(Actor3Test, ArmourFlashTintsOnlyTheFighter) {
    auto render = [&] {
        fight->draw(graph);
        return frame();
    };
    const engine::Image plain = render();
    hero->resistuntil = fight->tick + 60 + 3;  // flash entry 3: red (255, 0, 0)
    const engine::Image flash = render();
    ASSERT_EQ(plain.rgba.size(), flash.rgba.size());
    int changed = 0;
    for (size_t i = 0; i < plain.rgba.size(); i += 4) {
        const uint8_t* a = &plain.rgba[i];
        const uint8_t* b = &flash.rgba[i];
        if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
        ++changed;
        EXPECT_LE(b[1], a[1]);  // red keeps red, takes green and blue away
        EXPECT_LE(b[2], a[2]);
    }
    EXPECT_GT(changed, 0);
    EXPECT_LT(changed, int(plain.rgba.size() / 4) / 4);  // the fighter, not the room
}

// The flash cycles through six colours, one a tick, and leaves white behind
// for whatever is drawn next.
TEST_F(Actor3Test, ArmourFlashCyclesAndRestoresWhite) {
    struct ColourGraph : RecordingGraph {
        std::vector<cGraphColor> colours;
        void setcolor(const cGraphColor& c) override { colours.push_back(c); }
    };
    const cGraphColor want[6] = {{255, 255, 255, 128}, {255, 128, 128, 255}, {255, 0, 255, 255},
                                 {255, 255, 0, 0},     {255, 255, 0, 255},   {255, 0, 255, 0}};
    hero->applyresist();
    for (int k = 0; k < 6; ++k) {
        ColourGraph g;
        hero->draw(g);
        const int entry = (hero->resistuntil - fight->tick) % 6;
        ASSERT_EQ(g.colours.size(), 2u);
        EXPECT_EQ(g.colours[0].r, want[entry].r);
        EXPECT_EQ(g.colours[0].g, want[entry].g);
        EXPECT_EQ(g.colours[0].b, want[entry].b);
        EXPECT_EQ(g.colours[0].a, 255);
        EXPECT_EQ(g.colours[1].r + g.colours[1].g + g.colours[1].b + g.colours[1].a, 4 * 255);
        run();
    }
    hero->resistuntil = 0;
    ColourGraph g;
    hero->draw(g);
    EXPECT_TRUE(g.colours.empty());  // no armour: the caller's colour stands
}

// ---- rewards and costumes ------------------------------------------------------

// What one rnddropitem call leaves in the scene list for a given rand() seed,
// predicted from the draws it makes: the kind's mesh, or null for nothing.
const cG3DefModel* predicteddrop(cStatePlay3& f, unsigned seed, bool street) {
    std::srand(seed);
    const int c = street ? std::rand() % 128 : std::rand() % 100;
    if (street && c >= 100) return f.objmodels[OM_COKE6];
    if (c < 10) return std::rand() % 2 == 0 ? f.objmodels[OM_MUSH2] : f.objmodels[OM_MUSH1];
    return std::rand() % 256 >= 192 ? nullptr : f.objmodels[OM_MONEY];
}

TEST_F(Actor3Test, DropsFollowTheirOddsInTheDojoAndOnTheStreet) {
    for (bool street : {false, true}) {
        SCOPED_TRACE(street ? "street" : "dojo");
        startfight(street ? kStreetLevel : 0);
        const float at[3] = {1, 1, 0};
        int drink = 0, mush = 0, money = 0, none = 0;
        const int n = 3000;
        for (unsigned seed = 1; seed <= unsigned(n); ++seed) {
            const cG3DefModel* want = predicteddrop(*fight, seed, street);
            const int before = fight->sobjs.count;
            std::srand(seed);
            fight->rnddropitem(at);
            if (!want) {
                ASSERT_EQ(fight->sobjs.count, before) << seed;
                ++none;
                continue;
            }
            ASSERT_EQ(fight->sobjs.count, before + 1) << seed;
            cSceneObj3* o = fight->sobjs.items[before];
            ASSERT_EQ(o->model, want) << seed;
            EXPECT_GT(o->vz, 0);  // popped up
            if (want == fight->objmodels[OM_COKE6]) ++drink;
            else if (want == fight->objmodels[OM_MONEY]) ++money;
            else ++mush;
            fight->sobjs.removeat(before);
        }
        // Street: drink 28/128, mushroom 10/128, money 90/128 of which a quarter is nothing.
        const double dn = n;
        EXPECT_NEAR(drink / dn, street ? 28.0 / 128 : 0, 0.03);
        EXPECT_NEAR(mush / dn, street ? 10.0 / 128 : 0.1, 0.03);
        EXPECT_NEAR(none / dn, (street ? 90.0 / 128 : 0.9) / 4, 0.03);
        EXPECT_NEAR(money / dn, (street ? 90.0 / 128 : 0.9) * 3 / 4, 0.03);
    }
}

TEST_F(Actor3Test, TheCostumeScalesTheHero) {
    struct Case {
        int costume, hp;
        float punch, kick;
    };
    const Case cases[] = {
        {0, 750, 1.3f, 1.3f},  {1, 900, 1.3f, 1.3f},   {2, 750, 1.3f, 1.69f},
        {5, 975, 1.69f, 1.3f}, {8, 900, 2.08f, 2.08f}, {9, 1050, 1.95f, 1.95f},
        {10, 750, 1.3f, 1.3f}, {-3, 750, 1.3f, 1.3f},  // a damaged save: the first costume
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costume);
        gameuser3->costume = c.costume;
        startfight(0);
        ASSERT_NE(fight->player, nullptr);
        EXPECT_EQ(fight->player->hpmax, c.hp);
        EXPECT_EQ(fight->player->hp, c.hp);
        EXPECT_NEAR(fight->player->punchpower, c.punch, 1e-5);
        EXPECT_NEAR(fight->player->kickpower, c.kick, 1e-5);
        const sCostumeInfo& worn = costumeinfos[c.costume >= 0 && c.costume < kCostumeCount ? c.costume : 0];
        EXPECT_EQ(fight->player->bodytex, worn.bodytex);
        EXPECT_EQ(fight->player->head, worn.head);
    }
}

}  // namespace

namespace {

// ---- the player's options in the fight ------------------------------------------

// Where the fight's rumble goes: the view the director draws into.
class RumbleView : public engine::GLView {
public:
    struct Pulse {
        float low, high;
        int ms;
    };
    std::vector<Pulse> pulses;
    bool isHeadless() const override { return true; }
    void swapBuffers() override {}
    void rumble(float low, float high, int ms) override { pulses.push_back({low, high, ms}); }
};

class PlayerOptionsTest : public Actor3Test {
protected:
    void SetUp() override {
        Actor3Test::SetUp();
        cGameOptions::instance().load(cGameOptions::eStore::runonly);
    }
    void TearDown() override {
        cGameOptions::instance().load(cGameOptions::eStore::runonly);
        Actor3Test::TearDown();
    }
    // hp lost by `to` to a plain punch of `power` dealt by `from`.
    int lost(cActor3* to, cActor3* from, int power) {
        to->hp = to->hpmax;
        cAttack3* b = blow(from, 0, power, false);
        to->state_hitted(b);
        releaseref(b);
        return to->hpmax - to->hp;
    }
    // The pulses the hero's hit `power` (of blow definition def) gives.
    std::vector<RumbleView::Pulse> rumbleOf(int def, int power) {
        RumbleView view;
        auto& d = engine::Director::instance();
        engine::GLView* drawn = d.openGLView();
        d.setOpenGLView(&view);
        hero->hp = hero->hpmax;
        hero->resistuntil = 0;
        cAttack3* b = blow(addenemy(1, 1), def, power, false);
        hero->state_hitted(b);
        releaseref(b);
        d.setOpenGLView(drawn);
        return view.pulses;
    }
};

TEST_F(PlayerOptionsTest, TheAssistHalvesTheHerosDamageAloneAndTheFightKeepsThatItHelped) {
    cActor3* e = addenemy(1.0f, 0);
    auto& o = cGameOptions::instance();
    EXPECT_EQ(lost(hero, e, 10), 10);
    EXPECT_FALSE(fight->assisted);
    o.setassist(true);
    const struct { int power, hero; } halves[] = {{10, 5}, {11, 6}, {1, 1}, {0, 0}};
    for (const auto& h : halves) EXPECT_EQ(lost(hero, e, h.power), h.hero) << h.power;
    EXPECT_EQ(lost(e, hero, 10), 10);  // enemies take the blow whole
    run();
    EXPECT_TRUE(fight->assisted);
    // Off again: full damage, but this fight was helped.
    o.setassist(false);
    run();
    EXPECT_EQ(lost(hero, e, 10), 10);
    EXPECT_TRUE(fight->assisted);
    fight->reset();
    EXPECT_FALSE(fight->assisted);
}

TEST_F(PlayerOptionsTest, AHitOnTheHeroRumblesAKnockDownHarderAndTheSwitchesStopRumbleAndShake) {
    const std::vector<RumbleView::Pulse> light = rumbleOf(0, 1);
    ASSERT_EQ(light.size(), 1u);
    idle();
    const std::vector<RumbleView::Pulse> down = rumbleOf(1, 1);  // blow 1 knocks down
    ASSERT_EQ(down.size(), 1u);
    EXPECT_GT(down[0].low, light[0].low);
    EXPECT_GT(down[0].ms, light[0].ms);
    EXPECT_TRUE(fight->shake.active());
    idle();
    // An enemy hit by the hero rumbles nothing.
    cActor3* e = addenemy(1.0f, 0);
    RumbleView view;
    auto& d = engine::Director::instance();
    engine::GLView* drawn = d.openGLView();
    d.setOpenGLView(&view);
    lost(e, hero, 1);
    d.setOpenGLView(drawn);
    EXPECT_TRUE(view.pulses.empty());
    // Both switched off.
    fight->shake.stop();
    cGameOptions::instance().setrumble(false);
    cGameOptions::instance().setcamerashake(false);
    EXPECT_TRUE(rumbleOf(1, 1).empty());
    EXPECT_FALSE(fight->shake.active());
    idle();
}

}  // namespace
