/*
 * Answers a blow on a scenery prop with a random effect, lost hit points and then the hit or break
 * sound. A broken prop is only marked finished here, not removed.
 */
#include "fight/field/attackdoer.h"
#include <cstdlib>
#include "fight/field/actordata3.h"
#include "fight/field/attack3.h"
#include "fight/field/fightfield3.h"
#include "fight/field/sceneobj3.h"
#include "fight/field/vfx3.h"

void cAttackDoer::doatt(cSceneObj3*, cAttack3*) {}

void cAttackDoer::addhitvfx(cFightField3* field, const float (&p)[3]) { spawnvfx3(field, rand() % VFX_KINDS, p); }

void cAttackDoerPopI::doatt(cSceneObj3* obj, cAttack3* blow) {
    if (!obj || !blow || obj->finished) return;
    const float at[3] = {obj->pos[0], obj->pos[1], obj->pos[2] + 1.5f};
    addhitvfx(obj->field, at);
    // Props lose the definition's base damage whoever struck.
    obj->hp -= blow->data ? blow->data->damage : 0;
    cFightField3* fight = obj->field;
    const cActorData3* d = fight ? fight->actordata : nullptr;
    // With 10 hit points and a damage of 4, the third blow leaves -2 and breaks the prop; the
    // finished check above keeps later blows from dropping a second reward.
    if (obj->hp <= 0) {
        obj->finished = 1;
        if (d) d->playsound(SND_PROPBREAK);
        if (fight) fight->rnddropitem(obj->pos);
    } else if (d) {
        d->playsound(SND_PROPHIT);
    }
}
