#pragma once
#include "fight/base/phyobj3.h"

class b2Body;
class b2Fixture;
class b2Shape;
class b2World;

// What one body of the fight and its main fixture are made from: filled by
// the caller, then handed to b2dnewbody (as b2BodyDef and b2FixtureDef are
// handed to Box2D). The defaults are those of a game object; what is not
// named here keeps Box2D's own default (awake, sleeping allowed, enabled, no
// damping, gravity scale 1, restitution threshold).
struct sB2dBodyDef3 {
    // The body, made at the origin with angle 0 and no velocity.
    bool dynamic = true;  // false: a static body
    bool fixedrotation = false;
    bool bullet = false;  // continuous collision against other moving bodies
    // User data of the body and of the fixture: what a contact reports. Null
    // only for stage boundaries, which every contact handler ignores.
    cPhyObj3* owner = nullptr;
    // The fixture, made only when shape is set. Box2D copies the shape: the
    // caller keeps (and frees) its own.
    const b2Shape* shape = nullptr;
    float density = 1;
    float friction = 0;
    float restitution = 0;
    bool sensor = false;
    sFilter3 filter = filter3::boundary;  // Box2D's default filter
};

// What b2dnewbody made; fixture is null when the definition had no shape.
struct sB2dBody3 {
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
};

// Makes the body in world and, when def.shape is set, its fixture. Without a
// world nothing is made. The body belongs to the caller, who destroys it in
// the same world (never inside a world step).
sB2dBody3 b2dnewbody(b2World* world, const sB2dBodyDef3& def);
// A further fixture on body from the fixture half of def (shape, density,
// friction, restitution, sensor, filter, owner as user data); null without a
// body or a shape.
b2Fixture* b2dnewfixture(b2Body* body, const sB2dBodyDef3& def);
