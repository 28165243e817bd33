#include "fight/field/attackdata3.h"
#include "fight/field/attack3.h"
#include "fight/field/sceneobj3.h"

cAttackData3::cAttackData3() {
    def.shape = nullptr;
    def.friction = 0.2f;
    def.restitution = 0;
    def.density = 0;
    def.isSensor = false;
    def.filter.categoryBits = 1;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = 0;
}

cAttackData3::~cAttackData3() { delete def.shape; }

void cAttackData3::setShape(b2Shape* s) {
    if (s != def.shape) delete def.shape;
    def.shape = s;
    def.isSensor = true;
    tob2filter(filter3::attack, def.filter);
    def.density = 0;
    def.friction = 0;
}

bool cAttackData3::setAttack(cAttack3* b, cSceneObj3* owner, cSceneObj3* carrier, int power) {
    if (!b || !carrier || !carrier->body || !def.shape) return false;
    b->data = this;
    b->power = power;
    b->body = carrier->body;
    b->fixture = carrier->body->CreateFixture(&def);
    setphyobj(b->fixture, b);
    // A body asleep in place would not take part in contact updates, and a
    // blow created on it would never report what it overlaps.
    carrier->body->SetAwake(true);
    b->carrier = carrier;
    ++carrier->refcount;
    b->owner = owner;
    if (owner) ++owner->refcount;
    return true;
}

void cAttackData3::unload() {
    delete def.shape;
    def.shape = nullptr;
}
