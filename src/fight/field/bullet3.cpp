/*
 * Flies a bullet: its physics body supplies x, y and heading, while height, lifetime, puffs and
 * spin are advanced here tick by tick. The definition must be attached before reset, which takes
 * the lifetime from it.
 */
#include "fight/field/bullet3.h"
#include <box2d/box2d.h>
#include <cmath>
#include "engine3d/g3defmodel.h"
#include "engine3d/math3d.h"
#include "fight/base/b2dbody.h"
#include "fight/field/fightfield3.h"
#include "fight/field/vfx3.h"
#include "graphics/graph.h"

void cBullet3::load(cLoader&) {
    if (!field || body) return;
    // No fixture: the blow it carries adds the only one (its hit volume).
    sB2dBodyDef3 def;
    def.fixedrotation = true;
    def.bullet = true;
    def.owner = this;
    body = b2dnewbody(field->world, def).body;
}

void cBullet3::reset() {
    finished = 0;
    hp = data ? data->lifetime : 0;
}

void cBullet3::state_landed() {
    // Read before the height is set to 0, so the puff sits 1 above wherever the last fall step
    // ended.
    const float at[3] = {pos[0], pos[1], pos[2] + 1};
    spawnvfx3(field, VFX_BOOM, at);
    finished = 1;
    pos[2] = 0;
    gravity = 0;
}

int cBullet3::process(int) {
    if (finished) return finished;
    // With a lifetime of 90, ninety runs move the bullet and the next one ends it.
    if (hp < 1) {
        finished = 1;
        return 1;
    }
    hp -= 1;
    if (gravity != 0) {
        pos[2] += vz;
        if (pos[2] <= 0) state_landed();
        else vz += gravity;
    }
    // Tested after the countdown: a lifetime of 90 with a trail of 30 puffs at 60, 30 and 0 ticks
    // left.
    if (data && data->trail != 0 && hp % data->trail == 0) {
        const float at[3] = {pos[0], pos[1], pos[2] + 1};
        spawnvfx3(field, VFX_BOOM, at);
    }
    if (body) {
        const b2Vec2& p = body->GetPosition();
        pos[0] = p.x;
        pos[1] = p.y;
        rot.z = body->GetAngle();
        // Straight flight: the velocity is kept, any turning is not.
        if (body->GetType() == b2_dynamicBody) body->SetAngularVelocity(0);
    }
    if (data && data->spinning) {
        spinangles.x += data->spinrate[0];
        spinangles.y += data->spinrate[1];
        spinangles.z += data->spinrate[2];
    }
    return finished;
}

void cBullet3::draw(cGraph& g) {
    if (!model) return;
    float qr[4], qd[4], qs[4], q1[4], q[4];
    rot.toQuat(qr);
    eul3 disp = data ? data->displayrot : eul3();
    disp.toQuat(qd);
    spinangles.toQuat(qs);
    Quat_multQuat(qr, qd, q1);
    Quat_multQuat(q1, qs, q);
    float off[3];
    // Turned by the heading alone, so neither the display rotation nor the spin swings the mesh
    // around the bullet.
    Quat_rotatePoint(qr, offset, off);
    const float at[3] = {pos[0] + off[0], pos[1] + off[1], pos[2] + off[2]};
    float m[16];
    Quat_toMat4(q, at, m);
    g.MultMatrixf(m);
    if (texture != g.curtexture) {
        g._glBindTexture(texture);
        g.curtexture = texture;
    }
    model->draw(g);
}
