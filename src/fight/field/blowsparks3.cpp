#include "fight/field/blowsparks3.h"
#include <box2d/box2d.h>
#include "fight/field/actor3.h"
#include "fight/field/attack3.h"
#include "fight/field/fightfield3.h"

namespace {

// The fighter of the fight's list whose body carries f, or null.
cActor3* fighterof(const cFightField3& fight, const b2Fixture* f) {
    for (int i = 0; i < fight.actors.count; ++i)
        if (fight.actors.items[i]->fixture == f) return fight.actors.items[i];
    return nullptr;
}

// True when the two fixtures already touch: the step reports no new touch.
bool touching(b2Body* body, const b2Fixture* a, const b2Fixture* b) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        const bool pair =
            (c->GetFixtureA() == a && c->GetFixtureB() == b) || (c->GetFixtureA() == b && c->GetFixtureB() == a);
        if (pair && c->IsTouching()) return true;
    }
    return false;
}

bool moving(const b2Body* b) { return b->IsAwake() && b->GetType() != b2_staticBody; }

// The rules by which the next step begins a touch between a blow's volume
// and another fixture, on the places the bodies have now.
bool willtouch(b2Fixture* volume, b2Fixture* other) {
    b2Body* a = volume->GetBody();
    b2Body* b = other->GetBody();
    if (a == b) return false;
    if (a->GetType() != b2_dynamicBody && b->GetType() != b2_dynamicBody) return false;
    if (!moving(a) && !moving(b)) return false;  // the step leaves resting pairs alone
    b2ContactFilter filter;
    if (!filter.ShouldCollide(volume, other)) return false;
    if (!b2TestOverlap(volume->GetShape(), 0, other->GetShape(), 0, a->GetTransform(), b->GetTransform())) return false;
    return !touching(a, volume, other);
}

class cForesight : public b2QueryCallback {
public:
    cForesight(cFightField3& f, cAttack3& b) : fight(f), blow(b) {}
    bool ReportFixture(b2Fixture* other) override {
        cActor3* victim = fighterof(fight, other);
        // The hits state_hitted gives no spark, or that do not come at all.
        if (!victim || victim == blow.owner || victim->finished || victim->hp <= 0) return true;
        if (blow.hitcount >= cAttack3::kMaxHits || !willtouch(blow.fixture, other)) return true;
        if (blow.foresee(victim)) victim->showhitspark();
        return true;
    }

private:
    cFightField3& fight;
    cAttack3& blow;
};

}  // namespace

void foreseeblowsparks3(cFightField3& fight) {
    if (!fight.world) return;
    for (int i = 0; i < fight.attacks.count; ++i) {
        cAttack3* blow = fight.attacks.items[i];
        if (blow->finished || !blow->fixture) continue;
        cForesight look(fight, *blow);
        fight.world->QueryAABB(&look, blow->fixture->GetAABB(0));
    }
}
