/*
 * Chooses a fighter's collision filter from his collide mode and moves owners in and out of
 * fixture user data.
 */
#include "fight/base/phyobj3.h"
#include <box2d/b2_fixture.h>

sFilter3 fighterfilter3(int m, bool hero) {
    const uint16_t category = hero ? 0x1C : 0x0C;
    const bool hittable = (m & 0x04) != 0;
    if ((m & 0x02) == 0) return {category, uint16_t(hittable ? 0x43 : 0x41), 2};
    // 0x6B is PROP, ITEM, FIGHTER, ATTACK and BOUNDARY; without bit 0x04 the ATTACK bit goes,
    // leaving 0x69.
    if (hero) return {category, uint16_t(hittable ? 0x6B : 0x69), 0};
    return {category, uint16_t(hittable ? 0x4B : 0x49), 0};
}

void tob2filter(const sFilter3& f, b2Filter& out) {
    out.categoryBits = f.category;
    out.maskBits = f.mask;
    out.groupIndex = f.group;
}

cPhyObj3* phyobjof(b2Fixture* f) { return f ? reinterpret_cast<cPhyObj3*>(f->GetUserData().pointer) : nullptr; }

void setphyobj(b2Fixture* f, cPhyObj3* o) {
    if (f) f->GetUserData().pointer = reinterpret_cast<uintptr_t>(o);
}
