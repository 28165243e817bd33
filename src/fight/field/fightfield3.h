#pragma once
#include <cstdint>
#include "controls/joystick.h"
#include "core/array.h"
#include "engine3d/g3cam.h"
#include "fight/base/objlist3.h"
#include "fight/base/sobjkinds3.h"

class b2World;
class cActor3;
class cActorData3;
class cAttack3;
class cG3DefModel;
class cGraphTexture;
class cSceneObj3;
class cVFX3;
class cVFXData3;
struct sActorType3;

// The field of one fight as the objects on it see it: the physics world that
// holds their bodies, the lists they stand in, the fight's clock, the hero,
// the line behind which they retire, the meshes, textures and definitions
// they share, the camera they face and the stick the hero steers by, and
// the few things they ask of the fight.
//
// Contract: the fight state is the field (cStatePlay3 derives from it), fills
// it and answers the requests. Every object made for a fight keeps the field
// it was made for (cSceneObj3::field) and reaches the fight through nothing
// else, so objects of a fight that is going never touch a newer one. The
// world and everything the pointers name are owned by the fight state; the
// field outlives every object on it.
class cFightField3 {
public:
    int32_t tick = -1;         // incremented once per fight tick, before the physics step
    float wallx = -1e9f;       // objects more than 3 units behind it retire
    b2World* world = nullptr;  // the bodies of everything on the field
    cGraphTexture* objtextures[OT_COUNT] = {};
    cG3DefModel* objmodels[OM_COUNT] = {};
    Array<cVFXData3*> vfxdatas;        // the effect kinds (eVFXKind3)
    cActorData3* actordata = nullptr;  // the fighter definition every fighter shares
    cObjList3<cSceneObj3> sobjs;       // props, cars, projectiles, items
    cObjList3<cActor3> actors;         // fighters; the hero is entry 0
    cActor3* player = nullptr;         // the hero (held by actors)
    cObjList3<cAttack3> attacks;
    cObjList3<cVFX3> vfxs;
    bool playerlost = false;  // the hero is finally beaten (or the street's time ran out)
    int32_t coinspicked = 0;  // coins the hero's pick-ups added to the progress in this fight
    cJoyStick stick;
    // Beyond these the hero records the pushed direction (setopt, fight/field/actor3.h).
    int32_t stickdeadx = 15, stickdeady = 15;
    cG3Cam cam;

    // A random reward where an enemy fell or a prop broke.
    virtual void rnddropitem(const float (&pos)[3]) = 0;
    // An enemy knocked out, reported once; true.
    virtual bool adddead(cActor3* a) = 0;
    // A hit dealt by b: a knock-down or a car's blow shakes the view.
    virtual void shakeforhit(const cAttack3& b, bool knockdown) = 0;
    // An enemy of `type` lost hit points, from `before` to `hp` of `hpmax`
    // (the HUD shows his bar).
    virtual void addhitlog(const sActorType3* type, int before, int hp, int hpmax) = 0;
    // The damage a blow of `power` does to the hero.
    virtual int herodamage(int power) const = 0;
    // The hero was hit (knocked down or not): what the player feels of it.
    virtual void rumbleforhit(bool knockdown) const = 0;

protected:
    cFightField3() = default;
    ~cFightField3() = default;
};
