/*
 * Keeps one set of makers and one of stages in function-local statics, and points the global hooks
 * at them.
 */
#include "game/wiring.h"
#include "fight/play/stagemakers.h"
#include "framework/gamemakers.h"
#include "game/kestumakers.h"
#include "stages/gamestages.h"

namespace {
cGameStages& stages() {
    static cGameStages s;
    return s;
}
}  // namespace

void installGame() {
    static cKestuMakers makers;
    gamemakers = &makers;
    stagemakers = &stages();
}

void setfightformation(int n) { stages().formation = n; }
