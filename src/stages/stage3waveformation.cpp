/*
 * Places enemies on two rings in load, using slot for the offsets, and then feeds them into the
 * fight one list entry at a time from process. The inherited index nextgen carries progress
 * between ticks and turns to -1 at the end of the list. The same process call also runs drill, so
 * fighters already present keep attacking while later entries wait for room.
 */
#include "stages/stage3waveformation.h"
#include "engine3d/math3d.h"
#include <cmath>
#include "fight/field/actor3.h"
#include "fight/base/actortables3.h"
#include "fight/play/stateplay3.h"
#include "framework/globals.h"

void cStage3WaveFormation::load(cLoader&) {
    gens.setsize(count);
    for (int i = 0; i < count; ++i) {
        float xy[2];
        slot(i, xy);
        sEnemyGenInfo& e = gens[i];
        e.delay = 0;
        e.pos[0] = xy[0];
        e.pos[1] = xy[1];
        e.pos[2] = 10;
        e.yaw = std::atan2(-xy[0], xy[1]);  // facing the hero
        e.type = 1 + i % (kActorTypeCount - 1);
    }
}

void cStage3WaveFormation::slot(int i, float (&xy)[2]) {
    // Inner ring of 10 within a punch of the hero, outer ring of 24 at 4.5;
    // flattened in y so both fit the dojo and the street.
    const bool inner = i < 10;
    const int n = inner ? 10 : 24;
    const int k = inner ? i : i - 10;
    const float r = inner ? 1.7f : 4.5f;
    // The half step turns the outer ring so that it starts between spokes: i = 10 gives k = 0 and
    // an angle of 7.5 degrees, while i = 0 sits at angle 0.
    const float a = 2 * kPi * (float(k) + (inner ? 0.0f : 0.5f)) / float(n);
    xy[0] = r * std::cos(a);
    xy[1] = r * std::sin(a) * 0.8f;
}

void cStage3WaveFormation::drill(int tick) {
    cStatePlay3& f = *gameplay3;
    for (int j = 1; j < f.actors.count; ++j) {
        cActor3* a = f.actors.items[j];
        if (a->finished || a->hp <= 0 || a->actstate != AS_NONE || a->gravity != 0) continue;
        const int beat = tick + 13 * j;
        // Multiples of 90 are also multiples of 30, so the throw must be tested first. For j = 1,
        // tick 17 gives beat 30, a punch, and tick 77 gives beat 90, a throw.
        if (beat % 90 == 0) a->stateact(AS_THROW, false);
        else if (beat % 30 == 0) a->wantpunch = true;
    }
}

int cStage3WaveFormation::process(int tick) {
    if (!gameplay3 || !gameplay3->player) return 0;
    cStatePlay3& f = *gameplay3;
    // Ends an empty list at once, before gens is indexed.
    if (nextgen >= gens.count) nextgen = -1;
    while (nextgen >= 0 && f.actors.count < f.maxfighters && !f.actors.full()) {
        const sEnemyGenInfo& e = gens[nextgen];
        const float at[3] = {f.player->pos[0] + e.pos[0], f.player->pos[1] + e.pos[1], e.pos[2]};
        cActor3* a = f.newNPCtype(1000 + nextgen, at, e.yaw, &actortypes[e.type]);
        // On failure nextgen has not moved, so the same entry is tried again on the next tick.
        if (!addorrelease(f.actors, a)) break;
        if (++nextgen >= gens.count) nextgen = -1;
    }
    drill(tick);
    return nextgen < 0 ? 1 : 0;
}
