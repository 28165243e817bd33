/*
 * Plays a sprite animation in the world, one frame per tick. The spawner checks the kind, fills in
 * the instance and hands it to the fight's effect list; process then counts frames and draw shows
 * the current one.
 */
#include "fight/field/vfx3.h"
#include "fight/field/fightfield3.h"
#include "graphics/animation.h"

void cVFX3::reset() {
    finished = 0;
    vframe = 0;
}

int cVFX3::process(int) {
    if (finished) return finished;
    vframe += 1;
    // With a framecount of 5, four calls advance to frame 4 and the fifth finishes the effect.
    if (!vdata || vframe >= vdata->framecount) {
        finished = 1;
        return 1;
    }
    return 0;
}

void cVFX3::draw(cGraph& g) {
    if (finished || !vdata || !vdata->css || !field) return;
    vdata->css->draw3d(g, field->cam.billboard, vframe, pos, vscale, vscale, false);
}

cVFX3* spawnvfx3(cFightField3* fight, int kind, const float (&p)[3]) {
    if (!fight || kind < 0 || kind >= fight->vfxdatas.count || !fight->vfxdatas[kind]) return nullptr;
    cVFX3* v = new cVFX3();
    v->field = fight;
    v->id = -1;
    v->vscale = cVFX3::kPixelSize;
    v->vdata = fight->vfxdatas[kind];
    // An effect takes nothing from the loader.
    return loadresetadd(fight->vfxs, v, nullptr, nostep3, [&](cVFX3* o) { o->setpos(p); });
}
