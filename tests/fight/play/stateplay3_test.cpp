// The fight state: list walking, pause and single step, camera limits and
// views, fighter creation, costumes, and the published pointer.
#include <gtest/gtest.h>
#include <box2d/box2d.h>
#include <set>
#include <vector>
#include "fight/field/actor3.h"
#include "fight/base/actortables3.h"
#include "fight/base/objlist3.h"
#include "fight/play/stateplay3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "progress/userplay3.h"
#include "fightfixture3.h"

namespace {

// A list entry that counts its runs and finishes when told.
class Probe : public cGameState {
public:
    Probe(int n, std::vector<int>& log, std::set<int> finishing) : id(n), runs(log), finishat(std::move(finishing)) {}
    int process(int tick) override {
        runs.push_back(id);
        if (finishat.count(tick)) finished = 1;
        return finished;
    }
    int id;
    std::vector<int>& runs;
    std::set<int> finishat;
};

TEST(ObjList, EntriesFinishingInTheSameTickAreAllRemovedAndNoneRunsTwice) {
    // Which of six entries finish in tick 0; every case must run each entry once.
    const std::vector<std::set<int>> cases = {{}, {5}, {0}, {4, 5}, {0, 5}, {1, 2, 3}, {0, 1, 2, 3, 4, 5}, {2, 5}};
    for (const auto& fin : cases) {
        std::vector<int> runs;
        cObjList3<Probe> list;
        list.allocate(8);
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(list.add(new Probe(i, runs, fin.count(i) ? std::set<int>{0} : std::set<int>{})));
        list.processall(0);
        std::multiset<int> seen(runs.begin(), runs.end());
        for (int i = 0; i < 6; ++i) EXPECT_EQ(seen.count(i), 1u) << "entry " << i;
        EXPECT_EQ(list.count, 6 - int(fin.size()));
        for (int i = 0; i < list.count; ++i) EXPECT_EQ(fin.count(list.items[i]->id), 0u);
        runs.clear();
        list.processall(1);
        EXPECT_EQ(int(runs.size()), list.count);  // the survivors run once next tick
        list.releaseall();
    }
}

TEST(ObjList, EntryAddedDuringTheWalkWaitsForTheNextTickAndAFullListRefuses) {
    std::vector<int> runs;
    cObjList3<Probe> list;
    list.allocate(3);
    class Spawner : public Probe {
    public:
        using Probe::Probe;
        cObjList3<Probe>* into = nullptr;
        int process(int tick) override {
            Probe::process(tick);
            if (tick == 0) {
                EXPECT_TRUE(into->add(new Probe(9, runs, {})));
            }
            return 1;  // finishes while the new one sits last
        }
    };
    auto* s = new Spawner(0, runs, {});
    s->into = &list;
    ASSERT_TRUE(list.add(new Probe(1, runs, {})));
    ASSERT_TRUE(list.add(s));
    list.processall(0);
    EXPECT_EQ(runs, (std::vector<int>{0, 1}));
    ASSERT_EQ(list.count, 2);
    runs.clear();
    list.processall(1);
    EXPECT_EQ(std::multiset<int>(runs.begin(), runs.end()), (std::multiset<int>{1, 9}));
    auto* extra = new Probe(7, runs, {});
    ASSERT_TRUE(list.add(extra));
    auto* refused = new Probe(8, runs, {});
    EXPECT_FALSE(list.add(refused));
    EXPECT_EQ(refused->refcount, 1);  // still the caller's
    cGameState* mine = refused;
    releaseref(mine);
    list.releaseall();
}

using StatePlayTest = FightTest;

SEvent key(int k, bool pressed) {
    SEvent e;
    e.type = EVT_KEY;
    e.key = k;
    e.pressed = pressed;
    e.action = pressed ? 1 : 0;
    return e;
}

TEST_F(StatePlayTest, PausedFightStandsStillAndTheStepZoneAdvancesOneTick) {
    startfight(0);
    run(5);
    const int t = fight->tick;
    const float z = fight->player->pos[2];
    gamegl3d->paused = true;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fight->process(0), 0);
    EXPECT_EQ(fight->tick, t);
    EXPECT_FLOAT_EQ(fight->player->pos[2], z);  // still in the air, not falling
    EXPECT_TRUE(fight->OnKeyEvent(key(BUTTON_STEP, true)));
    EXPECT_TRUE(fight->OnKeyEvent(key(BUTTON_STEP, false)));
    fight->process(0);
    fight->process(0);
    EXPECT_EQ(fight->tick, t + 1);
    EXPECT_LT(fight->player->pos[2], z);
    gamegl3d->paused = false;
    fight->process(0);
    EXPECT_EQ(fight->tick, t + 2);
}

TEST_F(StatePlayTest, CameraStaysInsideTheStageLimitsAndViewsCycle) {
    startfight(0);
    settlehero();
    // The dojo's limits: x within +-4.825, y not below -14 in view 0.
    fight->camminx = -4.825f;
    fight->cammaxx = 4.825f;
    const float minys[4] = {-14, -17.8f, -9.5f, -9.5f};
    fight->camminy = minys;
    camview = 0;
    struct Case {
        float x, y;
        float camx, camy;
    } cases[] = {{0, 0, 0, -9.5f}, {7, -7, 4.825f, -14}, {-7, 7, -4.825f, -2.5f}, {4.8f, -4, 4.8f, -13.5f}};
    for (const Case& c : cases) {
        place(fight->player, c.x, c.y);
        fight->player->pos[2] = 3;  // in the air: the camera height stays the offset's
        run(1);
        EXPECT_NEAR(fight->cam.position[0], c.camx, 0.05f) << c.x << "," << c.y;
        EXPECT_NEAR(fight->cam.position[1], c.camy, 0.05f) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(fight->cam.position[2], 4.8f);
    }
    place(fight->player, 0, -7);  // camera y -16.5 before the limit
    for (int v = 1; v <= 4; ++v) {
        fight->OnKeyEvent(key(BUTTON_CAMERA, true));
        fight->OnKeyEvent(key(BUTTON_CAMERA, false));
        EXPECT_EQ(camview, v % 4);
        run(1);
        EXPECT_NEAR(fight->cam.position[1], minys[v % 4] > -16.5f ? minys[v % 4] : -16.5f, 0.05f) << "view " << v;
    }
}

TEST_F(StatePlayTest, TheHeroGetsNoAIAndEnemiesGetTheirTypesSpeed) {
    gameuser3->money.Value(1000);
    gameuser3->costume = 1;  // PipeMan, HP+20 %, price 150
    startfight(0);
    ASSERT_NE(fight->player, nullptr);
    EXPECT_EQ(fight->actors.items[0], fight->player);
    EXPECT_EQ(fight->player->aisteps, nullptr);
    EXPECT_FLOAT_EQ(fight->player->speedmul, 3);
    EXPECT_EQ(fight->player->hpmax, 900);  // 500 x 1.2 x 1.5
    EXPECT_EQ(fight->player->hp, 900);
    EXPECT_FLOAT_EQ(fight->player->punchpower, 1.3f);
    EXPECT_FLOAT_EQ(fight->player->kickpower, 1.3f);
    EXPECT_EQ(fight->player->bodytex, costumeinfos[1].bodytex);
    EXPECT_EQ(fight->player->head, costumeinfos[1].head);
    EXPECT_EQ(gameuser3->money.Value(), 850);
    const float at[3] = {2, 2, 10};
    cActor3* e = fight->newNPCtype(7, at, 0.5f, &actortypes[AT_SOCCERMAN]);
    ASSERT_NE(e, nullptr);
    EXPECT_NE(e->aisteps, nullptr);
    EXPECT_FLOAT_EQ(e->speedmul, 3 * actortypes[AT_SOCCERMAN].speedfactor);
    EXPECT_EQ(e->hp, actortypes[AT_SOCCERMAN].hitpoints);
    EXPECT_EQ(e->actstate, AS_FALLING);
    EXPECT_TRUE(e->airborne);
    EXPECT_FLOAT_EQ(e->rot.z, 0.5f);
    releaseref(e);
}

TEST_F(StatePlayTest, FightersFarFromTheCameraAreDrawnWithTheFarBody) {
    startfight(0);
    settlehero();
    cActor3* hero = fight->player;
    ASSERT_NE(hero, nullptr);
    place(hero, 0, 0);
    run();
    cActor3* back = addenemy(0, 14);   // across the room: about a seventh of the view high
    cActor3* front = addenemy(0, -3);  // between the hero and the camera
    fight->draw(graph);
    EXPECT_FALSE(hero->drawsfar);  // the camera follows him at a third of the view
    EXPECT_TRUE(back->drawsfar);
    EXPECT_FALSE(front->drawsfar);
    // Walking up to the camera brings the full body back.
    place(back, 0, -1);
    run();
    fight->draw(graph);
    EXPECT_FALSE(back->drawsfar);
}

TEST_F(StatePlayTest, DamagedCostumeNumberFallsBackToTheFirstCostume) {
    gameuser3->costume = 77;
    startfight(0);
    ASSERT_NE(fight->player, nullptr);
    EXPECT_EQ(fight->player->hpmax, 750);  // TIGER without bonus
    EXPECT_FLOAT_EQ(fight->player->punchpower, 1.3f);
    EXPECT_EQ(gameuser3->money.Value(), 100);  // the first costume is free
}

TEST_F(StatePlayTest, MoneyAmountsAreOnlyThoseOfTheTable) {
    startfight(0);
    const std::set<int> allowed = {0, 1, 2, 5, 10, 20, 50};
    long sum = 0;
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        const int v = fight->randmoney();
        EXPECT_TRUE(allowed.count(v)) << v;
        sum += v;
    }
    EXPECT_NEAR(double(sum) / n, 940.0 / 256, 0.25);
}

// A fight publishes itself while it lives, and a fight made while an older
// one still runs (as the container makes the new state before it lets the
// old one go) stays published when the older one goes. Until then the
// older fight's objects add what they make to their own field, never to the
// published one.
TEST_F(StatePlayTest, AFightIsPublishedFromItsMakingToItsEndAndANewerOneOutlivesTheOlder) {
    endfight();
    EXPECT_EQ(gameplay3, nullptr);
    testing::internal::CaptureStderr();
    cStatePlay3* first = new cStatePlay3(sFightDef(3));
    EXPECT_EQ(gameplay3, first);
    first->load(*loader);
    first->reset();
    cStatePlay3* second = new cStatePlay3(sFightDef(4));
    EXPECT_EQ(gameplay3, second);
    second->load(*loader);
    second->reset();
    ASSERT_NE(first->player, nullptr);
    const int props = second->sobjs.count, effects = second->vfxs.count;
    EXPECT_NE(first->player->firebullet(herodata->bulletdatas[15], 7.5f), nullptr);
    first->player->showhitspark();
    EXPECT_EQ(first->sobjs.count, 1);
    EXPECT_EQ(first->vfxs.count, 1);
    EXPECT_EQ(second->sobjs.count, props);
    EXPECT_EQ(second->vfxs.count, effects);
    releaseref(first);
    EXPECT_EQ(gameplay3, second);
    EXPECT_EQ(gameplay3->def, sFightDef(4));
    releaseref(second);
    EXPECT_EQ(gameplay3, nullptr);
    testing::internal::GetCapturedStderr();
}

}  // namespace
