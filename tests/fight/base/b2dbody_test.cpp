// The one maker of the fight's Box2D bodies: what a definition asks for is
// what the body and its fixture get, and contacts find their owner.
#include <gtest/gtest.h>
#include <box2d/box2d.h>
#include "fight/base/b2dbody.h"
#include "fight/base/phyobj3.h"

namespace {

// Each test gets a fresh world and one owner. Bodies hold the owner as a bare pointer value in
// their user data. TearDown releases it while the world, a member, still exists; bodies a test
// leaves behind are freed with the world.
struct Owned : ::testing::Test {
    void TearDown() override { releaseref(owner); }
    // Without gravity, bodies made at the origin stay there through a step.
    b2World world{b2Vec2(0, 0)};
    cPhyObj3* owner = new cPhyObj3();
};

using BodyMaker = Owned;

TEST_F(BodyMaker, BodyAndFixtureGetWhatTheDefinitionGives) {
    b2CircleShape circle;
    circle.m_radius = 0.75f;
    b2PolygonShape box;
    box.SetAsBox(1, 2);
    struct Case {
        const char* what;
        bool dynamic, fixedrotation, bullet, sensor, withowner;
        const b2Shape* shape;
        sFilter3 filter;
        float density, friction, restitution;
    } cases[] = {
        {"fighter", true, false, false, false, true, &circle, filter3::fighterload, 1, 0, 0},
        {"static prop", false, false, false, false, true, &box, filter3::prop, 1, 0, 0},
        {"hit volume", true, false, false, true, true, &box, filter3::attack, 0, 0, 0},
        {"boundary", false, false, false, false, false, &box, filter3::streetwall, 1, 0.2f, 0.5f},
        {"bullet", true, true, true, false, true, &circle, {0x20, 0x51, -7}, 2, 0.3f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sB2dBodyDef3 def;
        def.dynamic = c.dynamic;
        def.fixedrotation = c.fixedrotation;
        def.bullet = c.bullet;
        def.sensor = c.sensor;
        // The boundary row has no owner, so the checks below also cover a null owner coming back
        // from the body and from phyobjof.
        def.owner = c.withowner ? owner : nullptr;
        def.shape = c.shape;
        def.filter = c.filter;
        def.density = c.density;
        def.friction = c.friction;
        def.restitution = c.restitution;
        const sB2dBody3 made = b2dnewbody(&world, def);
        ASSERT_TRUE(made.body);
        ASSERT_TRUE(made.fixture);
        b2Body& b = *made.body;
        EXPECT_EQ(b.GetType(), c.dynamic ? b2_dynamicBody : b2_staticBody);
        EXPECT_EQ(b.IsFixedRotation(), c.fixedrotation);
        EXPECT_EQ(b.IsBullet(), c.bullet);
        EXPECT_EQ(b.IsAwake(), c.dynamic);  // Box2D keeps static bodies asleep
        // The rows set none of the next properties; the expected values are the ones a plain
        // b2BodyDef starts with.
        EXPECT_TRUE(b.IsEnabled());
        EXPECT_TRUE(b.IsSleepingAllowed());
        EXPECT_EQ(b.GetPosition(), b2Vec2(0, 0));
        EXPECT_EQ(b.GetAngle(), 0);
        EXPECT_EQ(b.GetLinearDamping(), 0);
        EXPECT_EQ(b.GetGravityScale(), 1);
        EXPECT_EQ(b.GetUserData().pointer, reinterpret_cast<uintptr_t>(def.owner));
        b2Fixture* f = made.fixture;
        EXPECT_EQ(f->GetBody(), made.body);
        EXPECT_EQ(phyobjof(f), def.owner);
        EXPECT_EQ(f->GetType(), c.shape->GetType());
        EXPECT_EQ(f->IsSensor(), c.sensor);
        EXPECT_EQ(f->GetFilterData().categoryBits, c.filter.category);
        EXPECT_EQ(f->GetFilterData().maskBits, c.filter.mask);
        EXPECT_EQ(f->GetFilterData().groupIndex, c.filter.group);
        EXPECT_FLOAT_EQ(f->GetDensity(), c.density);
        EXPECT_FLOAT_EQ(f->GetFriction(), c.friction);
        EXPECT_FLOAT_EQ(f->GetRestitution(), c.restitution);
        // This destroys the fixture too, so the next row starts in an empty world and the pointers
        // in made are dead from here on.
        world.DestroyBody(made.body);
    }
}

TEST_F(BodyMaker, DefaultsAreAGameObjectsAndTheShapeIsTheCallers) {
    sB2dBodyDef3 def;
    EXPECT_TRUE(def.dynamic);
    // On the heap so that it can be gone before the checks; a fixture that held on to the caller's
    // pointer would then read freed memory.
    auto* circle = new b2CircleShape();
    circle->m_radius = 0.5f;
    def.shape = circle;
    def.owner = owner;
    const sB2dBody3 made = b2dnewbody(&world, def);
    delete circle;  // Box2D keeps a copy
    ASSERT_TRUE(made.fixture);
    EXPECT_FLOAT_EQ(made.fixture->GetShape()->m_radius, 0.5f);
    EXPECT_FLOAT_EQ(made.fixture->GetDensity(), 1);
    EXPECT_FLOAT_EQ(made.fixture->GetFriction(), 0);
    // Box2D's default filter: a boundary's, meeting everything.
    EXPECT_EQ(made.fixture->GetFilterData().categoryBits, b2Filter().categoryBits);
    // The default mask 0xFFFF admits every category, and group 0 leaves the decision to the
    // category and mask bits.
    EXPECT_EQ(made.fixture->GetFilterData().maskBits, b2Filter().maskBits);
    EXPECT_EQ(made.fixture->GetFilterData().groupIndex, b2Filter().groupIndex);
    // A dynamic body with a dense fixture has its mass from it.
    EXPECT_GT(made.body->GetMass(), 0);
}

TEST_F(BodyMaker, NoShapeNoFixtureNoWorldNothing) {
    sB2dBodyDef3 def;
    def.owner = owner;
    const sB2dBody3 bare = b2dnewbody(&world, def);
    ASSERT_TRUE(bare.body);
    EXPECT_EQ(bare.fixture, nullptr);
    EXPECT_EQ(bare.body->GetFixtureList(), nullptr);
    EXPECT_EQ(world.GetBodyCount(), 1);

    b2CircleShape circle;
    def.shape = &circle;
    // Shape and owner are set here, so the null world alone accounts for the empty result.
    const sB2dBody3 none = b2dnewbody(nullptr, def);
    EXPECT_EQ(none.body, nullptr);
    EXPECT_EQ(none.fixture, nullptr);
    EXPECT_EQ(b2dnewfixture(nullptr, def), nullptr);
    // Now the body is valid and only the shape is missing. The list check at the end shows that
    // the refused calls added nothing.
    def.shape = nullptr;
    EXPECT_EQ(b2dnewfixture(bare.body, def), nullptr);
    EXPECT_EQ(bare.body->GetFixtureList(), nullptr);
}

TEST_F(BodyMaker, FurtherFixtureJoinsTheBodyWithItsOwnFilter) {
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-5, 0), b2Vec2(5, 0));
    sB2dBodyDef3 def;
    def.dynamic = false;
    def.shape = &edge;
    // Made before the filter, owner and sensor flag are set, so the first fixture gets the
    // defaults and the later changes to def reach only the second.
    const sB2dBody3 made = b2dnewbody(&world, def);
    def.filter = filter3::streetwall;
    def.owner = owner;
    def.sensor = true;
    b2Fixture* second = b2dnewfixture(made.body, def);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetBody(), made.body);
    // The same body yields owner here and null for its first fixture, so phyobjof goes by the
    // fixture and not by the body.
    EXPECT_EQ(phyobjof(second), owner);
    EXPECT_TRUE(second->IsSensor());
    EXPECT_EQ(second->GetFilterData().maskBits, filter3::streetwall.mask);
    // The first fixture keeps what it was made with.
    EXPECT_EQ(phyobjof(made.fixture), nullptr);
    EXPECT_FALSE(made.fixture->IsSensor());
    // def.filter was untouched when this fixture was made, so the default filter has the same mask
    // as filter3::boundary.
    EXPECT_EQ(made.fixture->GetFilterData().maskBits, filter3::boundary.mask);
    int n = 0;
    for (b2Fixture* f = made.body->GetFixtureList(); f; f = f->GetNext()) ++n;
    EXPECT_EQ(n, 2);
}

// Two made bodies meet in a real step, and the contact names both owners.
TEST_F(BodyMaker, ContactsReportTheOwners) {
    // TearDown releases only owner, so this test has to release other itself.
    cPhyObj3* other = new cPhyObj3();
    b2CircleShape circle;
    circle.m_radius = 1;
    sB2dBodyDef3 def;
    def.shape = &circle;
    def.owner = owner;
    def.filter = filter3::attack;
    // A sensor still gets contacts that report touching, but it pushes nothing away.
    def.sensor = true;
    b2dnewbody(&world, def);
    def.owner = other;
    def.sensor = false;
    def.filter = filter3::fighterload;  // hittable: the volume's mask admits it
    b2dnewbody(&world, def);
    // Contacts come into being inside Step, not when a body is made, so the list is empty until
    // now. Both circles of radius 1 sit at the origin and overlap, so one step is enough.
    world.Step(1.0f / 30, 3, 2);
    b2Contact* c = world.GetContactList();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->IsTouching());
    const cPhyObj3* a = phyobjof(c->GetFixtureA());
    const cPhyObj3* b = phyobjof(c->GetFixtureB());
    // Box2D decides which fixture is A and which is B, so either order counts.
    EXPECT_TRUE((a == owner && b == other) || (a == other && b == owner));
    releaseref(other);
}

}  // namespace
