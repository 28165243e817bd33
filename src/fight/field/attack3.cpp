#include "fight/field/attack3.h"
#include <box2d/box2d.h>
#include "fight/field/sceneobj3.h"

void cAttack3::virtualdelete() {
    unload();
    delete this;
}

void cAttack3::load(cLoader&) {
    fixture = nullptr;
    hitcount = 0;
    foreseencount = 0;
    owner = nullptr;
    carrier = nullptr;
}

void cAttack3::unload() {
    // The carrier is still referenced here, so its body still exists.
    if (fixture && body) body->DestroyFixture(fixture);
    fixture = nullptr;
    body = nullptr;
    while (hitcount > 0) {
        releaseref(hits[--hitcount]);
    }
    while (foreseencount > 0) releaseref(foreseen[--foreseencount]);
    releaseref(owner);
    releaseref(carrier);
}

void cAttack3::reset() {
    finished = 0;
    life = carrier == owner ? 3 : 90;
    if (data && data->lifetime != 0) life = data->lifetime;
}

bool cAttack3::onhit(cSceneObj3* o) {
    if (!o || o == owner) return false;
    if (hitcount >= kMaxHits) return false;
    ++o->refcount;
    hits[hitcount++] = o;
    if (data && !data->multihit) life = 0;
    return false;
}

bool cAttack3::foresee(cSceneObj3* o) {
    if (!o || foreseencount >= kMaxHits) return false;
    for (int i = 0; i < foreseencount; ++i)
        if (foreseen[i] == o) return false;
    ++o->refcount;
    foreseen[foreseencount++] = o;
    return true;
}

bool cAttack3::takeforeseen(const cSceneObj3* o) {
    for (int i = 0; i < foreseencount; ++i) {
        if (foreseen[i] != o) continue;
        cSceneObj3* taken = foreseen[i];
        foreseen[i] = foreseen[--foreseencount];
        releaseref(taken);
        return true;
    }
    return false;
}

int cAttack3::process(int) {
    if (finished) return finished;
    // Hits recorded during the step are dealt now, in the order they came.
    // state_hitted may record nothing new (no step runs here), so the count
    // is stable while the loop runs.
    for (int i = 0; i < hitcount; ++i) {
        hits[i]->state_hitted(this);
    }
    while (hitcount > 0) {
        releaseref(hits[--hitcount]);
    }
    // A foresight is of the step just taken: one whose touch did not come
    // (the hit list was full, or the step saw it otherwise) is over too, so
    // no fighter is held past his time by a blow that lives on (a car's).
    while (foreseencount > 0) releaseref(foreseen[--foreseencount]);
    life -= 1;
    if (life >= 0) return 0;
    if (data && data->removecarrier && carrier) {
        carrier->hp = 0;
        carrier->finished = 1;
    }
    finished = 1;
    return 1;
}
