#pragma once
// The menu layer over real fights: the real hero, the game's own arenas and
// wave lists, the main menu up. The fight menu and fight screen tests share it.
#include "fight/play/stagemakers.h"
#include "stages/gamestages.h"
#include "ui_fixture.h"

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

    cGameStages stages;
};
