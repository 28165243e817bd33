#pragma once
// The menu layer over real fights: the real hero, the game's own arenas and
// wave lists, the main menu up. The fight menu and fight screen tests share it.
#include "fight/play/stage3wave.h"
#include "fight/play/stagemakers.h"
#include "stages/levelwaves3.h"
#include "stages/stage3dojo.h"
#include "stages/stage3street.h"
#include "stages/stage3wavernd.h"
#include "ui_fixture.h"

// The game's own arenas and wave lists.
struct GameStages : iStageMakers {
    cStage3* makestage(const sFightDef& def) override {
        if (def.street()) return new cStage3Street();
        return new cStage3dojo();
    }
    cStage3Wave* makewave(const sFightDef& def) override {
        if (def.street()) return new cStage3WaveRnd(def, levelwaves3, kLevelWaveTables);
        return new cStage3Wave(def, levelwaves3, kLevelWaveTables);
    }
};

class FightUiTest : public UiTest {
protected:
    void SetUp() override {
        makers.withhero = true;
        stagemakers = &stages;
        UiTest::SetUp();
        toMainMenu();
        frames(10);
    }
    void TearDown() override {
        UiTest::TearDown();
        stagemakers = nullptr;
    }

    GameStages stages;
};
