/*
 * Holds the table of effect kinds, and builds and frees the sprite animation behind a kind.
 */
#include "fight/field/vfxdata3.h"
#include "graphics/animation.h"

const sVFXKind3 vfxkinds3[VFX_KINDS] = {
    {css_hit, 5, -148, -90},
    {css_blood, 6, -90, -120},
    {css_boom, 13, -137, -85},
};
const char* const vfxsheetname3 = "GL3DData/t/effcss1.png";

// Once css is null and the count 0, an effect still pointing here draws nothing and finishes at
// its next process.
void cVFXData3::unload() {
    delete css;
    css = nullptr;
    framecount = 0;
    cSceneObj3::unload();
}

cVFXData3* newvfxdata3(cGraphTexture* t, const sCssData* table, int frames, int offx, int offy) {
    cVFXData3* d = new cVFXData3();
    d->id = -1;
    d->framecount = frames;
    d->css = new cAnimationCss();
    d->css->init(t, table, frames);
    d->css->offx = offx * 2;
    d->css->offy = offy * 2;
    return d;
}
