#pragma once
#include "core/gamestate.h"
#include "engine3d/eul3.h"

class cBullet3;
class cG3DefModel;
class cGraphTexture;

// A projectile or car definition: looks, lifetime and motion. Mesh and
// texture are borrowed from the fight state, so definitions are rebuilt for
// every fight.
class cBulletData3 : public cGameState {
public:
    int lifetime = 90;                 // ticks the bullet lives
    int trail = 0;                     // an explosion puff every `trail` ticks; 0 = none
    float reservedf = 1;               // not read
    cG3DefModel* model = nullptr;      // borrowed
    cGraphTexture* texture = nullptr;  // borrowed
    float offset[3] = {0, 0, 0};       // mesh position in the bullet's frame
    eul3 displayrot;                   // fixed extra rotation of the mesh
    bool spinning = false;
    float spinrate[3] = {0, 0, 0};  // Euler angles added to the spin per tick
    float startgravity = 0;
    float startvz = 0;

    cBulletData3() = default;

    // Copies looks and motion into b and makes this b's definition.
    void setbullet(cBullet3* b);

protected:
    ~cBulletData3() override = default;
};
