#pragma once
#include <cstdint>
#include "core/gamestate.h"

struct b2Filter;

// What a fixture's owner is when a contact is routed (shapetype()).
enum eShapeType3 : int32_t {
    SHAPE3_PLAIN = 0,   // ignored by every contact handler
    SHAPE3_ATTACK = 2,  // the hit volume of a blow or projectile (cAttack3)
    SHAPE3_ITEM = 3,    // a pick-up (cItem3 and subclasses)
    SHAPE3_SOLID = 4,   // fighters, props, bullets, cars, effects: can be hit, can touch items
};

// Collision categories. Box2D's rule: two fixtures of the same non-zero group
// collide when the group is positive and never when negative; otherwise only
// when each one's mask holds the other's category.
namespace cat3 {
constexpr uint16_t BOUNDARY = 0x01;  // stage edges and walls
constexpr uint16_t ATTACK = 0x02;    // hit volumes
constexpr uint16_t HITTABLE = 0x04;  // what an attack can hit: fighters and props
constexpr uint16_t FIGHTER = 0x08;
constexpr uint16_t HERO = 0x10;
constexpr uint16_t ITEM = 0x20;
constexpr uint16_t PROP = 0x40;
}  // namespace cat3

// The filters in use, one home for every kind of fixture.
struct sFilter3 {
    uint16_t category;
    uint16_t mask;
    int16_t group;
};
namespace filter3 {
constexpr sFilter3 boundary{0x01, 0xFFFF, 0};
constexpr sFilter3 streetwall{0x01, 0x10, -3};  // stops the hero alone
constexpr sFilter3 prop{0x44, 0x2B, 2};
constexpr sFilter3 itemfalling{0x20, 0x41, 1};  // props and boundaries only
constexpr sFilter3 itemresting{0x20, 0x51, 1};  // adds the hero
constexpr sFilter3 attack{0x02, 0x04, -2};      // attack volumes never touch each other
constexpr sFilter3 herospawn{0x1C, 0x03, 2};    // the hero before his first state change
constexpr sFilter3 fighterload{0x0C, 0x03, 2};  // a fighter's body as it is created
}  // namespace filter3

// The filter of a fighter in collide mode m (only the bits 0x02 and 0x04 are
// read). Bit 0x04 admits attack volumes; bit 0x02 leaves group 2 (where
// fighters and props always push each other) so another fighter is met only
// when it has 0x02 too; only the hero with 0x02 admits items.
sFilter3 fighterfilter3(int m, bool hero);
// Writes f into a Box2D filter.
void tob2filter(const sFilter3& f, b2Filter& out);

// Anything that owns a fixture and can be told apart in a contact. Fixture
// user data of every game fixture is its cPhyObj3; stage boundaries carry none.
//
// Every instance is counted (live()): scene objects, fighters, blows,
// bullets, items, effects and effect kinds, so a released fight can be
// checked to have freed all of them.
class cPhyObj3 : public cGameState {
public:
    cPhyObj3() { ++livecount; }
    cPhyObj3(const cPhyObj3&) = delete;
    cPhyObj3& operator=(const cPhyObj3&) = delete;

    virtual int shapetype() { return SHAPE3_PLAIN; }
    // Kept for the object model; nothing calls it.
    virtual void onContact(cPhyObj3*) {}

    // Instances alive now.
    static int live() { return livecount; }

protected:
    ~cPhyObj3() override { --livecount; }

private:
    static inline int livecount = 0;
};

class b2Fixture;
// The game object a fixture belongs to, or null (stage boundaries).
cPhyObj3* phyobjof(b2Fixture* f);
// Makes o the owner a contact reports for f.
void setphyobj(b2Fixture* f, cPhyObj3* o);
