#pragma once
// One fighter on the field, the hero or an enemy: a circle body on the ground
// plane, a skeleton and skin posed from the shared definition, and a
// two-track state machine. The move track (stand, walk, run) loops while the
// act track is idle; an act state (punch, kick, hit, knock-down, dash, throw)
// plays once and hands over to its successor, starting its blow as it ends.
//
// Contract: `actordata` and `type` are borrowed and outlive the fighter;
// `skininst`, `farskininst` and `skeletoninst` are owned (load makes them,
// unload releases them); `pickup` holds one reference on its item. Its field
// (the fight it was made for) must exist while the fighter is loaded,
// processed or hit: its world holds the body, its tick is "now". Directions:
// a facing angle a looks along (sin a, -cos a); the angle of a direction
// (x, y) is atan2(x, -y).
#include "fight/field/actordata3.h"
#include "fight/field/sceneobj3.h"

class cBullet3;
class cBulletData3;
class cG3ModelSkeleton;
class cG3ModelSkin;
class cItem3;
struct sAIStep;

// The nearest item touched since the last tick.
struct sItemTarget {
    cItem3* item = nullptr;  // one reference
    float dist2 = 0;         // squared x/y distance at the touch

    // Keeps the nearer of the current choice and i; true when i is the choice afterwards.
    bool addchoice(cSceneObj3* self, cItem3* i);
    void clear();
};

// The direction in which the joystick was last pushed beyond its dead zone:
// 0 up, 1 down, 2 right, 3 left (chooses what the appearance key cycles).
extern int setopt;

// ox = -(x cos a + y sin a), oy = x sin a + y cos a.
void rotatepoint2d(float angle, float x, float y, float* ox, float* oy);

class cActor3 : public cSceneObj3 {
public:
    // The body's height in model units at size 1.
    static constexpr float kBodyHeight = 1.8f;
    // Fractions of the view's height for choosebody.
    static constexpr float kFarBodyBelow = 0.28f, kFullBodyAbove = 0.3f;

    float rotmat[9] = {};
    float drawmat[16] = {};
    int punchcombo = 0, kickcombo = 0;
    int lastpunch = 0, lastkick = 0;
    int resistuntil = 0;   // tick the armour ends, 0 for none
    int powerupuntil = 0;  // tick the growth ends, 0 for none
    float targetsize = 1;  // size grown towards; the collision circle's diameter
    float cursize = 1;     // size drawn
    bool wantpunch = false, wantkick = false;
    int actstate = 0, movestate = 1;
    int actstart = 0, movestart = 0;
    float speedmul = 3;  // 3 for the hero, 3 x the type's speed factor for enemies
    float punchpower = 1, kickpower = 1;
    cActorData3* actordata = nullptr;          // borrowed
    const sActorType3* type = &actortypes[0];  // borrowed
    cG3ModelSkin* skininst = nullptr;          // owned
    cG3ModelSkin* farskininst = nullptr;       // owned; null when the definition has no far body
    cG3ModelSkeleton* skeletoninst = nullptr;  // owned
    bool drawsfar = false;                     // the far body is the one posed and drawn
    float frame = 0;
    bool airborne = false;
    int bodytex = 0, head = 0, lhand = 0, rhand = 0;
    const sActor3StateInfo* actinfo = nullptr;
    const sActor3StateInfo* moveinfo = nullptr;
    const sAIStep* aisteps = nullptr;  // enemies' AI preset; null for the hero
    int aistep = 0, aistepstart = 0, aiwait = 0;
    float waypoint[2] = {0, 0};
    float heropos[2] = {0, 0};
    float tohero[2] = {0, 0};
    bool needwaypoint = false;
    sItemTarget pickup;

    cActor3() = default;

    // Enters act state s (always when forced, else only when it is not the
    // current one); true when it changed. Applies the state's collide mode.
    virtual bool stateact(int s, bool force);
    // The same for the move track, without touching the collide mode.
    virtual bool statemove(int s, bool force);
    // Heals n hit points up to hpmax; returns the new hit points.
    virtual int state_uphp(int n);
    // The act state ended: start its blow and enter its successor (see the source).
    virtual void onactdidend();
    virtual cBullet3* firebullet(cBulletData3* d, float v);
    // Red mushroom: grows for 200 ticks (a second one extends it).
    virtual void applyscalepower();
    // Green mushroom: armour for 400 more ticks.
    virtual void applyresist();

    bool OnKeyEvent(const SEvent& e) override;
    bool OnTouchEvent(const SEvent&) override { return false; }
    void load(cLoader& L) override;
    void unload() override;
    void reset() override;
    int process(int tick) override;
    void draw(cGraph& g) override;
    int shapetype() override { return SHAPE3_SOLID; }
    bool state_hitted(cAttack3* b) override;
    void ontouchitem(cItem3* i) override;

    // How much of the fighter is drawn, 0 to 1: an enemy lying with no hit
    // points left is knocked out when the lying state ends, so it fades out
    // over the ticks of that state (1 on the tick it lands, 1/n on its last,
    // n being the state's ticks) instead of vanishing at once. 1 otherwise.
    float fadeleft() const;

    // The hit spark, at the fighter raised by 1.5.
    void showhitspark() const;

    void setcollidemode(int m);
    void resizehitbox(float d);
    bool isplayer() const;

    // AI (enemies; fight/base/aichainer.h). setai starts step i; ai_rndnext draws
    // the next step from index start on; ai_finddir picks a waypoint around
    // the hero; getaigoing gives the steering direction and starts attacks.
    // Without AI steps the enemy stands and faces the hero.
    void setai(int i);
    void ai_rndnext(int start);
    void ai_finddir();
    void getaigoing(float& dx, float& dy);

    // Poses the skeleton from joint 1 on at frame f of state s and refits the
    // skin. With setroot the root joint is first put at the origin with the
    // frame's orientation (process sets it itself, with the root motion).
    // Also used to show a fighter outside a fight.
    void pose(const sActor3StateInfo& s, float f, bool setroot);
    // The body for a frame in which the fighter spans `fraction` of the view's
    // height: the far one below kFarBodyBelow, the full one again above
    // kFullBodyAbove (in between the choice stands, so a fighter at the edge
    // does not flicker between the two). A changed choice is posed at once.
    void choosebody(float fraction);

protected:
    ~cActor3() override = default;

private:
    cLoader* loader_ = nullptr;  // the loader load() was given; blows and projectiles load with it

    void createbody();
    // Skins the body in use from the skeleton's current pose.
    void refitskin();
    void runtimers();
    void steer(float (&d)[2]);
    void process_state(const float (&d)[2]);
    void falltick();
    bool runacttrack();
    void runmovetrack(const float (&d)[2]);
    bool rootstep(const sActor3StateInfo& s, float (&delta)[2]) const;
    void move(const float (&d)[2]);
    void turn(const float (&d)[2], float rate);
    void combos();
    void dash();
    void cyclelook();
    void startblow(const sActor3StateInfo& r);
    void knockout();
    int now() const;
};

// Draws a posed skin instance and its attachments with the current device
// matrix: body texture bound, head at joint 11, hands at 17 (left) and 14
// (right). With `far` the skin is an instance of d's far skin (which must
// exist) and the far attachments are drawn; otherwise it is an instance of
// d's skin. Null meshes are skipped. Shared by the fighter and the costume
// screen.
void drawfighterbody(cGraph& g, const cActorData3& d, bool far, cG3ModelSkin& skin, const cG3ModelSkeleton& skeleton,
                     int bodytex, int head, int lhand, int rhand);
