#pragma once
#include <box2d/b2_world_callbacks.h>

class cStatePlay3;

// Hands every contact of the fight's world to the fight state, which turns
// them into hits and pick-ups. Runs inside b2World::Step: the handlers only
// record; nothing is created or destroyed here.
class Game3ContactListener : public b2ContactListener {
public:
    explicit Game3ContactListener(cStatePlay3* s) : state(s) {}
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;
    void PreSolve(b2Contact* c, const b2Manifold* m) override;
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    cStatePlay3* state;  // not owned; outlives the world it listens to
};
