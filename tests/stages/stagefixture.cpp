#include "stagefixture.h"
#include "fight/play/stateplay3.h"
#include "stages/stage3dojo.h"
#include "stages/stage3street.h"

void StageTest::SetUp() {
    FightTest::SetUp();
    stages.tables = nullptr;
    stages.tablecount = 0;
    before = stagemakers;
    stagemakers = &stages;
}

void StageTest::TearDown() {
    FightTest::TearDown();
    stagemakers = before;
}

// The fight made the stage through the game's makers, so the type is known.
cStage3Street* StageTest::street() const { return static_cast<cStage3Street*>(fight->stage); }
cStage3dojo* StageTest::dojo() const { return static_cast<cStage3dojo*>(fight->stage); }

void StageTest::steer(int x, int y) {
    fight->stick.pullx = x;
    fight->stick.pully = y;
}
