#pragma once
#include <cstdint>
#include "engine3d/eul3.h"
#include "fight/base/phyobj3.h"

class b2Body;
class b2Fixture;
class cAttack3;
class cAttackDoer;
class cFightField3;
class cG3DefModel;
class cGraphTexture;
class cItem3;

// A positioned, drawable object on the fight's ground plane with an optional
// Box2D body: scenery props directly, and the base of fighters, bullets and
// cars, items and effects.
//
// Contract: `field` is the fight the object was made for, set by its maker
// before load and never changed (null outside a fight: no body is made then
// and nothing retires); `body` is owned (destroyed by unload, never inside a
// world step); `model`, `texture` and `doer` are borrowed from the fight. The fight
// state's lists hold one reference each; an attack that recorded this object
// as a victim holds one more until it has dealt the hit. Physics positions are
// copied into `pos` by process, never the other way except through setpos.
class cSceneObj3 : public cPhyObj3 {
public:
    float pos[3] = {0, 0, 0};
    eul3 rot;                          // z is the yaw the body shares
    int32_t id = -1;                   // 0 hero, stage prop numbers, -1 anonymous, wave tag
    cFightField3* field = nullptr;     // borrowed: the field it stands on
    cG3DefModel* model = nullptr;      // borrowed
    cGraphTexture* texture = nullptr;  // borrowed
    b2Body* body = nullptr;            // owned
    b2Fixture* fixture = nullptr;      // main fixture on body; user data = this
    cAttackDoer* doer = nullptr;       // borrowed; what a hit does to a prop
    int32_t hpmax = 0;
    int32_t hp = 0;     // hit points; items: remaining lifetime in ticks
    float gravity = 0;  // vertical acceleration per tick while airborne
    float vz = 0;       // vertical speed per tick

    cSceneObj3() = default;

    virtual void setpos(const float (&p)[3]);
    virtual void setrot(const eul3& r);
    // A blow reached this object: the doer decides (fighters replace this).
    virtual bool state_hitted(cAttack3* a);
    // An item began to touch this object (fighters pick it up).
    virtual void ontouchitem(cItem3*) {}

    int shapetype() override { return SHAPE3_SOLID; }
    void unload() override;
    int process(int tick) override;
    void draw(cGraph& g) override;

protected:
    ~cSceneObj3() override = default;
    // Destroys the body (and with it every fixture on it) and clears it.
    void destroybody();
};
