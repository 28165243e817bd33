/*
 * Runs a fighter, the player's or an AI enemy, through his ticks: timers, position read back from
 * Box2D, steering by stick or AI step, states, velocity and root motion, pick-up, combos and the
 * final pose. Two state tracks run side by side, and an act state other than AS_NONE takes
 * precedence over the move state for motion and pose; both write the shared frame. Punch and kick
 * keys and item contacts just leave requests that process takes up later, while a hit changes hit
 * points, state and velocity at once. load has to come before reset, since the states set the
 * filter of the fixture that load creates.
 */
#include "fight/field/actor3.h"

#include <box2d/box2d.h>
#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "controls/buttonkeys.h"
#include "engine3d/g3defmodelskeleton.h"
#include "engine3d/g3defmodelskin.h"
#include "engine3d/g3defskeletonani.h"
#include "engine3d/g3modelskeleton.h"
#include "engine3d/g3modelskin.h"
#include "engine3d/g3defmodel.h"
#include "engine3d/math3d.h"
#include "graphics/graph.h"
#include "graphics/graphtexture.h"
#include "fight/base/aichainer.h"
#include "fight/field/attack3.h"
#include "fight/base/b2dbody.h"
#include "fight/field/bullet3.h"
#include "fight/field/bulletdata3.h"
#include "fight/field/item3.h"
#include "fight/field/fightfield3.h"
#include "fight/field/vfx3.h"
#include "platform/base/log.h"

// Which part of the look BUTTON_LOOK changes. The player's steer writes it from the last stick
// direction beyond the dead zone and cyclelook reads it: 0 head, 1 body texture, 2 right hand, 3
// left hand.
int setopt = 0;

namespace {

// Added to vz once per tick, as vz is to the height. A launch of 60 gives vz = 60 * 0.5 / 30 = 1,
// and from height 0 the fighter lands in the 26th tick.
constexpr float kFallGravity = -0.08166667f;
constexpr int kComboGap = 30;     // ticks after which a combo starts over
constexpr int kRunAfter = 29;     // a walk lasting longer than this becomes a run
constexpr float kDashSpeed = 15;  // units per physics second
constexpr int kGrowTicks = 200, kArmourTicks = 400;
constexpr float kSparkHeight = 1.5f;  // a hit spark shows this far above the fighter's feet

// Angle of the facing that looks along (x, y).
float facingof(float x, float y) { return std::atan2(x, -y); }

// Brings an angle into -pi .. pi, so a difference of two facings describes the shorter way round:
// 4 becomes about -2.28.
float wrapangle(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

// The root joint of frame f of a, with f wrapped into the animation, or null.
const md5_joint_t* rootof(const cG3DefSkeletonAni* a, int f) {
    if (!a || a->numFrames <= 0) return nullptr;
    // C++ keeps the sign of the dividend in %, hence the second step: with 30 frames, -1 gives -1,
    // then 29.
    const int n = a->numFrames;
    return a->getframe(((f % n) + n) % n);
}

}  // namespace

// Rotates and also mirrors x: at angle 0 the point (x, y) becomes (-x, y). move() applies the same
// mapping to root motion.
void rotatepoint2d(float angle, float x, float y, float* ox, float* oy) {
    const float c = std::cos(angle), s = std::sin(angle);
    *ox = -(x * c + y * s);
    *oy = x * s + y * c;
}

// Keeps the nearest item offered and holds one reference to it. Returns true when i is the item
// held afterwards; at equal distance the earlier one stays.
bool sItemTarget::addchoice(cSceneObj3* self, cItem3* i) {
    if (!i) return false;
    if (item == i) return true;
    const float dx = i->pos[0] - self->pos[0], dy = i->pos[1] - self->pos[1];
    const float d2 = dx * dx + dy * dy;
    if (item && !(d2 < dist2)) return false;
    // The case item == i has already returned, so this never drops the reference of the item about
    // to be taken.
    releaseref(item);
    ++i->refcount;
    item = i;
    dist2 = d2;
    return true;
}

void sItemTarget::clear() {
    releaseref(item);
    dist2 = 0;
}

// Without a field the clock stands at 0, so the state and timer code needs no check of its own.
int cActor3::now() const { return field ? field->tick : 0; }

bool cActor3::isplayer() const { return field && field->player == this; }

void cActor3::load(cLoader& L) {
    loader_ = &L;
    // The bonuses of applyscalepower are added to and subtracted from these values, so they start
    // from 1 here.
    punchpower = kickpower = 1;
    if (!actordata || !actordata->skeleton || !actordata->skin) {
        engine::logError("Error: fighter loaded without a fighter definition");
        return;
    }
    // The fighter gets his own skeleton and skins because pose rewrites them for his current
    // frame, while the definition stays as the source. The skeleton comes first: fitting either
    // skin needs it.
    skeletoninst = actordata->skeleton->clone();
    skininst = new cG3ModelSkin("actor", *actordata->skin);
    skininst->modifyskin(*actordata->skin, *skeletoninst);
    skininst->GenerateLightingInfo(*actordata->skin, *actordata->skeleton);
    if (actordata->farskin) {
        farskininst = new cG3ModelSkin("actorfar", *actordata->farskin);
        farskininst->modifyskin(*actordata->farskin, *skeletoninst);
        farskininst->GenerateLightingInfo(*actordata->farskin, *actordata->skeleton);
    }
    drawsfar = false;
    createbody();
}

// Needs type to be set. The circle's diameter is the type's size, the same convention resizehitbox
// uses, and the loading filter holds until the first act state with a record sets its collide
// mode.
void cActor3::createbody() {
    if (!field) return;
    b2CircleShape circle;
    circle.m_radius = type->size * 0.5f;
    sB2dBodyDef3 def;
    def.owner = this;
    def.shape = &circle;
    def.filter = filter3::fighterload;
    const sB2dBody3 made = b2dnewbody(field->world, def);
    body = made.body;
    fixture = made.fixture;
}

void cActor3::unload() {
    // Gives back the reference to an item that was touched but not yet picked up.
    pickup.clear();
    destroybody();
    releasegraphobj(skininst);
    skininst = nullptr;
    releasegraphobj(farskininst);
    farskininst = nullptr;
    releasegraphobj(skeletoninst);
    skeletoninst = nullptr;
}

void cActor3::reset() {
    finished = 0;
    const float origin[3] = {0, 0, 0};
    setpos(origin);
    setrot(eul3(0, 0, 0));
    hp = hpmax;
    gravity = vz = 0;
    airborne = false;
    waypoint[0] = float(std::rand() % 100);
    waypoint[1] = float(std::rand() % 100);
    // Both states are forced so that they start afresh even when the fighter is already in them;
    // otherwise their start ticks would stay old.
    statemove(AS_STAND, true);
    stateact(AS_NONE, true);
    punchcombo = kickcombo = 0;
    lastpunch = lastkick = 0;
    wantpunch = wantkick = false;
    powerupuntil = resistuntil = 0;
    // Equal sizes mean that process has no growth to play.
    targetsize = cursize = type->size;
    frame = 0;
}

// Enters an act state and restarts its clock. Without force the current state is refused, so it is
// not restarted; a state without a record changes nothing, which keeps actstate and actinfo in
// step.
bool cActor3::stateact(int s, bool force) {
    if (!force && s == actstate) return false;
    const sActor3StateInfo* info = actordata ? actordata->stateinfo(s) : nullptr;
    if (!info) return false;  // empty slot or no such state
    actstate = s;
    actinfo = info;
    actstart = now();
    frame = info->firstframe;
    setcollidemode(info->collidemode);
    return true;
}

// The counterpart for the move track. It leaves the collide mode alone, as that belongs to the act
// state.
bool cActor3::statemove(int s, bool force) {
    if (!force && s == movestate) return false;
    const sActor3StateInfo* info = actordata ? actordata->stateinfo(s) : nullptr;
    if (!info) return false;
    movestate = s;
    moveinfo = info;
    movestart = now();
    frame = info->firstframe;
    return true;
}

void cActor3::setcollidemode(int m) {
    if (!fixture) return;
    b2Filter f;
    tob2filter(fighterfilter3(m, isplayer()), f);
    // Box2D filters existing contacts anew after this call, so the mode also takes effect between
    // fighters who already touch.
    fixture->SetFilterData(f);
}

// The collision circle changes at once, whereas the drawn size cursize approaches targetsize over
// several ticks in process.
void cActor3::resizehitbox(float d) {
    targetsize = d;
    if (fixture && fixture->GetType() == b2Shape::e_circle)
        static_cast<b2CircleShape*>(fixture->GetShape())->m_radius = d * 0.5f;
    if (actinfo) setcollidemode(actinfo->collidemode);
}

int cActor3::state_uphp(int n) {
    if (actordata) actordata->playsound(SND_POWERUP);
    // Healing stops at the maximum: 90 + 20 with hpmax 100 gives 100.
    hp = std::min(hp + n, hpmax);
    return hp;
}

// A second armour lengthens the first: one running until tick 500 then ends at 900. Zero stands
// for no armour, and the time then counts from now.
void cActor3::applyresist() { resistuntil = (resistuntil ? resistuntil : now()) + kArmourTicks; }

void cActor3::applyscalepower() {
    // While the power-up runs, another one adds time but no strength, because runtimers takes the
    // bonus off just once.
    if (powerupuntil) {
        powerupuntil += kGrowTicks;
        return;
    }
    powerupuntil = now() + kGrowTicks;
    // The drawn size first drops and then grows past normal. With size 1 it starts at 0.8 and
    // process takes it through 1.05 and 1.175 towards 1.3.
    cursize *= 0.8f;
    resizehitbox(type->size + 0.3f);
    punchpower += 0.1f;
    kickpower += 0.1f;
}

void cActor3::ontouchitem(cItem3* i) {
    // An item with gravity is still falling and cannot be taken yet. The touch is merely noted
    // here; process does the pick-up, so of several items touched before it runs the nearest one
    // wins.
    if (finished || !i || i->finished || i->gravity != 0) return;
    pickup.addchoice(this, i);
}

cBullet3* cActor3::firebullet(cBulletData3* d, float v) {
    if (!d || !field || !loader_) return nullptr;
    auto* b = new cBullet3();
    b->id = -1;
    d->setbullet(b);
    b->field = field;
    return loadresetadd(field->sobjs, b, loader_, nostep3, [&](cBullet3* o) {
        const float a = rot.z;
        // The facing a looks along (sin a, -cos a), so at angle 0 the bullet flies towards
        // negative y.
        if (o->body) o->body->SetLinearVelocity(b2Vec2(v * std::sin(a), -v * std::cos(a)));
        o->setpos(pos);
        o->setrot(rot);
    });
}

// Starts an AI step with fresh timers. The waypoint is left to the next getaigoing, which runs
// after steer has refreshed the hero's position.
void cActor3::setai(int i) {
    aistep = i;
    aistepstart = now();
    aiwait = 0;
    needwaypoint = true;
}

// Draws the next step by cumulative chance. With chances 300 and 1000 a draw of 300 still takes
// the first step and 301 the second. The loop has no bound of its own and relies on the closing
// chance of 1000.
void cActor3::ai_rndnext(int start) {
    const int r = std::rand() % 1000;
    int i = start;
    while (aisteps[i].chance < r) ++i;
    setai(i);
}

void cActor3::ai_finddir() {
    const sAIStep& s = aisteps[aistep];
    const float base = facingof(tohero[0], tohero[1]);
    // Two separate statements fix the order of the draws, which a single expression would leave
    // open.
    const int a = std::rand();
    const int b = std::rand();
    // With angmin and angrange both 120 the offset runs from -120 to 119 degrees. Their sum must
    // not be 0, since it is the divisor.
    const float angle = base + float((a % (s.angmin + s.angrange)) - s.angmin) * kRadiansPerDegree;
    const float d = float(double(s.dist) + double(s.distrand) * double(b % 100) * 0.01);
    // The minus direction leads from the hero back towards the enemy, so offset 0 puts the
    // waypoint on the enemy's own side. With dist 2, distrand 1 and a draw of 50 it lies 2.5 away.
    waypoint[0] = heropos[0] - d * std::sin(angle);
    waypoint[1] = heropos[1] + d * std::cos(angle);
    needwaypoint = false;
}

// Gives the unnormalised way to the waypoint and decides when the AI step ends: by attack, by
// timeout or by a long wait. During an act state it returns (0, 0) and no step is changed.
void cActor3::getaigoing(float& dx, float& dy) {
    dx = dy = 0;
    if (!aisteps || actstate != AS_NONE) return;
    if (needwaypoint) ai_finddir();
    const sAIStep& s = aisteps[aistep];
    const float q = tohero[0] * tohero[0] + tohero[1] * tohero[1];
    if (s.mind2 < q && q < s.maxd2) {
        // For this tick the enemy heads straight for the hero; the step drawn below asks for a new
        // waypoint.
        waypoint[0] = heropos[0];
        waypoint[1] = heropos[1];
        stateact(s.attackstate, false);
        ai_rndnext(s.nextonattack);
    } else if (now() > aistepstart + s.timeout) {
        ai_rndnext(s.nextontimeout);
    } else {
        const float wx = waypoint[0] - pos[0], wy = waypoint[1] - pos[1];
        // The && counts ticks only within about 0.32 of the waypoint. With waitticks 10, the
        // eleventh such tick leaves the step.
        if (wx * wx + wy * wy < 0.1f && ++aiwait > s.waitticks) ai_rndnext(s.nextontimeout);
    }
    dx = waypoint[0] - pos[0];
    dy = waypoint[1] - pos[1];
}

// ---- per tick ---------------------------------------------------------------

int cActor3::process(int) {
    // A nonzero result makes cObjList3::processall release the fighter.
    if (finished) return finished;
    runtimers();
    if (targetsize != cursize) {
        const float r = targetsize / cursize;
        // Halves the remaining difference per tick and snaps to the target once within 2.5
        // percent, so the approach comes to an end.
        if (r < 0.975f || r > 1.025f) cursize *= 1 + (r - 1) * 0.5f;
        else cursize = targetsize;
    }
    // The world step has moved the body, so x and y are taken over before anything measures
    // distances. Height is not Box2D's and stays with falltick.
    if (body) {
        pos[0] = body->GetPosition().x;
        pos[1] = body->GetPosition().y;
    }
    float d[2];
    steer(d);
    process_state(d);
    move(d);
    if (pickup.item) {
        cItem3* i = pickup.item;
        // The reference in pickup keeps the item alive during onpick and is given back afterwards.
        i->onpick(this);
        pickup.clear();
    }
    // Runs after move, so a blow chosen here is posed in this tick but moves the fighter from the
    // next one. Requests made during an act state wait until it is over.
    if (actstate == AS_NONE) combos();
    const sActor3StateInfo* s = actstate != AS_NONE ? actinfo : moveinfo;
    if (s) pose(*s, frame, false);
    return finished;
}

void cActor3::runtimers() {
    const int t = now();
    // The tick named by the timer still counts; the effect ends in the one after it.
    if (resistuntil && resistuntil < t) resistuntil = 0;
    if (powerupuntil && powerupuntil < t) {
        powerupuntil = 0;
        // Undoes applyscalepower: the drawn size jumps up by a quarter, then shrinks back to the
        // type's size, and the power bonuses come off.
        cursize *= 1.25f;
        resizehitbox(type->size);
        punchpower -= 0.1f;
        kickpower -= 0.1f;
    }
}

// The steering direction, unit length or (0, 0) when standing.
void cActor3::steer(float (&d)[2]) {
    float lim2;
    if (isplayer()) {
        const float sx = float(field->stick.pullx), sy = float(field->stick.pully);
        d[0] = sx;
        d[1] = -sy;
        // The stick's y axis is tested first, so a diagonal beyond both dead zones selects 0 or 1.
        if (sy > field->stickdeady) setopt = 1;
        else if (sy < -field->stickdeady) setopt = 0;
        else if (sx > field->stickdeadx) setopt = 2;
        else if (sx < -field->stickdeadx) setopt = 3;
        lim2 = 0.01f;
    } else {
        const cActor3* hero = field ? field->player : nullptr;
        // Without a hero the enemy's own position stands in, which makes tohero (0, 0).
        heropos[0] = hero ? hero->pos[0] : pos[0];
        heropos[1] = hero ? hero->pos[1] : pos[1];
        tohero[0] = heropos[0] - pos[0];
        tohero[1] = heropos[1] - pos[1];
        getaigoing(d[0], d[1]);
        lim2 = 1.25f;
    }
    const float l2 = d[0] * d[0] + d[1] * d[1];
    // A player's pull below 0.1 counts as standing. An enemy has arrived within about 1.12 of his
    // waypoint, which is then moved to where he stands, so getaigoing starts counting his wait.
    if (l2 < lim2 || l2 == 0) {
        waypoint[0] = pos[0];
        waypoint[1] = pos[1];
        d[0] = d[1] = 0;
        return;
    }
    const float l = std::sqrt(l2);
    d[0] /= l;
    d[1] /= l;
}

void cActor3::process_state(const float (&d)[2]) {
    // Falling goes first because a landing may end the act state. The move track runs only when no
    // act state is left, or it would overwrite the act state's frame.
    if (gravity != 0) falltick();
    if (actstate != AS_NONE && runacttrack()) return;
    runmovetrack(d);
}

// Height under the game's own gravity; touching down ends the act state.
void cActor3::falltick() {
    const float oldvz = vz;
    vz += gravity;
    // The height uses the speed from before this tick's gravity, so a launch rises by its full vz
    // at first.
    pos[2] += oldvz;
    if (pos[2] >= 0) return;
    // Only a fast landing is heard; with kFallGravity that means falling faster than about 0.41
    // per tick.
    if (vz < 5 * gravity && actordata) actordata->playsound(SND_LAND);
    airborne = false;
    pos[2] = 0;
    // Cleared before onactdidend, which would otherwise take the fighter for airborne and might
    // repeat the state.
    gravity = vz = 0;
    // Only an act state can end: with the act track idle, its record's
    // successor (a move state) must not be entered as an act state.
    if (actstate != AS_NONE) onactdidend();
}

// Advances the act state; true while one is still running afterwards.
bool cActor3::runacttrack() {
    float e = float(now() - actstart) * actinfo->rate;
    if (e < 0) e = 0;
    // The bound is inclusive: with 10 frames at rate 0.5 the state shows for ticks 0 to 20 and
    // ends at 21. The successor may be AS_NONE, in which case the move track takes over in the
    // same tick.
    if (e <= float(actinfo->frames)) frame = actinfo->firstframe + e;
    else onactdidend();
    return actstate != AS_NONE;
}

void cActor3::runmovetrack(const float (&d)[2]) {
    // In the air the move state is kept. On the ground a walk turns into a run once it has lasted
    // 30 ticks.
    if (gravity == 0) {
        if (d[0] != 0 || d[1] != 0) {
            if (movestate == AS_WALK) {
                if (now() - movestart > kRunAfter) statemove(AS_RUN, false);
            } else if (movestate != AS_RUN) {
                statemove(AS_WALK, false);
            }
        } else if (movestate != AS_STAND) {
            statemove(AS_STAND, false);
        }
    }
    if (!moveinfo || moveinfo->frames <= 0) return;
    const float e = float(now() - movestart) * moveinfo->rate;
    const float n = float(moveinfo->frames);
    // Move states loop: 25 frames into a cycle of 10 shows frame 5. The check above keeps n from
    // being 0.
    frame = moveinfo->firstframe + (e - n * std::floor(e / n));
}

// Root motion of the current frame: the root's x/y step from the previous
// frame. The previous frame of frame 0 is the animation's last one (the
// lookup wraps instead of reading frame -1).
bool cActor3::rootstep(const sActor3StateInfo& s, float (&delta)[2]) const {
    const int f = int(frame);
    const md5_joint_t* cur = rootof(s.anim, f);
    const md5_joint_t* prev = rootof(s.anim, int(frame - 1));
    if (!cur || !prev) return false;
    delta[0] = cur->pos[0] - prev->pos[0];
    delta[1] = cur->pos[1] - prev->pos[1];
    return true;
}

// Steps 7 to 11 of a tick: velocity, turning and root motion of the state
// now current.
void cActor3::move(const float (&d)[2]) {
    const sActor3StateInfo* s = actstate != AS_NONE ? actinfo : moveinfo;
    if (!s || !s->paras) return;
    const sMoveParas& p = *s->paras;
    b2Vec2 v(0, 0);
    if (body && p.keep != 1) v = p.keep * body->GetLinearVelocity();
    float delta[2] = {0, 0};
    const bool hasroot = rootstep(*s, delta);
    if (hasroot && skeletoninst && skeletoninst->num_joints > 0) {
        const md5_joint_t* cur = rootof(s->anim, int(frame));
        md5_joint_t& root = skeletoninst->joints[0];
        // The root's displacement goes into the fighter's position further down; left in the joint
        // it would be drawn as well.
        root.pos[0] = root.pos[1] = root.pos[2] = 0;
        for (int k = 0; k < 4; ++k) root.orient[k] = cur->orient[k];
    }
    if (p.turn != 0) turn(d, p.turn);
    if (p.speed != 0) {
        // d has unit length or is (0, 0), so the added speed does not depend on how far the stick
        // is pulled.
        v.x += d[0] * p.speed * speedmul;
        v.y += d[1] * p.speed * speedmul;
    }
    if (body) body->SetLinearVelocity(v);
    if (delta[0] != 0 || delta[1] != 0) {
        const float a = rot.z;
        float np[3] = {pos[0], pos[1], pos[2]};
        // At rot.z 0 a root step of (0, -1) moves him by (0, -1), the way he faces; other angles
        // turn the step along with him.
        np[0] -= delta[0] * std::cos(a) + delta[1] * std::sin(a);
        np[1] += delta[0] * std::sin(a) + delta[1] * std::cos(a);
        setpos(np);
    }
}

// Turns by at most half of rate, in radians, per tick. Enemies face the hero unless they run; the
// player and running enemies face where they are going. Without a direction the facing stays.
void cActor3::turn(const float (&d)[2], float rate) {
    const float* want = d;
    if (!isplayer() && movestate != AS_RUN) want = tohero;
    if (want[0] == 0 && want[1] == 0) return;
    // From 3.0 to -3.0 the plain difference is -6.0; wrapped it is about 0.28, a short turn across
    // the seam.
    const float delta = wrapangle(facingof(want[0], want[1]) - rot.z);
    if (delta == 0) return;
    const float lim = rate * 0.5f;
    const float step = delta > lim ? lim : (delta < -lim ? -lim : delta);
    eul3 r = rot;
    r.z = wrapangle(rot.z + step);
    setrot(r);
}

void cActor3::combos() {
    const int t = now();
    int s;
    // With both requests pending the punch goes first and the kick waits for the next idle tick.
    if (wantpunch) {
        if (t - lastpunch > kComboGap) {
            punchcombo = 0;
            s = AS_PUNCH1;
        } else {
            // The counter was raised by the previous punch, so the second punch within the gap
            // uses entry 1, and after entry 6 the chain returns to entry 0.
            s = punchcombostates[punchcombo % 7];
        }
        stateact(s, false);
        lastpunch = t;
        wantpunch = false;
        ++punchcombo;
    } else if (wantkick) {
        // A kick breaks the punch chain, whereas a punch leaves the kick chain as it is.
        punchcombo = 0;
        if (t - lastkick > kComboGap) {
            kickcombo = 0;
            s = kickcombostates[0];
        } else {
            s = kickcombostates[kickcombo % 4];
        }
        stateact(s, false);
        lastkick = t;
        wantkick = false;
        ++kickcombo;
    } else {
        return;
    }
    if (actordata) actordata->playsound(SND_BLOW);
}

// Sets the skeleton to frame f and refits the skin. With setroot it also takes the root's
// orientation from that frame, for a pose that move() has not prepared.
void cActor3::pose(const sActor3StateInfo& s, float f, bool setroot) {
    if (!skeletoninst || !skininst || !actordata || !s.anim) return;
    if (setroot && skeletoninst->num_joints > 0) {
        if (const md5_joint_t* r = rootof(s.anim, int(f))) {
            md5_joint_t& root = skeletoninst->joints[0];
            root.pos[0] = root.pos[1] = root.pos[2] = 0;
            for (int k = 0; k < 4; ++k) root.orient[k] = r->orient[k];
        }
    }
    s.anim->animateskeletoni(*skeletoninst, int(f), 1);
    refitskin();
}

void cActor3::refitskin() {
    // drawsfar is set only by choosebody after it has checked the far skin, so no check is needed
    // here.
    if (drawsfar) farskininst->modifyskin(*actordata->farskin, *skeletoninst);
    else skininst->modifyskin(*actordata->skin, *skeletoninst);
}

void cActor3::choosebody(float fraction) {
    if (!farskininst || !skininst || !skeletoninst || !actordata || !actordata->farskin) return;
    // Between the two thresholds the present body stays, so a fighter near the limit does not
    // flicker from one to the other.
    const bool far = drawsfar ? fraction <= kFullBodyAbove : fraction < kFarBodyBelow;
    if (far == drawsfar) return;
    drawsfar = far;
    // The newly chosen skin still has the shape of the pose it was last fitted to.
    refitskin();
}

// ---- endings and hits ---------------------------------------------------------

void cActor3::onactdidend() {
    // Picks the successor of the ended act state and starts its blow, if it has one. r keeps the
    // old record at hand, since stateact replaces actinfo.
    const sActor3StateInfo* r = actinfo;
    if (!r) return;
    int n = r->next;
    if (r->state == AS_LYING) {
        if (hp <= 0) knockout();
        n = AS_GETUP;
    } else {
        if (gravity != 0) {
            // The first ending in the air proceeds; later ones repeat the
            // state until the fighter lands.
            if (!airborne) airborne = true;
            else n = r->state;
        }
        if (r->attack >= 0) startblow(*r);
    }
    // Forced, because in the air the successor can be the same state, which must start again.
    stateact(n, true);
}

// The end of the lying state with no hit points left.
void cActor3::knockout() {
    if (!field || finished) return;
    // The hero stays in the field and the loss is just flagged. An enemy drops an item, is entered
    // among the dead and leaves through his finished flag.
    if (isplayer()) {
        field->playerlost = true;
        return;
    }
    field->rnddropitem(pos);
    field->adddead(this);
    finished = 1;
}

void cActor3::startblow(const sActor3StateInfo& r) {
    if (!actordata || !field || !loader_ || r.attack >= actordata->attackdatas.count) return;
    cAttackData3* def = actordata->attackdatas[r.attack];
    if (!def) return;
    cSceneObj3* carrier = this;
    if (r.attack == kEnergyBallAttack) {
        // The ball's blow ends its carrier: without a projectile it is not
        // started, or it would take the thrower off the field.
        cBulletData3* ball =
            kEnergyBallBullet < actordata->bulletdatas.count ? actordata->bulletdatas[kEnergyBallBullet] : nullptr;
        if (!ball) return;
        actordata->playsound(SND_JET);
        carrier = firebullet(ball, kEnergyBallSpeed);
        if (!carrier) return;
    }
    float m = type->powerfactor;
    // Attacks 0 and 1 grow with punchpower and attack 2 with kickpower; the others scale by the
    // type alone.
    if (r.attack == 0 || r.attack == 1) m *= punchpower;
    else if (r.attack == 2) m *= kickpower;
    // Rounded up: damage 7 with a factor of 1.1 gives 7.7 and so 8.
    const int power = int(std::ceil(float(def->damage) * m));
    loadresetadd(field->attacks, new cAttack3(), loader_,
                 [&](cAttack3* b) { return def->setAttack(b, this, carrier, power); });
}

bool cActor3::state_hitted(cAttack3* b) {
    // The blow's foresight of this hit ends here, whatever the hit points:
    // it holds a reference, and a fighter already beaten by another blow in
    // this tick must still leave the field (and the world) when he is done.
    const bool foreseen = b && b->takeforeseen(this);
    if (hp <= 0 || !b || !b->data) return true;
    const int before = hp;
    hp -= isplayer() && field ? field->herodamage(b->power) : b->power;
    if (hp <= 0) hp = 0;
    if (field && !isplayer()) field->addhitlog(type, before, hp, hpmax);
    const cAttackData3& def = *b->data;
    bool knockdown = false, react = true;
    // The last hit point lost knocks down even through armour. Otherwise armour suppresses the
    // reaction though not the damage, and a power-up turns a knockdown into a plain hit.
    if (hp == 0) knockdown = true;
    else if (resistuntil) react = false;
    else knockdown = def.knockdown != 0 && !powerupuntil;
    // The random part chooses between AS_HIT1 and the state after it, so the two must stay
    // neighbours.
    if (react) stateact(knockdown ? AS_KNOCKDOWN : AS_HIT1 + std::rand() % 2, true);
    if (field) field->shakeforhit(*b, react && knockdown);
    if (field && isplayer()) field->rumbleforhit(knockdown);
    if (actordata) actordata->playsound(SND_HIT);
    if (b->carrier && body) {
        const float dx = pos[0] - b->carrier->pos[0], dy = pos[1] - b->carrier->pos[1];
        if (dx != 0 || dy != 0) {
            // Scales the offset from the carrier to the length of the knockback: offset (3, 4)
            // with knockback 10 gives k = 2 and velocity (6, 8). At the same spot there is no
            // direction and no push.
            const float k = float(def.knockback) / std::sqrt(dx * dx + dy * dy);
            body->SetLinearVelocity(b2Vec2(dx * k, dy * k));
        }
    }
    if (react && knockdown && def.launch != 0) {
        gravity = kFallGravity;
        vz = float(def.launch) * 0.5f / 30;
    }
    // A hit seen coming at the end of the last tick has its spark already.
    if (!foreseen) showhitspark();
    return true;
}

// ---- keys -------------------------------------------------------------------

bool cActor3::OnKeyEvent(const SEvent& e) {
    switch (e.key) {
        case BUTTON_PUNCH:
            if (e.pressed) wantpunch = true;
            return false;
        case BUTTON_KICK:
            if (e.pressed) wantkick = true;
            return true;
        case BUTTON_DASH:
            // A dash starts at once, but only out of an act state whose flag bit 0 permits it.
            if (e.pressed && actinfo && actinfo->paras && (actinfo->paras->flags & 1u)) dash();
            return true;
        case BUTTON_LOOK:
            // Reacts to the release, so holding the button changes the look once.
            if (!e.pressed) cyclelook();
            return true;
        default: return false;
    }
}

void cActor3::dash() {
    float dx = 0, dy = 0;
    if (field) {
        dx = float(field->stick.pullx);
        dy = -float(field->stick.pully);
    }
    const float l2 = dx * dx + dy * dy;
    if (l2 < 0.001f) {
        // Centred stick: backwards.
        dx = -std::sin(rot.z);
        dy = std::cos(rot.z);
    } else {
        const float l = std::sqrt(l2);
        dx /= l;
        dy /= l;
    }
    // Sets the velocity directly; later ticks treat it by the move parameters of the state then
    // current.
    if (body) body->SetLinearVelocity(b2Vec2(kDashSpeed * dx, kDashSpeed * dy));
    if (actordata) actordata->playsound(SND_DASH);
    stateact(AS_DASH, false);
}

void cActor3::cyclelook() {
    switch (setopt) {
        case 0: head = (head + 1) % kHeadCount; break;
        case 1: bodytex = (bodytex + 1) % kBodyTextureCount; break;
        case 2: rhand = (rhand + 1) % kRightHandCount; break;
        case 3: lhand = (lhand + 1) % kLeftHandCount; break;
        default: break;
    }
}

// ---- drawing ----------------------------------------------------------------

namespace {

// The armour flash, one colour per tick.
const cGraphColor kFlash[6] = {{255, 255, 255, 128}, {255, 128, 128, 255}, {255, 0, 255, 255},
                               {255, 255, 0, 0},     {255, 255, 0, 255},   {255, 0, 255, 0}};

void drawattachment(cGraph& g, const cG3ModelSkeleton& sk, int joint, const Array<cG3DefModel*>& list, int i) {
    // An index outside the list, such as -1, draws nothing, so a fighter may go without an
    // attachment.
    if (i < 0 || i >= list.count || !list[i] || joint >= sk.num_joints) return;
    float mat[16];
    Quat_toMat4(sk.joints[joint].orient, sk.joints[joint].pos, mat);
    // Push and pop keep one attachment's joint matrix from shifting the next.
    g.PushMatrix();
    g.MultMatrixf(mat);
    list[i]->draw(g);
    g.PopMatrix();
}

}  // namespace

void drawfighterbody(cGraph& g, const cActorData3& d, bool far, cG3ModelSkin& skin, const cG3ModelSkeleton& skeleton,
                     int bodytex, int head, int lhand, int rhand) {
    cGraphTexture* tex = bodytex >= 0 && bodytex < d.bodytextures.count ? d.bodytextures[bodytex] : nullptr;
    // Fighters with the same texture skip the repeated bind; curtexture must therefore match what
    // is really bound.
    if (tex && g.curtexture != tex) {
        g._glBindTexture(tex);
        g.curtexture = tex;
    }
    skin.draw(g, far ? *d.farskin : *d.skin);
    drawattachment(g, skeleton, kHeadJoint, far ? d.farheadmodels : d.headmodels, head);
    drawattachment(g, skeleton, kLeftHandJoint, far ? d.farlhandmodels : d.lhandmodels, lhand);
    drawattachment(g, skeleton, kRightHandJoint, far ? d.farrhandmodels : d.rhandmodels, rhand);
}

void cActor3::showhitspark() const {
    const float at[3] = {pos[0], pos[1], pos[2] + kSparkHeight};
    spawnvfx3(field, VFX_HIT, at);
}

float cActor3::fadeleft() const {
    // Only a beaten enemy on the ground fades. With frames = 9 there are 10 ticks, and the value
    // goes from 1 down to 0.1.
    if (actstate != AS_LYING || hp > 0 || !actinfo || isplayer()) return 1;
    const int ticks = actinfo->frames + 1;  // e = 0 .. frames is shown, then the knock-out
    const int shown = std::clamp(now() - actstart, 0, ticks - 1);
    return float(ticks - shown) / float(ticks);
}

void cActor3::draw(cGraph& g) {
    if (!skininst || !skeletoninst || !actordata) return;
    rot.toMat3(rotmat);
    m3tom4s(rotmat, pos, cursize, drawmat);
    // Multiplied into the current matrix and not popped here.
    g.MultMatrixf(drawmat);
    const bool flash = resistuntil != 0;
    const float left = fadeleft();
    const bool tinted = flash || left < 1;
    if (tinted) {
        // The ticks left select the colour: 7 left gives entry 1. The second modulo keeps the
        // index in 0 .. 5 should the difference be negative.
        cGraphColor c = flash ? kFlash[((resistuntil - now()) % 6 + 6) % 6] : cGraphColor();
        // Colours are premultiplied: all four channels scale with the fade.
        g.setcolor({int(c.a * left), int(c.r * left), int(c.g * left), int(c.b * left)});
    }
    drawfighterbody(g, *actordata, drawsfar, drawsfar ? *farskininst : *skininst, *skeletoninst, bodytex, head, lhand,
                    rhand);
    // Back to white, or what is drawn next would inherit the tint.
    if (tinted) g.setcolor({255, 255, 255, 255});
}
