#pragma once
#include "fight/field/attackdata3.h"
#include "fight/field/attackdoer.h"
#include "fight/base/phyobj3.h"

class cSceneObj3;

// One live blow: a sensor volume on its carrier's body. Objects it begins to
// overlap during a physics step are recorded by onhit (from the contact
// callback, so nothing is dealt there); the next process deals every
// recorded hit through the object's state_hitted and counts `life` down; the
// run that takes it below 0 ends the blow. Holds one reference on owner,
// carrier and every recorded hit.
class cAttack3 : public cPhyObj3 {
public:
    static constexpr int kMaxHits = 37;

    cAttackData3* data = nullptr;     // borrowed
    cSceneObj3* owner = nullptr;      // never hit by this blow; may be null
    cSceneObj3* carrier = nullptr;    // carries the volume
    cSceneObj3* hits[kMaxHits] = {};  // touched since the last process
    int hitcount = 0;
    b2Body* body = nullptr;        // the carrier's body
    b2Fixture* fixture = nullptr;  // the volume; destroyed by unload
    int life = 0;                  // remaining ticks
    int power = 0;                 // damage dealt
    // Fighters whose spark was already shown when the volume was seen on
    // them at the end of a tick, before the next step reports the touch
    // (fight/field/blowsparks3.h); one reference each, given back by the hit
    // (whatever it finds) or by the next process, whichever comes first.
    cSceneObj3* foreseen[kMaxHits] = {};
    int foreseencount = 0;

    cAttack3() = default;

    int shapetype() override { return 2; }
    // Records o (not the owner); a single-hit blow then ends at its next
    // process, so everything touched in the same step is still hit.
    virtual bool onhit(cSceneObj3* o);
    // Marks o as foreseen; false when it already is (or the list is full).
    bool foresee(cSceneObj3* o);
    // True when o was foreseen, which it then no longer is: its hit has come.
    bool takeforeseen(const cSceneObj3* o);

    void virtualdelete() override;
    void load(cLoader&) override;
    void unload() override;
    void reset() override;
    int process(int tick) override;

protected:
    ~cAttack3() override = default;
};
