#pragma once
#include <box2d/box2d.h>
#include "core/gamestate.h"

class cAttack3;
class cSceneObj3;

// A blow definition: the hit volume and what the blow does to whoever it
// touches. Fighters share five (the fighter definition); the fight state
// owns the two car blows. The shape in `def` is owned and freed by unload.
class cAttackData3 : public cGameState {
public:
    int lifetime = 0;            // ticks the blow stays; 0 = melee 3, carried 90
    int reserved = 0;            // always 0, not read
    bool multihit = false;       // keeps going after a hit
    bool removecarrier = false;  // the carrier ends with the blow (projectiles)
    int knockdown = 0;           // non-zero: knocks fighters down
    b2FixtureDef def;            // hit volume; def.shape owned
    int damage = 0;              // base damage
    int knockback = 0;           // speed given to a hit fighter, away from the carrier
    int launch = 0;              // vertical kick of a knocked-down fighter: launch * 0.5 / 30 per tick

    // No shape, friction 0.2, restitution and density 0, solid, filter
    // category 1, mask 0xFFFF, group 0.
    cAttackData3();

    // Takes ownership of s (frees the previous one) and makes the volume a
    // sensor that only touches hittable objects (category 0x02, mask 0x04,
    // group -2, so blows never touch each other).
    void setShape(b2Shape* s);
    // Attaches b to the carrier's body: creates the hit volume there with b
    // as its user data and takes one reference on carrier and owner (owner
    // may be null). Returns false, leaving b detached, when the carrier has
    // no body or this definition no shape.
    bool setAttack(cAttack3* b, cSceneObj3* owner, cSceneObj3* carrier, int power);
    void unload() override;

protected:
    ~cAttackData3() override;
};
