#pragma once
#include "core/gamestate.h"

class cAttack3;
class cFightField3;
class cSceneObj3;

// What a scenery prop does when a blow reaches it (cSceneObj3::state_hitted
// forwards to its doer). The base does nothing.
class cAttackDoer : public cGameState {
public:
    virtual void doatt(cSceneObj3* obj, cAttack3* blow);

    // A random hit effect (spark, blood or explosion) at p, added to the field.
    void addhitvfx(cFightField3* field, const float (&p)[3]);

protected:
    ~cAttackDoer() override = default;
};

// Breakable props: every blow costs the prop its definition's base damage;
// at 0 the prop is finished and drops a reward.
class cAttackDoerPopI : public cAttackDoer {
public:
    void doatt(cSceneObj3* obj, cAttack3* blow) override;

protected:
    ~cAttackDoerPopI() override = default;
};
