/*
 * Draws a fixed room and closes it to physics. load fetches meshes and textures first and adds the
 * boundary only when there is a fight with a world; reset writes the room's limits into the fight,
 * and unload gives the resources back. The room does not scroll, so its wall and camera limits are
 * set once per reset.
 */
#include "stages/stage3dojo.h"
#include "engine3d/math3d.h"
#include <box2d/box2d.h>
#include "engine3d/eul3.h"
#include "engine3d/g3defmodel.h"
#include "fight/field/actor3.h"
#include "fight/base/actortables3.h"
#include "fight/base/b2dbody.h"
#include "fight/play/stateplay3.h"
#include "framework/globals.h"
#include "graphics/graph.h"
#include "resources/loader.h"

namespace {
const char* const kDojoMeshes[2] = {"GL3DData/bg/dojo_wall1.fixmesh", "GL3DData/bg/dojo_ground1.fixmesh"};
const char* const kDojoTextures[2] = {"GL3DData/bg/dojo_wall1.png", "GL3DData/bg/dojo_tatame.png"};
const float kDojoCamMinY[4] = {-14, -17.8f, -9.5f, -9.5f};
constexpr float kCamHalfX = 4.825f;
constexpr float kWallFriction = 0.2f;  // the room's walls

// The three walls: left, back, right.
struct sWall {
    float yaw, x, y;
};
const sWall kWalls[3] = {{kPi / 2, -8, 0}, {0, 0, 8}, {-kPi / 2, 8, 0}};

void bindonce(cGraph& g, cGraphTexture* t) {
    if (t == g.curtexture) return;
    g._glBindTexture(t);
    g.curtexture = t;
}

// The push and pop keep one piece's placement from carrying over to the next.
void drawat(cGraph& g, cG3DefModel* mesh, float yaw, const float (&at)[3]) {
    float m[16];
    g.PushMatrix();
    eul3(0, 0, yaw).toMat4(m, at);
    g.MultMatrixf(m);
    if (mesh) mesh->draw(g);
    g.PopMatrix();
}
}  // namespace

void cStage3dojo::load(cLoader& l) {
    loader_ = &l;
    models.setsize(2);
    textures.setsize(2);
    char path[256];
    for (int i = 0; i < 2; ++i) {
        cLoader::mkfullpathname(path, kDojoMeshes[i]);
        models[i] = l.loadFixModel(path);
        textures[i] = l.loadTexture(kDojoTextures[i], true);
    }
    if (!gameplay3 || !gameplay3->world) return;
    // The corners run clockwise with y pointing up. Box2D chains collide on the right of each
    // edge, which is the inside here; the reverse order would turn the solid side outwards.
    const b2Vec2 room[4] = {{-kHalf, kHalf}, {kHalf, kHalf}, {kHalf, -kHalf}, {-kHalf, -kHalf}};
    b2ChainShape loop;
    loop.CreateLoop(room, 4);
    sB2dBodyDef3 def;  // a static boundary: no owner, the default filter
    def.dynamic = false;
    def.shape = &loop;
    def.friction = kWallFriction;
    groundbody = b2dnewbody(gameplay3->world, def).body;
}

void cStage3dojo::unload() {
    for (int i = 0; i < textures.count; ++i) {
        if (textures[i] && loader_) loader_->unloadTexture(textures[i]);
        textures[i] = nullptr;
    }
    for (int i = 0; i < models.count; ++i) {
        releasegraphobj(models[i]);
        models[i] = nullptr;
    }
}

void cStage3dojo::reset() {
    finished = 0;
    walloffset = -kHalf;
    if (!gameplay3) return;
    cStatePlay3& f = *gameplay3;
    f.maxfighters = 33;
    f.camminy = kDojoCamMinY;
    f.wallx = -kHalf;
    f.camminx = -kCamHalfX;
    f.cammaxx = kCamHalfX;
}

void cStage3dojo::draw(cGraph& g) {
    if (models.count < 2 || textures.count < 2) return;
    bindonce(g, textures[0]);
    for (const sWall& w : kWalls) drawat(g, models[0], w.yaw, {w.x, w.y, 0});
    bindonce(g, textures[1]);
    // Tiles stand 4 units apart, from -8 to 8 both ways. The turn grows by a quarter per column
    // and per row, so neighbours differ: row 1, column 2 gives 7 % 4 = 3, or 270 degrees.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            drawat(g, models[1], float((5 * r + c) % 4) * kPi / 2, {-kHalf + 4.0f * c, -kHalf + 4.0f * r, 0});
}

void cStage3dojo::adddead(cActor3* a) {
    if (!gameplay3) return;
    // An actor without a type has no face to list but still counts as a kill.
    if (a && a->type) gameplay3->deadlist.add(a->type->face);
    gameplay3->kills += 1;
}
