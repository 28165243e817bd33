/*
 * Builds each screen and layer on request and hands back the raw pointer; the hero's definition is
 * also loaded here and has a matching release.
 */
#include "game/kestumakers.h"
#include "core/objbase.h"
#include "fight/field/actordata3.h"
#include "fight/play/stateplay3.h"
#include "states/statepickcos.h"
#include "states/statepicklevel.h"
#include "states/statetitle.h"
#include "ui/menus/uilayer.h"

cGameState* cKestuMakers::maketitle() { return new cStateTitle(); }
cGameState* cKestuMakers::makepicklevel() { return new cStatePickLevel(); }
cGameState* cKestuMakers::makepickcos() { return new cStatePickCos(); }
cGameState* cKestuMakers::makefight(const sFightDef& def) { return new cStatePlay3(def); }

cActorData3* cKestuMakers::loadherodata(cLoader& l) {
    // Null is a normal result, and the loader is then left unread.
    if (!withhero) return nullptr;
    auto* d = new cActorData3();
    d->load(l);
    return d;
}

void cKestuMakers::releaseherodata(cActorData3*& p) { releaseref(p); }

engine::Layer* cKestuMakers::makemenulayer() { return UILayer::create(); }
