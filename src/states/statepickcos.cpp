/*
 * Shows an animated, slowly turning hero over the silhouette backdrop. Each process call turns the
 * camera, poses the private skeleton and reskins the private skin from it; draw and herobox then
 * read that result through the same heromatrices, so the reported box matches the picture. Touch
 * input changes only the camera and the direction of the spin. Call load before reset, because
 * reset also places the backdrop's silhouettes.
 */
#include "states/statepickcos.h"
#include <algorithm>
#include "engine3d/g3defmodelskeleton.h"
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3defskeletonani.h"
#include "engine3d/g3modelskeleton.h"
#include "engine3d/g3modelskin.h"
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "graphics/graph.h"
#include "progress/userplay3.h"
#include "states/statebg.h"

namespace {
// The hero turns about a point between his hips and his shoulders, seen
// from 3.25 units away.
constexpr float kPivot[3] = {0, 0, 0.9f};
constexpr float kDistance[3] = {0, 0, -3.25f};
}  // namespace

void cStatePickCos::setscreen(float w, float h) {
    vwidth_ = w;
    vheight_ = h;
    if (background) background->setscreen(w, h);
}

void cStatePickCos::load(cLoader& l) {
    if (!hero && gamegl3d) hero = gamegl3d->herodata;
    if (hero && hero->skeleton && hero->skin) {
        // The state poses its own clone and its own skin, so the shared hero definition is only a
        // source here and other users of it do not see this screen's pose.
        skeleton = hero->skeleton->clone();
        skin = new cG3ModelSkin("pickcos", *hero->skin);
        skin->modifyskin(*hero->skin, *skeleton);
        skin->GenerateLightingInfo(*hero->skin, *hero->skeleton);
    }
    background = new cStateBG();
    // Zero means no size was given, so the backdrop keeps its own default.
    if (vwidth_ > 0) background->setscreen(vwidth_, vheight_);
    background->load(l);
}

void cStatePickCos::unload() {
    // The pointers are cleared after release because process, draw and herobox take null to mean
    // there is no hero to show.
    releasegraphobj(skeleton);
    skeleton = nullptr;
    releasegraphobj(skin);
    skin = nullptr;
    releaseref(background);
}

void cStatePickCos::reset() {
    finished = 0;
    placerot = eul3(0, 0, 0);
    placepos[0] = placepos[1] = placepos[2] = 0;
    dragging = false;
    lastx = lasty = 0;
    cam.position[0] = cam.position[1] = cam.position[2] = 0;
    // Starts tilted at -60 degrees, inside the limits that dragging is clamped to.
    cam.rotation = eul3(-1.0471976f, 0, 0);
    float w = 0, h = 0;
    screensize(w, h);
    // A height of zero would divide by zero, so the aspect falls back to 1 until a screen is
    // known.
    cam.CAM_SetCamera(h > 0 ? w / h : 1.0f, 60, 0.1f, 100);
    spin = 1;
    if (background) background->reset();
}

int cStatePickCos::standframe() const {
    const sActor3StateInfo* s = hero ? hero->stateinfo(AS_STAND) : nullptr;
    if (!s || s->frames <= 0) return -1;
    // Loops over the state's frames: with 30 frames starting at 10, tick 65 gives 65 % 30 + 10 =
    // 15. The early return keeps the modulo away from a zero frame count.
    return int(float(ticks % s->frames) + s->firstframe);
}

int cStatePickCos::process(int t) {
    if (finished) return finished;
    ++ticks;
    cam.rotation.z += spin * kSpinPerTick;
    const sActor3StateInfo* s = hero ? hero->stateinfo(AS_STAND) : nullptr;
    const int frame = standframe();
    if (s && s->anim && frame >= 0 && skeleton && skin) {
        // The skeleton has to be posed before the skin is rebuilt from it; in the other order the
        // body would lag a tick behind.
        s->anim->animateskeletoni(*skeleton, frame, 1);
        skin->modifyskin(*hero->skin, *skeleton);
    }
    if (background) background->process(t);
    return finished;
}

bool cStatePickCos::OnTouchEvent(const SEvent& e) {
    const int32_t x = int32_t(e.x), y = int32_t(e.y);
    switch (e.action) {
        // Breaks instead of returning so that the touch point is stored below; the first move is
        // then measured from it and the view does not jump.
        case ETT_DOWN: dragging = true; break;
        case ETT_UP: dragging = false; return true;
        case ETT_MOVE:
            if (dragging) {
                // A move of 50 units changes the tilt by 0.5 radians, and the clamp stops it short
                // of the poles.
                cam.rotation.x = std::clamp(cam.rotation.x - float(lasty - y) * kDragRate, kTiltMin, kTiltMax);
                // A purely vertical move leaves the spin direction as it was.
                if (x != lastx) {
                    cam.rotation.z += float(x - lastx) * kDragRate;
                    spin = x < lastx ? -1.0f : 1.0f;
                }
            }
            break;
        default: return true;
    }
    lastx = x;
    lasty = y;
    return true;
}

void cStatePickCos::draw(cGraph& g) {
    g.ClearColor({255, 48, 192, 96});
    // The depth buffer is cleared only while depth writes are on, so the mask must be set before
    // the clear.
    g.DepthMask(true);
    g.ClearBuffer(true, true);
    g.Set2D();
    if (background) background->draw(g);
    g.Set3D();
    g.setcolor({255, 255, 255, 255});
    drawhero(g);
    // Leaves the device in 2D with plain white for whatever is drawn next.
    g.Set2D();
    g.setcolor({255, 255, 255, 255});
}

void cStatePickCos::screensize(float& w, float& h) const {
    w = vwidth_;
    h = vheight_;
    // A real device overrides the size given through setscreen.
    if (gamegl3d && gamegl3d->graph) {
        w = gamegl3d->graph->vwidth;
        h = gamegl3d->graph->vheight;
    }
}

void cStatePickCos::heromatrices(float (&proj)[16], float (&view)[16], float (&place)[16]) const {
    cG3Cam c = cam;  // the view is computed from a copy: this is a query
    gluPerspective_(c.fovy, c.aspect, c.zNear, c.zFar, proj);
    // Clip x and y scaled, then y gains 2 lift x w (the screen is 2 high in
    // clip space): the picture shrinks about the middle and moves up, its
    // perspective unchanged.
    for (int col = 0; col < 4; ++col) {
        proj[col * 4 + 0] *= kPictureScale;
        // After the divide by w this adds 0.28 to a range 2 high, which is 0.14 of the screen: a
        // point at mid-height moves from 0.5 to 0.36 from the top.
        proj[col * 4 + 1] = proj[col * 4 + 1] * kPictureScale + 2 * kLift * proj[col * 4 + 3];
    }
    getviewmatrix(c, kPivot, kDistance, view);
    placerot.toMat4(place, placepos);
}

bool cStatePickCos::herobox(float (&box)[4]) const {
    if (!skin) return false;
    float proj[16], view[16], place[16];
    heromatrices(proj, view, place);
    auto apply = [](const float(&m)[16], const float(&v)[4], float(&out)[4]) {
        // The matrices are stored by column, so row r takes elements r, 4 + r, 8 + r and 12 + r.
        for (int r = 0; r < 4; ++r) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
    };
    // The box starts inside out, so the first visible vertex sets all four sides; if none is
    // visible it stays that way and the final test returns false.
    box[0] = box[1] = 1e9f;
    box[2] = box[3] = -1e9f;
    for (int m = 0; m < skin->num_meshes; ++m)
        for (int i = 0; i < skin->numverts[m]; ++i) {
            const float v[4] = {skin->positions[m][i][0], skin->positions[m][i][1], skin->positions[m][i][2], 1};
            float placed[4], seen[4], clip[4];
            apply(place, v, placed);
            apply(view, placed, seen);
            apply(proj, seen, clip);
            if (clip[3] <= 0) continue;  // behind the eye
            // Maps -1..1 to 0..1 and turns y over so that it grows downwards. Nothing is clamped,
            // so a body partly off the screen gives values outside 0..1.
            const float x = (clip[0] / clip[3] + 1) / 2, y = (1 - clip[1] / clip[3]) / 2;
            box[0] = std::min(box[0], x);
            box[1] = std::min(box[1], y);
            box[2] = std::max(box[2], x);
            box[3] = std::max(box[3], y);
        }
    return box[0] <= box[2];
}

void cStatePickCos::drawhero(cGraph& g) {
    if (!hero || !skeleton || !skin) return;
    float proj[16], view[16], place[16];
    heromatrices(proj, view, place);
    // Projection and view are set first, then the placement is multiplied on inside a push and pop
    // so that it does not leak into later drawing.
    g.setprojviewmatrix(proj, view);
    g.PushMatrix();
    g.MultMatrixf(place);
    int k = gameuser3 ? gameuser3->costume : 0;
    if (k < 0 || k >= kCostumeCount) k = 0;  // a damaged save shows the first costume
    const sCostumeInfo& c = costumeinfos[k];
    drawfighterbody(g, *hero, false, *skin, *skeleton, c.bodytex, c.head, 0, 0);
    g.PopMatrix();
}
