/*
 * Stamps a definition onto a bullet. The lifetime is not copied: the bullet's reset reads it
 * afterwards.
 */
#include "fight/field/bulletdata3.h"
#include "fight/field/bullet3.h"

void cBulletData3::setbullet(cBullet3* b) {
    if (!b) return;
    b->data = this;
    b->model = model;
    b->texture = texture;
    for (int i = 0; i < 3; ++i) b->offset[i] = offset[i];
    b->spinangles = eul3(0, 0, 0);
    b->gravity = startgravity;
    b->vz = startvz;
}
