/*
 * Turns one definition into Box2D objects: b2dnewbody creates the body and passes the fixture half
 * to b2dnewfixture, which further fixtures on the same body can use directly.
 */
#include "fight/base/b2dbody.h"
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

b2Fixture* b2dnewfixture(b2Body* body, const sB2dBodyDef3& def) {
    if (!body || !def.shape) return nullptr;
    b2FixtureDef fd;
    fd.shape = def.shape;
    fd.density = def.density;
    fd.friction = def.friction;
    fd.restitution = def.restitution;
    fd.isSensor = def.sensor;
    tob2filter(def.filter, fd.filter);
    // The owner is stored as an integer made from a cPhyObj3 pointer; phyobjof casts it back to
    // that same type.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(def.owner);
    return body->CreateFixture(&fd);
}

sB2dBody3 b2dnewbody(b2World* world, const sB2dBodyDef3& def) {
    sB2dBody3 made;
    if (!world) return made;
    b2BodyDef bd;
    bd.type = def.dynamic ? b2_dynamicBody : b2_staticBody;
    bd.fixedRotation = def.fixedrotation;
    bd.bullet = def.bullet;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(def.owner);
    made.body = world->CreateBody(&bd);
    made.fixture = b2dnewfixture(made.body, def);
    return made;
}
