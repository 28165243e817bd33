#pragma once
#include "framework/gamemakers.h"

// The game's own makers (framework/gamemakers.h): the title, level-pick and
// costume-pick screens, the fight of a definition, the hero's definition and
// the menu layer. installGame (game/wiring.h) installs one set; tests of the
// screens install one of their own.
class cKestuMakers final : public iGameMakers {
public:
    // Without the hero's definition a fight has no hero and charges no
    // costume: what tests of the menus alone want. The game always has it.
    bool withhero = true;

    cGameState* maketitle() override;
    cGameState* makepicklevel() override;
    cGameState* makepickcos() override;
    cGameState* makefight(const sFightDef& def) override;
    cActorData3* loadherodata(cLoader& l) override;
    void releaseherodata(cActorData3*& p) override;
    engine::Layer* makemenulayer() override;
};
