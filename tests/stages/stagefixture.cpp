#include "stagefixture.h"
#include "fight/play/stage3wave.h"
#include "fight/play/stateplay3.h"
#include "stages/stage3dojo.h"
#include "stages/stage3street.h"
#include "stages/stage3waveformation.h"

void StageTest::SetUp() {
    FightTest::SetUp();
    before = stagemakers;
    stagemakers = this;
}

void StageTest::TearDown() {
    FightTest::TearDown();
    stagemakers = before;
}

cStage3* StageTest::makestage(const sFightDef& def) {
    if (def.street()) return new cStage3Street();
    return new cStage3dojo();
}

cStage3Wave* StageTest::makewave(const sFightDef& def) {
    if (formation > 0) return new cStage3WaveFormation(def, formation);
    return new cStage3Wave(def);
}

// The fight made the stage through makestage, so the type is known.
cStage3Street* StageTest::street() const { return static_cast<cStage3Street*>(fight->stage); }
cStage3dojo* StageTest::dojo() const { return static_cast<cStage3dojo*>(fight->stage); }

void StageTest::steer(int x, int y) {
    fight->stick.pullx = x;
    fight->stick.pully = y;
}
