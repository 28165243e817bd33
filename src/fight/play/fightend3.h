#pragma once
#include "fight/play/stage3wave.h"
#include "fight/play/stateplay3.h"

// How a running fight stands, by the one rule the menus and the desktop
// runner share: won once the wave list is exhausted (its last entry has
// spawned: nextgen -1; a list without entries counts as spent) with only the
// hero left on the field, lost once the defeat flag is up. The street's
// generator never runs out, so the street is never won. The KO target is the
// wave list's size; the street counts kills instead.
inline bool fightwaveexhausted(const cStatePlay3& f) {
    const cStage3Wave* w = f.wave;
    return !w || w->gens.count == 0 || w->nextgen < 0;
}
inline bool fightwon(const cStatePlay3& f) {
    return !f.playerlost && !f.def.street() && f.actors.count <= 1 && fightwaveexhausted(f);
}
inline int fightkotarget(const cStatePlay3& f) { return f.wave ? f.wave->gens.count : 0; }
// The knock-outs shown: the KO list on numbered levels, the kills on the street.
inline int fightkocount(const cStatePlay3& f) { return f.def.street() ? f.kills : f.deadlist.count; }
