/*
 * Copies one level's spawn entries into a list and releases them into the fight in order. load
 * fills the list, reset rewinds it, and process weighs the tick against the schedule and the
 * fighter count before it spawns.
 */
#include "fight/play/stage3wave.h"
#include "fight/field/actor3.h"
#include "fight/base/actortables3.h"
#include "fight/play/stateplay3.h"
#include "framework/globals.h"
#include "platform/base/log.h"

cStage3Wave::cStage3Wave(const sFightDef& d, const sLevelWaves3* tables, int count)
    : def(d), tables_(count > 0 ? tables : nullptr), tablecount_(count > 0 && tables ? count : 0) {}

void cStage3Wave::load(cLoader&) { loadenemygeninfo(def.level()); }

void cStage3Wave::loadenemygeninfo(int level) {
    gens.setsize(0);
    if (tablecount_ <= 0) return;
    const int k = level <= 0 ? 0 : (level >= tablecount_ ? tablecount_ - 1 : level);
    const sLevelWaves3& t = tables_[k];
    if (!t.gens || t.count <= 0) return;
    gens.setsize(t.count);  // entries start zeroed
    for (int i = 0; i < t.count; ++i) gens[i] = t.gens[i];
}

void cStage3Wave::reset() {
    finished = 0;
    nextgen = 0;
    tickbase = 0;
}

int cStage3Wave::process(int tick) {
    if (nextgen < 0 || nextgen >= gens.count) {
        nextgen = -1;  // an empty list is exhausted from the start
        return 1;
    }
    if (!gameplay3) return 0;
    cStatePlay3& f = *gameplay3;
    const sEnemyGenInfo& e = gens[nextgen];
    const int n = f.actors.count;
    const bool due = tick - tickbase >= e.delay;
    // At level 7 this is 7 / 3 + 1 = 3, so three fighters or fewer let the entry come early.
    const bool cleared = n <= def.level() / 3 + 1;
    if (n >= f.maxfighters || !(due || cleared)) return 0;
    if (e.type > 0 && e.type < kActorTypeCount) {
        cActor3* a = f.newNPCtype(0, e.pos, e.yaw, &actortypes[e.type]);
        if (!a) return 0;
        if (!addorrelease(f.actors, a)) return 0;  // no room after all: try again next tick
    } else {
        engine::logError("wave entry %d has no enemy type %d; skipped", int(nextgen), int(e.type));
    }
    // Adding the delay instead of taking the current tick keeps the schedule: with delays 100 and
    // 50, the second entry is due at 150 even if the first came at 40.
    tickbase += e.delay;
    if (++nextgen >= gens.count) nextgen = -1;
    return 0;
}
