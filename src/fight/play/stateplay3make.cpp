// The fight state's factories, drops and contact routing.
#include <box2d/box2d.h>
#include <cmath>
#include <cstdlib>
#include "fight/field/actor3.h"
#include "engine3d/math3d.h"
#include "fight/field/actordata3.h"
#include "fight/base/actortables3.h"
#include "fight/field/attack3.h"
#include "fight/field/attackdata3.h"
#include "fight/base/b2dbody.h"
#include "fight/base/b2dshapes.h"
#include "fight/field/bullet3.h"
#include "fight/field/bulletdata3.h"
#include "fight/field/item3.h"
#include "fight/play/stage3.h"
#include "fight/play/stateplay3.h"
#include "fight/field/vfx3.h"
#include "fight/field/vfxdata3.h"
#include "framework/globals.h"
#include "progress/userplay3.h"
#include "resources/loader.h"

namespace {
// Negative, so it works against the upward kPopSpeed; dropped fighters and popped items share it.
constexpr float kDropGravity = -0.08166667f;
constexpr float kPopSpeed = 0.5444447f;
}  // namespace

// The identity, looks and actor data are filled in before load and reset so that both can use
// them. Position, falling state and heading follow the reset, which therefore cannot overwrite
// them. The type must not be null, as its hit points are read at once.
cActor3* cStatePlay3::newloadresetNPC(int id, const float (&pos)[3], float yaw, const sActorType3* type, int bodytex,
                                      int head, int lhand, int rhand, int preset) {
    auto* a = new cActor3();
    a->field = this;
    a->rot = eul3();
    a->id = id;
    a->hpmax = a->hp = type->hitpoints;
    a->actordata = actordata;
    a->type = type;
    a->bodytex = bodytex;
    a->head = head;
    a->lhand = lhand;
    a->rhand = rhand;
    a->speedmul = 3;
    if (loader) a->load(*loader);
    a->reset();
    setplayerhigh(a, pos, AS_FALLING);
    a->setrot(eul3(0, 0, yaw));
    // A fighter made while the field has no hero gets no AI steps and does not take on its type's
    // speed factor. A preset outside the table gives null steps, not a read past its end.
    if (player && actordata) {
        a->aisteps = (preset >= 0 && preset < kAIPresetCount) ? actordata->aipresets[preset] : nullptr;
        a->setai(0);
        a->speedmul *= type->speedfactor;
    }
    return a;
}

cActor3* cStatePlay3::newNPCtype(int id, const float (&pos)[3], float yaw, const sActorType3* type) {
    return newloadresetNPC(id, pos, yaw, type, type->bodytex, type->head, 0, 0, type->ai);
}

void cStatePlay3::setplayerhigh(cActor3* a, const float (&pos)[3], int state) {
    a->setpos(pos);
    // Airborne and gravity are set before the state change, so the new state starts with the
    // fighter already in the air.
    a->airborne = true;
    a->gravity = kDropGravity;
    a->stateact(state, false);
}

// Shared set-up behind props and items: the caller allocates the object, which lets it pick the
// subclass, and chooses the collision filter. Without a world the object gets no body here, so
// code that uses body must test it first.
cSceneObj3* cStatePlay3::initSObj_(cSceneObj3* o, int id, const float (&pos)[3], float yaw, int kind, cAttackDoer* doer,
                                   int group, int category, int mask) {
    // An unknown kind becomes a bin, which keeps the table lookups below in range.
    if (kind < 0 || kind >= SOBJ_KINDS) kind = SOBJ_BIN;
    const sSObjKind3& k = sobjkinds3[kind];
    o->field = this;
    o->id = id;
    if (world) {
        const sObjShape3& s = objmodelshapes3[k.model];
        // A shape entry with no positive hy is a circle, and hx is then its radius.
        b2Shape* shape = s.hy > 0 ? static_cast<b2Shape*>(b2dnewshapebox(s.hx, s.hy)) : b2dnewshapecircle(s.hx);
        sB2dBodyDef3 def;
        def.dynamic = !k.isstatic;
        def.owner = o;
        def.shape = shape;
        def.filter = {uint16_t(category), uint16_t(mask), int16_t(group)};
        const sB2dBody3 made = b2dnewbody(world, def);
        // Box2D copies a shape into the fixture it creates, so this one is still ours to delete.
        delete shape;
        o->body = made.body;
        o->fixture = made.fixture;
    }
    o->doer = doer;
    o->model = objmodels[k.model];
    o->texture = objtextures[k.texture];
    if (loader) o->load(*loader);
    o->hp = 1000;
    o->reset();
    o->setpos(pos);
    o->setrot(eul3(0, 0, yaw));
    return o;
}

cSceneObj3* cStatePlay3::newSObj(int id, const float (&pos)[3], float yaw, int kind, cAttackDoer* doer) {
    const sFilter3& f = filter3::prop;
    return initSObj_(new cSceneObj3(), id, pos, yaw, kind, doer, f.group, f.category, f.mask);
}

// Starts the item with the falling filter and an upward pop. The pop comes after initSObj_ because
// the reset in there could otherwise undo the speed. The pointer returned is the one passed in.
cItem3* cStatePlay3::newItem(cItem3* item, int id, const float (&pos)[3], float yaw, int kind) {
    const sFilter3& f = filter3::itemfalling;
    initSObj_(item, id, pos, yaw, kind, nullptr, f.group, f.category, f.mask);
    popobj(item);
    return item;
}

cItem3money* cStatePlay3::newItemMoney(int id, const float (&pos)[3], float yaw, int kind, int amount) {
    auto* m = new cItem3money(amount);
    newItem(m, id, pos, yaw, kind);
    return m;
}

void cStatePlay3::popobj(cSceneObj3* o) {
    o->gravity = kDropGravity;
    o->vz = kPopSpeed;
}

// Returns null without a hero or when the object list refuses the car. The pointer returned is
// borrowed, since the list holds the reference.
cBullet3* cStatePlay3::newBulletCar() {
    if (!player) return nullptr;
    auto* car = new cBullet3();
    car->field = this;
    car->id = -1;
    const int k = rand() % kCarKinds;
    if (carbullets[k]) carbullets[k]->setbullet(car);
    car = loadresetadd(sobjs, car, loader, nostep3, [&](cBullet3* o) {
        const int s = rand();
        const bool odd = (s & 1) != 0;
        // The car starts 15 units to one side of the hero and drives towards and past him. Odd:
        // yaw -90 degrees, velocity (-10, 0), from x + 15 in the lane at y -6. Even: yaw 90
        // degrees, velocity (10, 0), from x - 15 at y -2.
        const float yaw = odd ? -kPi / 2 : kPi / 2;
        const float at[3] = {player->pos[0] + (odd ? 15.0f : -15.0f), odd ? -6.0f : -2.0f, 0};
        if (o->body) {
            o->body->SetLinearVelocity(b2Vec2(10 * std::sin(yaw), -10 * std::cos(yaw)));
            o->body->SetAwake(true);
        }
        o->setpos(at);
        o->setrot(eul3(0, 0, yaw));
    });
    // The blow below refers to the car, so none is made for a car that was refused.
    if (!car) return nullptr;
    // A car's blow stays on the field even when it could not be attached: it
    // then hits nothing and retires within a few ticks.
    cAttackData3* const def = carattacks[k];
    loadresetadd(attacks, new cAttack3(), loader, [&](cAttack3* b) {
        if (def) def->setAttack(b, car, car, def->damage);
        return true;
    });
    return car;
}

// Out of 256 rolls, 64 give nothing, 64 give 5, 64 give 2, 32 give 1, 24 give 10, 6 give 20 and 2
// give 50, an average of about 3.7. The tests run from high to low, so their order matters.
int cStatePlay3::randmoney() {
    const int r = rand() % 256;
    if (r >= 192) return 0;
    if (r >= 128) return 5;
    if (r >= 64) return 2;
    if (r >= 32) return 1;
    if (r >= 8) return 10;
    if (r >= 2) return 20;
    return 50;
}

void cStatePlay3::rnddropitem(const float (&pos)[3]) {
    cItem3* drop = nullptr;
    int kind = SOBJ_MONEY;
    int amount = 0;
    const bool street = def.street();
    // On the street 28 rolls of 128 give a coke, 10 a mushroom and 90 go to the money roll;
    // elsewhere it is 10 and 90 of 100.
    const int c = street ? rand() % 128 : rand() % 100;
    if (street && c >= 100) {
        drop = new cItem3();
        kind = SOBJ_COKE6;
    } else if (c < 10) {
        const bool even = (rand() & 1) == 0;
        drop = even ? static_cast<cItem3*>(new cItem3mushred()) : new cItem3mushgreen();
        kind = even ? SOBJ_MUSHRED : SOBJ_MUSHGREEN;
    } else {
        amount = randmoney();
        // A quarter of the money rolls end here with no drop; nothing has been allocated yet on
        // this path.
        if (amount == 0) return;
    }
    const float yaw = float(rand()) * kRadiansPerDegree;
    addorrelease(sobjs, drop ? newItem(drop, 0, pos, yaw, kind) : newItemMoney(0, pos, yaw, kind, amount));
}

// Scales the hero's current values, so a second call on the same hero would compound the bonuses.
// With hpmax 100 and an hpbonus of 0.5 the result is 100 * 1.5 * 1.5 = 225, and hp is filled up to
// it. With no user or a costume out of range, costume 0 applies.
void cStatePlay3::applysupplements(cActor3* hero) {
    int k = gameuser3 ? gameuser3->costume : 0;
    if (k < 0 || k >= kCostumeCount) k = 0;
    const sCostumeInfo& c = costumeinfos[k];
    hero->hpmax = int(float(hero->hpmax) * (c.hpbonus + 1) * 1.5f);
    hero->hp = hero->hpmax;
    hero->punchpower = float(double(hero->punchpower) * (double(c.punchbonus) + 1) * 1.3);
    hero->kickpower = float(double(hero->kickpower) * (double(c.kickbonus) + 1) * 1.3);
}

bool cStatePlay3::addplayer(cActor3* a) { return actors.add(a); }
bool cStatePlay3::addsobj(cSceneObj3* o) { return sobjs.add(o); }
// Items share the list of props and cars, and so its capacity too.
bool cStatePlay3::additem(cSceneObj3* o) { return sobjs.add(o); }
bool cStatePlay3::addattack(cAttack3* a) { return attacks.add(a); }
bool cStatePlay3::addvfx(cVFX3* v) { return vfxs.add(v); }

// The stage decides what a knock-out means; the answer is true even without a stage.
bool cStatePlay3::adddead(cActor3* a) {
    if (stage) stage->adddead(a);
    return true;
}

void cStatePlay3::addhitlog(const sActorType3* type, int before, int hp, int hpmax) {
    gui.addhitlog(type, before, hp, hpmax);
}

void cStatePlay3::load_vfxdatas(cLoader& l) {
    // One sheet serves every effect kind; the kinds differ in frame table, frame count and
    // offsets.
    efftex = l.loadTexture(vfxsheetname3, false);
    vfxdatas.setsize(VFX_KINDS);
    for (int i = 0; i < VFX_KINDS; ++i) {
        const sVFXKind3& k = vfxkinds3[i];
        vfxdatas[i] = load_vfxdata(l, efftex, k.table, k.frames, k.offx, k.offy);
    }
}

cVFXData3* cStatePlay3::load_vfxdata(cLoader&, cGraphTexture* t, const sCssData* table, int frames, int offx,
                                     int offy) {
    return newvfxdata3(t, table, frames, offx, offy);
}

void cStatePlay3::onb2Contact(b2Contact* c, bool begin) {
    if (!begin) return;
    cPhyObj3* a = phyobjof(c->GetFixtureA());
    cPhyObj3* b = phyobjof(c->GetFixtureB());
    if (!a || !b) return;
    // Box2D promises no useful order for the two fixtures, so the pair is tried both ways until
    // one call settles it.
    if (!contactcheck(a, b)) contactcheck(b, a);
}

// True means the pair is settled, even if nothing was recorded: an attack meeting an item returns
// true without a hit. The casts rely on shapetype, so an object reporting SHAPE3_ATTACK must be a
// cAttack3 and one reporting SHAPE3_ITEM a cItem3.
bool cStatePlay3::contactcheck(cPhyObj3* a, cPhyObj3* b) {
    const int ta = a->shapetype();
    if (ta == SHAPE3_ATTACK) {
        if (b->shapetype() == SHAPE3_SOLID) static_cast<cAttack3*>(a)->onhit(static_cast<cSceneObj3*>(b));
        return true;
    }
    if (ta == SHAPE3_ITEM) {
        if (b->shapetype() == SHAPE3_SOLID) static_cast<cSceneObj3*>(b)->ontouchitem(static_cast<cItem3*>(a));
        return true;
    }
    return false;
}

bool cStatePlay3::onb2PreSolve(b2Contact* c, const b2Manifold*, cPhyObj3* a, cPhyObj3* b) {
    if (a->shapetype() == SHAPE3_ITEM && b->shapetype() == SHAPE3_SOLID) {
        // Lets the solid object pass through the item while the touch is still reported by the
        // begin event. Box2D enables the contact again on the next step, so this has to be
        // repeated for as long as they overlap.
        c->SetEnabled(false);
        return true;
    }
    return false;
}
