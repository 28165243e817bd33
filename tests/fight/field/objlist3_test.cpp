// How new objects join the fight's lists: the life-cycle steps in their
// order, and a refused object released at once, in isolation and through the
// fight's own makers.
#include <gtest/gtest.h>
#include <box2d/box2d.h>
#include <string>
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/base/actortables3.h"
#include "fight/field/attack3.h"
#include "fight/field/attackdata3.h"
#include "fight/field/bullet3.h"
#include "fight/base/objlist3.h"
#include "fight/base/sobjkinds3.h"
#include "fight/play/stateplay3.h"
#include "fightfixture3.h"

namespace {

// Writes each step of its life into a shared log.
class Stepper : public cGameState {
public:
    explicit Stepper(std::string& log) : log_(log) {}
    void load(cLoader&) override { log_ += "load "; }
    void reset() override { log_ += "reset "; }
    void unload() override { log_ += "unload "; }

protected:
    ~Stepper() override { log_ += "freed"; }

private:
    std::string& log_;
};

TEST(ListJoin, StepsRunInLifeCycleOrderAndARefusedObjectIsFreedAtOnce) {
    struct Case {
        const char* what;
        bool full, loader, attaches;
        const char* log;  // the steps up to the end of the call
    } cases[] = {
        {"room", false, true, true, "load attach reset place "},
        {"no loader", false, false, true, "attach reset place "},
        {"full list", true, true, true, "load attach reset place unload freed"},
        {"attach refuses", false, true, false, "load attach unload freed"},
    };
    cLoader loader(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string log;
        cObjList3<cGameState> list;
        list.allocate(1);
        if (c.full) {
            ASSERT_TRUE(list.add(new cGameState()));
        }
        auto* o = new Stepper(log);
        Stepper* got = loadresetadd(
            list, o, c.loader ? &loader : nullptr,
            [&](Stepper*) {
                log += "attach ";
                return c.attaches;
            },
            [&](Stepper*) { log += "place "; });
        EXPECT_EQ(log, c.log);
        const bool kept = !c.full && c.attaches;
        EXPECT_EQ(got, kept ? o : nullptr);
        EXPECT_EQ(list.count, kept || c.full ? 1 : 0);
        if (kept) {
            EXPECT_EQ(list.items[0], o);
            EXPECT_EQ(o->refcount, 1);  // the list's, taken over from the creator
        }
        list.releaseall();
        if (kept) {
            EXPECT_EQ(log, std::string(c.log) + "unload freed");
        }
    }
}

TEST(ListJoin, AddOrReleaseTakesTheCreatorsReferenceOrDropsIt) {
    std::string log;
    cObjList3<cGameState> list;
    list.allocate(1);
    auto* first = new Stepper(log);
    EXPECT_EQ(addorrelease(list, first), first);
    EXPECT_EQ(first->refcount, 1);
    EXPECT_EQ(log, "");
    EXPECT_EQ(addorrelease(list, new Stepper(log)), nullptr);
    EXPECT_EQ(log, "unload freed");
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.items[0], first);
    EXPECT_EQ(addorrelease(list, static_cast<Stepper*>(nullptr)), nullptr);  // nothing to release
    list.releaseall();
}

// The fight's makers facing full lists: whatever they made for a list that
// refuses it is gone again, body included, and what they hold is given back.
class FullListTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        startfight(0);
        ASSERT_TRUE(fight->player);
        settlehero();
    }
    void TearDown() override {
        endfight();
        FightTest::TearDown();
    }
    void fillsobjs() {
        const float at[3] = {0, 8, 0};
        while (!fight->sobjs.full())
            ASSERT_TRUE(addorrelease(fight->sobjs, fight->newSObj(-1, at, 0, SOBJ_BIN, nullptr)));
    }
    int bodies() const { return fight->world->GetBodyCount(); }
};

TEST_F(FullListTest, ProjectilesDropsAndCarsForAFullSceneListLeaveNothingBehind) {
    fillsobjs();
    const int live = cPhyObj3::live(), n = bodies();
    EXPECT_EQ(fight->player->firebullet(herodata->bulletdatas[kEnergyBallBullet], kEnergyBallSpeed), nullptr);
    const float at[3] = {1, 1, 0};
    for (int i = 0; i < 20; ++i) fight->rnddropitem(at);  // every kind of drop, most of them
    EXPECT_EQ(fight->newBulletCar(), nullptr);
    EXPECT_EQ(cPhyObj3::live(), live);
    EXPECT_EQ(bodies(), n);
    EXPECT_EQ(fight->sobjs.count, cStatePlay3::kSObjCap);
    EXPECT_EQ(fight->attacks.count, 0);  // a refused car brings no blow
}

TEST_F(FullListTest, ACarWhoseBlowFindsNoRoomKeepsOnlyTheListsReference) {
    const float at[3] = {0, 8, 0};
    cSceneObj3* prop = addorrelease(fight->sobjs, fight->newSObj(-1, at, 0, SOBJ_BIN, nullptr));
    ASSERT_TRUE(prop);
    while (!fight->attacks.full()) {
        ASSERT_TRUE(loadresetadd(fight->attacks, new cAttack3(), loader.get(),
                                 [&](cAttack3* b) { return fight->carattacks[0]->setAttack(b, prop, prop, 1); }));
    }
    const int live = cPhyObj3::live();
    cBullet3* car = fight->newBulletCar();
    ASSERT_TRUE(car);
    EXPECT_EQ(cPhyObj3::live(), live + 1);            // the car; its blow is gone
    EXPECT_EQ(car->refcount, 1);                      // the blow gave back its carrier and owner
    EXPECT_EQ(car->body->GetFixtureList(), nullptr);  // and its hit volume
    EXPECT_EQ(fight->attacks.count, cStatePlay3::kAttackCap);
}

}  // namespace
