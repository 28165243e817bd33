/*
 * Runs a scrolling road whose state follows one number, the hero's furthest x. load builds the
 * road's edges, the wall body and the starting props, so it has to come before reset, which moves
 * the wall to its start. Each process call then feeds the hero's x to advance, which drags wall,
 * camera limits, props and fighter limit along, sends a car if one is due and counts the clock
 * down. draw follows the hero's current x instead, and adddead gives time back.
 */
#include "stages/stage3street.h"
#include "engine3d/math3d.h"
#include <box2d/box2d.h>
#include <cmath>
#include <cstdlib>
#include "engine3d/eul3.h"
#include "engine3d/g3defmodel.h"
#include "fight/field/actor3.h"
#include "fight/field/attackdoer.h"
#include "fight/base/b2dbody.h"
#include "fight/field/sceneobj3.h"
#include "fight/play/stateplay3.h"
#include "framework/gamegl3d.h"
#include "framework/globals.h"
#include "graphics/graph.h"
#include "resources/loader.h"

namespace {
constexpr float kWallOffset = -25;
constexpr float kCamMinXAhead = 3.75f;  // camera's lowest x beyond the wall line
constexpr float kEdgeFriction = 0.2f;   // the road's two edges (the wall has none)

const char* const kStreetMeshes[4] = {"GL3DData/bg/road_ground1.fixmesh", "GL3DData/bg/road_ground2.fixmesh",
                                      "GL3DData/bg/road_ground3.fixmesh", "GL3DData/bg/road_wall1.fixmesh"};
const char* const kStreetTextures[4] = {"GL3DData/bg/road_1b.png", "GL3DData/bg/road_1c.png",
                                        "GL3DData/bg/brickground8x45.png", "GL3DData/bg/rockwall_1.png"};
// Indices into models and textures, so their order must follow the two path tables above.
enum { M_GROUND1, M_GROUND2, M_GROUND3, M_WALL };
enum { T_ROAD1B, T_ROAD1C, T_BRICK, T_ROCK };

// The drawn strips across the road, each repeated in 4-unit tiles.
struct sStrip {
    int mesh;
    float yaw, y, z;
    int texture;
};
const sStrip kStrips[7] = {
    {M_GROUND3, kPi, -12, -1, T_BRICK}, {M_GROUND2, kPi, -8, -1, T_ROAD1C}, {M_GROUND1, 0, -4, -1, T_ROAD1B},
    {M_GROUND2, 0, 0, -1, T_ROAD1C},    {M_GROUND3, 0, 4, -1, T_BRICK},     {M_WALL, 0, 6, 1, T_ROCK},
    {M_WALL, 0, 6, 5, T_ROCK},
};

// Props placed ahead of the hero.
struct sRoadProp {
    int kind;
    // Both distances run along x: ahead is added to nextpropx to place the prop, advance is then
    // added to nextpropx itself.
    float ahead, y, yaw, advance;
};
const sRoadProp kRoadProps[8] = {
    {SOBJ_TAXI, 15, -0.5f, kPi / 2, 6},
    {SOBJ_TAXI, 15, -7.5f, -kPi / 2, 6},
    {SOBJ_VAN, 15, -0.5f, kPi / 2, 6},
    {SOBJ_VAN, 15, -7.5f, -kPi / 2, 6},
    {SOBJ_BIN, 13, 2, 0, 1.5f},
    {SOBJ_PHONE, 13, 5, 0, 1.5f},
    {SOBJ_VENDOR1, 13.25f, 5.75f, 0, 2.5f},
    {SOBJ_VENDOR2, 13.25f, 5.75f, 0, 2.5f},
};

const float kStreetCamMinY[4] = {-19.75f, -17.8f, -9.5f, -9.5f};

void bindonce(cGraph& g, cGraphTexture* t) {
    if (t == g.curtexture) return;
    g._glBindTexture(t);
    g.curtexture = t;
}

void addprop(cStatePlay3& f, int id, const float (&at)[3], float yaw, int kind) {
    addorrelease(f.sobjs, f.newSObj(id, at, yaw, kind, f.breakdoer));
}
}  // namespace

void cStage3Street::makeboundaries() {
    b2World* w = gameplay3->world;
    b2EdgeShape edge;
    sB2dBodyDef3 def;  // static boundaries at the origin: no owner
    def.dynamic = false;
    def.shape = &edge;
    def.friction = kEdgeFriction;
    edge.SetTwoSided(b2Vec2(-99999, 6), b2Vec2(99999, 6));
    groundbody = b2dnewbody(w, def).body;
    edge.SetTwoSided(b2Vec2(99999, -14), b2Vec2(-99999, -14));
    b2dnewfixture(groundbody, def);

    edge.SetTwoSided(b2Vec2(0, 6), b2Vec2(0, -14));
    def.friction = 0;
    def.filter = filter3::streetwall;
    // The wall is a body of its own because it moves by SetTransform while the road's edges stay
    // put. It stands at x 0 until reset.
    wallbody = b2dnewbody(w, def).body;
}

void cStage3Street::placestartprops() {
    static const int kinds[5] = {SOBJ_BIN, SOBJ_PHONE, SOBJ_PHONE, SOBJ_VENDOR1, SOBJ_VENDOR2};
    static const float xy[5][2] = {{1.5f, 2.75f}, {3.0f, 2.75f}, {4.5f, 2.75f}, {-4.5f, 5.5f}, {6.0f, 5.5f}};
    for (int i = 0; i < 5; ++i) {
        const float at[3] = {xy[i][0], xy[i][1], 0.1f};
        const float yaw = float(rand() % 1000) * 0.0002f - 0.0001f;
        addprop(*gameplay3, 100 + i, at, yaw, kinds[i]);
    }
}

void cStage3Street::load(cLoader& l) {
    loader_ = &l;
    char path[256];
    for (int i = 0; i < 4; ++i) {
        cLoader::mkfullpathname(path, kStreetMeshes[i]);
        models[i] = l.loadFixModel(path);
    }
    for (int i = 0; i < 4; ++i) textures[i] = l.loadTexture(kStreetTextures[i], true);
    if (!gameplay3 || !gameplay3->world) return;
    makeboundaries();
    placestartprops();
}

void cStage3Street::unload() {
    for (auto*& t : textures) {
        if (t && loader_) loader_->unloadTexture(t);
        t = nullptr;
    }
    for (auto*& m : models) {
        releasegraphobj(m);
        m = nullptr;
    }
}

void cStage3Street::reset() {
    finished = 0;
    nextpropx = 0;
    walloffset = kWallOffset;
    if (!gameplay3) return;
    cStatePlay3& f = *gameplay3;
    // During play allowmoreplayer only raises the limit, so it has to drop back here.
    f.maxfighters = 3;
    f.furthestx = 0;
    f.wallx = kWallOffset;
    if (wallbody) wallbody->SetTransform(b2Vec2(kWallOffset, 0), 0);
    f.camminx = f.furthestx + walloffset + kCamMinXAhead;
    timeleft = kFullTime;
    f.camminy = kStreetCamMinY;
    cardue = 0;
}

void cStage3Street::allowmoreplayer(int n) {
    if (gameplay3 && n <= kMaxFighters && n > gameplay3->maxfighters) gameplay3->maxfighters = n;
}

void cStage3Street::placeahead() {
    cStatePlay3& f = *gameplay3;
    while (f.furthestx > nextpropx) {
        if (rand() % 3 != 0) {
            // The skip is 6 plus -5 to 5, so 1 to 11 units: never zero, which lets the loop end.
            // Two statements fix the order of the two draws, which a single expression would leave
            // open.
            const int a = rand();
            const int b = rand();
            nextpropx += float(6 + (a % 6) - (b % 6));
            continue;
        }
        const sRoadProp& p = kRoadProps[rand() % 8];
        const float at[3] = {nextpropx + p.ahead, p.y, 0};
        addprop(f, -1, at, p.yaw, p.kind);
        nextpropx += p.advance;
    }
}

void cStage3Street::advance(float h) {
    cStatePlay3& f = *gameplay3;
    if (h <= f.furthestx) return;
    const float w = h + walloffset;
    f.cammaxx = h + 999;
    f.furthestx = h;
    // The wall moves in steps of more than 1 unit: after a reset, h = 0.8 leaves it at -25, while
    // h = 1.2 takes it to -23.8 and camminx to -20.05.
    if (w - f.wallx > 1) {
        f.wallx = w;
        f.camminx = w + kCamMinXAhead;
        if (wallbody) wallbody->SetTransform(b2Vec2(w, 0), 0);
    }
    placeahead();
    allowmoreplayer(int(f.furthestx / 3));
}

void cStage3Street::sendcars(int tick) {
    if (cardue > tick) return;
    gameplay3->newBulletCar();
    const int p = rand() % 8 + 1;
    const int q = rand();
    // The fourth power makes short gaps common: p = 1 gives s = 5, p = 4 gives 26 and p = 8 gives
    // 346, so the next car is due 30 to 375 ticks on.
    const int s = p * p * p * p / 12 + 5;
    cardue = tick + q % s + 30;
}

int cStage3Street::process(int tick) {
    if (!gameplay3) return 0;
    cStatePlay3& f = *gameplay3;
    if (f.player) advance(f.player->pos[0]);
    sendcars(tick);
    // timeleft stays between 1 and kFullTime: at 1 it refills and the fight is marked lost in the
    // same tick.
    if (timeleft - 1 <= 0) {
        timeleft = kFullTime;
        f.playerlost = true;
    } else {
        --timeleft;
    }
    // Time raises the limit too, by one fighter per 240 ticks; from the starting 3 this first has
    // an effect at tick 960.
    allowmoreplayer(tick / 240);
    return 0;
}

void cStage3Street::draw(cGraph& g) {
    const float h = (gameplay3 && gameplay3->player) ? gameplay3->player->pos[0] : 0;
    // Snaps to the 4-unit grid so the tiles stay put while the hero walks, with seven tiles
    // centred on the nearest one. At h = 9, round(2.25) = 2, so x0 = -4 and the last tile is at
    // 20.
    const float x0 = (std::round(h * 0.25f) - 3) * 4;
    float m[16];
    for (const sStrip& s : kStrips) {
        cG3DefModel* mesh = models[s.mesh];
        bindonce(g, textures[s.texture]);
        const eul3 r(0, 0, s.yaw);
        for (int i = 0; i < 7; ++i) {
            g.PushMatrix();
            r.toMat4(m, {x0 + 4.0f * float(i), s.y, s.z});
            g.MultMatrixf(m);
            if (mesh) mesh->draw(g);
            g.PopMatrix();
        }
    }
}

void cStage3Street::drawGUI(cGraph& g) {
    const float w = g.vwidth, hgt = g.vheight;
    const float x0 = (w - 120) / 2;
    // Integer division shortens the bar by one unit per 15 ticks; 900 ticks left draw 60 of its
    // 120.
    g.drawFilledRect({192, 64, 192, 192}, {x0, x0 + float(timeleft * 120 / kFullTime), hgt - 21, hgt - 13});
    g.drawRect({255, 0, 255, 255}, {x0, x0 + 120, hgt - 21, hgt - 13});
    // Named as the hero's bar above it is, in the HUD's own letters.
    if (gamegl3d && gamegl3d->smallfont) {
        g.setcolor({255, 255, 255, 255});
        g.drawtext(x0 + 124, hgt - 22, gamegl3d->smallfont, "TIME");
    }
}

void cStage3Street::adddead(cActor3*) {
    // The refill stops at the full time: 1600 ticks left become 1800, not 1900.
    timeleft = timeleft + 300 < kFullTime ? timeleft + 300 : kFullTime;
    if (gameplay3) gameplay3->kills += 1;
}
