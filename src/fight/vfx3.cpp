/*
 * Plays one-shot sprite effects: spawnvfx3 puts one into the fight's vfxs list, process steps it a
 * frame per tick, and draw shows the current frame through the camera's billboard.
 */
#include "fight/vfx3.h"
#include "fight/stateplay3.h"
#include "framework/globals.h"
#include "graphics/animation.h"

void cVFX3::reset() {
    finished = 0;
    vframe = 0;
}

int cVFX3::process(int) {
    if (finished) return finished;
    vframe += 1;
    // With 3 frames, the third call finishes the effect, so draw never asks for frame 3.
    if (!vdata || vframe >= vdata->framecount) {
        finished = 1;
        return 1;
    }
    return 0;
}

void cVFX3::draw(cGraph& g) {
    if (finished || !vdata || !vdata->css || !gameplay3) return;
    vdata->css->draw3d(g, gameplay3->cam.billboard, vframe, pos, vscale, vscale, false);
}

cVFX3* spawnvfx3(int kind, const float (&p)[3]) {
    cStatePlay3* fight = gameplay3;
    if (!fight || kind < 0 || kind >= fight->vfxdatas.count || !fight->vfxdatas[kind]) return nullptr;
    cVFX3* v = new cVFX3();
    v->id = -1;
    v->vscale = cVFX3::kPixelSize;
    v->vdata = fight->vfxdatas[kind];
    // An effect takes nothing from the loader.
    return loadresetadd(fight->vfxs, v, nullptr, nostep3, [&](cVFX3* o) { o->setpos(p); });
}
