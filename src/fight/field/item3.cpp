#include "fight/field/item3.h"
#include "engine3d/math3d.h"
#include <box2d/box2d.h>
#include <cstdlib>
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/field/fightfield3.h"
#include "framework/globals.h"
#include "progress/userplay3.h"

namespace {
void playitemsound(const cFightField3* field, int i) {
    if (field && field->actordata) field->actordata->playsound(i);
}
}  // namespace

void cItem3::reset() {
    finished = 0;
    gravity = 0;
    vz = 0;
    hp = kLifetime;
    spin = (3.5f - 7.0f * float(rand() % 2)) * kRadiansPerDegree;  // 3.5 degrees a tick, either way
}

bool cItem3::takeonce() {
    if (finished) return false;
    finished = 1;
    return true;
}

// Falls, bounces while it lands fast, then rests: only a resting item lets
// the hero's body touch it (filter3::itemresting admits category 0x10).
void cItem3::bounce() {
    pos[2] += vz;
    if (pos[2] > 0) {
        vz += gravity;
        return;
    }
    pos[2] = 0;
    if (vz < 5 * gravity) {
        vz = -0.6f * vz;
        return;
    }
    if (fixture) {
        b2Filter f;
        tob2filter(filter3::itemresting, f);
        fixture->SetFilterData(f);
    }
    // Box2D skips contacts between two sleeping bodies: without this an item
    // coming to rest under a hero who stands still would never be touched.
    if (body) body->SetAwake(true);
    gravity = 0;
    vz = 0;
}

int cItem3::process(int tick) {
    if (cSceneObj3::process(tick)) return finished;
    if (gravity != 0) bounce();
    if (body) body->SetTransform(body->GetPosition(), rot.z + spin);
    hp -= 1;
    if (hp < 1) {
        finished = 1;
        return 1;
    }
    return finished;
}

void cItem3::draw(cGraph& g) {
    // The last ticks of its life it shows every other tick only.
    if (hp > kBlinkTicks || (hp & 1)) cSceneObj3::draw(g);
}

void cItem3::onpick(cActor3* a) {
    if (!takeonce()) return;
    if (a) a->state_uphp(50);  // plays the power-up sound itself
}

void cItem3money::onpick(cActor3*) {
    if (!takeonce()) return;
    if (gameuser3) gameuser3->addcoins(amount);
    if (field) field->coinspicked += amount;
    playitemsound(field, SND_POWERUP);
}

void cItem3mushred::onpick(cActor3* a) {
    if (!takeonce()) return;
    if (a) a->applyscalepower();
    playitemsound(field, SND_MUSHROOM);
}

void cItem3mushgreen::onpick(cActor3* a) {
    if (!takeonce()) return;
    if (a) a->applyresist();
    playitemsound(field, SND_MUSHROOM);
}
