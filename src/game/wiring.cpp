#include "game/wiring.h"
#include "core/objbase.h"
#include "fight/field/actordata3.h"
#include "fight/play/stage3wave.h"
#include "fight/play/stagemakers.h"
#include "fight/play/stateplay3.h"
#include "framework/gamemakers.h"
#include "framework/globals.h"
#include "stages/levelwaves3.h"
#include "stages/stage3dojo.h"
#include "stages/stage3street.h"
#include "stages/stage3wavernd.h"
#include "stages/stage3waveformation.h"
#include "states/statepickcos.h"
#include "states/statepicklevel.h"
#include "states/statetitle.h"
#include "ui/uilayer.h"

namespace {
int formationsize = 0;

class cKestuStageMakers final : public iStageMakers {
public:
    cStage3* makestage(const sFightDef& def) override {
        if (def.street()) return new cStage3Street();
        return new cStage3dojo();
    }
    // The test formation when one is set, else the street's random waves or
    // the level's list.
    cStage3Wave* makewave(const sFightDef& def) override {
        if (formationsize > 0) return new cStage3WaveFormation(def, formationsize);
        if (def.street()) return new cStage3WaveRnd(def, levelwaves3, kLevelWaveTables);
        return new cStage3Wave(def, levelwaves3, kLevelWaveTables);
    }
};

class cKestuMakers final : public iGameMakers {
public:
    cGameState* maketitle() override { return new cStateTitle(); }
    cGameState* makepicklevel() override { return new cStatePickLevel(); }
    cGameState* makepickcos() override { return new cStatePickCos(); }
    cGameState* makefight(const sFightDef& def) override { return new cStatePlay3(def); }
    cActorData3* loadherodata(cLoader& l) override {
        auto* d = new cActorData3();
        d->load(l);
        return d;
    }
    void releaseherodata(cActorData3*& p) override { releaseref(p); }
    engine::Layer* makemenulayer() override { return UILayer::create(); }
};
}  // namespace

void installGame() {
    static cKestuMakers makers;
    static cKestuStageMakers stages;
    gamemakers = &makers;
    stagemakers = &stages;
}

void setfightformation(int n) {
    formationsize = n < 0 ? 0 : (n > cStage3WaveFormation::kMaxCount ? cStage3WaveFormation::kMaxCount : n);
}
