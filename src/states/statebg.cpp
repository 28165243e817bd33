/*
 * Moves a fixed set of silhouettes sideways and recycles each one that leaves the screen with a
 * new pose, speed and height. The reset method scatters them, process advances them and draw
 * paints them in array order, which puts the smaller ones at the back. Both reset and process
 * fetch the screen size first, because placement and the exit test depend on it.
 */
#include "states/statebg.h"
#include <cstdlib>
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "graphics/animation.h"
#include "graphics/graph.h"
#include "resources/loader.h"
#include "resources/sheetrelease.h"
#include "states/kestuframes.h"

int32_t cStateBG::framecounter = 0;
int32_t cStateBG::speedcounter = 0;

namespace {
// The virtual screen the silhouettes move on: the container's device when
// there is one, else what setscreen gave.
void screensize(float& w, float& h) {
    // Without a device w and h stay as the caller passed them, which is what keeps the setscreen
    // values in force.
    const cGraph* g = gamegl3d ? gamegl3d->graph : nullptr;
    if (!g) return;
    w = g->vwidth;
    h = g->vheight;
}
}  // namespace

void cStateBG::load(cLoader& l) {
    loader_ = &l;
    cGraphTexture* tex = l.loadTexture("GL3DData/ui/ui_kestus.png", true);
    sheet = new cAnimationCss();
    sheet->init(tex, kKestuFrames, 1);
    // The silhouettes are mostly empty: fill only around their figures.
    sheet->trimtovisible();
}

void cStateBG::unload() {
    if (sheet && loader_) freeanicsswitht(&sheet, *loader_);
    delete sheet;  // only when there was no loader to give the texture back to
    sheet = nullptr;
}

float cStateBG::frameWidth(const sKestuShade& shade) const { return float(kKestuFrames[shade.frame].w) * shade.scale; }

void cStateBG::randshade(sKestuShade& shade, float s) {
    // The factor runs from 0.5 for silhouette 0 to 1.7 for silhouette 24, so squaring spreads the
    // scales from 0.25 to 2.89.
    shade.scale = s * s;
    shade.frame = framecounter % kKestuFrameCount;
    ++framecounter;
    shade.flip = (std::rand() & 1) != 0;
    // The size is 0.75 to 3 units per tick in steps of 0.25, never zero, so no silhouette stands
    // still.
    shade.speed = float(speedcounter % 10 + 3) * 0.25f;
    ++speedcounter;
    if (std::rand() % 2 == 1) shade.speed = -shade.speed;
}

void cStateBG::placey(sKestuShade& shade) const {
    int m = int(vheight_ * 0.5f);
    if (m < 1) m = 1;  // no screen yet: every silhouette on the top edge
    float fh = float(kKestuFrames[shade.frame].h);
    int a = std::rand() % m;
    int b = std::rand() % m;
    // The difference a - b lies within m - 1 either way and favours values near zero, so
    // silhouettes gather around the middle height and thin out towards the edges.
    shade.y = float(m - int(fh * shade.scale * 0.25f) + a - b);
}

void cStateBG::reset() {
    finished = 0;
    screensize(vwidth_, vheight_);
    for (int i = 0; i < kShades; ++i) {
        sKestuShade& s = shades[i];
        // The look must be chosen before the width and height are used, since both come from the
        // frame and scale set here.
        randshade(s, scalefor(i));
        float c = frameWidth(s);
        int span = int(c + vwidth_);
        s.x = float(std::rand() % (span > 0 ? span : 1)) - c;
        placey(s);
    }
}

int cStateBG::process(int) {
    screensize(vwidth_, vheight_);
    for (int i = 0; i < kShades; ++i) {
        sKestuShade& s = shades[i];
        s.x += s.speed;
        float c = frameWidth(s);
        // A mirrored frame is treated as reaching left from x and a plain one as reaching right,
        // hence the two ranges.
        bool gone = s.flip ? (s.x < 0 || s.x > vwidth_ + c) : (s.x < -c || s.x > vwidth_);
        if (!gone) continue;
        randshade(s, scalefor(i));
        c = frameWidth(s);
        s.x = s.speed > 0 ? -c : vwidth_;
        // Shifts a mirrored frame to the matching end of its own range: 0 when entering from the
        // left, vwidth_ + c from the right.
        if (s.flip) s.x += c;
        placey(s);
    }
    return 0;
}

void cStateBG::draw(cGraph& g) {
    if (!sheet) return;
    g.setcolor({48, 4, 4, 4});
    for (const sKestuShade& s : shades) sheet->drawframescale(g, s.frame, s.x, s.y, s.scale, s.scale, s.flip);
}
