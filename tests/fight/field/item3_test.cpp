// Items through the real fight state and Box2D: the pop-and-bounce
// timeline, the filters (a falling item never meets the hero, a resting one
// passes through him and is collected, enemies never collect), what each kind
// does, and the lifetime with its blinking end.
#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <functional>
#include "fight/field/actor3.h"
#include "fight/field/item3.h"
#include "fight/play/stateplay3.h"
#include "fightfixture3.h"
#include "framework/globals.h"
#include "progress/userplay3.h"
#include "recording_graph.h"

namespace {

class ItemTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        heroatcentre();
    }
    // Drops `item` of `kind` at (x, y) as a knock-out does; we keep one
    // reference to watch it after it leaves the field.
    template <class T>
    T* drop(T* item, float x, float y, int kind) {
        const float at[3] = {x, y, 0};
        fight->newItem(item, 0, at, 0, kind);
        EXPECT_TRUE(fight->additem(item));
        ++item->refcount;
        return item;
    }
};

TEST_F(ItemTest, PoppedItemBouncesOnItsFifteenthRunAndRestsOnItsTwentyFifth) {
    cItem3* item = drop(new cItem3(), 5, 5, SOBJ_COKE6);
    EXPECT_EQ(item->fixture->GetFilterData().maskBits, 0x41);
    float landingvz = 0;
    for (int k = 1; k <= 25; ++k) {
        const float vzbefore = item->vz;
        run();
        SCOPED_TRACE(k);
        if (k == 15) {
            EXPECT_EQ(item->pos[2], 0);
            landingvz = vzbefore;  // speed at touch-down, faster than 5 ticks of gravity
            EXPECT_LT(landingvz, 5 * -0.08166667f);
            EXPECT_NEAR(item->vz, -0.6f * landingvz, 1e-5f);
            EXPECT_NE(item->gravity, 0);
        } else if (k == 25) {
            EXPECT_EQ(item->pos[2], 0);
            EXPECT_EQ(item->gravity, 0);
            EXPECT_EQ(item->vz, 0);
        } else {
            EXPECT_GT(item->pos[2], 0);
            EXPECT_NE(item->gravity, 0);
        }
    }
    const b2Filter f = item->fixture->GetFilterData();
    EXPECT_EQ(f.categoryBits, 0x20);
    EXPECT_EQ(f.maskBits, 0x51);
    EXPECT_EQ(f.groupIndex, 1);
    releaseref(item);
}

TEST_F(ItemTest, FallingItemIgnoresTheHeroAndARestingOnePassesThroughAndIsCollected) {
    hero->hp = 600;
    const float hx = hero->pos[0], hy = hero->pos[1];
    cItem3* item = drop(new cItem3(), hx + 0.3f, hy + 0.2f, SOBJ_COKE6);
    for (int k = 1; k <= 25; ++k) {
        run();
        ASSERT_EQ(item->finished, 0) << "collected while falling, run " << k;
        ASSERT_EQ(hero->hp, 600);
    }
    EXPECT_EQ(item->gravity, 0);  // at rest inside the hero's circle
    run();                        // the step begins the touch; the hero takes it
    EXPECT_EQ(item->finished, 1);
    EXPECT_EQ(hero->hp, 650);
    EXPECT_TRUE(onfield(item));
    run();
    EXPECT_FALSE(onfield(item));
    // Neither pushed the other at any time.
    EXPECT_NEAR(item->pos[0], hx + 0.3f, 1e-4f);
    EXPECT_NEAR(item->pos[1], hy + 0.2f, 1e-4f);
    EXPECT_NEAR(hero->pos[0], hx, 1e-4f);
    EXPECT_NEAR(hero->pos[1], hy, 1e-4f);
    releaseref(item);
}

TEST_F(ItemTest, OfTwoItemsTouchedInOneTickTheNearerIsTakenAndTheOtherOnTheNextTouch) {
    const float hx = hero->pos[0], hy = hero->pos[1];
    cItem3* far = drop(static_cast<cItem3*>(new cItem3money(5)), hx + 0.4f, hy, SOBJ_MONEY);
    cItem3* nearer = drop(static_cast<cItem3*>(new cItem3money(20)), hx - 0.1f, hy, SOBJ_MONEY);
    const int before = coins();
    run(26);  // both rest together and begin touching the hero in the same step
    EXPECT_EQ(nearer->finished, 1);
    EXPECT_EQ(far->finished, 0);
    EXPECT_EQ(coins(), before + 20);
    run(10);  // still inside him, but no new touch
    EXPECT_EQ(far->finished, 0);
    place(hero, hx + 3, hy);
    run();
    place(hero, hx, hy);
    run();
    EXPECT_EQ(far->finished, 1);
    EXPECT_EQ(coins(), before + 25);
    EXPECT_EQ(fight->coinspicked, 25);  // the fight keeps its own count of what was picked up
    releaseref(far);
    releaseref(nearer);
}

TEST_F(ItemTest, EnemiesNeverCollect) {
    cActor3* e = addenemy(4, 4);
    ASSERT_NE(e, nullptr);
    run();
    cItem3* item = drop(new cItem3mushred(), e->pos[0] + 0.2f, e->pos[1], SOBJ_MUSHRED);
    run(60);
    EXPECT_EQ(item->finished, 0);
    EXPECT_EQ(e->powerupuntil, 0);
    releaseref(item);
}

// Every kind collected the same way: dropped on the hero, taken when it rests.
struct PickCase {
    const char* name;
    std::function<cItem3*()> make;
    int kind;
    std::function<void(ItemTest&, cActor3*)> before;
    std::function<void(cActor3*, int coinsgained)> check;
};

class ItemKindTest : public ItemTest, public testing::WithParamInterface<PickCase> {};

TEST_P(ItemKindTest, CollectedItemActsOnceOnTheHero) {
    const PickCase& pc = GetParam();
    if (pc.before) pc.before(*this, hero);
    const int before = coins();
    cItem3* item = drop(pc.make(), hero->pos[0], hero->pos[1] + 0.1f, pc.kind);
    run(26);
    ASSERT_EQ(item->finished, 1);
    pc.check(hero, coins() - before);
    // A second pick of the same item does nothing.
    item->onpick(hero);
    pc.check(hero, coins() - before);
    releaseref(item);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemKindTest,
    testing::Values(PickCase{"DrinkAtFullHealth", [] { return new cItem3(); }, SOBJ_COKE6, nullptr,
                             [](cActor3* h, int) { EXPECT_EQ(h->hp, h->hpmax); }},
                    PickCase{"DrinkHealsFifty", [] { return new cItem3(); }, SOBJ_COKE6,
                             [](ItemTest&, cActor3* h) { h->hp = 100; },
                             [](cActor3* h, int) { EXPECT_EQ(h->hp, 150); }},
                    PickCase{"MoneyAddsCoins", [] { return static_cast<cItem3*>(new cItem3money(50)); }, SOBJ_MONEY,
                             nullptr, [](cActor3*, int gained) { EXPECT_EQ(gained, 50); }},
                    PickCase{"RedMushroomGrows", [] { return static_cast<cItem3*>(new cItem3mushred()); }, SOBJ_MUSHRED,
                             nullptr,
                             [](cActor3* h, int gained) {
                                 EXPECT_GT(h->powerupuntil, 0);
                                 EXPECT_EQ(gained, 0);
                             }},
                    PickCase{"GreenMushroomArmours", [] { return static_cast<cItem3*>(new cItem3mushgreen()); },
                             SOBJ_MUSHGREEN, nullptr,
                             [](cActor3* h, int gained) {
                                 EXPECT_GT(h->resistuntil, 0);
                                 EXPECT_EQ(h->powerupuntil, 0);
                                 EXPECT_EQ(gained, 0);
                             }}),
    [](const testing::TestParamInfo<PickCase>& i) { return std::string(i.param.name); });

TEST_F(ItemTest, UncollectedItemBlinksForItsLastNinetyTicksAndGoesAt450) {
    cItem3* item = drop(new cItem3(), 6, -6, SOBJ_COKE6);
    ASSERT_NE(item->model, nullptr);
    int drawn = 0, shown = 0;
    for (int k = 1; k <= 449; ++k) {
        run();
        ASSERT_TRUE(onfield(item)) << k;
        RecordingGraph g;
        item->draw(g);
        const bool visible = !g.calls.empty();
        ASSERT_EQ(item->hp, 450 - k);
        if (item->hp > 90) {
            ASSERT_TRUE(visible) << k;
        } else {
            ASSERT_EQ(visible, item->hp % 2 == 1) << k;
            ++drawn;
            shown += visible;
        }
    }
    EXPECT_EQ(drawn, 90);
    EXPECT_EQ(shown, 45);
    run();
    EXPECT_FALSE(onfield(item));
    releaseref(item);
}

}  // namespace
