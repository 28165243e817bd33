/*
 * Turns three random draws into one enemy placed relative to the camera, without touching the
 * inherited list position.
 */
#include "stages/stage3wavernd.h"
#include <cstdlib>
#include "fight/field/actor3.h"
#include "fight/base/actortables3.h"
#include "fight/play/stateplay3.h"
#include "framework/globals.h"

int cStage3WaveRnd::process(int tick) {
    if (!gameplay3) return 0;
    cStatePlay3& f = *gameplay3;
    if (f.actors.count >= f.maxfighters || tick % kPeriod != 0) return 0;
    const int s = std::rand() % 2;
    const int v = std::rand();
    const int t = std::rand();
    // s = 0 gives +15 and s = 1 gives -15; v % 500 is 0 to 499, so y runs from -5 to 4.98.
    const float at[3] = {f.cam.position[0] + 15 - 30 * float(s), float((v % 500) - 250) / 50, 20};
    cActor3* a = f.newNPCtype(-1, at, 0, &actortypes[(t % 9) + 1]);
    addorrelease(f.actors, a);
    return 0;
}
