/*
 * Runs one fight from loading to release. load builds the physics world, the shared models,
 * textures and effect kinds, then the stage, the waves and the hero; reset puts them at their
 * start, process advances them by one tick and draw renders the result. Within a tick the physics
 * step comes first, because the objects then copy their positions from their bodies; the stage,
 * the waves, the camera and the interface follow. unload keeps the world alive until the stage and
 * the object lists have been released, since bodies are destroyed through it.
 */
#include "fight/play/stateplay3.h"
#include <box2d/box2d.h>
#include <cmath>
#include "controls/joysheet.h"
#include "controls/touchsize.h"
#include "fight/field/actor3.h"
#include "fight/field/actordata3.h"
#include "fight/base/actortables3.h"
#include "fight/field/attack3.h"
#include "fight/field/attackdata3.h"
#include "fight/base/b2dshapes.h"
#include "fight/field/blowsparks3.h"
#include "fight/field/bullet3.h"
#include "fight/field/bulletdata3.h"
#include "fight/play/game3contactlistener.h"
#include "fight/field/item3.h"
#include "fight/play/stage3.h"
#include "fight/play/stage3wave.h"
#include "fight/play/stagemakers.h"
#include "fight/field/vfx3.h"
#include "fight/field/vfxdata3.h"
#include "engine3d/g3defmodel.h"
#include "engine3d/math3d.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "graphics/graph.h"
#include "platform/gl/gl_view.h"
#include "platform/scene/director.h"
#include "progress/gameoptions.h"
#include "progress/userplay3.h"
#include "resources/loader.h"

// Kept outside the fight object and left alone by reset, so the chosen view carries over from one
// fight to the next.
int camview = 0;

namespace {
// One tick is 1/30 second of physics time: a body with speed 3 moves 0.1 units in a step.
constexpr float kPhysicsStep = 0.033333335f;
// The camera's field of view, in degrees as the camera takes it: half a radian.
constexpr float kCamFovyDegrees = 28.647888f;
constexpr int kShadowShade = 96;  // every channel of the shadows' premultiplied colour
const float kCamOffset[3] = {0, -9.5f, 4.8f};
// Where the hero's drop-in starts.
const float kHeroDrop[3] = {0, 0, 8};
// No lowest camera y in any view, until the stage sets its own table.
const float kNoCamMinY[4] = {-1e9f, -1e9f, -1e9f, -1e9f};

// The two car kinds sent across the street.
struct sCarKind3 {
    int32_t model, texture, damage;
};
constexpr sCarKind3 carkinds3[cStatePlay3::kCarKinds] = {{OM_TAXI, OT_TAXI, 5}, {OM_VAN, OT_VAN, 25}};
// Given to both the car's bullet and its attack, so the two share one lifetime.
constexpr int kCarLifetime = 180;
// The device's size in interface units; a design-sized guess without a device.
void viewsize(const cLoader* l, float& w, float& h) {
    const bool known = l && l->graph && l->graph->vwidth > 0 && l->graph->vheight > 0;
    w = known ? l->graph->vwidth : 960;
    h = known ? l->graph->vheight : 640;
}
}  // namespace

cStatePlay3::cStatePlay3(const sFightDef& d) : def(d) {
    camoffset = kCamOffset;
    camminy = kNoCamMinY;
    gameplay3 = this;  // everything made for this fight from here on reaches it through gameplay3
}

cStatePlay3::~cStatePlay3() {
    // A newer fight may have put itself into gameplay3 by now, and its pointer must survive this
    // destructor.
    if (gameplay3 == this) gameplay3 = nullptr;
}

void cStatePlay3::placecontrols(float w, float h, float scale) {
    controlscale = scale;
    const int c = int(w) - 480;
    // Grown controls keep their corners on the screen: the stick's ring its
    // bottom left, the punch, kick and dash cluster its bottom right.
    const float grow = kJoyRingHalf * (scale - 1);
    // At 960 by 640 and scale 1, c is 480 and the stick goes to x = 480 - 185 - 120 = 175, y = 640
    // - 50 = 590. A wider view moves the stick and the button cluster further apart.
    stick.init(int(w / 2 - 185 - c / 4.0f + grow), int(h - 50 - grow), int(90 * scale), 32, this);
    const int bx = int(w / 2 + 200 + c / 4.0f), kx = int(w / 2 + 135 + c / 4.0f), rx = int(w - 30 + c / 4.0f);
    const int hb = int(h), ax = bx + 35;
    // Scales about the cluster's bottom right corner (ax, hb), which stays put. With bx = 800 and
    // scale 1.5 the punch button runs from 835 - 70 * 1.5 = 730 to 835.
    auto x = [&](int v) { return int(ax + (v - ax) * scale); };
    auto y = [&](int v) { return int(hb + (v - hb) * scale); };
    buttons[BUTTON_PUNCH].init(x(bx - 35), x(bx + 35), y(hb - 70), hb, BUTTON_PUNCH, this);
    buttons[BUTTON_KICK].init(x(kx - 35), x(kx + 35), y(hb - 70), hb, BUTTON_KICK, this);
    buttons[BUTTON_DASH].init(x(bx - 35), x(bx + 35), y(hb - 140), y(hb - 70), BUTTON_DASH, this);
    buttons[BUTTON_STEP].init(rx - 30, rx + 30, 60, 120, BUTTON_STEP, this);
    buttons[BUTTON_CAMERA].init(0, 60, 0, 60, BUTTON_CAMERA, this);
    buttons[BUTTON_LOOK].init(0, 60, 60, 120, BUTTON_LOOK, this);
    keys.init(&stick, buttons, kButtons, {BUTTON_PUNCH, BUTTON_KICK, BUTTON_DASH});
}

// Makes each car from a bullet kind, which carries the model and texture, and an attack kind,
// whose box comes from the same model index so that the blow fits the picture. The pointers are
// copied from objmodels and objtextures, so those arrays have to be filled first.
void cStatePlay3::loadcars(cLoader& l) {
    for (int k = 0; k < kCarKinds; ++k) {
        const sCarKind3& car = carkinds3[k];
        auto* b = new cBulletData3();
        b->lifetime = kCarLifetime;
        b->model = objmodels[car.model];
        b->texture = objtextures[car.texture];
        b->trail = 4;
        b->reservedf = 1;
        b->reset();
        carbullets[k] = b;
        auto* a = new cAttackData3();
        const sObjShape3& box = objmodelshapes3[car.model];
        a->setShape(b2dnewshapebox(box.hx, box.hy));
        a->lifetime = kCarLifetime;
        a->knockback = 18;
        a->launch = 20;
        a->knockdown = 1;
        a->damage = car.damage;
        a->multihit = true;
        a->load(l);
        carattacks[k] = a;
    }
}

void cStatePlay3::loadhero() {
    // Without actor data the fight still runs, but with no hero: player stays null, and the
    // methods below test for that.
    if (!actordata) return;
    int k = gameuser3 ? gameuser3->costume : 0;
    if (k < 0 || k >= kCostumeCount) k = 0;  // a damaged save picks the first costume
    const sCostumeInfo& c = costumeinfos[k];
    const sActorType3* tiger = &actortypes[AT_TIGER];
    const float at[3] = {0, 0, 12};
    cActor3* hero = newloadresetNPC(0, at, 0, tiger, c.bodytex, c.head, 0, 0, tiger->ai);
    if (gameuser3) gameuser3->addcoins(-int64_t(c.price));
    if (!addorrelease(actors, hero)) return;
    // The list holds the reference and player merely borrows it, so unload must clear player when
    // it releases the actors.
    player = actors.items[0];
    applysupplements(player);
    player->setcollidemode(6);
    if (player->fixture) {
        b2Filter f;
        tob2filter(filter3::herospawn, f);
        player->fixture->SetFilterData(f);
    }
}

void cStatePlay3::load(cLoader& l) {
    loader = &l;
    float w, h;
    viewsize(&l, w, h);
    placecontrols(w, h, touchcontrolscale(l.graph ? l.graph->unitsperinch : 0));
    // No gravity here: the physics plane is the ground, and height is handled apart from it, in
    // pos[2] and vz.
    world = new b2World(b2Vec2(0, 0));
    world->SetContinuousPhysics(true);
    listener = new Game3ContactListener(this);
    world->SetContactListener(listener);
    shadowtex = l.loadTexture("GL3DData/t/shadow.png", true);
    for (int i = 0; i < OT_COUNT; ++i) objtextures[i] = l.loadTexture(otnames[i], true, eTexSampling::kMipmapped);
    char path[256];
    for (int i = 0; i < OM_COUNT; ++i) {
        cLoader::mkfullpathname(path, objmodelnames3[i]);
        objmodels[i] = l.loadFixModel(path);
    }
    load_vfxdatas(l);
    breakdoer = new cAttackDoerPopI();
    loadcars(l);
    actordata = gamegl3d ? gamegl3d->herodata : nullptr;
    if (actordata) actordata->loadbulletdata(l, this);
    vfxs.allocate(kVFXCap);
    sobjs.allocate(kSObjCap);
    attacks.allocate(kAttackCap);
    actors.allocate(kActorCap);
    if (stagemakers) {
        stage = stagemakers->makestage(def);
        wave = stagemakers->makewave(def);
    }
    if (stage) stage->load(l);
    if (wave) wave->load(l);
    loadhero();
    gui.load(l);
    deadlist.count = 0;
    if (gamegl3d) gamegl3d->paused = false;
    playerlost = false;
    kills = 0;
    coinspicked = 0;
}

void cStatePlay3::reset() {
    finished = 0;
    if (gamegl3d) {
        gamegl3d->paused = false;
        gamegl3d->stepone = false;
    }
    // process raises the counter before using it, so the first tick that runs is number 0, and
    // playsopening sees -1 before it.
    tick = -1;
    openingheld = false;
    camoffset = kCamOffset;
    campitch = kCamPitch;
    float w, h;
    viewsize(loader, w, h);
    cam.CAM_SetCamera(w / h, kCamFovyDegrees, 0.1f, 500);
    cam.rotation = eul3(kCamPitch, 0, 0);
    shake.stop();
    assisted = cGameOptions::instance().assist();
    resetcontrol();
    if (wave) wave->reset();
    if (stage) stage->reset();
    deadlist.count = 0;
    furthestx = 0;
    if (player) {
        player->reset();
        // The drop belongs to reset, not to load, so a restarted fight plays the opening again.
        // AS_FALLING is also the state playsopening looks for.
        setplayerhigh(player, kHeroDrop, AS_FALLING);
    }
    gui.reset();
}

void cStatePlay3::unload() {
    gui.unload();
    releaseref(wave);
    releaseref(stage);
    vfxs.releaseall();
    sobjs.releaseall();
    attacks.releaseall();
    actors.releaseall();
    player = nullptr;
    for (int k = 0; k < kCarKinds; ++k) {
        releaseref(carattacks[k]);
        releaseref(carbullets[k]);
    }
    releaseref(breakdoer);
    // Textures go back through the loader that supplied them; the pointer may be null if load
    // never ran.
    if (loader) {
        if (efftex) loader->unloadTexture(efftex);
        efftex = nullptr;
    }
    for (int i = 0; i < vfxdatas.count; ++i) releaseref(vfxdatas[i]);
    vfxdatas.setsize(0);
    for (auto*& m : objmodels) {
        releasegraphobj(m);
        m = nullptr;
    }
    if (loader) {
        for (auto*& t : objtextures) {
            if (t) loader->unloadTexture(t);
            t = nullptr;
        }
        if (shadowtex) loader->unloadTexture(shadowtex);
        shadowtex = nullptr;
    }
    // The world holds a pointer to the listener, and destroying a touching body calls EndContact
    // through it. The listener therefore has to outlive both the object lists and the world.
    delete world;
    world = nullptr;
    delete listener;
    listener = nullptr;
    if (loader) loader->review();
}

void cStatePlay3::followcamera() {
    if (!player) return;
    // With the hero at y = 2 the default offset puts the camera at 2 - 9.5 = -7.5, before the
    // limits apply. The camera's height comes from the offset alone, so it does not rise with a
    // jump.
    float x = player->pos[0] + camoffset[0];
    float y = player->pos[1] + camoffset[1];
    const int v = (camview >= 0 && camview < 4) ? camview : 0;
    if (y < camminy[v]) y = camminy[v];
    if (x < camminx) x = camminx;
    else if (x > cammaxx) x = cammaxx;
    cam.position[0] = x;
    cam.position[1] = y;
    cam.position[2] = camoffset[2];
}

// The menus hold a fight for its countdown from its first tick. The count
// does not cut the opening short: the hero's drop-in from kHeroDrop plays on
// under it, his landing and its step included, and the fight holds once he
// stands. A hold that begins later (a pause, a continue) stops everything at
// once, and a fight without a countdown drops him in as it runs.
bool cStatePlay3::playsopening() {
    // Reached only while the fight is paused, before the counter goes up. A hold met at tick -1 or
    // 0 raises the flag; a first hold at tick 1 or later finds it down and stops the fight at
    // once.
    if (tick <= 0) openingheld = true;
    return openingheld && player && (player->actstate == AS_FALLING || player->actstate == AS_LANDING);
}

int cStatePlay3::process(int) {
    if (finished) return finished;
    if (gamegl3d) {
        // A single-step request is used up here and lets this one tick run despite a pause.
        if (gamegl3d->stepone) gamegl3d->stepone = false;
        else if (gamegl3d->paused && !playsopening()) return 0;
    }
    ++tick;
    // Can be raised during a fight but not lowered until reset: switching the assist off again
    // still leaves the result marked, and recordresult then stores nothing.
    if (cGameOptions::instance().assist()) assisted = true;
    shake.tick();  // before this tick's hits, so a new shake is drawn at full strength
    if (world) world->Step(kPhysicsStep, 3, 2);
    sobjs.processall(tick);
    attacks.processall(tick);
    vfxs.processall(tick);
    actors.processall(tick);
    if (stage) stage->process(tick);
    if (wave) wave->process(tick);
    foreseeblowsparks3(*this);
    // Comes after the fighters have moved, so the camera takes the hero's position of this tick
    // and not of the one before.
    followcamera();
    gui.process(tick);
    return 0;
}

int cStatePlay3::herodamage(int power) const {
    if (!cGameOptions::instance().assist() || power <= 0) return power;
    // Halves and rounds up, so a blow of 5 costs 3 and a blow of 1 still costs 1 instead of
    // vanishing.
    return power / 2 + power % 2;
}

void cStatePlay3::rumbleforhit(bool knockdown) const {
    struct sPulse {
        float low, high;
        int ms;
    };
    static constexpr sPulse kHit{0.35f, 0.5f, 120}, kKnockdown{0.9f, 1.0f, 350};
    if (!cGameOptions::instance().rumble()) return;
    engine::GLView* view = engine::Director::instance().openGLView();
    if (!view) return;
    const sPulse& p = knockdown ? kKnockdown : kHit;
    view->rumble(p.low, p.high, p.ms);
}

bool cStatePlay3::iscarblow(const cAttack3& b) const {
    // A car's blow is known by identity: its data is one of the objects loadcars made. The null
    // test keeps a blow without data from matching an empty slot.
    for (const cAttackData3* car : carattacks)
        if (car && b.data == car) return true;
    return false;
}

void cStatePlay3::shakeforhit(const cAttack3& b, bool knockdown) {
    if (!cGameOptions::instance().camerashake()) return;
    // loadcars gives the cars a knockdown too, so the car test must come first or the knockdown
    // shake would take its place.
    if (iscarblow(b)) shake.start(sCamShake3::kCarHit);
    else if (knockdown) shake.start(sCamShake3::kKnockdown);
}

void cStatePlay3::drawshadows(cGraph& g) {
    static const float quad[12] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0};
    static const float uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    g.SetBlending(true);
    // Shadows are tested against depth but do not write it. Writing stays off when this method
    // returns, for the effects drawn next; draw turns it on again.
    g.DepthMask(false);
    if (shadowtex != g.curtexture) {
        g._glBindTexture(shadowtex);
        g.curtexture = shadowtex;
    }
    const cGraphColor shade{kShadowShade, kShadowShade, kShadowShade, kShadowShade};
    g.setcolor(shade);
    float m[16];
    auto one = [&](const cSceneObj3& o, float scale) {
        // Takes only the yaw and a fixed height of 0.01, so the shadow lies flat and stays on the
        // ground under a jump, just high enough not to flicker against the floor.
        eul3(0, 0, o.rot.z).toMat4(m, {o.pos[0], o.pos[1], 0.01f});
        // Entries 0 to 11 are the three axes; the translation starts at 12 and is left out, so the
        // shadow grows in place.
        for (int i = 0; i < 12; ++i) m[i] *= scale;  // uniform scale of the three axes
        g.PushMatrix();
        g.MultMatrixf(m);
        g.drawTriStrip(uv, quad, 4);
        g.PopMatrix();
    };
    for (int i = actors.count - 1; i >= 0; --i) {
        const cActor3& a = *actors.items[i];
        // At 0.5 the shade is 96 * 0.5 = 48. All four channels shrink together because the colour
        // is premultiplied, and the full shade is put back afterwards for the next fighter.
        const float left = a.fadeleft();
        // A fading fighter's shadow fades with him.
        if (left < 1)
            g.setcolor({int(kShadowShade * left), int(kShadowShade * left), int(kShadowShade * left),
                        int(kShadowShade * left)});
        one(a, a.cursize);
        if (left < 1) g.setcolor(shade);
    }
    for (int i = sobjs.count - 1; i >= 0; --i) one(*sobjs.items[i], 0.666667f);
}

// Collects the props and the fighters that are not fading, sorts them by view depth and draws
// them. drawfading tests fadeleft against the same limit of 1, so a fighter is drawn by exactly
// one of the two.
void cStatePlay3::drawopaque(cGraph& g, const float (&view)[16]) {
    frontorder.clear();
    for (int i = sobjs.count - 1; i >= 0; --i)
        frontorder.add(sobjs.items[i], cFrontOrder3::viewdepth(view, sobjs.items[i]->pos));
    for (int i = actors.count - 1; i >= 0; --i)
        if (actors.items[i]->fadeleft() >= 1)
            frontorder.add(actors.items[i], cFrontOrder3::viewdepth(view, actors.items[i]->pos));
    frontorder.sort();
    for (int i = 0; i < frontorder.count(); ++i) {
        // An object's draw multiplies its own matrix onto the current one; without the push and
        // pop the next object would be placed relative to this one.
        g.PushMatrix();
        frontorder.at(i)->draw(g);
        g.PopMatrix();
    }
}

void cStatePlay3::choosebodies(const float (&view)[16]) {
    // A body of height h standing d in front of the camera spans h / (2 d tan(fovy / 2)) of the view.
    const float perdepth = 2 * std::tan(cam.fovy * (kPi / 360));
    for (int i = 0; i < actors.count; ++i) {
        cActor3& a = *actors.items[i];
        const float depth = cFrontOrder3::viewdepth(view, a.pos);
        // A fighter level with the camera or behind it has no usable depth; he gets 1, the share
        // of a body filling the view, which also avoids dividing by zero.
        a.choosebody(depth > 0 ? cActor3::kBodyHeight * a.cursize / (perdepth * depth) : 1);
    }
}

void cStatePlay3::drawfading(cGraph& g) {
    for (int i = actors.count - 1; i >= 0; --i) {
        if (actors.items[i]->fadeleft() >= 1) continue;
        g.PushMatrix();
        actors.items[i]->draw(g);
        g.PopMatrix();
    }
}

void cStatePlay3::draw(cGraph& g) {
    g.ClearBuffer(true, true);
    g.Set3D();
    g.setcolor({255, 255, 255, 255});
    float proj[16], view[16];
    gluPerspective_(cam.fovy, cam.aspect, cam.zNear, cam.zFar, proj);
    cam.getviewmatrix(view);
    // Shakes this frame's matrix and not the camera itself, so offsets do not add up from frame to
    // frame. The choice of bodies and the depth sorting use the same shaken view.
    shake.apply(view);
    g.setprojviewmatrix(proj, view);
    choosebodies(view);
    // Opaque, nearest first: the props and fighters, then the room around
    // them, whose pixels behind them the depth test drops unshaded.
    drawopaque(g, view);
    if (stage) stage->draw(g);
    // Fading fighters blend over the finished floor, not over the clear colour.
    g.SetBlending(true);
    drawfading(g);
    drawshadows(g);
    g.setcolor({96, 192, 192, 192});
    for (int i = vfxs.count - 1; i >= 0; --i) {
        g.PushMatrix();
        vfxs.items[i]->draw(g);
        g.PopMatrix();
    }
    // Must be on again before the next frame, because the depth clear obeys this mask. These
    // resets also come before the hudhidden return, so hiding the interface does not skip them.
    g.DepthMask(true);
    g.SetBlending(false);
    g.setcolor({255, 255, 255, 255});
    g.Set2D();
    if (hudhidden) return;
    gui.draw(g);
    if (gamegl3d) gamegl3d->JoyUIdraw(g, stick, buttons, kDrawnButtons, controlscale);
}

bool cStatePlay3::OnKeyEvent(const SEvent& e) {
    if (keys.OnKeyEvent(e)) return true;
    if (player && player->OnKeyEvent(e)) return true;
    // The fight's own buttons act on release. A press ends here, still reported as handled, so
    // holding the camera button changes the view once.
    if (e.pressed) return true;
    if (e.key == BUTTON_STEP) {
        if (gamegl3d) gamegl3d->stepone = true;
    } else if (e.key == BUTTON_CAMERA) {
        cam.rotation = eul3(campitch, 0, 0);
        // Steps through 0, 1, 2, 3 and back to 0; followcamera uses the number to pick the lowest
        // camera y.
        camview = (camview + 1) % 4;
    }
    return true;
}

bool cStatePlay3::OnTouchEvent(const SEvent& e) {
    // The first taker wins: the interface comes before the stick, and the stick before the
    // buttons. A touch nobody takes is still reported as handled.
    if (gui.OnTouchEvent(e)) return true;
    if (stick.OnTouchEvent(e)) return true;
    for (auto& b : buttons)
        if (b.OnTouchEvent(e)) return true;
    return true;
}

// Lets go of the keys, the stick and the buttons, so that input held across a restart does not
// carry into the new run.
void cStatePlay3::resetcontrol() {
    keys.release();
    stick.release();
    for (auto& b : buttons) b.release();
    stickdeadx = 15;
    stickdeady = 15;
}
