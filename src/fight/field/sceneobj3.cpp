#include "fight/field/sceneobj3.h"
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>
#include <cmath>
#include "engine3d/g3defmodel.h"
#include "fight/field/attackdoer.h"
#include "fight/field/fightfield3.h"
#include "graphics/graph.h"
#include "platform/base/log.h"

namespace {
// Objects are drawn one at a time on the render thread; one matrix serves all.
float scratchmat[16];
}  // namespace

void cSceneObj3::setpos(const float (&p)[3]) {
    pos[0] = p[0];
    pos[1] = p[1];
    pos[2] = p[2];
    if (body) body->SetTransform(b2Vec2(p[0], p[1]), body->GetAngle());
}

void cSceneObj3::setrot(const eul3& r) {
    rot = r;
    if (body) body->SetTransform(b2Vec2(pos[0], pos[1]), r.z);
}

bool cSceneObj3::state_hitted(cAttack3* a) {
    if (doer) doer->doatt(this, a);
    return false;
}

void cSceneObj3::destroybody() {
    if (!body) return;
    b2World* w = body->GetWorld();
    if (w->IsLocked()) {
        // Only reachable through a release from inside a contact callback,
        // which the fight never does; leaking the body beats corrupting the world.
        engine::logError("Error: scene object released inside a physics step; body kept");
        return;
    }
    w->DestroyBody(body);
    body = nullptr;
    fixture = nullptr;
}

void cSceneObj3::unload() { destroybody(); }

int cSceneObj3::process(int) {
    if (finished) return finished;
    if (body) {
        const b2Vec2 p = body->GetPosition();
        pos[0] = p.x;
        pos[1] = p.y;
        const b2Rot& q = body->GetTransform().q;
        rot.z = std::atan2(q.s, q.c);
        if (body->GetType() != b2_staticBody) {
            // Props move only while pushed during a step and keep no momentum.
            body->SetLinearVelocity(b2Vec2(0, 0));
            body->SetAngularVelocity(0);
        }
    }
    if (field && pos[0] < field->wallx - 3) {
        finished = 1;
        return 1;
    }
    return finished;
}

void cSceneObj3::draw(cGraph& g) {
    rot.toMat4(scratchmat, pos);
    g.MultMatrixf(scratchmat);
    if (texture != g.curtexture) {
        g._glBindTexture(texture);
        g.curtexture = texture;
    }
    if (model) model->draw(g);
}
