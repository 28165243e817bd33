#pragma once
// Hit sparks shown on the frame a blow meets a fighter.
//
// A blow's volume is made at the end of an attack state, after that tick's
// physics step, and the step of the next tick is the one that reports the
// touch; the hit (damage, reaction, spark) is dealt then. The fighter is
// already inside the volume in the frame drawn between the two, with the
// fist or foot on him, so the spark would come a frame after the blow is
// seen to land. The touch the next step will report is decided by the
// bodies' places at the end of this tick, which nothing changes before that
// step: so at the end of the tick every live blow is checked for fighters it
// newly overlaps as the step will find them, and their spark is shown now.
// The blow remembers them (cAttack3::foresee), and their hit, dealt in the
// next tick as before, shows no second spark.
//
// Drawing only: nothing the game decides is touched, no random number is
// drawn (a fighter's spark is always kind 0), and a touch not foreseen
// still shows its spark with its hit.

class cFightField3;

// Shows the spark of every blow that the next physics step will report
// touching a fighter it has not touched yet. Called at the end of a tick.
void foreseeblowsparks3(cFightField3& fight);
