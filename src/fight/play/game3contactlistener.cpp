/*
 * Forwards the physics world's contact callbacks to the fight state.
 */
#include "fight/play/game3contactlistener.h"
#include <box2d/b2_contact.h>
#include "fight/base/phyobj3.h"
#include "fight/play/stateplay3.h"

void Game3ContactListener::BeginContact(b2Contact* c) { state->onb2Contact(c, true); }

void Game3ContactListener::EndContact(b2Contact* c) { state->onb2Contact(c, false); }

void Game3ContactListener::PreSolve(b2Contact* c, const b2Manifold* m) {
    cPhyObj3* a = phyobjof(c->GetFixtureA());
    cPhyObj3* b = phyobjof(c->GetFixtureB());
    if (!a || !b) return;
    // The handler takes an ordered pair, so the swapped order is tried when the first returns
    // false.
    if (!state->onb2PreSolve(c, m, a, b)) state->onb2PreSolve(c, m, b, a);
}
