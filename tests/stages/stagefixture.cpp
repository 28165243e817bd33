/*
 * Makes the test fixture itself the maker of stages and waves, so a fight started by a test runs
 * on the real street or dojo. The maker found in SetUp is put back in TearDown.
 */
#include "stagefixture.h"
#include "fight/stage3wave.h"
#include "fight/stateplay3.h"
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

cStage3* StageTest::makestage(bool isstreet) {
    if (isstreet) return new cStage3Street();
    return new cStage3dojo();
}

cStage3Wave* StageTest::makewave(bool, int) {
    // Read as the wave is made, so a test sets formation before startfight.
    if (formation > 0) return new cStage3WaveFormation(formation);
    return new cStage3Wave();
}

// The fight made the stage through makestage, so the type is known.
cStage3Street* StageTest::street() const { return static_cast<cStage3Street*>(fight->stage); }
cStage3dojo* StageTest::dojo() const { return static_cast<cStage3dojo*>(fight->stage); }

void StageTest::steer(int x, int y) {
    fight->stick.pullx = x;
    fight->stick.pully = y;
}
