/*
 * Chooses arena and wave generator from the fight's definition; a positive formation overrides
 * only the waves, so a drill in a street fight still gets the street arena.
 */
#include "stages/gamestages.h"
#include "framework/fightdef.h"
#include "stages/stage3dojo.h"
#include "stages/stage3street.h"
#include "stages/stage3waveformation.h"
#include "stages/stage3wavernd.h"

cStage3* cGameStages::makestage(const sFightDef& def) {
    if (def.street()) return new cStage3Street();
    return new cStage3dojo();
}

cStage3Wave* cGameStages::makewave(const sFightDef& def) {
    if (formation > 0) return new cStage3WaveFormation(def, formation);
    if (def.street()) return new cStage3WaveRnd(def, tables, tablecount);
    return new cStage3Wave(def, tables, tablecount);
}
