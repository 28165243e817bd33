#pragma once
#include "fightfixture3.h"
#include "fight/play/stagemakers.h"
#include "stages/gamestages.h"

class cStage3Street;
class cStage3dojo;

// A real fight with the game's own stages and wave makers: the street or
// the dojo, and no waves (no level tables), unless a test sets the tables
// or the formation of `stages`.
class StageTest : public FightTest {
protected:
    void SetUp() override;
    void TearDown() override;

    cStage3Street* street() const;
    cStage3dojo* dojo() const;
    // Steer the hero with the joystick pulled by (x, y) screen units.
    void steer(int x, int y);

    cGameStages stages;
    iStageMakers* before = nullptr;
};
