#pragma once
#include "fight/play/stagemakers.h"
#include "stages/levelwaves3.h"

// The game's arenas and wave generators, as every fight gets them: the
// street or the dojo by the fight's definition, and the street's random
// waves or the level's scripted list from `tables`; or, when `formation` is
// set, the drilled formation of that many enemies (at most
// cStage3WaveFormation::kMaxCount) in place of either. Without tables a
// scripted list is empty, so a fight has no waves at all (what tests that
// place their own enemies want).
class cGameStages final : public iStageMakers {
public:
    int formation = 0;
    const sLevelWaves3* tables = levelwaves3;
    int tablecount = kLevelWaveTables;

    cStage3* makestage(const sFightDef& def) override;
    cStage3Wave* makewave(const sFightDef& def) override;
};
