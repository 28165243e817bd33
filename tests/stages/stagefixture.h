#pragma once
#include "fightfixture3.h"
#include "fight/play/stagemakers.h"

class cStage3Street;
class cStage3dojo;

// A real fight with the real stages: the street or the dojo, and either no
// waves or the fixed formation of `formation` enemies.
class StageTest : public FightTest, public iStageMakers {
protected:
    void SetUp() override;
    void TearDown() override;
    cStage3* makestage(const sFightDef& def) override;
    cStage3Wave* makewave(const sFightDef& def) override;

    cStage3Street* street() const;
    cStage3dojo* dojo() const;
    // Steer the hero with the joystick pulled by (x, y) screen units.
    void steer(int x, int y);

    int formation = 0;
    iStageMakers* before = nullptr;
};
