#include "game/wiring.h"
#include "core/objbase.h"
#include "fight/actordata3.h"
#include "fight/stateplay3.h"
#include "framework/gamemakers.h"
#include "framework/globals.h"
#include "states/statepickcos.h"
#include "states/statepicklevel.h"
#include "states/statetitle.h"
#include "ui/uilayer.h"

namespace {
class cKestuMakers final : public iGameMakers {
public:
    cGameState* maketitle() override { return new cStateTitle(); }
    cGameState* makepicklevel() override { return new cStatePickLevel(); }
    cGameState* makepickcos() override { return new cStatePickCos(); }
    cGameState* makefight(int level) override {
        auto* s = new cStatePlay3(level);
        gameplay3 = s;
        return s;
    }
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
    gamemakers = &makers;
}
